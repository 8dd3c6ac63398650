#include "Controls/BVPSettingRows.h"

#include "Controls/BVPID.h"
#include "Controls/BVPRowControls.h"
#include "Vistra/Modifiers.h"
#include "Vistra/Slider.h"

using namespace Vistra;

namespace {
const char kSetByAdministratorKey[] = "global.setByAdministrator";
} // namespace

View BVPLockedWhenForced(const View& keyedRow, const BVFieldGuard& canSet, bool disabledForOtherReasons) {
    return BVPLockedWhenForced(keyedRow, !canSet.get(), disabledForOtherReasons);
}

View BVPLockedWhenForced(const View& keyedRow, bool forced, bool disabledForOtherReasons) {
    View row = keyedRow.locked(forced).disabled(!forced && disabledForOtherReasons);
    if (!forced) return row;
    const LocalizedString reason(kSetByAdministratorKey);
    const auto& own = keyedRow.modifiers().help;
    if (!own || own->resolved().isEmpty()) return row.help(reason);
    return row.help(verbatim(own->resolved() + QStringLiteral(". ") + reason.resolved()));
}

View BVPSettingToggle(const LocalizedString& titleKey, BVField<bool>& field, const AnyNavKey& navKey,
                      std::vector<View> details) {
    return BVPLockedWhenForced(BVPToggle(titleKey, bind(field), navKey, titleKey.raw(), std::move(details)),
                               field.canSet);
}

View BVPSettingPickerRow(const LocalizedString& titleKey, const Binding<int>& selection, std::vector<PickerItem> options,
                         const AnyNavKey& navKey, PickerStyle style, const BVFieldGuard& canSet) {
    View picker = Picker(titleKey, selection, std::move(options));
    if (style != PickerStyle::Automatic) picker = picker.pickerStyle(style);
    return BVPLockedWhenForced(BVPID(picker, navKey), canSet);
}

void BVPMergeDragWrites(SliderOptions& options, BVField<double>& field) {
    BVField<double>* f = &field;
    options.onEditingChanged = [f](bool editing) { f->holdWrites(editing); };
}

View BVPSettingSlider(BVPSlider slider, BVField<double>& field) {
    if (slider.value.isConstant()) slider.value = bind(field);
    BVField<double>* f = &field;
    slider.onEditingChanged = [f](bool editing) { f->holdWrites(editing); };
    return BVPLockedWhenForced(slider.body(), field.canSet);
}
