#pragma once

#include "Vistra/View.h"

#include <vector>

namespace Vistra {

// A titled group whose content shows while it is expanded.
class DisclosureGroup : public View {
public:
    DisclosureGroup(LocalizedString title, Binding<bool> isExpanded, std::vector<View> content);
};

} // namespace Vistra
