/*
 * Builds the voice-control page from its model: a body of four sections, a footer, and the routing
 * of deep links. make() hands the panel the result of content(), which packs these parts as
 * closures over a copy of the page. Controls write through bindings into the model's fields, and
 * buttons and menu items reach the controller through the model. Sheets open when a published flag
 * turns true: the flags for commands and vocabulary are in the model, where the footer and deep
 * links can set them, and the audio-donation flag is in the page's own State.
 */
#include "Pages/VoiceControl/BVPVoiceControlViewVistra.h"

#include "Controls/BVPClassicViewRepresentable.h"
#include "Controls/BVPClosedRange.h"
#include "Controls/BVPDetailText.h"
#include "Controls/BVPID.h"
#include "Controls/BVPStepperWithUnit.h"
#include "Controls/BVPRowControls.h"
#include "Controls/BVPSettingRows.h"
#include "Controls/BVPSlider.h"
#include "Framework/BVPHelpAnchors.h"
#include "Framework/BVPPanel.h"
#include "Framework/BVPSymbolIcons.h"
#include "Framework/BVPUtilities.h"
#include "Framework/Host/SettingsHostFramework.h"
#include "Pages/VoiceControl/VoiceControlNavKeys.h"
#include "Pages/VoiceControl/BVPVoiceControlAudioDonationView.h"
#include "Pages/VoiceControl/VoiceControlCommandSheetView.h"
#include "Pages/VoiceControl/VoiceControlVocabSheet.h"
#include "Platform/Dictation/DictationPreferences.h"
#include "Platform/Dictation/VoiceControlSettingsStore.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Platform/Support/BVVoiceControlSettings.h"
#include "Vistra/Button.h"
#include "Vistra/Hosted.h"
#include "Vistra/Image.h"
#include "Vistra/Menu.h"
#include "Vistra/LabeledContent.h"
#include "Vistra/Layout.h"
#include "Vistra/Modifiers.h"
#include "Vistra/Picker.h"
#include "Vistra/Section.h"
#include "Vistra/StateObject.h"
#include "Vistra/Text.h"

#include <QComboBox>
#include <QPointer>
#include <algorithm>

using namespace Vistra;

namespace {

using BVPVCDelegateAction = void (BVPVoiceControlViewModelDelegate::*)(QObject*);

// The seconds input's number field width, as the other seconds inputs have it.
constexpr int kVoiceControlSecondsFieldWidth = 65;
// The fade delay the stepper offers, in seconds.
constexpr BVPClosedRange kVoiceControlFadeDelayRange{0.05, 20};

// The options menu: an icon-only button named by its title, one item per
// file action, each reaching the controller while it is there.
// While management forces the vocabulary or the command table, the items
// that import into it or delete it all are off (its sheet says why).
View voiceControlOptionsMenu(QPointer<BVPVoiceControlViewModel> model) {
    // The delegate method travels as a member pointer and is called with a null sender, so the six
    // file actions share one handler. The two export items leave forced at its default and stay
    // enabled under management.
    const auto item = [model](const char* title, ActionsNavKeys key, BVPVCDelegateAction action, bool forced = false) {
        MenuItem made{LocalizedString(title), [model, action] {
                          if (!model) return;
                          if (BVPVoiceControlViewModelDelegate* d = model->delegate()) (d->*action)(nullptr);
                      }};
        made.disabled = forced;
        return made.withIdentifier(rawValue(key));
    };
    using Keys = ActionsNavKeys;
    using D = BVPVoiceControlViewModelDelegate;
    namespace Dictation = Platform::Dictation;
    // Both forced flags are read while the menu is built and copied into its items, so an item
    // keeps the state it was built with.
    Platform::PreferenceStore& store = Platform::Services::current().preferences();
    const bool vocabularyForced =
        store.isForced(Dictation::VoiceControlSettingsStore::domain, Dictation::VoiceControlSettingsStore::vocabularyKey);
    const bool commandsForced =
        store.isForced(Dictation::DictationPreferences::domain, Dictation::DictationPreferences::commandTableKey);
    return Menu("global.button.options",
                {item("voiceControl.importVocabulary", Keys::AX_VOICE_OPTION_VOCAB_IMPORT, &D::importVocabulary,
                      vocabularyForced),
                 item("voiceControl.exportVocabulary", Keys::AX_VOICE_OPTION_VOCAB_EXPORT, &D::exportVocabulary),
                 item("voiceControl.deleteAllVocabulary", Keys::AX_VOICE_OPTION_VOCAB_DELETE_ALL,
                      &D::deleteAllVocabularyForCurrentLocale, vocabularyForced),
                 MenuItem::divider(),
                 item("voiceControl.importCommands", Keys::AX_VOICE_OPTION_COMMANDS_IMPORT, &D::importCommands,
                      commandsForced),
                 item("voiceControl.exportCommands", Keys::AX_VOICE_OPTION_COMMANDS_EXPORT, &D::exportCommands),
                 item("voiceControl.deleteAllCommands", Keys::AX_VOICE_OPTION_COMMANDS_DELETE_ALL,
                      &D::deleteAllCustomCommands, commandsForced)})
        .image(BVPSymbolIcons::icon(QStringLiteral("ellipsis")))
        .titleHidden()
        .indicatorHidden()
        .navigationKey(rawValue(ActionsNavKeys::AX_VOICE_CONTROL_OPTIONS));
}

// Changes the caller's own widget, not a copy: its frame and accessible name stay set, and a
// rebuild just sets them again. popUp must not be null; body() tests both of its pop-ups before
// calling.
View voiceControlHostedPopUp(QComboBox* popUp, const QString& label) {
    popUp->setFrame(true);  // the page draws its border
    popUp->setAccessibleName(label);
    return BVPClassicViewRepresentable{popUp};
}

} // namespace

View WarningText::body() const {
    return HStack{Image(BVPSymbolIcons::icon(QStringLiteral("exclamationmark.triangle.fill")))
                      .accessibilityLabel(verbatim(QString())),
                  Text(LocalizedString(key))}
        .spacing(4)
        .font(Font::Subheadline)
        .foregroundStyle(Foreground::Secondary);
}

// The order of the tests ranks the warnings: an unavailable tutorial hides missing assets, and
// missing assets hide a language mismatch. With the language available, the assets not downloaded
// and the language not matching, the result is the missing-assets key. The plain subtitle needs
// all three flags true.
QString BVPVoiceControlViewVistra::tutorialSubtitleKey(const BVPVoiceControlViewModel& m) {
    if (!m.tutorialLanguageAvailable.get()) return QStringLiteral("voiceControl.language.tutorial.notAvailableWarning");
    if (!m.tutorialAssetsDownloaded.get()) return QStringLiteral("voiceControl.language.tutorial.noAsssetsWarning");
    if (m.tutorialLanguageMatches.get()) return QStringLiteral("voiceControl.tutorial.subtitle");
    return QStringLiteral("voiceControl.language.tutorial.mismatchWarning");
}

// The 2 gives the two decimals of "2.00 seconds". body() builds the stepper with the same number
// and unit, so change them together or the spoken and the shown delay will differ.
QString BVPVoiceControlViewVistra::fadeDelayAccessibilityLabel(double delay) {
    return BVPStepperWithUnit::spokenDescription("voiceControl.overlay.fadeAfter", delay, 2, "global.unit.seconds");
}

// Each build reads the model afresh, and some rows exist only for certain values: language and
// microphone need the controller's widgets, fade delay and amount need fading on. The bindings and
// closures made here refer to the model and to state, so both must outlive the view.
View BVPVoiceControlViewVistra::body(State& state) const {
    BVPVoiceControlViewModel& m = model;
    using Keys = VoiceControlNavKeys;

    // The lock goes on the keyed switch, inside the row's icon.
    const View voiceControlSwitch =
        BVPSettingToggle("voiceControl.toggle", bind(m.voiceControlToggle), m.voiceControlToggleForced.get(),
                         Keys::AX_VOICE_CONTROL_ENABLED, {Text("voiceControl.desc")})
            .controlSize(ControlSize::Small);
    // The panel's icon name is optional; without one, iconView gets an empty name.
    std::vector<View> first{HStack{SettingsHostFramework::iconView(BVPPanel(BVPPanel::voiceControl).iconName().value_or(QString()),
                                                                   SettingsIconStyle::formLarge),
                                   voiceControlSwitch, Spacer()}
                                .alignment(Alignment::Top)};
    // The row appears once the controller has supplied its combo box. The model holds it in a
    // QPointer, which reads null again after the widget is destroyed, so a later build leaves the
    // row out instead of using a dangling pointer.
    if (QComboBox* language = m.languagePopupButton.get()) {
        first.push_back(BVPLockedWhenForced(
            BVPID(LabeledContent(LocalizedString("voiceControl.language"),
                                 voiceControlHostedPopUp(language, BVPLOCSTR("voiceControl.language"))),
                  Keys::AX_VOICE_CONTROL_LANGUAGE),
            m.languageForced.get()));
    }
    QComboBox* microphone = m.microphonePopupButton.get();
    QLabel* caution = m.microphoneCautionaryExplanation.get();
    // Both widgets must be there, so a pop-up without its caution label gives no row. The label
    // itself is never placed on the page: only its text is read, and that text is a key for the
    // strings table.
    if (microphone && caution) {
        // The label labels the pop-up (its one text); the caution follows
        // under it and is read with the pop-up as its description.
        const QString cautionText =
            caution->text().isEmpty() ? QString() : BVPLOCSTR(std::optional<QString>(caution->text())).value();
        View popUp = voiceControlHostedPopUp(microphone, BVPLOCSTR("voiceControl.microphone"));
        // The text has already been looked up, so it is passed verbatim.
        if (!cautionText.isEmpty()) popUp = popUp.help(verbatim(cautionText));
        std::vector<View> row{LabeledContent(Text("voiceControl.microphone"), popUp)};
        // WarningText does its own lookup, so it gets the label's raw key and not cautionText. An
        // empty caution leaves the stack with the pop-up's line alone.
        if (!cautionText.isEmpty()) row.push_back(WarningText{caution->text()});
        first.push_back(BVPLockedWhenForced(
            BVPID(VStack(std::move(row)).alignment(Alignment::Leading), Keys::AX_VOICE_CONTROL_MIC),
            m.microphoneForced.get()));
    }
    first.push_back(BVPSettingToggle("voiceControl.showHints", bind(m.showHints), m.showHintsForced.get(),
                                     Keys::AX_VOICE_CONTROL_SHOW_HINTS_ENABLED));
    first.push_back(BVPSettingToggle("voiceControl.playSoundOnRecognitionToggle", bind(m.playSoundOnRecognitionToggle),
                                     m.playSoundForced.get(), Keys::AX_VOICE_CONTROL_PLAY_SOUND_ENABLED));

    std::vector<PickerItem> overlays;
    // storageValue is what selectedOverlay is matched against and what a choice writes back;
    // localizedName is for display only and is translated before it gets here. Until the model has
    // options the picker's list is empty.
    for (const BVPVoiceControlPickerOption& option : m.overlayOptions.get())
        overlays.push_back(Option(verbatim(option.localizedName), option.storageValue));
    std::vector<View> second{
        // An overlay type outside the four matches no choice.
        BVPSettingPicker("voiceControl.overlay", bind(m.selectedOverlay), m.overlayForced.get(), std::move(overlays),
                         Keys::AX_VOICE_CONTROL_OVERLAY, PickerStyle::Automatic, BVPUnmatchedValue::ShowsNoOption),
        BVPSettingToggle("voiceControl.overlay.fadeOverlayAfterInactivity", bind(m.overlayFadingEnabled),
                         m.overlayFadingForced.get(), Keys::AX_VOICE_CONTROL_OVERLAY_FADING_ENABLED)};
    // The fade's delay and amount show only while fading is on.
    if (m.overlayFadingEnabled.get()) {
        // The accessible label is a finished string, worked out in this build from the delay at
        // this moment; it is not bound to the field as the stepper's value is.
        second.push_back(BVPSettingStepper(
            BVPStepperWithUnit(LocalizedString("voiceControl.overlay.fadeAfter"), Keys::AX_VOICE_CONTROL_OVERLAY_FADE_DELAY,
                               bind(m.overlayFadeDelay), kVoiceControlFadeDelayRange, 0.25,
                               LocalizedString("global.unit.seconds"), 2,
                               // Named with the delay the stepper shows: the stored one, also out of range.
                               fadeDelayAccessibilityLabel(
                                   BVPStepperWithUnit::shown(m.overlayFadeDelay.get(), kVoiceControlFadeDelayRange))),
            m.overlayFadeDelayForced.get(), kVoiceControlSecondsFieldWidth));
        std::vector<SliderMark> marks;
        // Makes ten marks, from 0.1 to 1.0. Counting whole tenths and dividing keeps the last mark
        // at exactly 1.0, where adding 0.1 again and again would drift off the slider's upper end.
        for (int tenth = 1; tenth <= 10; ++tenth) {
            // Three marks have a label: 0.1, 0.7 and 1.0. The one named as the default is 0.7, the
            // initial value of overlayFadeAmount in the model, so the two must change together.
            const char* label = tenth == 1   ? "voiceControl.overlay.fadeBy.tenPercent"
                                : tenth == 7 ? "voiceControl.overlay.fadeBy.default"
                                : tenth == 10 ? "voiceControl.overlay.fadeBy.oneHundredPercent"
                                              : nullptr;
            // A mark without a label still gets its place: tenth 5 gives 0.5 with an empty text.
            marks.push_back({tenth / 10.0, label ? LocalizedString(label) : LocalizedString()});
        }
        // The slider works on the fade amount, not on the stored opacity: 0.7 here means a stored
        // opacity of 0.3. Nothing in this code converts between them. The range repeats the first
        // and last mark, so a change to one needs the other.
        BVPSlider slider{LocalizedString("voiceControl.overlay.fadeBy"), Keys::AX_VOICE_CONTROL_OVERLAY_FADE_OPACITY,
                         bind(m.overlayFadeAmount), {0.1, 1.0}, std::nullopt, std::nullopt, std::nullopt,
                         std::move(marks)};
        // Read as the percentage its marks name.
        second.push_back(BVPSettingSlider(slider.readAs(BVPPercentValueText), m.overlayFadeOpacityForced.get()));
    }

    // The button's closure can run after the model is gone, so it holds a QPointer, which turns
    // null when the model is destroyed.
    QPointer<BVPVoiceControlViewModel> weak(&m);
    // The subtitle and the button follow different flags: a warning in the second line does not
    // turn the button off by itself, only openTutorialButtonAllowed does.
    const View tutorial = LabeledContent(
        VStack{Text("voiceControl.tutorial"), BVPDetailText(LocalizedString(tutorialSubtitleKey(m)))}
            .alignment(Alignment::Leading),
        BVPButton(Keys::AX_VOICE_CONTROL_OPEN_TRAINING, LocalizedString("voiceControl.tutorial.button"),
                  [weak] {
                      // Launched once the host window is there to show it over.
                      if (!weak) return;
                      // The window comes back asynchronously, so the pointer is tested again
                      // inside the callback: the model can go between the click and the answer.
                      weak->fetchInternalWindowAsync([weak] {
                          if (weak) weak->openTutorial();
                      });
                  })
            .disabled(!m.openTutorialButtonAllowed.get()));

    // The closures below copy this pointer; the State behind it belongs to the StateObject made in
    // content().
    State* pageState = &state;
    // The switch reads on while the sheet is up or donation is enabled. Turning it on opens the
    // sheet and leaves the setting alone. If the sheet then closes with the setting still off,
    // both halves of the getter are false and the switch reads off again. Turning it off writes
    // the setting at once, without a sheet.
    const Binding<bool> donation(
        pageState, [pageState] { return pageState->isShowingAudioDonationSheet.get() || BVVoiceControlAudioDonationIsEnabled(); },
        [pageState](bool on) {
            if (on) pageState->isShowingAudioDonationSheet = true;
            else BVVoiceControlAudioDonationSetEnabled(false);
        });
    // This sheet hangs on its section and is bound to the same State flag that the switch raises,
    // so closing it also clears the first half of the switch's getter.
    const View donationSection =
        Section{BVPSettingToggle("voiceControl.audioDonation.toggle", donation,
                                 BVVoiceControlAudioDonationIsEnabledSetting(),
                                 Keys::AX_VOICE_CONTROL_AUDIO_DONATION_ENABLED,
                                 {Text("voiceControl.audioDonation.toggle.desc")})}
            .sheet(bind(state.isShowingAudioDonationSheet),
                   [] { return View(BVPVoiceControlAudioDonationView{QStringLiteral("com.orvelle.onboarding.improveastvoice")}); },
                   SheetOptions{.allowsQuit = true});

    // These two sheets hang on the whole group and are bound to the model, since footer() and
    // openDeepLink() have no State to reach. Capturing m by reference refers to the model itself,
    // not to the local name, so the closure stays valid after body() returns for as long as the
    // model lives.
    return Group{Section(std::move(first)), Section(std::move(second)), Section{tutorial}, donationSection}
        .sheet(bind(m.showingCommandsSheet), [] { return View(VoiceControlCommandSheetView{}); },
               SheetOptions{.allowsQuit = true})
        .sheet(bind(m.showingVocabSheet), [&m] { return View(VoiceControlVocabSheet{m}); },
               SheetOptions{.allowsQuit = true});
}

// Runs from its own closure, apart from body(). Its Commands and Vocabulary buttons only raise
// flags in the model, and the sheet modifiers in body() answer to them. Just the Vocabulary button
// can be disabled, by vocabularyButtonAllowed.
View BVPVoiceControlViewVistra::footer() const {
    BVPVoiceControlViewModel& m = model;
    QPointer<BVPVoiceControlViewModel> weak(&m);
    return HStack{BVPButton(CommandsSheetNavKeys::AX_VOICE_CONTROL_COMMANDS, LocalizedString("voiceControl.commands"),
                            [weak] {
                                if (weak) weak->showingCommandsSheet = true;
                            }),
                  BVPButton(VocabularySheetNavKeys::AX_VOICE_CONTROL_VOCABULARY,
                            LocalizedString("voiceControl.vocabulary"),
                            [weak] {
                                if (weak) weak->showingVocabSheet = true;
                            })
                      .disabled(!m.vocabularyButtonAllowed.get()),
                  voiceControlOptionsMenu(weak),
                  Spacer(), BVPPanelHelpButton(QString::fromLatin1(BVPHelpAnchorDictation))}
        .alignment(Alignment::Center);
}

// Tries three sets of keys in turn. An anchor for an item of the options menu, such as
// AX_VOICE_OPTION_VOCAB_IMPORT, gives the menu button's key, because the item itself is inside the
// menu. An anchor of the two sheet sets gives its own key, and one found in none of the sets gives
// no target.
std::optional<AnyNavKey> BVPVoiceControlViewVistra::deepLinkTarget(const QString& anchor) {
    if (navKeyForAnchor<ActionsNavKeys>(anchor)) return AnyNavKey(ActionsNavKeys::AX_VOICE_CONTROL_OPTIONS);
    if (auto key = navKeyForAnchor<CommandsSheetNavKeys>(anchor)) return AnyNavKey(*key);
    if (auto key = navKeyForAnchor<VocabularySheetNavKeys>(anchor)) return AnyNavKey(*key);
    return std::nullopt;
}

// An anchor from a sheet's key set opens that sheet, and this includes the key of the footer
// button, which belongs to the same set. An anchor for the options menu changes nothing here: the
// menu is a target but is not opened. The method can be const because it writes through the model
// reference.
void BVPVoiceControlViewVistra::openDeepLink(const QString& anchor) const {
    if (navKeyForAnchor<CommandsSheetNavKeys>(anchor)) model.showingCommandsSheet = true;
    else if (navKeyForAnchor<VocabularySheetNavKeys>(anchor)) model.showingVocabSheet = true;
}

BVPPageContent BVPVoiceControlViewVistra::content() const {
    // The closures outlive this call, and make() calls content() on a temporary, so they capture a
    // copy of the page and not this. The copy holds just the reference to the model, which must
    // therefore outlive the content.
    const BVPVoiceControlViewVistra page = *this;
    BVPPageContent content;
    content.typeName = QStringLiteral("BVPVoiceControlViewVistra");
    content.body = [page] {
        // Making the State is left to StateObject through this factory; body() borrows it by
        // reference.
        return StateObject<State>([] { return std::make_unique<State>(); },
                                  [page](State& state) { return page.body(state); });
    };
    content.footer = [page] { return std::optional<View>(page.footer()); };
    // The model is the one object listed here; the State exists only inside the StateObject above.
    content.observed = {&model};
    content.deepLinkTarget = [](const QString& anchor) { return deepLinkTarget(anchor); };
    content.openDeepLink = [page](const QString& anchor) { page.openDeepLink(anchor); };
    return content;
}

Vistra::HostingWidget* BVPVoiceControlViewVistra::make(BVPVoiceControlViewModel& model) {
    return BVPPanelView::make(BVPPanel::voiceControl, BVPVoiceControlViewVistra{model}.content());
}
