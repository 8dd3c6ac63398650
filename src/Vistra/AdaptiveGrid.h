#pragma once

#include "Vistra/View.h"

#include <vector>

namespace Vistra {

struct GridOptions {
    int minimumItemWidth = 80;   // points; as many columns as fit at this width
    int maximumItemWidth = -1;   // points; -1: columns share the whole width
    int columnSpacing = 8;
    int rowSpacing = 8;
};

// Items in as many equal columns as fit their minimum width, filled row by
// row and growing downwards, centred when the columns stop short of the
// width; each item sits centred in its cell at its own size. The items are
// built lazily: the first time the grid shows.
class AdaptiveGrid : public View {
public:
    explicit AdaptiveGrid(std::vector<View> items, GridOptions options = {});
};

} // namespace Vistra
