#pragma once

#include "Framework/NavKeys/NavKey.h"
#include "Vistra/Binding.h"
#include "Vistra/View.h"

#include <vector>

// A titled text field; views sit under the title, 10 points apart, and the
// prompt shows while the field is empty. Each edit writes the binding.
struct BVPTextField {
    std::vector<Vistra::View> views;
    Vistra::Binding<QString> text;
    AnyNavKey navKey;
    Vistra::LocalizedString titleKey;
    Vistra::LocalizedString prompt;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};
