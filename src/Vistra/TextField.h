#pragma once

#include "Vistra/View.h"

#include <vector>

namespace Vistra {

// A one-line text field bound to text, titled (the title hides with
// labelsHidden, inside list rows), with a prompt shown while it is empty.
// Each edit writes the binding. Use .focused(binding) to move focus.
class TextField : public View {
public:
    TextField(LocalizedString title, Binding<QString> text, LocalizedString prompt = {});
    // Views under the title, 10 points apart.
    TextField details(std::vector<View> views) const;
    // Writes the binding when editing ends (Return or focus leaving) instead of on each edit.
    TextField commitOnSubmit(std::function<void()> onSubmit = {}) const;
    // Writes the binding on each edit and runs action when Return is pressed
    // in the field, and when the focus leaves it after an edit Return has
    // not taken (Tab, a click elsewhere, the field going away), so what the
    // field shows is never left untaken. Leaving it unedited runs nothing.
    TextField onReturn(std::function<void()> action) const;
    // When the binding gives back a reformatted text while the user types
    // (spaces added or taken away), the caret stays after the same
    // characters other than spaces, so it stays after the one just typed.
    TextField keepsCaretAcrossReformatting() const;
    // The field stands where keys are recorded (a shortcut being set), not
    // typed: read as a hot-key field, which assistive technology does not
    // type into (exposeKeyCapture).
    TextField capturesKeys() const;
    // The field takes a line as long as a line edit holds (a web address),
    // not cut where a name is.
    TextField longLine() const;
};

} // namespace Vistra
