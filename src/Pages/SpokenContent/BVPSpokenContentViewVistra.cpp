/*
 * Builds the spoken-content page as a column of sections and hands it to the panel framework as a
 * set of closures. The info buttons and deep links both open sheets through one function, so a
 * sheet is prepared the same way by either route. An anchor is first mapped to a sheet and its
 * row; one callback then reports the row and another opens the sheet. State lives in the page
 * model and the shared speech settings, which the closures reach by reference, so both must
 * outlive the page.
 */
#include "Pages/SpokenContent/BVPSpokenContentViewVistra.h"

#include "Controls/BVPID.h"
#include "Controls/BVPRowControls.h"
#include "Controls/BVPSettingRows.h"
#include "Controls/BVPSwitchWithOptions.h"
#include "Pages/SpokenContent/SpokenContentNavKeys.h"
#include "Pages/SpokenContent/BVPAccessibilityReaderSection.h"
#include "Pages/SpokenContent/BVPAccessibilityReaderViewModel.h"
#include "Pages/SpokenContent/BVPSpokenContentPronunciationSheet.h"
#include "Pages/SpokenContent/BVPSpokenContentSheets.h"
#include "Pages/SpokenContent/BVPTTSLanguagePickerView.h"
#include "Platform/Localization.h"
#include "Platform/SpeechVoicePreferences.h"
#include "Platform/Support/BVSpeech.h"
#include "Vistra/Button.h"
#include "Vistra/Layout.h"
#include "Vistra/Modifiers.h"
#include "Vistra/Section.h"
#include "Vistra/Text.h"

using namespace Vistra;
using SpokenModel = BVPSpokenContentViewModel;

namespace {

// The sheets that a row's info button or a deep link can open; the anchor lookup yields one of
// these and the opener switches on it.
enum class SpokenSheet { announcements, selection, pointer, typing, pronunciations };

// Prepares a sheet as the page controller wants (its values cached for
// Cancel), then shows it.
void spokenOpenSheet(SpokenModel& m, SpokenSheet which) {
    // May be null, in which case the sheet still opens but nothing has been prepared for its
    // Cancel. In each case the preparation comes before the visible flag is set, because the sheet
    // must show the values that were cached. The announcements case leaves both steps to the
    // model, and pronunciations needs no preparation.
    auto* controller = m.delegate();
    switch (which) {
    case SpokenSheet::announcements: m.showSpeakAnnouncementsSheet(); break;
    case SpokenSheet::selection:
        if (controller) controller->_speakSelectionSheetShow(nullptr);
        m.speakSelectionSheetVisible = true;
        break;
    case SpokenSheet::pointer:
        if (controller) controller->_speakPointerSheetShow(nullptr);
        m.speakItemUnderPointerSheetVisible = true;
        break;
    case SpokenSheet::typing:
        if (controller) controller->_typingEchoSheetShow(nullptr);
        m.typingEchoSheetVisible = true;
        break;
    case SpokenSheet::pronunciations: m.pronunciationsSheetVisible = true; break;
    }
}

// Tries each sheet's own key set in turn and returns the first match, paired with the key of the
// page row that owns the sheet. An anchor for a key inside the typing sheet, for example, gives
// the typing sheet and the typing feedback row. An anchor in none of the sets gives nothing.
std::optional<std::pair<SpokenSheet, SpokenContentNavKeys>> spokenSheetForAnchor(const QString& anchor) {
    if (navKeyForAnchor<SpeakAnnouncementsNavKeys>(anchor))
        return std::make_pair(SpokenSheet::announcements, SpokenContentNavKeys::AX_SPOKEN_ALERTS);
    if (navKeyForAnchor<SpeakSelectionNavKeys>(anchor))
        return std::make_pair(SpokenSheet::selection, SpokenContentNavKeys::AX_SPOKEN_HOTKEY);
    if (navKeyForAnchor<SpeakItemUnderPointerNavKeys>(anchor))
        return std::make_pair(SpokenSheet::pointer, SpokenContentNavKeys::AX_SPOKEN_POINTER_ELEMENT);
    if (navKeyForAnchor<TypingEchoNavKeys>(anchor))
        return std::make_pair(SpokenSheet::typing, SpokenContentNavKeys::AX_SPOKEN_TYPING_ECHO);
    if (navKeyForAnchor<SpokenContentPronunciationsNavKeys>(anchor))
        return std::make_pair(SpokenSheet::pronunciations, SpokenContentNavKeys::AX_SPOKEN_PRONUNCIATIONS);
    return std::nullopt;
}

// A switch with its description and the info button that opens its sheet
// (the shared row), each change one undo step named by its title.
View spokenSwitchRow(const char* titleKey, BVField<bool>& isOn, BVPForcedBy forced, SpokenContentNavKeys navKey,
                     const char* descriptionKey, std::function<void()> showOptions,
                     Platform::Published<bool>& sheetShown, std::function<View()> sheet, bool cannotChange = false) {
    const LocalizedString title(titleKey);
    std::vector<LocalizedString> details;
    // A null key means a row without a description, as the pronunciations row has; the details
    // then stay empty.
    if (descriptionKey) details.emplace_back(descriptionKey);
    // The info button's label is a localized pattern filled with the localized row title, so each
    // row's button names what it opens.
    return BVPSwitchWithOptions(
        {.title = title,
         .details = std::move(details),
         .isOn = bind(isOn),
         .navKey = navKey,
         .optionsLabel = Platform::localized("spokenContent.optionsButton").arg(Platform::localized(QString::fromLatin1(titleKey))),
         .openOptions = std::move(showOptions),
         .forced = forced,
         .disabled = cannotChange,  // shown but not editable while the support library says it cannot change
         .undoActionTitle = title.raw(),
         .sheetShown = &sheetShown,
         .sheet = std::move(sheet)});
}

} // namespace

View BVPSpokenContentViewVistra::body() const {
    SpokenModel& m = model;
    // Dereferenced without a check: the model starts this out pointing at the shared settings, and
    // it must never be set to null.
    BVSpeechSettings& s = *m.speechSettings.get();
    // This switch writes the shared speech settings directly, and the same setting's canSet
    // supplies its forced state.
    const View selection = Section{spokenSwitchRow(
        "spokenContent.speakSelection", s.speakSelectionEnabled, s.speakSelectionEnabled.canSet,
        SpokenContentNavKeys::AX_SPOKEN_HOTKEY, "speakSelection.description",
        [&m] { spokenOpenSheet(m, SpokenSheet::selection); }, m.speakSelectionSheetVisible,
        [&m] { return View(SpeakSelectionSheet{m}); })};
    // The extra last argument greys out the row while the settings report that the mode cannot be
    // set, separately from the forced state.
    const View pointer = Section{spokenSwitchRow(
        "spokenContent.speakUnderPointer", s.speakItemUnderMouseEnabled, s.speakItemUnderMouseEnabled.canSet,
        SpokenContentNavKeys::AX_SPOKEN_POINTER_ELEMENT, "speakUnderPointer.description",
        [&m] { spokenOpenSheet(m, SpokenSheet::pointer); }, m.speakItemUnderPointerSheetVisible,
        [&m] { return View(SpeakItemUnderPointerSheet{m}); }, !s.canSetSpeakItemUnderMouseMode.get())};
    // Bound to the model's field instead of a shared setting: assigning it tells the page
    // controller to start or stop the announcements. The forced state therefore has to come from
    // the alerts setting itself.
    const View announcements = Section{spokenSwitchRow(
        "spokenContent.speakAnnouncements", m.speakAnnouncements, BVPForcedBy(BVSpokenAlertsIsEnabledSetting()),
        SpokenContentNavKeys::AX_SPOKEN_ALERTS, "speakAnnouncements.description",
        [&m] { spokenOpenSheet(m, SpokenSheet::announcements); }, m.speakAnnouncementsSheetVisible,
        [&m] { return View(SpeakAnnouncementsSheet{m}); })};
    const View typing = Section{spokenSwitchRow(
        "spokenContent.speakTypingFeedback", s.typingEchoEnabled, s.typingEchoEnabled.canSet,
        SpokenContentNavKeys::AX_SPOKEN_TYPING_ECHO, "speakTypingFeedback.description",
        [&m] { spokenOpenSheet(m, SpokenSheet::typing); }, m.typingEchoSheetVisible,
        [&m] { return View(TypingEchoSheet{m}); })};
    // Translates between the picker's empty text and the model's missing value. Picking "use the
    // system language" sends empty text, which becomes none and removes the stored language;
    // picking "fr" stores "fr".
    const Binding<QString> language(&m, [&m] { return m.systemTTSLanguage.get().value_or(QString()); },
                                    [&m](const QString& text) {
                                        m.systemTTSLanguage = text.isEmpty() ? std::nullopt : std::optional(text);
                                    });
    // The two pickers lock independently, since the language and the voice choices can be forced
    // separately.
    const View voice = Section{
        BVPLockedWhenForced(BVPID(View(BVPTTSLanguagePickerView{language, m}), SpokenContentNavKeys::AX_SPOKEN_LANGUAGE),
                            Platform::SpeechVoicePreferences::isSystemLanguageForced()),
        BVPLockedWhenForced(BVPID(BVPSystemVoicePicker(m), SpokenContentNavKeys::AX_SPOKEN_VOICE),
                            Platform::SpeechVoicePreferences::areVoiceSelectionsForced()),
        BVPSettingToggle(LocalizedString("spokenContent.detectLanguages"), s.detectLanguages,
                         SpokenContentNavKeys::AX_SPOKEN_DETECT_LANGUAGES),
    };
    const View pronunciations = Section{spokenSwitchRow(
        "spokenContent.pronunciations", s.pronunciationsEnabled, s.pronunciationsEnabled.canSet,
        SpokenContentNavKeys::AX_SPOKEN_PRONUNCIATIONS, nullptr,
        [&m] { spokenOpenSheet(m, SpokenSheet::pronunciations); }, m.pronunciationsSheetVisible,
        [] { return View(BVPSpokenContentPronunciationSheet{}); })};
    // Stays an empty view when the struct has no reader model; a page built through content() has
    // one.
    View reader;
    if (accessibilityReaderModel) reader = BVPAccessibilityReaderSection{*accessibilityReaderModel};
    return Group{reader, selection, pointer, announcements, typing, voice, pronunciations};
}

// Returns the row's key, not the key named by the anchor, because that control lies inside a sheet
// and not on the page.
std::optional<AnyNavKey> BVPSpokenContentViewVistra::deepLinkTarget(const QString& anchor) const {
    const auto sheet = spokenSheetForAnchor(anchor);
    if (!sheet) return std::nullopt;
    return AnyNavKey(sheet->second);
}

// Uses the same lookup as deepLinkTarget, so the row and the opened sheet always belong together.
// An anchor without a sheet does nothing.
void BVPSpokenContentViewVistra::openDeepLink(const QString& anchor) const {
    const auto sheet = spokenSheetForAnchor(anchor);
    if (sheet) spokenOpenSheet(model, sheet->first);
}

BVPPageContent BVPSpokenContentViewVistra::content() const {
    // The closures below capture this copy by value, so the page struct itself may be a temporary.
    // The copies still refer to the caller's model and share one reader model.
    BVPSpokenContentViewVistra page = *this;
    // Must come before the lambdas are created: each captures the page as it is at that moment,
    // and a reader model made later would be missing from their copies. It is also dereferenced
    // below for its observed objects.
    if (!page.accessibilityReaderModel) page.accessibilityReaderModel = std::make_shared<BVPAccessibilityReaderViewModel>();
    BVPPageContent content;
    content.typeName = QStringLiteral("BVPSpokenContentViewVistra");
    content.body = [page] { return page.body(); };
    // Lists the objects whose state the body reads: the model, the shared settings and whatever
    // the reader's model adds. A row that reads from another object needs that object here too.
    content.observed = {&model, model.speechSettings.get()};
    for (auto* object : page.accessibilityReaderModel->observedObjects()) content.observed.push_back(object);
    content.deepLinkTarget = [page](const QString& anchor) { return page.deepLinkTarget(anchor); };
    content.openDeepLink = [page](const QString& anchor) { page.openDeepLink(anchor); };
    return content;
}

Vistra::HostingWidget* BVPSpokenContentViewVistra::make(BVPSpokenContentViewModel& model) {
    model.fetchVoices();  // the pickers fill in when the voices arrive
    // The page struct is gone after this statement, but its content lives on in the closures; the
    // model passed in must outlive the returned widget.
    return BVPPanelView::make(BVPPanel::spokenContent, BVPSpokenContentViewVistra{model}.content());
}
