#pragma once

#include "Vistra/View.h"

#include <initializer_list>
#include <vector>

namespace Vistra {

// A grouped, scrollable form of sections, with an optional footer under them.
class Form : public View {
public:
    Form(std::initializer_list<View> sections) : Form(std::vector<View>(sections)) {}
    explicit Form(std::vector<View> sections);
    Form footer(View footer) const;
};

} // namespace Vistra
