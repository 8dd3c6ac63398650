#include "Controls/BVPSettingRows.h"

#include "Controls/BVPForcedReason.h"
#include "Controls/BVPID.h"
#include "Controls/BVPRowControls.h"
#include "Platform/Log.h"
#include "Platform/ServicesBound.h"
#include "Vistra/Layout.h"
#include "Vistra/Lock.h"
#include "Vistra/Modifiers.h"
#include "Vistra/Slider.h"
#include "Vistra/Text.h"

#include <QSet>

#include <algorithm>

using namespace Vistra;

namespace {
const char kSetByAdministratorKey[] = "global.setByAdministrator";
} // namespace

View BVPLockedWhenForced(const View& keyedRow, const BVFieldGuard& canSet, bool disabledForOtherReasons) {
    return BVPLockedWhenForced(keyedRow, !canSet.get(), disabledForOtherReasons);
}

View BVPLockedWhenForced(const View& keyedRow, bool forced, bool disabledForOtherReasons) {
    return BVPExplainedWhenForced(keyedRow.locked(forced).disabled(!forced && disabledForOtherReasons), forced);
}

namespace {
// The reason as the tooltip and the accessible description, on the control
// inside any padding or frame (a wrapper's own help stands for the control's).
View withForcedHelp(const View& row, bool forced) {
    if (!forced) return row;
    const std::optional<LocalizedString> wrapperHelp = row.modifiers().help;
    return changingWrappedContent(row, [&wrapperHelp](const View& inner) {
        const LocalizedString reason(kSetByAdministratorKey);
        const auto& own = inner.modifiers().help ? inner.modifiers().help : wrapperHelp;
        if (!own || own->resolved().isEmpty()) return inner.help(reason);
        return inner.help(verbatim(withLockReason(own->resolved(), reason.resolved())));
    });
}
} // namespace

View BVPLockedControl(const View& control, bool forced, bool disabledForOtherReasons) {
    return withForcedHelp(control.locked(forced).disabled(!forced && disabledForOtherReasons), forced);
}

namespace {
// The rows inside view, locked by the same management, leave the text under
// them to the reason view shows.
View explainedAround(const View& view, bool forced) {
    return view.environment([forced](Environment& env) {
        if (forced) env.lockExplainedAround = true;
    });
}
} // namespace

View BVPExplainedWhenForced(const View& keyedRow, bool forced) {
    // Where sighted users look: the reason under the row. Its slot stays
    // while the row is not forced, so the row keeps its widgets (and the
    // focus) when management starts or stops forcing it.
    // The rows inside it (a list's rows, its bar's buttons, forced by the
    // same management) keep their own tooltip and description but leave
    // the text under them to this one.
    return VStack{explainedAround(withForcedHelp(keyedRow, forced), forced), BVPForcedReason(forced)}
        .alignment(Alignment::Leading)
        .spacing(2);
}

std::vector<View> BVPExplainedOnceWhenForced(std::vector<View> rows, bool forced) {
    // The reason a row of its own after them (its slot kept while not
    // forced), beside each row where sighted users look.
    for (View& row : rows) row = explainedAround(row, forced);
    rows.push_back(BVPForcedReason(forced).id(QStringLiteral("BVPForcedReason")));
    return rows;
}

View BVPForcedReason(bool forced) {
    return EnvironmentReader([forced](const Environment& env) {
        return View(Text(LocalizedString(kSetByAdministratorKey))
                        .font(Font::Subheadline)
                        .foregroundStyle(Foreground::Secondary)
                        .absent(!forced || env.lockExplainedAround));
    });
}

View BVPSettingToggle(const LocalizedString& titleKey, BVField<bool>& field, const AnyNavKey& navKey,
                      std::vector<View> details, BVPToggleLook look) {
    return BVPSettingToggle(titleKey, bind(field), BVPForcedBy(field.canSet), navKey, std::move(details),
                            std::move(look));
}

View BVPSettingToggle(const LocalizedString& titleKey, const Binding<bool>& isOn, BVPForcedBy forced,
                      const AnyNavKey& navKey, std::vector<View> details, BVPToggleLook look) {
    // The lock sits on the keyed switch; the icon stays in front of the
    // switch and the reason under it.
    const View row = BVPLockedWhenForced(BVPToggle(titleKey, isOn, navKey, look.undoActionTitle.value_or(titleKey.raw()),
                                                   std::move(details), std::nullopt, look.largeControlSize),
                                         forced.isForced());
    if (!look.icon) return row;
    return HStack{*look.icon, row, Spacer()}.alignment(Alignment::Top);
}

namespace {
// Keys already reported under the installed services.
struct ShownChoiceReports {
    QSet<QString> reported;
};
} // namespace

int BVPShownChoice(const char* key, long long value, const std::vector<int>& choices, int fallback) {
    if (std::find(choices.begin(), choices.end(), value) != choices.end()) return int(value);
    const QString k = QString::fromUtf8(key);
    if (auto& reported = Platform::perServices<ShownChoiceReports>().reported; !reported.contains(k)) {
        reported.insert(k);
        BVLOG_ERROR() << "BrivelPrefs: " << k << " holds " << value << ", none of the choices offered; showing "
                      << fallback;
    }
    return fallback;
}

View BVPSettingPickerRow(const LocalizedString& titleKey, const Binding<QVariant>& selection,
                         std::vector<PickerItem> options, const AnyNavKey& navKey, PickerStyle style,
                         BVPForcedBy forced, BVPUnmatchedValue unmatched) {
    Picker row = Picker(titleKey, selection, std::move(options));
    if (unmatched == BVPUnmatchedValue::ShowsNoOption) row = row.unknownShowsNone();
    View picker = row;
    if (style != PickerStyle::Automatic) picker = picker.pickerStyle(style);
    return BVPLockedWhenForced(BVPID(picker, navKey), forced.isForced());
}

View BVPSettingSlider(BVPSlider slider, BVField<double>& field, bool alwaysLeftToRight) {
    if (slider.value.isConstant()) slider.value = bind(field);
    return BVPSettingSlider(slider, BVPForcedBy(field.canSet), alwaysLeftToRight);
}

View BVPSettingSlider(const BVPSlider& slider, BVPForcedBy forced, bool alwaysLeftToRight) {
    return BVPLockedWhenForced(slider.body(alwaysLeftToRight), forced.isForced());
}

View BVPSettingStepper(const BVPStepperWithUnit& stepper, BVPForcedBy forced, int fieldWidth) {
    return BVPLockedWhenForced(stepper.body(fieldWidth), forced.isForced());
}

View BVPSettingTextField(BVPTextField textField, BVField<QString>& field) {
    if (textField.text.isConstant()) textField.text = bind(field);
    return BVPSettingTextField(textField, BVPForcedBy(field.canSet));
}

View BVPSettingTextField(const BVPTextField& textField, BVPForcedBy forced) {
    return BVPLockedWhenForced(textField.body(), forced.isForced());
}
