#include "Pages/Zoom/AdvancedSheetRows.h"

#include "Controls/BVPID.h"
#include "Controls/BVPRowControls.h"
#include "Vistra/Picker.h"
#include "Vistra/Text.h"

using namespace Vistra;

View advancedToggle(const char* titleKey, Platform::Published<bool>& setting, const AnyNavKey& navKey,
                    std::vector<View> details) {
    return BVPToggle(titleKey, bind(setting), navKey, QString::fromUtf8(titleKey), std::move(details));
}

View advancedPicker(const char* titleKey, const Binding<int>& selection,
                    const std::vector<AdvancedPickerOption>& options, const AnyNavKey& navKey, PickerStyle style) {
    std::vector<PickerItem> items;
    items.reserve(options.size());
    for (const auto& option : options) items.push_back(Option(option.titleKey, option.value));
    View picker = Picker(titleKey, selection, std::move(items));
    if (style != PickerStyle::Automatic) picker = picker.pickerStyle(style);
    return BVPID(picker, navKey);
}

View advancedSectionTitle(const char* titleKey, const AnyNavKey& navKey) {
    return BVPID(Text(titleKey).font(Font::Headline), navKey);
}
