#pragma once

#include "Vistra/View.h"

namespace Vistra {

// A row with a label on the leading side and its content on the trailing
// side; vertical() stacks them, label first, aligned leading.
class LabeledContent : public View {
public:
    LabeledContent(View label, View content);
    LabeledContent(LocalizedString label, View content);
    LabeledContent vertical(bool on = true) const;
};

} // namespace Vistra
