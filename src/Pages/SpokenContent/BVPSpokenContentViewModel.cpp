/*
 * Holds the state behind the spoken-content page and its sheets, and passes changes on to the page
 * controller, the announcements options delegate or the voice preferences. A new phrase list sets
 * off a chain: the picker entries are rebuilt, the stored choice is selected among them, and an
 * open phrase editor is brought up to date. Rows are tied to selections by generated identifiers,
 * so entries have to exist before one is selected. Values that come from the store are assigned
 * inside updateProgrammatically(), which keeps them from being saved as if the user had picked
 * them.
 */
#include "Pages/SpokenContent/BVPSpokenContentViewModel.h"

#include "Framework/BVPUtilities.h"
#include "Pages/SpokenContent/BVPSpokenContentStoredSettings.h"
#include "Platform/BackgroundJob.h"
#include "Platform/Services.h"
#include "Platform/SpeechVoicePreferences.h"
#include "Platform/StoredListMerge.h"
#include "Vistra/LazyRows.h"

#include <algorithm>
#include <limits>

BVPSpokenContentViewModel::BVPSpokenContentViewModel(QObject* parent)
    : BVPModelOf(parent),
      systemTTSLanguage(this, Platform::SpeechVoicePreferences::storedSystemLanguage(), {},
                        BVFieldTells::onEveryAssignment),
      phrasePickerSelectedId(
          this, std::nullopt, [this](const auto&) { savePickedPhrase(); }, BVFieldTells::onEveryAssignment),
      phraseList(this, std::nullopt, {}, BVFieldTells::onEveryAssignment),
      typingEchoChars(this, false, [this](const auto&) { sendTypingEchoOptions(); }),
      typingEchoWords(this, false, [this](const auto&) { sendTypingEchoOptions(); }),
      typingEchoSelectionChanges(this, false, [this](const auto&) { sendTypingEchoOptions(); }),
      typingEchoModifierKeys(this, false, [this](const auto&) { sendTypingEchoOptions(); }) {
    // These two act on every assignment, also inside updateProgrammatically().
    systemTTSLanguage.onChange(this, [this](const auto&) { storeSystemLanguage(); });
    phraseList.onChange(this, [this](const auto&) {
        // The order matters: rebuilding gives every phrase a new identifier, so a selection made
        // before it would point at an entry that no longer exists.
        rebuildPhrasePickerList();
        selectPhraseFromSpeechOptions();
        rebasePhraseEditor();
    });
}

void BVPSpokenContentViewModel::showStoredAfterRefusal() {
    BVPModel::showStoredAfterRefusal();
    // Assigned, it stores itself again: the stored value, which writes nothing.
    const std::optional<QString> stored = Platform::SpeechVoicePreferences::storedSystemLanguage();
    // The comparison matters because this field tells its observers on every assignment, even of
    // an equal value.
    if (systemTTSLanguage.get() != stored) updateProgrammatically([&] { systemTTSLanguage = stored; });
    // The voice pickers read the stored choices as they show.
    voiceChoices = voiceChoices.get() + 1;
    // The delegate is asked to refresh only while its sheet is showing; opening the sheet reads
    // the phrases and the choice anew anyway.
    if (BVPSpeechOptionsDelegate* options = speechOptions(); options && speakAnnouncementsSheetVisible.get())
        options->showStoredSettings();
}

void BVPSpokenContentViewModel::storeSystemLanguage() {
    Platform::SpeechVoicePreferences::setSystemLanguage(systemTTSLanguage.get());
}

void BVPSpokenContentViewModel::showSpeakAnnouncementsSheet() {
    // This comes first because the controller sets the speech options delegate here, and the
    // phrase list and the selection below are read from it.
    if (auto* controller = delegate()) controller->editTalkingAlertsOptions(nullptr);
    // The special entries are built once, so their identifiers stay the same each time the sheet
    // opens. Each has its own pair of flag and strategy, by which the stored choice is matched.
    if (!specialPhrasesPickerList.get()) {
        auto entry = [](const char* key, bool shouldSpeak, std::int32_t strategy) {
            return PhraseListEntry{BVPLOCSTR(key), Vistra::newRowIdentifier(), shouldSpeak, strategy, 0};
        };
        specialPhrasesPickerList = PhraseList{entry("spokenContent.announcements.phrase.application", false, 0),
                                              entry("spokenContent.announcements.phrase.next", true, 1),
                                              entry("spokenContent.announcements.phrase.random", true, 2)};
    }
    // Opening the sheet only shows what is stored. The phrase list's observers still run, but the
    // selection they make is not saved.
    updateProgrammatically([this] {
        const BVPSpeechOptionsDelegate* options = speechOptions();
        phraseList = options ? options->getPhraseList() : std::nullopt;
    });
    speakAnnouncementsSheetVisible = true;
}

void BVPSpokenContentViewModel::rebuildPhrasePickerList() {
    const auto& phrases = phraseList.get();
    if (!phrases) {
        phrasePickerList = std::nullopt;
        return;
    }
    PhraseList entries;
    // The index is stored in 32 bits, so the list is cut at the largest count that fits.
    const auto count = std::min<qsizetype>(phrases->size(), std::numeric_limits<std::uint32_t>::max());
    entries.reserve(std::size_t(count));
    for (qsizetype i = 0; i < count; ++i)
        entries.push_back({phrases->at(i), Vistra::newRowIdentifier(), true, 0, std::uint32_t(i)});
    // The entry's place in the list becomes its phrase index, so three phrases get 0, 1 and 2, all
    // with the speak flag on and strategy 0. No list gives no picker list, while an empty list
    // gives an empty one.
    phrasePickerList = std::move(entries);
}

void BVPSpokenContentViewModel::selectPhraseFromSpeechOptions() {
    const BVPSpeechOptionsDelegate* options = speechOptions();
    std::optional<QUuid> found;
    if (options) {
        const bool shouldSpeak = options->talkingAlertsShouldSpeakPhrase();
        const std::int32_t strategy = options->talkingAlertsPhraseStrategy();
        const std::uint32_t index = options->talkingAlertsPhraseIndex();
        if (const auto& special = specialPhrasesPickerList.get()) {
            // Flag and strategy must both match. With the flag on, strategy 1 finds the second
            // special entry; strategy 0 matches none, so the index then looks up a custom phrase.
            const auto it = std::find_if(special->begin(), special->end(), [&](const PhraseListEntry& e) {
                return e.shouldSpeak == shouldSpeak && e.strategy == strategy;
            });
            if (it != special->end()) found = it->id;
        }
        // A stored phrase is the choice only while phrases are spoken at
        // all: with the flag off the application entry stands, whatever the
        // strategy says.
        if (!found && shouldSpeak && phrasePickerList.get()) {
            const auto& phrases = *phrasePickerList.get();
            const auto it = std::find_if(phrases.begin(), phrases.end(),
                                         [&](const PhraseListEntry& e) { return e.phraseIndex == index; });
            if (it != phrases.end()) found = it->id;
        }
    }
    // The stored choice shown again (the phrases were edited) is stored
    // already: it is not written back. The first entry, standing in for a
    // choice no entry holds any longer, is stored, unless management forces
    // the choice.
    const bool stored = found.has_value();
    // If the special entries are not built yet, nothing is selected, and savePickedPhrase()
    // returns without saving.
    if (!found) {
        const auto& special = specialPhrasesPickerList.get();
        if (special && !special->empty()) found = special->front().id;
    }
    // While an outer programmatic update runs, as when the sheet opens, the plain assignment below
    // is already covered by it and needs no second one.
    if ((stored || BVPSpeechAnnouncementSettings::isPhraseChoiceForced()) && !updatingProgrammatically())
        updateProgrammatically([&] { phrasePickerSelectedId = found; });
    else
        phrasePickerSelectedId = found;
}

void BVPSpokenContentViewModel::savePickedPhrase() {
    const auto& selected = phrasePickerSelectedId.get();
    if (!selected) return;
    const PhraseListEntry* picked = nullptr;
    // The selection is only an identifier, so both lists are searched for the entry that holds the
    // values to save. The third special entry, for example, saves strategy 2, flag on and index 0.
    for (const auto* list : {&specialPhrasesPickerList.get(), &phrasePickerList.get()}) {
        if (picked || !*list) continue;
        for (const PhraseListEntry& entry : **list)
            if (entry.id == *selected) {
                picked = &entry;
                break;
            }
    }
    if (!picked) return;
    if (auto* options = speechOptions()) options->savePhraseStrategy(picked->strategy, picked->shouldSpeak, picked->phraseIndex);
}

void BVPSpokenContentViewModel::sendTypingEchoOptions() {
    // The controller sets these switches from the stored options; without this check, showing them
    // would send them straight back.
    if (updatingProgrammatically()) return;
    // All four switches are sent whichever one changed; the controller works out which of them
    // differ and writes those.
    if (auto* controller = delegate())
        controller->enableEchoForChars(typingEchoChars.get(), typingEchoWords.get(), typingEchoSelectionChanges.get(),
                                       typingEchoModifierKeys.get());
}

void BVPSpokenContentViewModel::fetchVoices() {
    auto& speech = Platform::Services::current().speech();
    speech.fetchVoiceLocales(this, [this](QStringList locales) { voiceLocales = std::move(locales); });
    // The voice list is fetched in a background job that captures just the service pointer; the
    // model's field is set in the separate result step.
    Platform::runBackgroundJob(
        this, [service = &speech] { return service->voices(); },
        [this](std::vector<Platform::SpeechVoice> voices) { installedVoices = std::move(voices); });
}

void BVPSpokenContentViewModel::rebasePhraseEditor() {
    const QStringList now = phraseList.get().value_or(QStringList());
    // Nothing is done while the editor is closed, since showPhraseEditor() takes a fresh base, or
    // when the list equals the base. A missing list counts as empty.
    if (!speakAnnouncementsPhraseEditSheetVisible.get() || now == _phraseEditorBase) return;
    PhraseList entries = Platform::rebaseTextRows(
        _phraseEditorBase, phraseEditorEntries.get(), now, [](const PhraseListEntry& row) { return row.phrase; },
        [](const QString& text) { return PhraseListEntry{text, Vistra::newRowIdentifier(), true, 0, 0}; });
    // The base moves together with the rows, so the next change is measured from the list just
    // worked in and not from an outdated one.
    _phraseEditorBase = now;
    phraseEditorEntries = std::move(entries);
}

void BVPSpokenContentViewModel::showPhraseEditor() {
    PhraseList entries;
    // Base and rows are taken from the same list, so at opening they hold the same phrases, and
    // later differences are the user's edits or a rebase.
    _phraseEditorBase = phraseList.get().value_or(QStringList());
    for (const QString& phrase : _phraseEditorBase) entries.push_back({phrase, Vistra::newRowIdentifier(), true, 0, 0});
    phraseEditorEntries = std::move(entries);
    phraseEditorSelection = QString();
    phraseEditorFocus = QString();
    phraseEditorListFocused = false;
    speakAnnouncementsPhraseEditSheetVisible = true;
}

void BVPSpokenContentViewModel::addPhraseEditorEntry() {
    PhraseList entries = phraseEditorEntries.get();
    // The identifier is kept apart because the entry is moved into the list before selection and
    // focus are pointed at the new row.
    const QUuid id = Vistra::newRowIdentifier();
    entries.push_back({BVPLOCSTR("spokenContent.announcements.phraseNew"), id, true, 0, 0});
    phraseEditorEntries = std::move(entries);
    const QString key = id.toString(QUuid::WithoutBraces);
    phraseEditorSelection = key;
    phraseEditorFocus = key;
}

void BVPSpokenContentViewModel::removeSelectedPhraseEditorEntry() {
    PhraseList entries = phraseEditorEntries.get();
    const QString selected = phraseEditorSelection.get();
    const auto at = std::find_if(entries.begin(), entries.end(), [&selected](const PhraseListEntry& e) {
        // Selection keys are identifiers written without braces, as addPhraseEditorEntry() writes
        // them; another format would never match.
        return e.id.toString(QUuid::WithoutBraces) == selected;
    });
    if (at == entries.end()) return;
    const std::size_t index = std::size_t(at - entries.begin());
    entries.erase(at);
    QString next;
    // The row that moves into the gap is selected next, or the new last one. With three rows,
    // removing index 1 selects the former third; removing index 2 gives min(2, 1) = 1, the row
    // before it.
    if (!entries.empty()) next = entries[std::min(index, entries.size() - 1)].id.toString(QUuid::WithoutBraces);
    phraseEditorEntries = std::move(entries);
    phraseEditorSelection = next;
    phraseEditorFocus = next;
    // With no row left to take the focus, the list itself gets it.
    phraseEditorListFocused = next.isEmpty();
}
