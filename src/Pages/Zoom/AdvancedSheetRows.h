#pragma once

#include "Framework/NavKeys/NavKey.h"
#include "Platform/Observable.h"
#include "Vistra/Binding.h"
#include "Vistra/Environment.h"
#include "Vistra/LocalizedString.h"
#include "Vistra/View.h"

#include <vector>

// Row builders the sections of the zoom advanced sheet share. Every row is
// bound straight to a zoom setting, so a change is written at once.

// An enumeration setting as the int its picker options are tagged with.
template <class E>
Vistra::Binding<int> enumBinding(Platform::Published<E>& field) {
    return Vistra::Binding<int>([&field] { return int(field.get()); },
                                [&field](const int& value) { field.set(E(value)); });
}

struct AdvancedPickerOption {
    const char* titleKey;
    int value;
};

// A switch titled titleKey, each change one undo step of that name.
Vistra::View advancedToggle(const char* titleKey, Platform::Published<bool>& setting, const AnyNavKey& navKey,
                            std::vector<Vistra::View> details = {});

// A plain picker (its changes are not undo steps) titled titleKey.
Vistra::View advancedPicker(const char* titleKey, const Vistra::Binding<int>& selection,
                            const std::vector<AdvancedPickerOption>& options, const AnyNavKey& navKey,
                            Vistra::PickerStyle style = Vistra::PickerStyle::Automatic);

// The heading of a section, tagged with its navigation key.
Vistra::View advancedSectionTitle(const char* titleKey, const AnyNavKey& navKey);
