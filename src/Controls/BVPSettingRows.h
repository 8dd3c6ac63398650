#pragma once

#include "Controls/BVPSlider.h"
#include "Framework/NavKeys/NavKey.h"
#include "Platform/Support/BVField.h"
#include "Vistra/Binding.h"
#include "Vistra/Environment.h"
#include "Vistra/LocalizedString.h"
#include "Vistra/Picker.h"
#include "Vistra/View.h"

#include <type_traits>
#include <vector>

// Rows over one model field (BVField). Each control kind has one helper, and
// every helper locks its row from the field's canSet guard: while management
// forces the key the row shows the forced value (the field loaded it), is
// locked (View::locked: it refuses every change and looks and reads as
// unavailable, yet Tab still stops on it) and its accessible description
// says "Set by your administrator" ("global.setByAdministrator").
// A page that builds its rows with these helpers gets that by construction.

// The lock of any keyed row (the view its navigation key is on): locked when
// forced, else disabled when disabledForOtherReasons; a forced row's
// description says why, after the description the row had.
Vistra::View BVPLockedWhenForced(const Vistra::View& keyedRow, const BVFieldGuard& canSet,
                                 bool disabledForOtherReasons = false);
// The same for a row whose model says itself whether management forces it.
Vistra::View BVPLockedWhenForced(const Vistra::View& keyedRow, bool forced, bool disabledForOtherReasons = false);

// An undoable switch row (BVPToggle), each change one undo step named by its title.
Vistra::View BVPSettingToggle(const Vistra::LocalizedString& titleKey, BVField<bool>& field, const AnyNavKey& navKey,
                              std::vector<Vistra::View> details = {});

// A picker row over an integer or enumeration field; its options are tagged
// with the values as int.
template <class E>
Vistra::View BVPSettingPicker(const Vistra::LocalizedString& titleKey, BVField<E>& field,
                              std::vector<Vistra::PickerItem> options, const AnyNavKey& navKey,
                              Vistra::PickerStyle style = Vistra::PickerStyle::Automatic);

// A slider row (BVPSlider) over a stored field: the writes of one drag merge
// into one when it settles and one at release. The slider's own binding may
// map the field (a speed shown for a stored delay); none given binds the field.
Vistra::View BVPSettingSlider(BVPSlider slider, BVField<double>& field);
// The options of a plain Vistra slider over field: the same merging.
void BVPMergeDragWrites(Vistra::SliderOptions& options, BVField<double>& field);

// Implementation.
Vistra::View BVPSettingPickerRow(const Vistra::LocalizedString& titleKey, const Vistra::Binding<int>& selection,
                                 std::vector<Vistra::PickerItem> options, const AnyNavKey& navKey,
                                 Vistra::PickerStyle style, const BVFieldGuard& canSet);

template <class E>
Vistra::View BVPSettingPicker(const Vistra::LocalizedString& titleKey, BVField<E>& field,
                              std::vector<Vistra::PickerItem> options, const AnyNavKey& navKey,
                              Vistra::PickerStyle style) {
    static_assert(std::is_enum_v<E> || std::is_integral_v<E>);
    Platform::Published<E>& published = field;
    const Vistra::Binding<int> selection([&published] { return int(published.get()); },
                                         [&published](const int& value) { published.set(E(value)); });
    return BVPSettingPickerRow(titleKey, selection, std::move(options), navKey, style, field.canSet);
}
