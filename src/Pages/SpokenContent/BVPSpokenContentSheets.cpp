/*
 * Builds the option sheets for announcements, their phrase list, speaking the selection, speaking
 * the item under the pointer and typing echo. Their controls bind to the shared view model or its
 * speech settings, so changes arrive there while a sheet is still open, and Cancel calls on the
 * controller or the speech options to undo them. The phrase editor is different: it changes a
 * working list in the model and stores it only on OK. Each form is described by a closure that
 * reads the current values.
 */
#include "Pages/SpokenContent/BVPSpokenContentSheets.h"

#include "Controls/BVPClassicViewRepresentable.h"
#include "Controls/BVPForcedReason.h"
#include "Controls/BVPID.h"
#include "Controls/BVPRowControls.h"
#include "Controls/BVPSettingRows.h"
#include "Controls/BVPSheetForm.h"
#include "Controls/BVPSheetToolbar.h"
#include "Framework/BVPSheetWrites.h"
#include "Pages/SpokenContent/SpokenContentNavKeys.h"
#include "Pages/SpokenContent/BVPSpokenContentStoredSettings.h"
#include "Pages/SpokenContent/BVPTTSLanguagePickerView.h"
#include "Platform/Localization.h"
#include "Platform/Support/BVClampedStoredReal.h"
#include "Platform/Support/BVSpeech.h"
#include "Framework/BVPUtilities.h"
#include "Vistra/LazyRows.h"
#include "Vistra/Button.h"
#include "Vistra/Layout.h"
#include "Vistra/List.h"
#include "Vistra/TextField.h"
#include "Vistra/LabeledContent.h"
#include "Vistra/Modifiers.h"
#include "Vistra/Picker.h"
#include "Vistra/Section.h"
#include "Vistra/Slider.h"
#include "Vistra/Text.h"

#include <QLocale>
#include <cmath>

using namespace Vistra;

namespace {

// Both highlight colour pickers use this list, so a number means the same colour for words and for
// sentences. The numbers are the values the pickers write to the settings: options may change
// places, but a changed number would make stored choices show as another colour.
std::vector<PickerItem> spokenSheetColorOptions() {
    auto colour = [](const char* key, Qt::GlobalColor color, int value, const char* id) {
        return Option(LocalizedString(key), value).withSwatch(QColor(color)).withIdentifier(QString::fromLatin1(id));
    };
    // The default has no swatch, as it names no particular colour. Pink and purple are written out
    // because the helper accepts only Qt's named colours, and these two are given as RGB values.
    return {Option(LocalizedString("global.default"), 0).withIdentifier(QStringLiteral("AX_COLOR_DEFAULT")),
            colour("global.color.blue", Qt::blue, 1, "AX_COLOR_BLUE"),
            colour("global.color.yellow", Qt::yellow, 2, "AX_COLOR_YELLOW"),
            colour("global.color.green", Qt::green, 3, "AX_COLOR_GREEN"),
            Option(LocalizedString("global.color.pink"), 4).withSwatch(QColor(255, 153, 255))
                .withIdentifier(QStringLiteral("AX_COLOR_PINK")),
            Option(LocalizedString("global.color.purple"), 5).withSwatch(QColor(76, 0, 153))
                .withIdentifier(QStringLiteral("AX_COLOR_PURPLE"))};
}

} // namespace

// Turns a slider position into spoken whole seconds. A position that is not finite counts as 0,
// because converting it to int would be undefined. Fractions are dropped twice: position 120.7 is
// looked up as 120, and a result of 2.4 seconds is read as 2. The unit's plural form is chosen
// from the same rounded number that is shown, so the two agree.
QString SpeakAnnouncementsSheet::delayAccessibilityValue(double position) {
    const int seconds = int(std::floor(
        BVPSpeechAnnouncementSettings::getSecondsForDelaySlider(std::isfinite(position) ? int(position) : 0)));
    return QStringLiteral("%1 %2").arg(QLocale().toString(seconds),
                                       Platform::localizedCount("spokenContent.announcements.delay.seconds", seconds));
}

// The mark is used directly as an index into kSliderBreaks, so it must be within that table; the
// sheet passes 0 to 5. The break is cut to whole seconds.
QString SpeakAnnouncementsSheet::delayMarkLabel(int mark) {
    return QStringLiteral("%1 s").arg(QLocale().toString(int(BVPSpeechAnnouncementSettings::kSliderBreaks[mark])));
}

// The controls write to the model as they are used, so OK has nothing left to do and only Cancel
// carries an action. The speech options object can be missing, so each use of it checks first.
View SpeakAnnouncementsSheet::body() const {
    BVPSpokenContentViewModel& m = model;
    const View form = BVPSheetForm([&m] {
        // The model may have no speech language yet; the system's current one then decides which
        // language the voice picker is given.
        const QString language = m.systemTTSLanguage.get().value_or(currentSystemTTSLanguage());
        const BVPVoicePicker voicePicker{
            LocalizedString("spokenContent.announcements.voice"), language, m.installedVoices.get(),
            bind(m.announcementsVoiceIdentifier),
            std::make_pair(LocalizedString("spokenContent.announcements.useSystemVoice"),
                           QString::fromLatin1(BVPSpeechAnnouncementSettings::kSystemVoice)),
            true, LocalizedString("spokenContent.announcements.unknownVoice")};
        const View voice = BVPLockedWhenForced(BVPID(View(voicePicker), SpeakAnnouncementsNavKeys::AX_SPEECH_VOICES),
                                               BVPSpeechAnnouncementSettings::isVoiceForced());
        // The picker's rows are built in display order: special phrases, the heading, then the
        // user's phrases. Each option's value is its entry's id and not its text, so two entries
        // with the same wording remain separate choices.
        std::vector<PickerItem> phrases;
        if (const auto& special = m.specialPhrasesPickerList.get())
            for (const auto& entry : *special) phrases.push_back(Option(verbatim(entry.phrase), entry.id));
        phrases.push_back(PickerSectionTitle(LocalizedString("spokenContent.announcements.phraseList")));
        // An absent list and an empty one differ here. Without a list a placeholder row explains
        // the gap, while a list with no entries adds nothing below the heading.
        if (const auto& list = m.phrasePickerList.get())
            for (const auto& entry : *list) phrases.push_back(Option(verbatim(entry.phrase), entry.id));
        else
            phrases.push_back(Option(LocalizedString("spokenContent.announcements.phraseListEmpty"), Vistra::newRowIdentifier(), true));
        // The picker needs a plain QUuid while the model holds an optional one. No choice reads as
        // the null id, and a pick is stored as a set value.
        const Binding<QUuid> phraseSelection(&m, [&m] { return m.phrasePickerSelectedId.get().value_or(QUuid()); },
                                             [&m](const QUuid& id) { m.phrasePickerSelectedId = std::optional<QUuid>(id); });
        const View phrase = BVPSettingPicker(LocalizedString("spokenContent.announcements.phrase"), phraseSelection,
                                             BVPSpeechAnnouncementSettings::isPhraseChoiceForced(), std::move(phrases),
                                             SpeakAnnouncementsNavKeys::AX_SPEECH_PHRASE);
        // Editing the phrases and choosing one of them are checked for forcing separately, so
        // either can be locked while the other still works.
        const View editPhrases =
            BVPLockedWhenForced(View(Button(LocalizedString("spokenContent.announcements.phraseListEdit"),
                                            [&m] { m.showPhraseEditor(); }))
                                    .navigationKey(QStringLiteral("AX_EDIT")),
                                BVPSpeechAnnouncementSettings::arePhrasesForced())
                .sheet(bind(m.speakAnnouncementsPhraseEditSheetVisible),
                       [&m] { return View(SpeakAnnouncementsPhraseEditSheet{m}); }, SheetOptions{.allowsQuit = true});
        // Places six marks at 0, 50, 100, 150, 200 and 250, so the last one falls on the slider's
        // maximum. Mark 3, for example, sits at position 150 and shows the seconds of
        // kSliderBreaks[3]. The spacing, the number of marks and the maximum have to change
        // together.
        std::vector<SliderMark> delayMarks;
        for (int i = 0; i <= 5; ++i)
            delayMarks.push_back({50.0 * i, verbatim(SpeakAnnouncementsSheet::delayMarkLabel(i))});
        // Whole positions, with the marks of the seconds they stand for;
        // shown and read as those seconds, never the position.
        const View delay = BVPLockedWhenForced(
            BVPID(Slider(LocalizedString("spokenContent.announcements.delay"),
                         bind(m.speakAnnouncementsDelay).undoable("spokenContent.announcements.delay"),
                         SliderOptions{.minimum = 0,
                                       .maximum = 250,
                                       .step = 1,
                                       .marks = std::move(delayMarks),
                                       .valueText = [](double position) { return delayAccessibilityValue(position); }}),
                  SpeakAnnouncementsNavKeys::AX_SPEECH_DELAY),
            BVPSpeechAnnouncementSettings::isDelayForced());
        // One button both starts and stops the sample. Its label follows
        // currentlyPlayingPhraseSample, so it changes when the model reports a sample playing or
        // finished, not at the press itself.
        const View test = BVPButton(SpeakAnnouncementsNavKeys::AX_SPEECH_TEST,
                                    LocalizedString(m.currentlyPlayingPhraseSample.get() ? "spokenContent.stop"
                                                                                         : "spokenContent.play"),
                                    [&m] {
                                        if (auto* options = m.speechOptions()) options->stopOrStartTestButtonPressed(nullptr);
                                    });
        return Group{BVPID(Section{voice, phrase, editPhrases, delay, test},
                           SpeakAnnouncementsNavKeys::speakAnnouncementsOptions)};
    });
    // This hangs on the sheet disappearing and not on a button, so closeWindow is reached after OK
    // as well as after Cancel.
    const View closing = form.onDisappear([&m] {
        if (auto* options = m.speechOptions()) options->closeWindow();
    });
    // Cancel puts voice, phrase choice and delay back as they were stored;
    // phrases kept with OK of the phrase editor stay.
    return BVPSheetToolbar(
        closing, [] {}, true,
        [&m] {
            if (auto* options = m.speechOptions()) options->restoreTalkingAlertSettingFromCache();
        });
}

// Typing, Add and Remove change only the model's working entries. Cancel therefore has nothing to
// restore, and its action is empty.
View SpeakAnnouncementsPhraseEditSheet::body() const {
    BVPSpokenContentViewModel& m = model;
    const View form = BVPSheetForm([&m] {
        const bool forced = BVPSpeechAnnouncementSettings::arePhrasesForced();
        std::vector<View> rows;
        rows.reserve(m.phraseEditorEntries.get().size());
        for (const PhraseListEntry& entry : m.phraseEditorEntries.get()) {
            const QUuid id = entry.id;
            // The binding looks its entry up by id at each read and write, because every write
            // replaces the list and a kept reference or index could go stale. For an entry that
            // has been removed, reading gives an empty string and writing leaves the other phrases
            // as they are.
            const Binding<QString> text(
                &m, [&m, id] {
                    for (const auto& e : m.phraseEditorEntries.get())
                        if (e.id == id) return e.phrase;
                    return QString();
                },
                [&m, id](const QString& phrase) {
                    // The edit is made in a copy that is then assigned back whole, so the change
                    // goes through the field's own assignment.
                    PhraseList entries = m.phraseEditorEntries.get();
                    for (auto& e : entries)
                        if (e.id == id) e.phrase = phrase;
                    m.phraseEditorEntries = std::move(entries);
                });
            // The same text serves as row id, focus value and selection value. All three must keep
            // this form, or a focused row would not be the one selected. An empty string means no
            // row.
            const QString key = id.toString(QUuid::WithoutBraces);
            // The field being edited is the selected entry's.
            const Binding<bool> focused(&m, [&m, key] { return m.phraseEditorFocus.get() == key; },
                                        [&m, key](const bool& on) {
                                            // Taking the focus also selects the row, so Remove
                                            // acts on the phrase being typed. Losing it clears the
                                            // focus only if this row still holds it: when the
                                            // focus moves from A to B and B reports first, the
                                            // later report from A finds B there and leaves it.
                                            if (on) {
                                                m.phraseEditorFocus = key;
                                                m.phraseEditorSelection = key;
                                            } else if (m.phraseEditorFocus.get() == key) {
                                                // The selection is kept when the focus leaves the
                                                // field, because pressing Remove can itself take the
                                                // focus away and still needs a row to act on.
                                                m.phraseEditorFocus = QString();
                                            }
                                        });
            rows.push_back(View(TextField(LocalizedString("spokenContent.announcements.phraseField"), text))
                               .focused(focused)
                               .id(key));
        }
        const View add = BVPAccessoryBarButton(LocalizedString("global.button.add"), [&m] { m.addPhraseEditorEntry(); },
                                               QStringLiteral("AX_SPEECH_PHRASE_ADD"));
        const View remove = BVPAccessoryBarButton(LocalizedString("global.button.remove"),
                                                  [&m] { m.removeSelectedPhraseEditorEntry(); },
                                                  QStringLiteral("AX_SPEECH_PHRASE_REMOVE"))
                                .disabled(m.phraseEditorSelection.get().isEmpty());
        // The list's selection is the same model value that a focused field sets and that enables
        // Remove, so choosing a row and typing in it lead to the same target.
        const View list = View(List(std::move(rows))
                                   .selection(bind(m.phraseEditorSelection))
                                   .accessoryBar({BVPLockedWhenForced(add, forced), BVPLockedWhenForced(remove, forced)}))
                              .navigationKey(QStringLiteral("AX_SPEECH_PHRASE_TABLE"))
                              .accessibilityLabel(LocalizedString("spokenContent.announcements.phraseList"))
                              .focused(bind(m.phraseEditorListFocused));
        return Group{Section{BVPLockedWhenForced(list, forced)}
                         .header(Text(LocalizedString("spokenContent.announcements.phraseList")))};
    });
    return BVPSheetToolbar(form, [&m] {
        // Only the texts are collected, in row order. The ids of the entries serve the editor and
        // are not passed on for storing.
        QStringList phrases;
        for (const auto& entry : m.phraseEditorEntries.get()) phrases << entry.phrase;
        // OK stores the editor's change, also none (an empty list where no
        // list is stored), merged into what is stored now: phrases another
        // window stored meanwhile and items that are no text stay. One
        // management forces is not written over.
        if (BVPSpeechAnnouncementSettings::arePhrasesForced()) return;
        // The base goes along with the edited phrases, because a merge needs both to tell which
        // differences were made in this editor.
        BVPSpeechAnnouncementSettings::savePhraseEdits(m.phraseEditorBase(), phrases);
        // The stored phrases are read again, since after a merge they can differ from the ones in
        // the editor. If none can be read back, the editor's own phrases are used.
        m.phraseList = BVPSpeechAnnouncementSettings::storedPhrases().value_or(phrases);
    }, true, [] {});
}

// Needs the model's speechSettings to be set, as the object is dereferenced before the form is
// built. The pickers bind to its fields by reference, so it must also outlive the sheet.
View SpeakSelectionSheet::body() const {
    BVPSpokenContentViewModel& m = model;
    BVSpeechSettings& s = *m.speechSettings.get();
    const View form = BVPSheetForm([&m, &s] {
        // This text stands in for the key combination row as long as the model has no recorder
        // widget.
        View keyRow = Text(LocalizedString("spokenContent.selection.keyComboFieldUnavailable"));
        if (QWidget* field = m.speakingKeyComboField.get()) {
            const bool forced = BVPSpeakSelectionKeyComboSetting::isSpeakSelectionComboForced();
            // The recorder itself reads locked and says why, not only its row.
            keyRow = BVPLockedWhenForced(BVPID(LabeledContent(LocalizedString("spokenContent.selection.keyCombo"),
                                                              BVPLockedControl(BVPClassicViewRepresentable{field}, forced)),
                                               SpeakSelectionNavKeys::AX_SPOKEN_SELECTION_HOTKEY),
                                         forced);
        }
        // The option numbers are the values written to the settings, so rows may be reordered but
        // not renumbered. The highlight picker, for instance, writes 2 for sentences and 3 for
        // words and sentences.
        return Group{BVPID(Section{
            keyRow,
            BVPSettingPicker("spokenContent.selection.highlightContent", s.speakSelectionHighlightOptions,
                             {Option(LocalizedString("spokenContent.selection.none"), 0),
                              Option(LocalizedString("spokenContent.selection.words"), 1),
                              Option(LocalizedString("spokenContent.selection.sentences"), 2),
                              Option(LocalizedString("spokenContent.selection.wordsAndSentences"), 3)},
                             SpeakSelectionNavKeys::AX_SPOKEN_SELECTION_HIGHLIGHT_CONTENT),
            BVPSettingPicker("spokenContent.selection.wordColor", s.speakSelectionWordHighlightColor,
                             spokenSheetColorOptions(), SpeakSelectionNavKeys::AX_SPOKEN_SELECTION_HIGHLIGHT_WORD_COLOR),
            BVPSettingPicker("spokenContent.selection.sentenceColor", s.speakSelectionSentenceHighlightColor,
                             spokenSheetColorOptions(),
                             SpeakSelectionNavKeys::AX_SPOKEN_SELECTION_HIGHLIGHT_SENTENCE_COLOR),
            BVPSettingPicker("spokenContent.selection.sentenceStyle", s.speakSelectionSentenceStyle,
                             {Option(LocalizedString("spokenContent.selection.underline"), 0),
                              Option(LocalizedString("spokenContent.selection.backgroundColor"), 1)},
                             SpeakSelectionNavKeys::AX_SPOKEN_SELECTION_HIGHLIGHT_SENTENCE_STYLE, PickerStyle::RadioGroup),
            BVPSettingPicker("spokenContent.selection.showController", s.spokenContentControllerMode,
                             {Option(LocalizedString("spokenContent.selection.controller.automatically"), 0),
                              Option(LocalizedString("spokenContent.selection.controller.never"), 1),
                              Option(LocalizedString("spokenContent.selection.controller.always"), 2)},
                             SpeakSelectionNavKeys::AX_SPOKEN_SELECTION_SHOW_CONTROLLER),
        }, SpeakSelectionNavKeys::speakSelectionOptions)};
    });
    // What its controls write is the sheet's, for its Cancel.
    return BVPSheetToolbar(
        BVPSheetWrites(form, m.sheetTakeBack),
        [&m] {
            // The controller can refuse OK by returning false, and the sheet then stays open
            // because its visible flag is left alone. With no controller there is nobody to
            // refuse, so the sheet closes.
            auto* controller = m.delegate();
            if (!controller || controller->_speakSelectionSheetOK(nullptr)) m.speakSelectionSheetVisible = false;
        },
        false,
        [&m] {
            if (auto* controller = m.delegate()) controller->_speakSelectionSheetCancel(nullptr);
        });
}

// Like the selection sheet, this one needs speechSettings to be set before it is described. The
// controls write into those settings directly, so OK is empty and Cancel has the controller
// restore the cached values.
View SpeakItemUnderPointerSheet::body() const {
    BVPSpokenContentViewModel& m = model;
    BVSpeechSettings& s = *m.speechSettings.get();
    const View form = BVPSheetForm([&s] {
        // 0 to 5 seconds: a stored delay outside shows at the nearer end (not a
        // finite number: the default), logged once and kept until moved.
        BVField<double>& delayField = s.speakItemUnderMouseDelayTime;
        // Only the reading side is limited: a stored 8 shows as 5 and a stored -1 as 0, while the
        // setting itself is untouched. A moved value is written as it comes, since the slider's
        // bounds already hold it between 0 and 5.
        const Binding<double> shownDelay = bind(delayField).map<double>(
            [key = QByteArray(delayField.key()), fallback = delayField.defaultValue()](const double& stored) {
                // The key was copied into the closure as a QByteArray, so the pointer handed over
                // here is valid whenever the closure runs, and the closure needs no reference to
                // the field.
                return BVClampedStoredReal(key.constData(), stored, 0, 5, fallback);
            },
            [](const double& moved) { return moved; });
        // The bounds have to equal the 0 to 5 range used for shownDelay; with narrower ones a
        // limited value could still lie outside the slider. Only the end marks have labels, and
        // the four between them are plain ticks.
        const View delay = BVPSettingSlider(
            BVPSlider{.titleKey = LocalizedString("spokenContent.underPointer.delay"),
                      .navKey = SpeakItemUnderPointerNavKeys::AX_SPOKEN_POINTER_ELEMENT_DELAY,
                      .value = shownDelay,
                      .bounds = {0, 5},
                      .step = std::nullopt,
                      .minimumValueLabel = std::nullopt,
                      .maximumValueLabel = std::nullopt,
                      .sliderMarks = {{0, LocalizedString("global.delay.short")}, {1, {}}, {2, {}}, {3, {}}, {4, {}},
                                      {5, LocalizedString("global.delay.long")}},
                      .onEditingChanged = {},
                      .valueText = BVPSecondsValueText,
                      .showsValueText = false},
            s.speakItemUnderMouseDelayTime);
        // The verbosity numbers run against the order shown: low is 2, medium 1 and high 0.
        // Renumbering them to follow the rows would swap the meaning of stored low and high
        // choices. The mode picker offers only 1 and 2, so any other stored mode matches neither
        // button.
        return Group{BVPID(Section{
            BVPSettingPicker("spokenContent.speakUnderPointer", s.speakItemUnderMouseMode,
                             {Option(LocalizedString("spokenContent.underPointer.whenZoomed"), 1),
                              Option(LocalizedString("spokenContent.underPointer.always"), 2)},
                             SpeakItemUnderPointerNavKeys::AX_SPOKEN_POINTER_ELEMENT_MODE, PickerStyle::RadioGroup),
            BVPSettingPicker("spokenContent.underPointer.verbosity", s.speakItemUnderMouseVerbosity,
                             {Option(LocalizedString("spokenContent.underPointer.low"), 2),
                              Option(LocalizedString("spokenContent.underPointer.medium"), 1),
                              Option(LocalizedString("spokenContent.underPointer.high"), 0)},
                             SpeakItemUnderPointerNavKeys::AX_SPOKEN_POINTER_ELEMENT_VERBOSITY),
            delay,
        }, SpeakItemUnderPointerNavKeys::speakItemUnderPointerOptions)};
    });
    // What its controls write is the sheet's, for its Cancel.
    return BVPSheetToolbar(BVPSheetWrites(form, m.sheetTakeBack), [] {}, true, [&m] {
        if (auto* controller = m.delegate()) controller->_restoreSpeakPointerSettingFromCache();
    });
}

// The four switches bind to separate model fields, and OK is empty because those fields change
// with each switch. Cancel asks the controller to restore the cached setting, and does nothing if
// there is no controller.
View TypingEchoSheet::body() const {
    BVPSpokenContentViewModel& m = model;
    const View form = BVPSheetForm([&m] {
        // The controller writes the four as bits of one stored setting.
        auto toggle = [](const char* key, BVField<bool>& field, TypingEchoNavKeys navKey) {
            // Every switch is given the same stored setting next to its own field, so when that
            // setting is forced all four are affected together and none can be forced alone.
            return BVPSettingToggle(LocalizedString(key), bind(field), BVTypingEchoGetOptionsSetting(), navKey);
        };
        // One stored setting: forced, the four say why once, under them.
        return Group{BVPID(Section(BVPExplainedOnceWhenForced(
                                   {toggle("spokenContent.echoCharacters", m.typingEchoChars,
                                           TypingEchoNavKeys::AX_SPOKEN_TYPING_ECHO_CHARS),
                                    toggle("spokenContent.echoWords", m.typingEchoWords,
                                           TypingEchoNavKeys::AX_SPOKEN_TYPING_ECHO_WORDS),
                                    toggle("spokenContent.echoSelectionChanges", m.typingEchoSelectionChanges,
                                           TypingEchoNavKeys::AX_SPOKEN_TYPING_ECHO_SELECTION),
                                    toggle("spokenContent.echoModifierKeys", m.typingEchoModifierKeys,
                                           TypingEchoNavKeys::AX_SPOKEN_TYPING_ECHO_MODIFIER_KEYS)},
                                   BVPForcedBy(BVTypingEchoGetOptionsSetting()).isForced())),
                           TypingEchoNavKeys::typingEchoOptions)};
    });
    return BVPSheetToolbar(form, [] {}, true, [&m] {
        if (auto* controller = m.delegate()) controller->_restoreTypingEchoSettingFromCache();
    });
}
