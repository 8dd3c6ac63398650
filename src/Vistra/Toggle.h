#pragma once

#include "Vistra/View.h"

#include <vector>

namespace Vistra {

// A switch bound to a boolean, titled by its label, with optional views
// under the title (explanations). Make the binding undoable for an undo step
// per change. Drawn as a check box, or as a sliding switch under
// toggleStyle(ToggleStyle::Switch); controlSize(Small) makes either smaller.
class Toggle : public View {
public:
    Toggle(LocalizedString title, Binding<bool> isOn, std::vector<View> details = {});
    // An icon before the title (theme icon name).
    Toggle icon(const QString& name) const;
};

} // namespace Vistra
