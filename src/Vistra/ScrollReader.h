#pragma once

#include "Vistra/View.h"

#include <memory>

namespace Vistra {

struct ScrollTarget;

// The reveal road's scroller: brings the row of a revealed setting to the
// user inside a scroll reader. Valid while the reader is shown; calls at
// other times do nothing.
class ScrollProxy {
public:
    explicit ScrollProxy(std::shared_ptr<ScrollTarget> target) : _target(std::move(target)) {}
    // Scrolls the row whose .id or navigation key (any letter case) equals
    // identity to the top and, on the next main-queue turn (after the focus a
    // page or sheet gives its first control as it shows), gives the row's
    // control the keyboard focus: its own control, else the first control
    // inside it, else (a heading, a disabled row) the first control below
    // it. A control of the window outside the form (a sheet's toolbar
    // button) named by the identity takes the focus where it is.
    // A sheet that the page's next render opens without a press is named as
    // if the row's button had opened it. False when no row has the identity.
    bool scrollTo(const QString& identity) const;
    // On the next main-queue turn, gives the keyboard focus to the page the
    // reader shows (not its first control) while the focus is in that page:
    // a reveal whose row is not there leaves the focus on nothing a key
    // would change.
    void focusPage() const;

private:
    std::shared_ptr<ScrollTarget> _target;
};

// Gives its content a proxy that scrolls to rows by identity.
View ScrollReader(std::function<View(const ScrollProxy&)> content);

} // namespace Vistra
