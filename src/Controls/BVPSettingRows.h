#pragma once

#include "Controls/BVPSlider.h"
#include "Controls/BVPStepperWithUnit.h"
#include "Controls/BVPTextField.h"
#include "Framework/NavKeys/NavKey.h"
#include "Platform/Support/BVField.h"
#include "Platform/Support/BVSetting.h"
#include "Vistra/Binding.h"
#include "Vistra/Environment.h"
#include "Vistra/LocalizedString.h"
#include "Vistra/Picker.h"
#include "Vistra/View.h"

#include <QByteArray>
#include <QString>
#include <cmath>
#include <optional>
#include <type_traits>
#include <vector>

// Rows over one setting. Each control kind has one helper, and every helper
// locks its row while management forces the setting: the row shows the
// forced value (the field loaded it), is locked (View::locked: it refuses
// every change and looks and reads as unavailable, yet Tab still stops on
// it), its tooltip and accessible description say "Set by your
// administrator" ("global.setByAdministrator") and the same words show
// under it in secondary text. A page that builds its rows with these
// helpers gets that by construction.
//
// Each helper comes in two forms:
//   - over a stored BVField: the row binds the field and locks from its
//     canSet guard (BVPSettingToggle("title", model.field, key));
//   - over any binding, with what forces it (BVPForcedBy): the stored
//     setting the controller writes (BVPSettingToggle("title",
//     bind(model.field), BVMouseKeysEnabledSetting(), key)), a field's guard,
//     or, where nothing else can answer, the controller's own finding.

// What forces a row: a stored field's guard, the stored setting behind it,
// or a controller's finding (true: forced).
class BVPForcedBy {
public:
    BVPForcedBy(bool forced) : _forced(forced) {}
    BVPForcedBy(const BVFieldGuard& canSet) : _forced(!canSet.get()) {}
    template <class T>
    BVPForcedBy(const BVSetting<T>& setting) : _forced(setting.isForced()) {}
    bool isForced() const { return _forced; }

private:
    bool _forced;
};

// The lock of any keyed row (the view its navigation key is on): locked when
// forced, else disabled when disabledForOtherReasons; a forced row's tooltip
// and description say why, after the description the row had, and the
// reason shows under it. The tooltip and description go on the control
// itself, through any padding or frame around it.
Vistra::View BVPLockedWhenForced(const Vistra::View& keyedRow, const BVFieldGuard& canSet,
                                 bool disabledForOtherReasons = false);
// The same for a row whose controller tells whether management forces it.
Vistra::View BVPLockedWhenForced(const Vistra::View& keyedRow, bool forced, bool disabledForOtherReasons = false);
// The same for a row over a stored setting.
template <class T>
Vistra::View BVPLockedWhenForced(const Vistra::View& keyedRow, const BVSetting<T>& setting,
                                 bool disabledForOtherReasons = false) {
    return BVPLockedWhenForced(keyedRow, setting.isForced(), disabledForOtherReasons);
}

// The two halves of BVPLockedWhenForced, for rows that show the reason
// under more than one locked control: the lock with the tooltip and
// description, and the words shown under the row (their slot kept while the
// row is free, so the row keeps its widgets and the focus when management
// starts or stops forcing it).
Vistra::View BVPLockedControl(const Vistra::View& control, bool forced, bool disabledForOtherReasons = false);
Vistra::View BVPForcedReason(bool forced);

// What a switch row may show besides its title and details, as BVPToggle
// can: an icon in front of it (a host settings icon view), the larger
// switch, and the name of its undo step (none given: its title; an empty
// name is kept as it is). The reason a forced row gives stands under the
// switch, beside the icon.
struct BVPToggleLook {
    std::optional<Vistra::View> icon = std::nullopt;
    bool largeControlSize = false;
    std::optional<QString> undoActionTitle = std::nullopt;
};

// An undoable switch row (BVPToggle), each change one undo step named by its
// title (or look's undo name).
Vistra::View BVPSettingToggle(const Vistra::LocalizedString& titleKey, BVField<bool>& field, const AnyNavKey& navKey,
                              std::vector<Vistra::View> details = {}, BVPToggleLook look = {});
Vistra::View BVPSettingToggle(const Vistra::LocalizedString& titleKey, const Vistra::Binding<bool>& isOn,
                              BVPForcedBy forced, const AnyNavKey& navKey, std::vector<Vistra::View> details = {},
                              BVPToggleLook look = {});

// A picker row over an integer or enumeration field; its options are tagged
// with the values as int. A style of PickerStyle::RadioGroup makes it a
// group of radio buttons, PickerStyle::Segmented a segmented control. A
// stored value that none of the options holds (written by another program
// or by hand) shows as the field's default (BVPShownChoice); it stays stored
// until the user picks an option.
template <class E>
Vistra::View BVPSettingPicker(const Vistra::LocalizedString& titleKey, BVField<E>& field,
                              std::vector<Vistra::PickerItem> options, const AnyNavKey& navKey,
                              Vistra::PickerStyle style = Vistra::PickerStyle::Automatic);
// value when it is one of choices, else fallback. The first stored value of
// each key that is none of the choices is logged, once under the installed
// services.
int BVPShownChoice(const char* key, long long value, const std::vector<int>& choices, int fallback);

// What a picker row shows for a value none of its options holds.
enum class BVPUnmatchedValue { ShownAsItself, ShowsNoOption };  // as Vistra::Picker::unknownShowsNone

// A picker row over any binding; its options are tagged with values of its type.
template <class T>
Vistra::View BVPSettingPicker(const Vistra::LocalizedString& titleKey, const Vistra::Binding<T>& selection,
                              BVPForcedBy forced, std::vector<Vistra::PickerItem> options, const AnyNavKey& navKey,
                              Vistra::PickerStyle style = Vistra::PickerStyle::Automatic,
                              BVPUnmatchedValue unmatched = BVPUnmatchedValue::ShownAsItself);

// A slider row (BVPSlider) over a stored field, which writes each value a
// drag passes through. The slider's own binding may map the field (a speed
// shown for a stored delay); none given binds the field. alwaysLeftToRight
// as for BVPSlider::body (balance sliders).
Vistra::View BVPSettingSlider(BVPSlider slider, BVField<double>& field, bool alwaysLeftToRight = false);
// A slider row over its own binding.
Vistra::View BVPSettingSlider(const BVPSlider& slider, BVPForcedBy forced, bool alwaysLeftToRight = false);

// A stepper row (BVPStepperWithUnit) over a stored number field; none given,
// the stepper's binding is the field (whole numbers rounded). fieldWidth as
// for BVPStepperWithUnit::body (65: the seconds and minutes inputs).
template <class T>
Vistra::View BVPSettingStepper(BVPStepperWithUnit stepper, BVField<T>& field, int fieldWidth = -1);
Vistra::View BVPSettingStepper(const BVPStepperWithUnit& stepper, BVPForcedBy forced, int fieldWidth = -1);

// A text field row (BVPTextField) over a stored text field; none given, the
// field's binding is the field.
Vistra::View BVPSettingTextField(BVPTextField textField, BVField<QString>& field);
Vistra::View BVPSettingTextField(const BVPTextField& textField, BVPForcedBy forced);

// Implementation.
Vistra::View BVPSettingPickerRow(const Vistra::LocalizedString& titleKey, const Vistra::Binding<QVariant>& selection,
                                 std::vector<Vistra::PickerItem> options, const AnyNavKey& navKey,
                                 Vistra::PickerStyle style, BVPForcedBy forced,
                                 BVPUnmatchedValue unmatched = BVPUnmatchedValue::ShownAsItself);

template <class E>
Vistra::View BVPSettingPicker(const Vistra::LocalizedString& titleKey, BVField<E>& field,
                              std::vector<Vistra::PickerItem> options, const AnyNavKey& navKey,
                              Vistra::PickerStyle style) {
    static_assert(std::is_enum_v<E> || std::is_integral_v<E>);
    // Taken by value: the binding reads the default once the field's owner is gone.
    std::vector<int> choices;
    for (const Vistra::PickerItem& option : options)
        if (option.kind == Vistra::PickerItem::Option) choices.push_back(option.tag.toInt());
    const QByteArray key = field.isStored() ? QByteArray(field.key()) : QByteArray();
    const int fallback = int(field.defaultValue());
    const Vistra::Binding<int> selection = Vistra::bind(field).template map<int>(
        [key, fallback, choices = std::move(choices)](const E& value) {
            if (key.isEmpty()) return int(value);
            return BVPShownChoice(key.constData(), static_cast<long long>(value), choices, fallback);
        },
        [](const int& value) { return E(value); });
    return BVPSettingPickerRow(titleKey, selection.erased(), std::move(options), navKey, style, field.canSet);
}

template <class T>
Vistra::View BVPSettingPicker(const Vistra::LocalizedString& titleKey, const Vistra::Binding<T>& selection,
                              BVPForcedBy forced, std::vector<Vistra::PickerItem> options, const AnyNavKey& navKey,
                              Vistra::PickerStyle style, BVPUnmatchedValue unmatched) {
    return BVPSettingPickerRow(titleKey, selection.erased(), std::move(options), navKey, style, forced, unmatched);
}

template <class T>
Vistra::View BVPSettingStepper(BVPStepperWithUnit stepper, BVField<T>& field, int fieldWidth) {
    static_assert(std::is_arithmetic_v<T>);
    if (stepper.value.isConstant()) {
        if constexpr (std::is_floating_point_v<T>)
            stepper.value = Vistra::bind(field).template map<double>([](const T& v) { return double(v); },
                                                                     [](const double& v) { return T(v); });
        else
            stepper.value = Vistra::bind(field).template map<double>([](const T& v) { return double(v); },
                                                                     [](const double& v) { return T(std::llround(v)); });
    }
    return BVPSettingStepper(stepper, BVPForcedBy(field.canSet), fieldWidth);
}
