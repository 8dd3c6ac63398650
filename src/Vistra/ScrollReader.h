#pragma once

#include "Vistra/View.h"

#include <memory>

namespace Vistra {

struct ScrollTarget;

// Scrolls the form inside a scroll reader to a row: the row whose .id or
// navigation key equals the given identity goes to the top. Valid while
// the reader is shown; calls at other times do nothing.
class ScrollProxy {
public:
    explicit ScrollProxy(std::shared_ptr<ScrollTarget> target) : _target(std::move(target)) {}
    bool scrollTo(const QString& identity) const;

private:
    std::shared_ptr<ScrollTarget> _target;
};

// Gives its content a proxy that scrolls to rows by identity.
View ScrollReader(std::function<View(const ScrollProxy&)> content);

} // namespace Vistra
