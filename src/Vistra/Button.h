#pragma once

#include "Vistra/View.h"

#include <QIcon>

namespace Vistra {

// A push button; its style comes from the environment (buttonStyle).
class Button : public View {
public:
    Button(LocalizedString title, std::function<void()> action);
    // The small round information button of a row; title is its accessible name.
    static Button info(LocalizedString title, std::function<void()> action);
    // The round help button under a page; title is its accessible name.
    static Button help(LocalizedString title, std::function<void()> action);
    Button icon(const QString& name) const;
    // An icon drawn by the caller (shown in place of one by name).
    Button icon(const QIcon& image) const;
};

} // namespace Vistra
