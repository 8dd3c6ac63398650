/*
 * Shows the active language's phrases in a list and turns what the user does into calls on the
 * voice-control settings store. content() builds the view from the page model's entries and a
 * State object; most handlers just set fields of that State, and bindings on those fields open the
 * alerts and sheets, whose buttons and callbacks then change the store. Adding runs through
 * vocabAdd, whether the phrase comes from the phonetic view or the plain form. openAddSheet and
 * closeAddSheet must be paired: the first switches off a model flag, the second switches it back
 * on and updates the list.
 */
#include "Pages/VoiceControl/VoiceControlVocabSheet.h"

#include "Controls/BVPRowControls.h"
#include "Controls/BVPSettingRows.h"
#include "Controls/BVPSheetForm.h"
#include "Controls/BVPSheetToolbar.h"
#include "Controls/BVPTextField.h"
#include "Framework/BVPUtilities.h"
#include "Pages/VoiceControl/VoiceControlNavKeys.h"
#include "Pages/VoiceControl/BVPVCSettingsShim.h"
#include "Platform/Dictation/DictationServices.h"
#include "Platform/Dictation/PhoneticVocabularyView.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Vistra/Hosted.h"
#include "Vistra/Image.h"
#include "Vistra/Layout.h"
#include "Vistra/List.h"
#include "Vistra/Modifiers.h"
#include "Vistra/Section.h"
#include "Vistra/ShownName.h"
#include "Vistra/StateObject.h"
#include "Vistra/Text.h"
#include "Vistra/TextField.h"

#include <QLocale>
#include <QPointer>
#include <QSet>

using namespace Vistra;
using Platform::Dictation::PhoneticVocabularyView;
using Platform::Dictation::VocabularyEntry;
using Platform::Dictation::VoiceControlSettingsStore;

namespace {
// The count is shown against this limit; adding goes on past it.
constexpr int kVocabSheetLimit = BVPVoiceControlViewModel::maximumNumberOfAllowedVocabularyEntries;

VoiceControlSettingsStore& vocabStore() { return Platform::Services::current().dictation().voiceControlSettings(); }

QString vocabFormatted(qsizetype n) { return QLocale().toString(qlonglong(n)); }

// The active language holds as many phrases as the store keeps for one.
bool vocabIsFull() {
    // Uses at least rather than equal, so a language that already holds more than the maximum
    // counts as full too. This is the hard stop, unlike kVocabSheetLimit, which changes just the
    // footer.
    return qsizetype(vocabStore().visibleEntries(vocabStore().activeLocaleIdentifier()).size()) >=
           VoiceControlSettingsStore::kMaximumEntriesPerLocale;
}

// What the user is told when a phrase cannot be added (the store keeps no
// more for the language, or cannot carry it); empty when it can.
QString vocabRefusal(const QString& text, const QStringList& pronunciations) {
    if (vocabIsFull())
        return BVPLOCSTR("voiceControl.vocabulary.full %@")
            .arg(vocabFormatted(VoiceControlSettingsStore::kMaximumEntriesPerLocale));
    if (!VoiceControlSettingsStore::canCarry(text, pronunciations)) return BVPVCSettingsShim::unsupportedPhraseText(text);
    return {};
}

// Adds as given: the store decides about blank and repeated phrases. Answers
// why the phrase was not added, or empty.
QString vocabAdd(const QString& text, const QStringList& pronunciations) {
    // The refusal has to come back before addEntry, whose outcome is not looked at: an empty
    // answer means that the phrase was handed to the store, not that the list grew.
    if (const QString refusal = vocabRefusal(text, pronunciations); !refusal.isEmpty()) return refusal;
    vocabStore().addEntry(text, pronunciations, vocabStore().activeLocaleIdentifier());
    return {};
}

// What the hosted phonetic view answers goes to done; cancelling answers nothing.
QWidget* vocabPhoneticView(PhoneticVocabularyView::Mode mode, const QString& text,
                           std::function<void(std::optional<PhoneticVocabularyView::Result>)> done) {
    auto* view = new PhoneticVocabularyView(vocabStore().activeLocaleIdentifier(), mode, text, std::move(done));
    view->setObjectName(QStringLiteral("voiceControlPhoneticView"));
    view->setCheck([mode](const PhoneticVocabularyView::Result& result) {
        // Recording a phrase already there adds nothing: only its characters matter.
        if (mode == PhoneticVocabularyView::Mode::RecordOnly)
            return VoiceControlSettingsStore::canCarry(result.text, result.pronunciations)
                       ? QString()
                       : BVPVCSettingsShim::unsupportedPhraseText(result.text);
        // A new phrase needs room as well as characters the store can carry. The record-only
        // branch above skips the test for room, otherwise nothing could be re-recorded once the
        // language is full.
        return vocabRefusal(result.text, result.pronunciations);
    });
    return view;
}
} // namespace

// At exactly the limit the plain key is used; one phrase more switches to the exceeded one.
// content() colours the footer by the same comparison, so both must be edited alike to keep
// wording and colour in step.
QString VoiceControlVocabSheet::countFooterKey(qsizetype count) {
    return count > kVocabSheetLimit ? QStringLiteral("voiceControl.vocabulary.countAndLimit.exceeded %@ %@")
                                    : QStringLiteral("voiceControl.vocabulary.countAndLimit %@ %@");
}

QString VoiceControlVocabSheet::countFooterText(qsizetype count) {
    return BVPLOCSTR(std::optional<QString>(countFooterKey(count)))
        .value()
        .arg(vocabFormatted(count), vocabFormatted(kVocabSheetLimit));
}

// One phrase is named in the title, any other number is given as a count. content() calls this on
// each build, also with nothing selected, which gives the count form with 0; front() is reached
// only with exactly one phrase.
ShownText VoiceControlVocabSheet::deleteTitle(const QStringList& selected) {
    if (selected.size() == 1)
        return shownName(selected.front()).in([](const QString& name) {
            return BVPLOCSTR("voiceControl.vocabulary.deleteVocabulary.confirmation.single %@").arg(name);
        });
    const QString title =
        BVPLOCSTR("voiceControl.vocabulary.deleteVocabulary.confirmation.multiple %@").arg(vocabFormatted(selected.size()));
    return {title, title};
}

QString VoiceControlVocabSheet::deleteMessageKey(const QStringList& selected) {
    return selected.size() == 1
               ? QStringLiteral("voiceControl.vocabulary.deleteVocabulary.confirmation.description.single")
               : QStringLiteral("voiceControl.vocabulary.deleteVocabulary.confirmation.description.multiple");
}

bool VoiceControlVocabSheet::pronunciationsOffered(const QString& localeIdentifier) {
    // Matches en, en_US and en-GB alike; EN_US does not match, and neither does an empty
    // identifier.
    return localeIdentifier.startsWith(QStringLiteral("en"), Qt::CaseSensitive);
}

void VoiceControlVocabSheet::openAddSheet(State& state) const {
    state.isShowingAddNewVocabularySheet = true;
    model.shouldRespondToUpdateVocabularyEntriesNotification = false;
}

void VoiceControlVocabSheet::closeAddSheet(State& state) const {
    // The flag goes down first: the setter of addShown tests it, so a later report that the sheet
    // has closed does not run this a second time. The update comes last, so that the list catches
    // up with what was added.
    state.isShowingAddNewVocabularySheet = false;
    model.shouldRespondToUpdateVocabularyEntriesNotification = true;
    model.updateVocabularyEntries();
}

void VoiceControlVocabSheet::deleteSelected(State& state) const {
    const QStringList selected = state.selectedItems.get();
    const QSet<QString> wanted(selected.begin(), selected.end());
    const QString locale = vocabStore().activeLocaleIdentifier();
    // Goes through the model's entries instead of the selected texts, because an entry carries the
    // language it belongs to; the active one stands in when that is empty. Selected texts that are
    // no longer in the list are passed over.
    for (const VocabularyEntry& entry : model.vocabularyEntries.get())
        if (wanted.contains(entry.text))
            vocabStore().removeEntry(entry.text, entry.localeIdentifier.isEmpty() ? locale : entry.localeIdentifier);
    state.selectedItems = QStringList();
}

View VoiceControlVocabSheet::content(State& state) const {
    // Handlers run after this call has returned, so they capture a copy of the sheet and a pointer
    // to the state, not this. The copy still refers to the same model, which like the state must
    // outlive the handlers.
    const VoiceControlVocabSheet sheet = *this;
    BVPVoiceControlViewModel& m = model;
    State* s = &state;
    const bool english = pronunciationsOffered(vocabStore().activeLocaleIdentifier());

    std::vector<View> rows;
    for (const VocabularyEntry& entry : m.vocabularyEntries.get()) {
        const bool recorded = hasPronunciation(entry);
        std::vector<View> parts{nameText(entry.text), Spacer()};
        // The row gets one spoken label, so the waveform's label is joined on: a phrase hello with
        // a recording reads as hello, then a comma and that label.
        QString spoken = entry.text;
        if (recorded) {
            parts.push_back(Image(QStringLiteral("waveform"), 14)
                                .accessibilityLabel("voiceControl.vocabulary.hasPronunciation.accessibilityLabel"));
            spoken += QStringLiteral(", ") + BVPLOCSTR("voiceControl.vocabulary.hasPronunciation.accessibilityLabel");
        }
        std::vector<MenuItem> items;
        if (english) {
            // Storing the entry is all it takes to open the recording sheet: the recording binding
            // below shows it while the field has a value. The same action serves recording and
            // re-recording.
            const auto record = [s, entry] { s->vocabularyEntryInEdit = entry; };
            if (recorded) {
                items.push_back({"voiceControl.vocabulary.rerecordPronunciation", record});
                items.push_back({"voiceControl.vocabulary.removePronunciation", [s, entry] {
                                     // The entry is set before the flag, so that the alert has its
                                     // phrase by the time it is shown.
                                     s->removePronunciationConfirmationEntry = entry;
                                     s->isShowingRemovePronunciationConfirmation = true;
                                 }});
            } else {
                items.push_back({"voiceControl.vocabulary.recordPronunciation", record});
            }
        }
        View row = HStack(std::move(parts)).alignment(Alignment::Center).accessibilityLabel(verbatim(spoken));
        if (!items.empty()) row = row.contextMenu(std::move(items));
        // The phrase is the row's id, which makes the ids in the selection phrase texts;
        // deleteSelected relies on that.
        rows.push_back(row.id(entry.text));
    }

    const Binding<QStringList> selection(s, [s] { return s->selectedItems.get(); },
                                         [s](const QStringList& ids) { s->selectedItems = ids; });
    // The delete command and the minus button both just ask for confirmation. The ids that
    // onDelete hands over are ignored, since the deletion works on selectedItems.
    const View list =
        List(std::move(rows))
            .multipleSelection(selection)
            .onDelete([s](const QStringList&) { s->isShowingDeleteVocabularyConfirmation = true; })
            .accessoryBar({// Past the limit the count below turns red; adding goes on.
                           View(BVPAccessoryBarButton("global.button.add", [sheet, s] { sheet.openAddSheet(*s); },
                                                      QStringLiteral("AX_VOCAB_PHRASE_ADD"), QStringLiteral("plus"))),
                           View(BVPAccessoryBarButton("global.button.remove",
                                                      [s] { s->isShowingDeleteVocabularyConfirmation = true; },
                                                      QStringLiteral("AX_VOCAB_PHRASE_REMOVE"), QStringLiteral("minus")))
                               .disabled(state.selectedItems.get().isEmpty())})
            .accessibilityLabel("voiceControl.vocabulary.sheetTitle")
            .navigationKey(QStringLiteral("voiceControlVocabularyList"))
            .frame({.minHeight = 100});

    const QStringList selected = state.selectedItems.get();
    const ShownText deleting = deleteTitle(selected);
    const Alert deleteAlert{verbatim(deleting.shown), LocalizedString(deleteMessageKey(selected)),
                            {{"global.button.cancel", ButtonRole::Cancel, [] {}},
                             {"global.button.delete", ButtonRole::Destructive, [sheet, s] { sheet.deleteSelected(*s); }}},
                            deleting.whole};
    // A copy, so the alert's button acts on the phrase its title names even if the state's field
    // changes later. With no entry the title is built around an empty name, but the row menu
    // raises the alert's flag only after setting an entry.
    const auto removing = state.removePronunciationConfirmationEntry.get();
    const ShownText removal = shownName(removing ? removing->text : QString()).in([](const QString& name) {
        return BVPLOCSTR("voiceControl.vocabulary.removePronunciation.confirmation").arg(name);
    });
    const Alert removeAlert{
        verbatim(removal.shown),
        "voiceControl.vocabulary.removePronunciation.confirmation.description",
        {{"global.button.cancel", ButtonRole::Cancel, [] {}},
         {"global.button.remove", ButtonRole::Destructive, [removing] {
              if (removing) vocabStore().setPronunciations(removing->text, vocabStore().activeLocaleIdentifier(), {});
          }}},
        removal.whole};

    // Writes of true are ignored, since openAddSheet is the way to open. A false counts only while
    // the flag is still up: when the user dismisses the sheet, this is what runs closeAddSheet,
    // and when the phonetic view's callback has already run it, a write that follows does nothing.
    const Binding<bool> addShown(s, [s] { return s->isShowingAddNewVocabularySheet.get(); },
                                 [sheet, s](bool shown) {
                                     if (!shown && s->isShowingAddNewVocabularySheet.get()) sheet.closeAddSheet(*s);
                                 });
    const auto addSheet = [sheet, s]() -> View {
        // The language is read anew here, when the sheet is made, not taken from english above.
        // The plain form gets no callback, so its closing reaches closeAddSheet through addShown.
        if (!pronunciationsOffered(vocabStore().activeLocaleIdentifier())) return VocabEntryEdit{};
        return Hosted([sheet, s] {
            return vocabPhoneticView(PhoneticVocabularyView::Mode::TypeAndRecord, QString(), [sheet, s](auto result) {
                // The answer of vocabAdd is not used here, because the view was given the same
                // rules as its check. A cancel brings no result and just closes the sheet.
                if (result) vocabAdd(result->text, result->pronunciations);
                sheet.closeAddSheet(*s);
            });
        });
    };
    // This sheet has no flag of its own: it is up while an entry is in edit, and closing it clears
    // the entry.
    const Binding<bool> recording(s, [s] { return s->vocabularyEntryInEdit.get().has_value(); },
                                  [s](bool shown) {
                                      if (!shown) s->vocabularyEntryInEdit = std::nullopt;
                                  });
    const auto recordSheet = [s]() -> View {
        const auto entry = s->vocabularyEntryInEdit.get();
        if (!entry) return View();
        return Hosted([s, text = entry->text] {
            return vocabPhoneticView(PhoneticVocabularyView::Mode::RecordOnly, text, [s, text](auto result) {
                // Dropped when the entry in edit has gone meanwhile. Nothing
                // recorded is a cancel: it never erases what is stored.
                if (result && !result->pronunciations.isEmpty() && s->vocabularyEntryInEdit.get())
                    vocabStore().setPronunciations(text, vocabStore().activeLocaleIdentifier(), result->pronunciations);
                s->vocabularyEntryInEdit = std::nullopt;
            });
        });
    };

    // Management forces the vocabulary: the list with what adds, deletes or
    // records is locked and says why.
    const bool forced = Platform::Services::current().preferences().isForced(VoiceControlSettingsStore::domain,
                                                                             VoiceControlSettingsStore::vocabularyKey);
    const View form = BVPSheetForm([list, forced] {
        return View(Section{BVPLockedWhenForced(list, forced)}.header("voiceControl.vocabulary.sheetTitle"));
    });
    const qsizetype count = m.vocabularyEntries.get().size();
    const View footer = Text(verbatim(countFooterText(count)))
                            .foregroundStyle(count > kVocabSheetLimit ? Foreground::Critical : Foreground::Secondary)
                            .navigationKey(QStringLiteral("voiceControlVocabularyCount"));
    // The done button has nothing to save, as changes were stored when they were made.
    return BVPSheetToolbarOkButton([] {}, "global.button.done")
        .placedIn(form.toolbarItem(ToolbarPlacement::Automatic, [footer] { return footer; }))
        .alert(Binding<bool>(s, [s] { return s->isShowingDeleteVocabularyConfirmation.get(); },
                             [s](bool shown) { s->isShowingDeleteVocabularyConfirmation = shown; }),
               deleteAlert)
        .alert(Binding<bool>(s, [s] { return s->isShowingRemovePronunciationConfirmation.get(); },
                             [s](bool shown) { s->isShowingRemovePronunciationConfirmation = shown; }),
               removeAlert)
        .sheet(addShown, addSheet, SheetOptions{.allowsQuit = true})
        .sheet(recording, recordSheet, SheetOptions{.allowsQuit = true})
        .navigationKey(rawValue(VocabularySheetNavKeys::AX_VOICE_CONTROL_VOCABULARY))
        .presentationAllowsQuit();
}

View VoiceControlVocabSheet::body() const {
    const VoiceControlVocabSheet sheet = *this;
    return StateObject<State>([] { return std::make_unique<State>(); },
                              [sheet](State& state) { return sheet.content(state); });
}

// OK passes the typed text to vocabAdd. A refusal goes into the state, which shows it under the
// field and as the field's help; an empty answer closes the sheet through the stored dismiss.
View VocabEntryEdit::body() const {
    struct EditState : Platform::ObservableObject {
        Platform::Published<QString> entryText{this, QString()};
        // Why the phrase was not added; the sheet stays open to mend it.
        Platform::Published<QString> refusal{this, QString()};
        // Plain rather than Published, because it is filled in while the view is being built and
        // nothing shown depends on it. It is empty until the reader below has run, which is why
        // add tests it before the call.
        std::function<void()> dismiss;
    };
    return StateObject<EditState>([] { return std::make_unique<EditState>(); }, [](EditState& state) {
        EditState* s = &state;
        const View form = BVPSheetForm([s] {
            const QString refusal = s->refusal.get();
            View field = TextField("voiceControl.vocabulary.phrase",
                                   Binding<QString>(s, [s] { return s->entryText.get(); },
                                                    [s](const QString& text) { s->entryText = text; }))
                             .navigationKey(QStringLiteral("voiceControlVocabularyPhrase"));
            if (!refusal.isEmpty()) field = field.help(verbatim(refusal));
            const View why = Text(verbatim(refusal))
                                 .foregroundStyle(Foreground::Accent)
                                 .navigationKey(QStringLiteral("voiceControlVocabularyRefusal"))
                                 .absent(refusal.isEmpty());
            // OK closes the sheet itself, only once the phrase is in.
            const View whyInSheet = EnvironmentReader([s, why](const Environment& env) {
                s->dismiss = env.dismiss;
                return why;
            });
            return View(
                Section{field, whyInSheet}.header("voiceControl.vocabulary.add", "voiceControl.vocabulary.phrase.desc"));
        });
        const auto add = [s] {
            // Each attempt overwrites the last refusal, so a mended phrase clears the message. No
            // pronunciations are passed, as this form has no way to record them.
            s->refusal = vocabAdd(s->entryText.get(), {});
            if (s->refusal.get().isEmpty() && s->dismiss) s->dismiss();
        };
        return BVPSheetToolbar(form, add, false, [] {});
    });
}
