#pragma once

#include "Controls/BVPSettingRows.h"
#include "Framework/NavKeys/NavKey.h"
#include "Pages/Zoom/ZoomShownValues.h"
#include "Platform/Support/BVField.h"
#include "Vistra/Environment.h"
#include "Vistra/LocalizedString.h"
#include "Vistra/View.h"

#include <vector>

// Row builders the sections of the zoom advanced sheet share. Every row is
// bound straight to a zoom setting, so a change is written at once, and is
// locked while management forces its setting (Controls/BVPSettingRows.h).

struct AdvancedPickerOption {
    const char* titleKey;
    int value;
};

// A switch titled titleKey, each change one undo step of that name.
inline Vistra::View advancedToggle(const char* titleKey, BVField<bool>& setting, const AnyNavKey& navKey,
                                   std::vector<Vistra::View> details = {}) {
    return BVPSettingToggle(titleKey, setting, navKey, std::move(details));
}

// A plain picker (its changes are not undo steps) titled titleKey. A stored
// value that is none of the options shows the setting's default.
template <class E>
Vistra::View advancedPicker(const char* titleKey, BVField<E>& setting, const std::vector<AdvancedPickerOption>& options,
                            const AnyNavKey& navKey, Vistra::PickerStyle style = Vistra::PickerStyle::Automatic) {
    std::vector<Vistra::PickerItem> items;
    items.reserve(options.size());
    for (const auto& option : options) items.push_back(Vistra::Option(option.titleKey, option.value));
    return BVPSettingPicker(titleKey, setting, std::move(items), navKey, style);
}

