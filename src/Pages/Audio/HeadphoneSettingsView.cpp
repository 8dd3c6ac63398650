/*
 * Builds the sections of settings for one headphone entry; controls change the entry's fields
 * directly, so there is no save step. The body wraps the sections in a StateObject holding a
 * single flag, whether the loud-noise confirmation is up: the row's button raises it and the
 * alert's buttons lower it. Texts come from the default table or from one of four named tables,
 * and the word from typeForLocString is spliced into several keys. The entry is held by reference,
 * so whoever builds the view must keep it alive while the view is shown.
 */
#include "Pages/Audio/HeadphoneSettingsView.h"

#include "Controls/BVPDetailText.h"
#include "Controls/BVPID.h"
#include "Controls/BVPRowControls.h"
#include "Controls/BVPSlider.h"
#include "Framework/BVPSymbolIcons.h"
#include "Pages/Audio/AudioNavKeys.h"
#include "Pages/Audio/AudioHelpLink.h"
#include "Platform/Localization.h"
#include "Platform/Observable.h"
#include "Platform/Support/BVPreferences.h"
#include "Vistra/Image.h"
#include "Vistra/Layout.h"
#include "Vistra/Modifiers.h"
#include "Vistra/Picker.h"
#include "Vistra/Section.h"
#include "Vistra/StateObject.h"
#include "Vistra/Text.h"
#include "Vistra/Toggle.h"

using namespace Vistra;

namespace {
// Names of the text tables. A key is looked up together with its table, so a row that is moved or
// copied must take its table name along.
const QString kHeadphoneTableQuorl = QStringLiteral("HearingProtection-Quorl");
const QString kHeadphoneTableZ507 = QStringLiteral("HearingProtection-Z507");
const QString kHeadphoneTableZ315 = QStringLiteral("Localizable-Z315");
const QString kHeadphoneTableZ842 = QStringLiteral("Localizable-Z842");

// Whether the loud-noise confirmation is shown, for as long as the section is.
class HeadphoneLoudNoiseState : public Platform::ObservableObject {
public:
    Platform::Published<bool> showLoudNoiseReductionConfirmation{this, false};
};

// The symbol carries no text of its own, so the label gives it a spoken name.
View headphoneVolumeEnd(const char* symbol, const char* label) {
    return Image(BVPSymbolIcons::icon(QString::fromLatin1(symbol)), 16).accessibilityLabel(label);
}

// A 0-to-100 style volume slider with a tick at the device's default.
View headphoneVolumeSlider(const char* titleKey, HeadphoneSettingsNavKeys key, BVField<float>& field,
                           double lower, float defaultValue, const QString& table = {}) {
    // An empty table name means the default table; headphonePresetPicker follows the same rule.
    const LocalizedString title = table.isEmpty() ? LocalizedString(titleKey)
                                                  : LocalizedString::inTable(QString::fromLatin1(titleKey), table);
    // The field is a float while the slider works in double, so the binding is widened. The scale
    // ends at 100 but the value text takes a fraction: a volume of 50 is passed on as 0.5. The
    // lower argument moves the bottom end alone.
    return BVPSlider{title,
                     key,
                     widened(bind(field)),
                     {lower, 100},
                     std::nullopt,
                     headphoneVolumeEnd("speaker.fill", "global.volume.decrease"),
                     headphoneVolumeEnd("speaker.wave.3.fill", "global.volume.increase"),
                     {SliderMark{double(defaultValue), {}}},
                     {},
                     [](double volume) { return BVPPercentValueText(volume / 100); },
                     false};
}

// Each option pairs a label with a float constant, and picking one writes that number to the
// field. The description is a detail of the picker itself, so the navigation key set last covers
// both.
View headphonePresetPicker(const QString& labelKey, const QString& descriptionKey, BVField<float>& field,
                           std::vector<PickerItem> options, const AnyNavKey& key, const QString& table = {}) {
    const auto text = [&](const QString& k) {
        return table.isEmpty() ? LocalizedString(k) : LocalizedString::inTable(k, table);
    };
    const View picker = Picker(text(labelKey), bind(field), std::move(options))
                            .details({Text(text(descriptionKey)).foregroundStyle(Foreground::Secondary)});
    return BVPID(picker, key);
}

View headphoneLoudNoiseRow(BVPCustomizableHeadphoneListEntry& e, HeadphoneLoudNoiseState& state) {
    BVPCustomizableHeadphoneListEntry* entry = &e;
    HeadphoneLoudNoiseState* s = &state;
    // Read while the row is built, for the button's label. The click handler reads the entry
    // again, so it acts on the setting as it is at that moment.
    const bool on = e.loudNoiseReductionEnabled;
    const View button = BVPButton(HeadphoneSettingsNavKeys::AX_HEADPHONE_LOUD_NOISE_REDUCTION,
                                  on ? "audio.headphone.loudNoiseReduction.button.off"
                                     : "audio.headphone.loudNoiseReduction.button.on",
                                  [entry, s] {
                                      // Turning reduction on takes effect at once. Turning it off
                                      // just raises the flag, and the write waits for the alert's
                                      // answer.
                                      if (!entry->loudNoiseReductionEnabled) entry->loudNoiseReductionEnabled = true;
                                      else s->showLoudNoiseReductionConfirmation = true;
                                  });
    const auto closeAlert = [s] { s->showLoudNoiseReductionConfirmation = false; };
    Alert alert;
    // ppeEnabled is tested first and outranks the region. In this form both buttons merely close
    // the alert, so reduction stays on whichever is pressed.
    if (e.ppeEnabled) {
        alert.title = LocalizedString::inTable(QStringLiteral("PPEAlertTitle"), kHeadphoneTableZ507);
        alert.message = verbatim(HeadphoneSettingsView::loudNoiseMessage(QStringLiteral("PPEAlertDescription"),
                                                                         kHeadphoneTableZ507, e.name));
        alert.buttons = {{LocalizedString::inTable(QStringLiteral("hpOk"), kHeadphoneTableQuorl), ButtonRole::Default,
                          closeAlert},
                         {LocalizedString::inTable(QStringLiteral("hpCancel"), kHeadphoneTableQuorl),
                          ButtonRole::Cancel, closeAlert}};
    } else {
        alert.title = LocalizedString::inTable(QStringLiteral("LoudNoiseToggleAlertTitle"), kHeadphoneTableQuorl);
        // The region changes the message alone; the title and the buttons stay the same.
        const QString messageKey = e.regionSupportedForHearingProtection
                                       ? QStringLiteral("LoudNoiseToggleAlertForSupportedRegionDescription")
                                       : QStringLiteral("LoudNoiseToggleAlertDescription");
        alert.message = verbatim(HeadphoneSettingsView::loudNoiseMessage(messageKey, kHeadphoneTableQuorl, e.name));
        alert.buttons = {{LocalizedString::inTable(QStringLiteral("hpOk"), kHeadphoneTableQuorl), ButtonRole::Default,
                          [entry, s] {
                              // The one place in this row that switches reduction off. The flag is
                              // lowered here as well, since this button does not go through
                              // closeAlert.
                              entry->loudNoiseReductionEnabled = false;
                              s->showLoudNoiseReductionConfirmation = false;
                          }},
                         {LocalizedString::inTable(QStringLiteral("hpCancel"), kHeadphoneTableQuorl),
                          ButtonRole::Cancel, closeAlert}};
    }
    const View footer =
        VStack{BVPDetailText(LocalizedString::inTable(QStringLiteral("LoudNoiseToggleFooter"), kHeadphoneTableQuorl)),
               audioHelpLink(Platform::localized(QStringLiteral("LoudNoiseToggleLearnMore"), kHeadphoneTableQuorl),
                             QString::fromLatin1(kAudioHelpAnchorLoudNoiseReduction))
                   .font(Font::Subheadline)}
            .alignment(Alignment::Leading)
            .spacing(0);
    return VStack{HStack{Text("audio.headphone.loudNoiseReduction"), Spacer(), button}.alignment(Alignment::Center),
                  footer}
        .alignment(Alignment::Leading)
        .spacing(5)
        .alert(bind(state.showLoudNoiseReductionConfirmation), alert);
}

View headphonePrimarySection(BVPCustomizableHeadphoneListEntry& e, HeadphoneLoudNoiseState& state) {
    const bool debug = BVShowAllPrefPaneUIForDebugging();
    // This word goes into the middle of keys, as in audio.headphone.pressSpeed.kevra.desc, so a
    // key built this way needs a text for both families.
    const QString type = HeadphoneSettingsView::typeForLocString(e.type);
    std::vector<View> rows;
    // Rows are appended in the order they are shown, and a hidden one is left out altogether
    // instead of being disabled.
    if (!e.tapSpeedHidden || debug) {
        rows.push_back(headphonePresetPicker(
            QStringLiteral("audio.headphone.pressSpeed"), "audio.headphone.pressSpeed." + type + ".desc", e.tapSpeed,
            {Option("audio.headphone.pressSpeed.default", kBVPTunePipTapSpeedDefault),
             Option("audio.headphone.pressSpeed.slower", kBVPTunePipTapSpeedSlow),
             Option("audio.headphone.pressSpeed.slowest", kBVPTunePipTapSpeedSlowest)},
            HeadphoneSettingsNavKeys::AX_HEADPHONE_PRESS_SPEED));
    }
    if (!e.holdDurationHidden || debug) {
        rows.push_back(headphonePresetPicker(
            QStringLiteral("audio.headphone.holdDuration"), "audio.headphone.holdDuration." + type + ".desc",
            e.holdDuration,
            {Option("audio.headphone.holdDuration.default", kBVPTunePipHoldDurationDefault),
             Option("audio.headphone.holdDuration.shorter", kBVPTunePipHoldDurationFast),
             Option("audio.headphone.holdDuration.shortest", kBVPTunePipHoldDurationFastest)},
            HeadphoneSettingsNavKeys::AX_HEADPHONE_HOLD_DURATION));
    }
    if (!e.noiseCancellationEnabledHidden || debug) {
        // Here the title differs by family too, not just the description: for tunepips the keys
        // are audio.headphone.noiseCancellation.tunepips and the same with .desc added.
        const QString titleKey = "audio.headphone.noiseCancellation." + type;
        rows.push_back(BVPToggle(titleKey, bind(e.noiseCancellationEnabled),
                                 HeadphoneSettingsNavKeys::AX_HEADPHONE_NOISE_CANCEL, QString(),
                                 {Text(titleKey + ".desc").foregroundStyle(Foreground::Secondary)}));
    }
    if (!e.loudNoiseReductionEnabledHidden || debug) rows.push_back(headphoneLoudNoiseRow(e, state));
    if (!e.toneVolumeHidden || debug) {
        rows.push_back(headphoneVolumeSlider("audio.headphone.toneVolume",
                                             HeadphoneSettingsNavKeys::AX_HEADPHONE_TONE_VOLUME, e.toneVolume, 0,
                                             e.toneVolumeDefault));
    }
    return Group(std::move(rows));
}

// Each flag hides its own row, so the volume can show without the switch; with both flags set the
// group comes out empty.
View headphoneZ315Section(BVPCustomizableHeadphoneListEntry& e) {
    std::vector<View> rows;
    if (!e.caseTonesHidden) {
        rows.push_back(BVPToggle(LocalizedString::inTable(QStringLiteral("audio.caseTonesEnabled"), kHeadphoneTableZ315),
                                 bind(e.caseTonesEnabled), HeadphoneSettingsNavKeys::AX_HEADPHONE_CASE_TONES, QString(),
                                 {Text(LocalizedString::inTable(QStringLiteral("audio.caseTonesEnabled.desc"),
                                                               kHeadphoneTableZ315))
                                      .foregroundStyle(Foreground::Secondary)}));
    }
    if (!e.caseTonesVolumeHidden) {
        // This slider starts at 15, where the tone volume starts at 0, so it cannot set a volume
        // of 10. The description is stacked below it because headphoneVolumeSlider takes none.
        rows.push_back(
            VStack{headphoneVolumeSlider("audio.caseTonesVolume", HeadphoneSettingsNavKeys::AX_HEADPHONE_CASE_TONES_VOLUME,
                                         e.caseTonesVolume, 15, e.caseTonesVolumeDefault, kHeadphoneTableZ315),
                   Text(LocalizedString::inTable(QStringLiteral("audio.caseTonesVolume.desc"), kHeadphoneTableZ315))
                       .foregroundStyle(Foreground::Secondary)}
                .alignment(Alignment::Leading));
    }
    return Group(std::move(rows));
}

// Volume swipe: its switch and its interval, both over the one description.
View headphoneZ842Section(BVPCustomizableHeadphoneListEntry& e) {
    // One flag covers both controls, so the switch and the interval appear or vanish together.
    if (e.volumeSwipeHidden) return Group{};
    const auto z842 = [](const QString& key) { return LocalizedString::inTable(key, kHeadphoneTableZ842); };
    const auto described = [&] {
        return Text(z842(QStringLiteral("audio.volumeSwipeEnabled.desc"))).foregroundStyle(Foreground::Secondary);
    };
    const View toggle = Toggle(z842(QStringLiteral("audio.volumeSwipeEnabled")), bind(e.volumeSwipeEnabled),
                               {described()})
                            .navigationKey(QStringLiteral("AX_HEADPHONE_VOLUME_SWIPE"));
    // The interval can be changed while volume swipe is off, as the picker is not tied to the
    // switch.
    const View picker =
        Picker(z842(QStringLiteral("audio.volumeSwipeDuration")),
               bind(e.volumeSwipeDuration),
               {Option(z842(QStringLiteral("audio.volumeSwipeDuration.default")), kBVPTunePipVolumeSwipeDurationDefault),
                Option(z842(QStringLiteral("audio.volumeSwipeDuration.long")), kBVPTunePipVolumeSwipeDurationLong),
                Option(z842(QStringLiteral("audio.volumeSwipeDuration.longest")), kBVPTunePipVolumeSwipeDurationLongest)})
            // A duration the device reports that is none of the three matches no option.
            .unknownShowsNone()
            .details({described()})
            .navigationKey(QStringLiteral("AX_HEADPHONE_VOLUME_SWIPE_DURATION"));
    return Group{toggle, picker};
}
} // namespace

// A type other than kevra gets the tunepips word, so a new family would show the tunepips texts
// until it has a case of its own.
QString HeadphoneSettingsView::typeForLocString(BVPCustomizableHeadphoneType type) {
    return type == BVPCustomizableHeadphoneType::kevra ? QStringLiteral("kevra") : QStringLiteral("tunepips");
}

// There are two lookups: the text found for key in table is itself used as a key in the default
// table, and that result is the format. With the format "Turn off for %1?" and the name "Den" the
// message is "Turn off for Den?". A format without %1 is returned unchanged, since arg() would
// warn that there is no place for the name.
QString HeadphoneSettingsView::loudNoiseMessage(const QString& key, const QString& table, const QString& name) {
    const QString platformText = Platform::localized(key, table);
    const QString format = Platform::localized(platformText);
    // One pass: a "%1" inside the name stays as typed.
    return format.contains(QStringLiteral("%1")) ? format.arg(name) : format;
}

Vistra::View HeadphoneSettingsView::body() const {
    BVPCustomizableHeadphoneListEntry* entry = &headphones;
    // The first function makes the state and the second builds the sections from it, so the flag
    // lives outside this view, which is a plain value that holds no state of its own.
    return StateObject<HeadphoneLoudNoiseState>(
        [] { return std::make_unique<HeadphoneLoudNoiseState>(); },
        [entry](HeadphoneLoudNoiseState& state) -> View {
            return Group{Section{headphonePrimarySection(*entry, state)}.header(verbatim(entry->name.get())),
                         Section{headphoneZ315Section(*entry)}, Section{headphoneZ842Section(*entry)}};
        });
}
