#pragma once

#include "Vistra/View.h"

#include <initializer_list>
#include <vector>

namespace Vistra {

// A group of rows in a form, with an optional header (one or two lines),
// actions beside the header, and a footer.
class Section : public View {
public:
    Section(std::initializer_list<View> rows) : Section(std::vector<View>(rows)) {}
    explicit Section(std::vector<View> rows);
    Section header(View header) const;
    Section header(LocalizedString title, LocalizedString subtitle = {}) const;
    Section footer(View footer) const;
    Section actions(View actions) const;
};

} // namespace Vistra
