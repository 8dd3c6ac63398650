#pragma once

#include "Vistra/View.h"

namespace Vistra {

// A sidebar beside a detail column, divided by a handle the user can drag.
// searchable() puts a search field at the top of the sidebar, bound to the
// search text; the sidebar's content filters itself by that text. Give the
// detail view an .id (the selected item's) to build it afresh for each item.
class SplitView : public View {
public:
    SplitView(View sidebar, View detail);
    // prompt: shown while the field is empty; empty: "Search".
    SplitView searchable(Binding<QString> text, LocalizedString prompt = {}) const;
};

} // namespace Vistra
