/*
 * Runs one table of stored lists through four trials: an entry added in each of two processes, an
 * unreadable element beside a good one, a value of the wrong container type, and the removal of
 * one entry. Each row of the table is a set of closures over its own editor, so the trials know
 * nothing of the pages. They prepare, seed the store, open a window, act and finish, and read the
 * store once the window is gone. The second process looks its row up by name and gets its home and
 * text through environment variables.
 */
#include "Extension/BrivelPrefClass.h"
#include "Framework/BVPPageEntry.h"
#include "Framework/BVPPanel.h"
#include "Framework/BrivelPrefClassExtend.h"
#include "Framework/PageGates.h"
#include "Pages/General/BVPAdaptiveVoiceShortcutsViewModel.h"
#include "Pages/LiveSpeech/SavedPhrasesEditView.h"
#include "Pages/PointerControl/BVPAlternateMouseButtonsViewController.h"
#include "Pages/VoiceControl/BVPVoiceControlAddRemoveActionBar.h"
#include "Pages/VoiceControl/BVPVoiceControlCommandPreferencesViewController.h"
#include "Pages/VoiceControl/BVPVoiceControlVocabularyEditorWindowController.h"
#include "Pages/VoiceControl/BVPVoiceControlVocabularyListWindowController.h"
#include "Pages/PointerControl/BVPPointerControlViewController.h"
#include "Pages/SwitchControl/BVPDeviceAssignmentWindowController.h"
#include "Pages/SwitchControl/BVPSwitchControlViewController.h"
#include "Pages/SwitchControl/BVPSwitchControlViewModel.h"
#include "Pages/SwitchControl/BVPSwitchListEntry.h"
#include "Pages/SwitchControl/BVPSwitchOptionsView.h"
#include "Platform/Dictation/DictationPreferences.h"
#include "Platform/Dictation/DictationServices.h"
#include "Platform/Dictation/PhoneticVocabularyView.h"
#include "Platform/Dictation/VoiceControlSettingsStore.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/KeyNames.h"
#include "Platform/LiveSpeechPhrases.h"
#include "Platform/Localization.h"
#include "Platform/Log.h"
#include "Platform/NameRecognition.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Platform/Simulated/SimulatedVocalShortcutRecognizer.h"
#include "Platform/Support/BVCaptionAppearance.h"
#include "Platform/Support/BVPointerControlSettingsDomain.h"
#include "Platform/Support/BVPointerControlSwitches.h"
#include "Platform/Support/BVPreferences.h"
#include "Platform/Support/BVSpeech.h"
#include "Platform/Support/BVSwitchControl.h"
#include "Platform/VocalShortcuts.h"
#include "Support/ClassicAlerts.h"
#include "Support/ForcedSweep.h"
#include "Support/KeyInput.h"
#include "Support/PageTestSupport.h"
#include "Support/PeerProcess.h"
#include "Support/TestServices.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Inspector.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QMessageBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QStringList>
#include <QUndoStack>
#include <QVariant>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// Every list editor the registry's pages open, over one home:
//
// - two windows: this process opens the editor while the list holds Alpha,
//   another process (a second window on the same home) adds Beta and
//   finishes; the open editor shows Beta once the folder watcher announces
//   it, before anything is done in this window; then this window adds Gamma
//   and finishes. All three are stored, once: each editor merges its change,
//   entry by entry, into what is stored now, never into the copy it opened with.
// - a bad entry: the list holds an element the pane cannot read beside
//   Alpha; adding an entry works as usual, and the bad element stays as
//   it was stored.

namespace {

// One window: a registered page shown as the host shows it, its sheets over it.
class ListWindow {
public:
    // Takes ownership of the page makePage returns. The cast is unchecked, so only a panel whose
    // page is a HostingWidget may be passed. The page is shown and registered as the internal
    // window before settling, so that whatever opens next finds it in place.
    explicit ListWindow(BVPPanel panel) : _page(static_cast<Vistra::HostingWidget*>(BrivelPrefClass::makePage(panel))) {
        _page->setUndoStack(&_undo);
        _page->resize(700, 900);
        _page->show();
        BrivelPrefClassExtend::shared().setInternalWindow(_page.get());
        settle();
    }
    // Cancels the sheets from the top down, settling after each so that the next look finds the
    // one beneath. The count is read once, which ends the loop even if a sheet stays open. An edit
    // not yet finished is therefore cancelled, and finish has to run before the window goes. The
    // page is destroyed before the shared page objects are cleared, and the internal window is set
    // to null because it pointed to that page.
    ~ListWindow() {
        for (int open = page().openSheetCount(); open > 0; --open) {
            page().sheet().cancel();
            settle();
        }
        _page.reset();
        BVPPageObjects().clear();
        BrivelPrefClassExtend::shared().setInternalWindow(nullptr);
        resetNavigation();
        settle();
    }
    Vistra::Inspector page() const { return Vistra::Inspector(*_page); }
    // The topmost sheet, else the page.
    Vistra::Inspector top() const {
        const Vistra::Inspector sheet = page().sheet();
        return sheet.isOpen() ? sheet : page();
    }
    // As a search reveals the row of key (lower case): its sheet opens.
    void reveal(const QString& key) {
        // Sets the shared model directly, without the settings object's lookup, so key must
        // already be the mapped, lower-case one. The main key is the part before the first dot; a
        // key without a dot, such as ax_speech_phrase, is its own main key.
        NavigationModel& nav = NavigationModel::shared();
        nav.elementKeyToRevealMain = key.section(u'.', 0, 0);
        nav.elementKeyToReveal = key;
        settle();
    }

private:
    // Declared before the page, which is given its address, so that it is destroyed after the
    // page.
    QUndoStack _undo;
    std::unique_ptr<Vistra::HostingWidget> _page;
};

// One stored list and its editor.
struct ListCase {
    // Also how the second process finds its case, so it has to be unique: the lookup returns the
    // first match.
    const char* name;
    BVPPanel panel;
    // Flags, devices and recognisers the editor needs, in either window.
    std::function<void()> prepare;
    // Stores the list holding one entry, Alpha, and bad (when valid) beside it.
    std::function<void(const QVariant& bad)> seed;
    // An element of the list the pane cannot read.
    QVariant bad;
    // Opens the editor, adds an entry with the text, finishes.
    std::function<void(ListWindow&)> open;
    // Has to leave the editor ready for another entry, since one trial calls it twice in the same
    // window before finishing.
    std::function<void(ListWindow&, const QString& text)> add;
    // Does nothing where the editor is the page itself and no sheet is left to close.
    std::function<void(ListWindow&)> finish;
    // The texts of the entries stored now, and the stored value the bad
    // element lies in.
    std::function<QStringList()> stored;
    // Has to return the whole stored value, with every entry as it lies there: the removal trial
    // compares it for equality, not just for the texts in it.
    std::function<QVariant()> raw;
    // Where the list is stored, and a value of another container type
    // holding Alpha that a file may hold there instead (none: the list lies
    // under another case's key).
    QString domain{};
    // Left empty together with domain in the one case without an otherType, which the trial using
    // them skips.
    QString key{};
    QVariant otherType{};
    // A second entry, Beta, in a shape a file may hold (seeded beside Alpha
    // as seed seeds its bad element), or seedTwo storing Alpha and Beta;
    // removeAlpha removes Alpha through the editor (opened and finished).
    QVariant beta{};
    // Used instead of beta where the second entry cannot go through seed, or where the order or
    // shape of both entries matters.
    std::function<void()> seedTwo{};
    // Required of every case; the removal trial asserts that it is set.
    std::function<void(ListWindow&)> removeAlpha{};
    // What the list holds once Alpha is removed, where the store keeps a
    // removed entry marked (none: the list without it).
    std::function<QVariant(const QVariant& before)> afterRemoval{};
};

QVariant storedValue(const QString& domain, const QString& key) {
    return Platform::Services::current().preferences().value(domain, key);
}

// Whether needle lies anywhere within value.
bool holds(const QVariant& value, const QVariant& needle) {
    // Compares the value itself first, so needle may be a whole list or dictionary as well as a
    // text, then goes down through lists and dictionary values. In {"en_US": [{"Text": "Alpha"}]}
    // it finds "Alpha" three levels down. Dictionary keys are not searched, and a text has to
    // match in full.
    if (value == needle) return true;
    if (value.typeId() == QMetaType::QVariantList)
        for (const QVariant& item : value.toList())
            if (holds(item, needle)) return true;
    if (value.typeId() == QMetaType::QVariantMap)
        for (const QVariant& item : value.toMap())
            if (holds(item, needle)) return true;
    return false;
}

QStringList textsUnder(const QVariant& list, const QString& field) {
    // An element that is no dictionary is passed over, so an unreadable one adds nothing here. A
    // dictionary without the field adds an empty text.
    QStringList out;
    for (const QVariant& entry : list.toList())
        if (entry.typeId() == QMetaType::QVariantMap) out << entry.toMap().value(field).toString();
    return out;
}

// --- The cases ---

// An element no list of the pane can read, and no entry holds by chance.
const QVariant kBad = qlonglong(50505);

void storeValue(const QString& domain, const QString& key, const QVariant& value) {
    // A failed assertion leaves only this function, not the trial that called it; the trial goes
    // on with the failure recorded. The same holds for the other helpers that assert, and is why
    // they return nothing.
    ASSERT_TRUE(Platform::Services::current().preferences().setValue(domain, key, value));
}

QVariantList withBad(QVariantList list, const QVariant& bad) {
    // An invalid value stands for "no second element": seeding with QVariant() stores the plain
    // list, seeding with a case's bad or beta puts that value after Alpha.
    if (bad.isValid()) list.append(bad);
    return list;
}

void pressOn(const Vistra::Inspector& where, const char* key) {
    // Settling here lets the next step see the sheet or row this press brings up. Callers ask for
    // the topmost sheet anew for each press for the same reason.
    ASSERT_TRUE(where.row(QString::fromLatin1(key)).press()) << key;
    settle();
}

void setOn(const Vistra::Inspector& where, const char* key, const QVariant& value) {
    ASSERT_TRUE(where.row(QString::fromLatin1(key)).set(value)) << key;
    settle();
}

// Done or OK of the editor's sheet.
void finishWithOk(ListWindow& w) {
    Vistra::Inspector sheet = w.top();
    // Editors differ in how they are closed: some have an OK row of their own, others only a
    // default button. The return keeps the second way from running after the first, when the press
    // might land on what lies beneath.
    if (sheet.row(QStringLiteral("AX_OK")).exists()) {
        pressOn(sheet, "AX_OK");
        return;
    }
    EXPECT_TRUE(sheet.pressDefault());
    settle();
}

// The field of the last phrase row of a live-speech phrase list.
QString lastPhraseField(const Vistra::Inspector& where) {
    // Counts up from 0 and stops at the first index without a row, so it relies on the rows being
    // numbered without gaps. Called just after an add, it gives the field of the new phrase. With
    // no row at all the result is empty.
    QString last;
    for (int i = 0; where.row(LiveSpeechPhraseFieldKey(i)).exists(); ++i) last = LiveSpeechPhraseFieldKey(i);
    return last;
}

// value without the entries holding gone and not kept; a list or
// dictionary holding both is entered.
QVariant without(const QVariant& value, const QVariant& gone, const QVariant& kept) {
    // An item goes only if it holds gone and not kept. In [{"Name": "Work", "Phrases": [{"Text":
    // "Alpha"}, {"Text": "Beta"}]}] the category holds both, so it stays and is entered, and so
    // does its Phrases list; there the first entry holds Alpha alone and is left out, while the
    // second is copied as it is.
    const auto goes = [&](const QVariant& item) { return holds(item, gone) && !holds(item, kept); };
    // An item without gone is returned untouched, which keeps its fields and their types exactly
    // as stored for the comparison that follows.
    const auto inner = [&](const QVariant& item) { return holds(item, gone) ? without(item, gone, kept) : item; };
    if (value.typeId() == QMetaType::QVariantList) {
        QVariantList out;
        for (const QVariant& item : value.toList())
            if (!goes(item)) out << inner(item);
        return out;
    }
    if (value.typeId() == QMetaType::QVariantMap) {
        QVariantMap out;
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            if (!goes(it.value())) out.insert(it.key(), inner(it.value()));
        return out;
    }
    return value;
}

// Takes the alert a removal asks in, with its button that removes.
void confirmRemoval(ListWindow& w) {
    // The remover is found by exclusion: any button whose text is not one of these counts as the
    // one that removes. An alert with another wording for its cancel button needs that wording
    // added here.
    const QStringList cancels{Platform::localized("global.button.cancel"), Platform::localized("CommandManager.cancelButton"),
                              QStringLiteral("Cancel")};
    Vistra::Inspector top = w.top();
    // The pane's own alert is tried first, then a classic message box. If neither is open nothing
    // happens, so a removal that does not ask is accepted as well; whether the entry really went
    // is left to the caller's check of the store.
    if (top.alert().isOpen()) {
        for (const QString& button : top.alert().buttons())
            if (!cancels.contains(button)) {
                EXPECT_TRUE(top.alert().press(button));
                settle();
                return;
            }
    }
    if (QMessageBox* box = visibleClassicAlert()) {
        // Here the button's role is looked at besides its text, so a rejecting button is passed
        // over whatever it says. The return after the click matters, since the loop must not go on
        // over a box that has been answered.
        for (QAbstractButton* button : box->buttons())
            if (box->buttonRole(button) != QMessageBox::RejectRole && !cancels.contains(button->text())) {
                button->click();
                settle();
                return;
            }
    }
}

// Selects Alpha in the lists of where, presses the key and confirms.
void removeSelectedAlpha(QWidget* where, ListWindow& w, const char* key) {
    // The selection comes first because the remove button acts on the selected entry. The widget
    // searched is passed in, since the list may lie in a window other than the page's.
    AccessibilityAuditDetail::selectAnEntry(where, QStringLiteral("Alpha"));
    settle();
    pressOn(w.top(), key);
    confirmRemoval(w);
}

// Removes the first row of a live-speech phrase list: the row whose field
// takes the focus is selected.
void removeFirstPhrase(const Vistra::Inspector& where) {
    // Relies on Alpha being stored before Beta, and so filling row 0. The window is made active
    // first because in Qt a widget only receives the keyboard focus while its window is the active
    // one, and it is the focus that selects the row here.
    QWidget* field = where.row(LiveSpeechPhraseFieldKey(0)).control();
    ASSERT_TRUE(field);
    QApplication::setActiveWindow(field->window());
    field->setFocus();
    settle();
    pressOn(where, "AX_SPEECH_PHRASE_REMOVE");
}

// The list holds one dictionary for each pronunciation. Beta differs from what adding through the
// editor would leave: it is inactive and has an Extra field. If a removal wrote the neighbouring
// entries anew from what the editor knows, either could change and the comparison of the whole
// value would fail.
ListCase pronunciations() {
    const QString domain = QString::fromLatin1(BVPreferencesDomain);
    const QString key = QStringLiteral("pronunciationsList");
    return {
        .name = "pronunciations",
        .panel = BVPPanel::spokenContent,
        .prepare = [] {},
        .seed =
            [domain, key](const QVariant& bad) {
                storeValue(domain, key,
                           withBad({QVariantMap{{"uuid", "8f2f0d8c-5d53-4a8e-9b5d-3d0f7d2c1a01"},
                                                {"active", true},
                                                {"originalString", "Alpha"},
                                                {"replacementString", "al fa"},
                                                {"language", "en"}}},
                                   bad));
            },
        .bad = kBad,
        .open = [](ListWindow& w) { w.reveal(QStringLiteral("ax_spoken_pronunciations_edit")); },
        .add =
            [](ListWindow& w, const QString& text) {
                // The first press adds a row and only the original text is filled in, as that is
                // the field stored reads back. The entry counts as added once finish has pressed
                // the sheet's OK.
                pressOn(w.top(), "AX_PRONUNCIATION_ADD");
                setOn(w.top(), "AX_PRONUNCIATION_TEXT", text);
            },
        .finish = finishWithOk,
        .stored = [domain, key] { return textsUnder(storedValue(domain, key), QStringLiteral("originalString")); },
        .raw = [domain, key] { return storedValue(domain, key); },
        .domain = domain,
        .key = key,
        .otherType = QVariantMap{{"0", QVariantMap{{"originalString", "Alpha"}, {"replacementString", "al fa"}}}},
        .beta = QVariantMap{{"uuid", "8f2f0d8c-5d53-4a8e-9b5d-3d0f7d2c1a02"}, {"active", false}, {"originalString", "Beta"},
                            {"replacementString", "bay ta"}, {"Extra", 3}},
        .removeAlpha = [](ListWindow& w) { removeSelectedAlpha(w.top().window(), w, "AX_PRONUNCIATION_REMOVE"); },
    };
}

ListCase liveSpeechSavedPhrases() {
    using Store = Platform::LiveSpeechPhraseStore;
    // The capability is set to false here, not left at its default, because the cases of one trial
    // share the same services and the two category cases turn it on.
    return {
        .name = "live-speech phrases",
        .panel = BVPPanel::liveSpeech,
        .prepare = [] { Platform::Services::current().featureFlags().setCapability(QStringLiteral("LiveSpeechCategories"), false); },
        .seed = [](const QVariant& bad) { storeValue(Store::domain, Store::savedPhrasesKey, withBad({QStringLiteral("Alpha")}, bad)); },
        .bad = kBad,
        .open = [](ListWindow&) {},
        .add =
            [](ListWindow& w, const QString& text) {
                // The phrases are edited on the page itself: the press makes an empty row, the
                // last one, and setting its field gives it the text. There is no sheet to confirm,
                // so finish is empty.
                pressOn(w.page(), "AX_SPEECH_PHRASE_ADD");
                const QString field = lastPhraseField(w.page());
                ASSERT_TRUE(w.page().row(field).set(text)) << field.toStdString();
                settle();
            },
        .finish = [](ListWindow&) {},
        .stored =
            [] {
                // Only elements that are texts are counted. Without the type check the bad number
                // would be listed too, as QVariant turns it into "50505".
                QStringList out;
                for (const QVariant& entry : storedValue(Store::domain, Store::savedPhrasesKey).toList())
                    if (entry.typeId() == QMetaType::QString) out << entry.toString();
                return out;
            },
        .raw = [] { return storedValue(Store::domain, Store::savedPhrasesKey); },
        .domain = Store::domain,
        .key = Store::savedPhrasesKey,
        .otherType = QVariantMap{{"0", "Alpha"}},
        .beta = QStringLiteral("Beta"),
        .removeAlpha = [](ListWindow& w) { removeFirstPhrase(w.page()); },
    };
}

QVariantMap liveSpeechCategoryEntry(const QString& identifier, const QString& name, const QVariantList& phrases) {
    return {{"Identifier", identifier}, {"Name", name}, {"Symbol", "car.fill"}, {"Phrases", phrases}};
}

ListCase liveSpeechCategories() {
    using Store = Platform::LiveSpeechPhraseStore;
    // The entries are read back through the store's own reader, and by raw as they lie. Beta has
    // no Phrases and an Extra field, so a removal that filled in the one or dropped the other
    // while writing the list again would show.
    return {
        .name = "live-speech categories",
        .panel = BVPPanel::liveSpeech,
        .prepare = [] { Platform::Services::current().featureFlags().setCapability(QStringLiteral("LiveSpeechCategories"), true); },
        .seed =
            [](const QVariant& bad) {
                storeValue(Store::domain, Store::categoriesKey,
                           withBad({liveSpeechCategoryEntry("c-alpha", "Alpha", {})}, bad));
            },
        .bad = 7,
        .open = [](ListWindow&) {},
        .add =
            [](ListWindow& w, const QString& text) {
                // Unlike phrases, a category is named in a sheet of its own, and its OK both
                // closes it and completes the addition. That leaves finish with nothing to do even
                // though a sheet was used.
                pressOn(w.page(), "AX_LIVE_SPEECH_ADD_CATEGORY");
                auto* name = qobject_cast<QLineEdit*>(w.top().row("AX_LIVE_SPEECH_CATEGORY_NAME").control());
                ASSERT_TRUE(name);
                name->setText(text);
                settle();
                pressOn(w.top(), "AX_OK");
            },
        .finish = [](ListWindow&) {},
        .stored =
            [] {
                QStringList out;
                for (const auto& category : Store::categories()) out << category.name;
                return out;
            },
        .raw = [] { return storedValue(Store::domain, Store::categoriesKey); },
        .domain = Store::domain,
        .key = Store::categoriesKey,
        .otherType = QVariantMap{{"c-alpha", liveSpeechCategoryEntry("c-alpha", "Alpha", {})}},
        .beta = QVariantMap{{"Identifier", "c-beta"}, {"Name", "Beta"}, {"Symbol", "car.fill"}, {"Extra", 3}},
        .removeAlpha =
            [](ListWindow& w) {
                // A category is deleted from inside its detail sheet. The row that opens it is
                // keyed by the category's name, which is why Alpha ends the key. The delete button
                // is then sought in the topmost sheet, and the question it raises is answered
                // last.
                pressOn(w.page(), "AX_LIVE_SPEECH_CATEGORY_DETAIL.Alpha");
                pressOn(w.top(), "AX_LIVE_SPEECH_DELETE_CATEGORY");
                confirmRemoval(w);
            },
    };
}

ListCase liveSpeechCategoryPhrases() {
    using Store = Platform::LiveSpeechPhraseStore;
    // The list under trial lies one level deeper, in the Phrases of a single category named Work,
    // and the bad element goes in there too. That leaves no key of its own to store another
    // container type under, so domain, key and otherType stay unset and the wrong-type trial skips
    // this case.
    return {
        .name = "live-speech category phrases",
        .panel = BVPPanel::liveSpeech,
        .prepare = [] { Platform::Services::current().featureFlags().setCapability(QStringLiteral("LiveSpeechCategories"), true); },
        .seed =
            [](const QVariant& bad) {
                const QVariantMap alpha{{"Text", "Alpha"},
                                        {"InputIdentifier", "en"},
                                        {"CreationDate", QDateTime::fromString(QStringLiteral("2024-05-01T09:00:00Z"), Qt::ISODate)}};
                storeValue(Store::domain, Store::categoriesKey,
                           QVariantList{liveSpeechCategoryEntry("c-work", "Work", withBad({alpha}, bad))});
            },
        .bad = 5,
        .open = [](ListWindow& w) { pressOn(w.page(), "AX_LIVE_SPEECH_CATEGORY_DETAIL.Work"); },
        .add =
            [](ListWindow& w, const QString& text) {
                // Everything happens in the sheet of the category, so both the press and the
                // search for the last field go to the topmost sheet. The finishing key is the
                // opening one without the category's name: with ".Work" it is a row of the page,
                // without it a button of the sheet.
                pressOn(w.top(), "AX_SPEECH_PHRASE_ADD");
                const QString field = lastPhraseField(w.top());
                ASSERT_TRUE(w.top().row(field).set(text)) << field.toStdString();
                settle();
            },
        .finish = [](ListWindow& w) { pressOn(w.top(), "AX_LIVE_SPEECH_CATEGORY_DETAIL"); },
        .stored =
            [] {
                // Gathers the phrases of every category into one list; with Work the only one
                // seeded, that is the list under trial.
                QStringList out;
                for (const auto& category : Store::categories())
                    for (const auto& phrase : category.phrases) out << phrase.text;
                return out;
            },
        .raw = [] { return storedValue(Store::domain, Store::categoriesKey); },
        .beta = QVariantMap{{"Text", "Beta"}, {"InputIdentifier", "en"}, {"Extra", 3}},
        .removeAlpha = [](ListWindow& w) { removeFirstPhrase(w.top()); },
    };
}

ListCase voiceControlCommands() {
    namespace D = Platform::Dictation;
    const QString domain = D::DictationPreferences::domain;
    const QString key = D::DictationPreferences::commandTableKey;
    // The commands are a dictionary by identifier, not a list, so a second element needs a key
    // instead of a place. The text looked for is the spoken phrase, which lies in the
    // CustomCommands of the command under its locale.
    return {
        .name = "voice-control commands",
        .panel = BVPPanel::voiceControl,
        .prepare = [] {},
        .seed =
            [domain, key](const QVariant& bad) {
                QVariantMap table{{"alpha-command",
                                   QVariantMap{{"Custom", true},
                                               {"Enabled", true},
                                               {"Locale", "en_US"},
                                               {"CustomType", "PasteText"},
                                               {"CustomPasteText", "a"},
                                               {"CustomCommands", QVariantMap{{"en_US", QVariantList{"Alpha"}}}}}}};
                // The removal trial passes beta through here as well, so a readable Beta command
                // is also stored under this key. The name of the key has no bearing on whether the
                // value can be read.
                if (bad.isValid()) table.insert("bad-command", bad);
                storeValue(domain, key, table);
            },
        .bad = kBad,
        .open = [](ListWindow& w) { pressOn(w.page(), "AX_VOICE_CONTROL_COMMANDS"); },
        .add =
            [](ListWindow& w, const QString& text) {
                pressOn(w.top(), "AX_VOCAB_PHRASE_ADD");
                // The field is found by its localized label, not by a key, so the lookup follows
                // the language the test runs in.
                ASSERT_TRUE(w.top().rowWithText(Platform::localized("CommandManager.whenISay")).set(text));
                settle();
            },
        .finish = finishWithOk,
        .stored =
            [domain, key] {
                // Goes from command to locale to phrase. A command that is no dictionary turns
                // into an empty one, so the bad number adds no phrase and needs no check of its
                // own.
                QStringList out;
                for (const QVariant& command : storedValue(domain, key).toMap())
                    for (const QVariant& phrases : command.toMap().value("CustomCommands").toMap())
                        for (const QVariant& phrase : phrases.toList()) out << phrase.toString();
                return out;
            },
        .raw = [domain, key] { return storedValue(domain, key); },
        .domain = domain,
        .key = key,
        .otherType = QVariantList{QVariantMap{{"CustomCommands", QVariantMap{{"en_US", QVariantList{"Alpha"}}}}}},
        .beta = QVariantMap{{"Custom", true},
                            {"Enabled", true},
                            {"Locale", "en_US"},
                            {"CustomType", "PasteText"},
                            {"CustomPasteText", "b"},
                            {"CustomCommands", QVariantMap{{"en_US", QVariantList{"Beta"}}}}},
        .removeAlpha =
            [](ListWindow& w) {
                // The list selects by identifier, so this has to be the key seed stored Alpha
                // under, not the phrase shown.
                setOn(w.top(), "voiceControlCommandsList", QStringLiteral("alpha-command"));
                pressOn(w.top(), "AX_VOCAB_PHRASE_REMOVE");
                confirmRemoval(w);
            },
    };
}

Platform::Dictation::PhoneticVocabularyView* shownPhoneticView() {
    // Looks through all widgets of the application, as the view is not reached through the page's
    // inspector. A hidden view is passed over, so one left from an earlier use is not taken for
    // the open one. Returns null when none is shown, which the caller asserts against.
    for (QWidget* w : QApplication::allWidgets())
        if (auto* view = qobject_cast<Platform::Dictation::PhoneticVocabularyView*>(w); view && view->isVisible())
            return view;
    return nullptr;
}

ListCase voiceControlVocabulary() {
    using Store = Platform::Dictation::VoiceControlSettingsStore;
    // Phrases are stored as a list for each locale, and the bad element goes into the en_US list
    // beside Alpha. stored asks for the visible entries only, raw for the whole table. The two
    // disagree after a removal: Alpha is gone from the first and still present, marked, in the
    // second.
    return {
        .name = "voice-control vocabulary",
        .panel = BVPPanel::voiceControl,
        .prepare = [] {},
        .seed =
            [](const QVariant& bad) {
                storeValue(Store::domain, Store::vocabularyKey,
                           QVariantMap{{"en_US", withBad({QVariantMap{{"Text", "Alpha"}}}, bad)}});
            },
        .bad = kBad,
        .open = [](ListWindow& w) { pressOn(w.page(), "AX_VOICE_CONTROL_VOCABULARY"); },
        .add =
            [](ListWindow& w, const QString& text) {
                // The add button opens a separate view, so the text is typed into that view's
                // field and its own done button clicked. Only after that does finish confirm the
                // vocabulary sheet beneath.
                pressOn(w.top(), "AX_VOCAB_PHRASE_ADD");
                Platform::Dictation::PhoneticVocabularyView* view = shownPhoneticView();
                ASSERT_TRUE(view);
                view->phraseField()->setText(text);
                view->doneButton()->click();
                settle();
            },
        .finish = finishWithOk,
        .stored =
            [] {
                QStringList out;
                for (const auto& entry : Platform::Services::current().dictation().voiceControlSettings().visibleEntries("en_US"))
                    out << entry.text;
                return out;
            },
        .raw = [] { return storedValue(Store::domain, Store::vocabularyKey); },
        .domain = Store::domain,
        .key = Store::vocabularyKey,
        .otherType = QVariantList{QVariantMap{{"Text", "Alpha"}}},
        .beta = QVariantMap{{"Text", "Beta"}, {"Extra", 3}},
        .removeAlpha = [](ListWindow& w) { removeSelectedAlpha(w.top().window(), w, "AX_VOCAB_PHRASE_REMOVE"); },
        // A removed phrase stays stored, marked deleted.
        .afterRemoval =
            [](const QVariant& before) {
                // toMap and toList return copies, so each level changed has to be put back: the
                // marked entry into the list, the list into the table. Beta and the other fields
                // of Alpha pass through as they were.
                QVariantMap table = before.toMap();
                QVariantList list = table.value("en_US").toList();
                for (QVariant& entry : list)
                    if (entry.toMap().value("Text") == QStringLiteral("Alpha")) {
                        QVariantMap marked = entry.toMap();
                        marked.insert("Deleted", true);
                        entry = marked;
                    }
                table.insert("en_US", list);
                return QVariant(table);
            },
    };
}

// The classic vocabulary list the page controller's classic action opens.
ListCase voiceControlClassicVocabulary() {
    using List = BVPVoiceControlVocabularyListWindowController;
    using Editor = BVPVoiceControlVocabularyEditorWindowController;
    // Starts as a copy of the case above and keeps its panel, seed, readers and expected result
    // after a removal. Only the name and the steps through the windows are replaced, so both
    // editors are held to the same stored form.
    ListCase c = voiceControlVocabulary();
    c.name = "voice-control vocabulary, classic list";
    c.open = [](ListWindow&) {
        // Calls the action on the controller directly in place of pressing a row. The list window
        // is a shared one outside the page, which is why the steps below leave the ListWindow
        // alone and the sheet has to be asserted as shown.
        perServicesOwned<BVPVoiceControlCommandPreferencesViewController>().customizeVocabularyPressed(nullptr);
        settle();
        ASSERT_TRUE(List::defaultController().vocabSheetIsShown());
    };
    c.add = [](ListWindow&, const QString& text) {
        // The click opens the editor window, checked before its field is used. Its save button
        // puts the phrase in the list; the list itself is saved by finish.
        List::defaultController().addRemoveActionBar()->segmentButton(BVPVoiceControlAddRemoveActionBar::addSegmentIndex())->click();
        ASSERT_TRUE(Editor::defaultController().window() && Editor::defaultController().window()->isVisible());
        Editor::defaultController().typedTextField()->setText(text);
        Editor::defaultController().saveButton()->click();
        settle();
    };
    c.finish = [](ListWindow&) {
        List::defaultController().save(nullptr);
        settle();
    };
    c.removeAlpha = [](ListWindow& w) {
        // Selects in the classic list's own window, since the page's topmost sheet is not where
        // the phrases are shown. The remove segment then acts on that selection.
        AccessibilityAuditDetail::selectAnEntry(List::defaultController().window(), QStringLiteral("Alpha"));
        settle();
        List::defaultController().addRemoveActionBar()->segmentButton(BVPVoiceControlAddRemoveActionBar::removeSegmentIndex())->click();
        settle();
        confirmRemoval(w);
    };
    return c;
}

ListCase captionStyles() {
    const QString domain = QString::fromLatin1(BVCaptionAppearance::domain);
    const QString key = QString::fromLatin1(BVCaptionAppearance::profilesKey);
    return {
        .name = "caption styles",
        .panel = BVPPanel::captions,
        .prepare = [] {},
        .seed =
            [domain, key](const QVariant& bad) {
                // The style is made through the appearance functions, so its identifier is
                // whatever createProfile returns and no constant can name it. The bad element is
                // then added to the dictionary read back from the store, which keeps the new style
                // in it.
                const auto id = BVCaptionAppearance::createProfile(QString::fromLatin1(BVCaptionAppearance::defaultProfileID));
                ASSERT_TRUE(id);
                BVCaptionAppearance::setProfileName(*id, QStringLiteral("Alpha"));
                if (!bad.isValid()) return;
                QVariantMap profiles = storedValue(domain, key).toMap();
                profiles.insert(QStringLiteral("BROKEN"), bad);
                storeValue(domain, key, profiles);
            },
        .bad = kBad,
        .open = [](ListWindow&) {},
        .add =
            [](ListWindow& w, const QString& text) {
                pressOn(w.page(), "AX_CAPTIONING_ADD_PROFILE");
                // Adding a style may open its sheet at once or only list the style. Edit is
                // pressed in the second case only, so the name is set in an open sheet either way.
                if (!w.page().sheet().isOpen()) pressOn(w.page(), "AX_EDIT");
                setOn(w.top(), "AX_CAPTIONING_STYLE_NAME", text);
                pressOn(w.top(), "AX_OK");
            },
        .finish = [](ListWindow&) {},
        .stored =
            [domain, key] {
                QStringList out;
                // A profile that is no dictionary adds an empty name here. That is harmless, as
                // the trials look only for the names they stored.
                for (const QVariant& profile : storedValue(domain, key).toMap()) out << profile.toMap().value("Name").toString();
                return out;
            },
        .raw = [domain, key] { return storedValue(domain, key); },
        .domain = domain,
        .key = key,
        .otherType = QVariantList{QVariantMap{{"Name", "Alpha"}}},
        .beta = QVariantMap{{"Name", "Beta"}, {"Extra", 3}},
        .removeAlpha =
            [domain, key](ListWindow& w) {
                // The list selects by identifier, which was made up as the style was seeded, so it
                // is looked up by name in the stored dictionary. Were none named Alpha, the
                // identifier would stay empty.
                const QVariantMap profiles = storedValue(domain, key).toMap();
                QString alpha;
                for (auto it = profiles.cbegin(); it != profiles.cend(); ++it)
                    if (it.value().toMap().value("Name") == QStringLiteral("Alpha")) alpha = it.key();
                setOn(w.page(), "AX_CAPTIONING_PROFILE_LIST", alpha);
                pressOn(w.page(), "AX_CAPTIONING_REMOVE_PROFILE");
                confirmRemoval(w);
            },
    };
}

BVSwitchDescription keySwitch(const QString& name, int keyCode) {
    BVSwitchDescription d;
    bvSwitch_setTriggerType(d, BVSwitchTriggerSingleKey);
    bvSwitch_setSwitchValue(d, keyCode);
    bvSwitch_setNickname(d, name);
    return d;
}

// A key of its own for each text, so two windows press different switches.
int keyFor(const QString& text) { return text == QLatin1String("Beta") ? Qt::Key_F6 : Qt::Key_F7; }

ListCase switches() {
    const QString select = QString::fromLatin1(BVSwitchControlActionSelectKey);
    // The inputs are stored by action, and each trial works on the list of the select action. The
    // removal trial uses seedTwo instead of beta because Alpha has to come second there: with Beta
    // first, the action keeps a switch when Alpha goes.
    return {
        .name = "switches",
        .panel = BVPPanel::switchControl,
        .prepare = [] {},
        .seed =
            [select](const QVariant& bad) {
                ASSERT_TRUE(BVSwitchControlSetDeviceInputs(
                    {{select, withBad({keySwitch("Alpha", Platform::KeyCodes::Return)}, bad)}}));
            },
        .bad = kBad,
        .open = [](ListWindow&) {},
        .add =
            [](ListWindow& w, const QString& text) {
                // A switch is added by pressing it: the sheet takes a key, then offers the options
                // with the name field. The order is fixed, as the options view is asserted to
                // exist only after the key has been sent.
                pressOn(w.page(), "AX_SWITCH_ADD");
                auto& controller = perServicesOwned<BVPSwitchControlViewController>();
                BVPDeviceAssignmentWindowController& sheet = controller.deviceAssignmentWindowController();
                ASSERT_TRUE(sheet.window()->isVisible());
                // The key goes to the widget with the focus inside the sheet, or to the sheet's
                // window when nothing in it has had the focus yet. The key depends on the text: F6
                // for Beta and F7 for Gamma, so the switch of one window is not the switch of the
                // other.
                QWidget* focus = sheet.window()->focusWidget() ? sheet.window()->focusWidget() : sheet.window();
                tapKey(focus, keyFor(text));
                settle();
                ASSERT_TRUE(controller.deviceAssignmentOptionsView());
                controller.deviceAssignmentOptionsView()->deviceAssignmentNicknameField()->setText(text);
                sheet.doneButton()->click();
                settle();
            },
        .finish = [](ListWindow&) {},
        .stored =
            [] {
                QStringList out;
                for (const BVSwitchDescription& d : BVSwitchControlSwitchDictionaries()) out << bvSwitch_nickname(d);
                return out;
            },
        .raw = [] { return BVSettingStore::value(BVSwitchControlDeviceInputsKey, BVSwitchSettingsDomain); },
        .domain = QString::fromLatin1(BVPreferencesDomain),
        .key = QString::fromLatin1(BVSwitchControlDeviceInputsKey),
        .otherType = QVariantList{QVariantMap{{"Nickname", "Alpha"}}},
        // Alpha second: the first switch of an action is required, not removable.
        .seedTwo =
            [select] {
                ASSERT_TRUE(BVSwitchControlSetDeviceInputs(
                    {{select, QVariantList{keySwitch("Beta", Qt::Key_F8), keySwitch("Alpha", Platform::KeyCodes::Return)}}}));
            },
        .removeAlpha =
            [](ListWindow& w) {
                // The table selects by an identifier the page gives its entries when it is built,
                // so the entry is found by its shown name and its identifier passed on as text.
                for (BVPSwitchListEntry* entry : perServicesOwned<BVPSwitchControlViewController>().model()->switchEntries.get())
                    if (entry->localizedName.get() == QStringLiteral("Alpha"))
                        setOn(w.page(), "AX_SWITCH_TABLE", QString::number(entry->id.get()));
                pressOn(w.page(), "AX_SWITCH_REMOVE");
                confirmRemoval(w);
            },
    };
}

// The identifier, action and button are all given by the caller so that switches seeded together
// differ in each. The seeds use buttons 3 and 4 and the added ones 6 and 7, so no two switches in
// a trial share a button.
BVUserSwitch pointerSwitch(const QString& uuid, unsigned action, int button, const QString& name) {
    BVUserSwitch s;
    s.kind = BVUserSwitch::Kind::hid;
    s.uuid = uuid;
    s.action = action;
    s.customName = name;
    s.hidDictionary = BVSwitchDescription{{BVSwitchTriggerTypeKey, BVSwitchTriggerMouseButton}, {BVSwitchValueKey, button}};
    return s;
}

ListCase alternatePointerActions() {
    return {
        .name = "alternate pointer actions",
        .panel = BVPPanel::pointerControl,
        .prepare = [] {},
        .seed =
            [](const QVariant& bad) {
                // The setter takes typed switches and cannot store an unreadable element, so that
                // is appended afterwards by an update of the raw list, which hands in the current
                // value and stores what the function returns. A readable Beta is stored by the
                // setter too, through seedTwo.
                ASSERT_TRUE(BVAlternateMouseButtonsSetSwitches({pointerSwitch("alpha-switch", 1, 3, "Alpha")}));
                if (!bad.isValid()) return;
                ASSERT_TRUE(BVSettingStore::update(BVAlternateMouseButtonsSwitchesKey, BVPointerControlSettingsDomain,
                                                   [&bad](const QVariant& current) {
                                                       QVariantList list = current.toList();
                                                       list.append(bad);
                                                       return QVariant(list);
                                                   }));
            },
        .bad = kBad,
        .open = [](ListWindow& w) { w.reveal(QStringLiteral("ax_alt_mouse_enable_sounds")); },
        .add =
            [](ListWindow& w, const QString& text) {
                pressOn(w.top(), "AX_MOUSE_SWITCH_ADD");
                BVPAlternateMouseButtonsViewController* alternate =
                    perServicesOwned<BVPPointerControlViewController>().alternateMouseButtonsViewController();
                ASSERT_TRUE(alternate);
                BVPDeviceAssignmentWindowController& sheet = alternate->deviceAssignmentWindowController();
                ASSERT_TRUE(sheet.window()->isVisible());
                sheet.nextButton()->click();
                // Tells the controller of the button by calling its delegate method, in place of a
                // real press. The sheet has to be on its second step by then, hence the click on
                // next before it. Beta gives button 6 and Gamma 7.
                alternate->deviceAssignmentWindowControllerDidUpdateDeviceAssignment(
                    sheet, BVSwitchDescription{{BVSwitchTriggerTypeKey, BVSwitchTriggerMouseButton},
                                               {BVSwitchValueKey, keyFor(text) == Qt::Key_F6 ? 6 : 7}});
                settle();
                alternate->editViewNameTextField()->setText(text);
                sheet.doneButton()->click();
                settle();
            },
        .finish = finishWithOk,
        .stored =
            [] {
                QStringList out;
                for (const BVUserSwitch& s : BVAlternateMouseButtonsSwitches()) out << s.customName;
                return out;
            },
        .raw = [] { return BVSettingStore::value(BVAlternateMouseButtonsSwitchesKey, BVPointerControlSettingsDomain); },
        .domain = QString::fromLatin1(BVPreferencesDomain),
        .key = QString::fromLatin1(BVAlternateMouseButtonsSwitchesKey),
        .otherType = QVariantMap{{"alpha-switch", QVariantMap{{"CustomName", "Alpha"}}}},
        .seedTwo =
            [] {
                ASSERT_TRUE(BVAlternateMouseButtonsSetSwitches(
                    {pointerSwitch("alpha-switch", 1, 3, "Alpha"), pointerSwitch("beta-switch", 2, 4, "Beta")}));
            },
        .removeAlpha = [](ListWindow& w) { removeSelectedAlpha(w.top().window(), w, "AX_MOUSE_SWITCH_REMOVE"); },
    };
}

ListCase vocalShortcuts() {
    using Store = Platform::VocalShortcutStore;
    return {
        .name = "vocal shortcuts",
        .panel = BVPPanel::avs,
        .prepare =
            [] {
                // The capability lets the page show its shortcuts, and the simulated recogniser is
                // scripted to learn, so that enrolling a phrase needs no microphone and ends the
                // same way each time. Both are set in each process that opens the page.
                Platform::Services::current().featureFlags().setCapability(DeviceCapability::VocalShortcuts, true);
                Platform::SimulatedVocalShortcutRecognizer::shared().script(
                    Platform::SimulatedVocalShortcutRecognizer::Outcome::learns, 0);
            },
        .seed =
            [](const QVariant& bad) {
                storeValue(Store::domain, Store::key,
                           withBad({QVariantMap{{"Identifier", "a"}, {"Name", "Alpha"}, {"AssociatedShortcutName", "Zoom"}}},
                                   bad));
            },
        .bad = kBad,
        .open = [](ListWindow&) {},
        .add =
            [](ListWindow& w, const QString& text) {
                // With none listed, the set-up header adds the first.
                pressOn(w.page(), w.page().row(QStringLiteral("AX_ADAPTIVE_VOICE_SHORTCUTS_ADD")).exists()
                                      ? "AX_ADAPTIVE_VOICE_SHORTCUTS_ADD"
                                      : "AX_ADAPTIVE_VOICE_SHORTCUTS_ONBOARDING");
                // Both the feature and the name are filled in before OK. The clock advanced
                // afterwards is the virtual one, so the timed part of the enrolment runs at once
                // and the shortcut is stored before anything reads it.
                setOn(w.top(), "AX_AVS_ENROLL_FEATURE", QStringLiteral("hoverText"));
                setOn(w.top(), "AX_AVS_ENROLL_NAME", text);
                pressOn(w.top(), "AX_OK");
                Platform::Services::current().virtualScheduler()->advance(1000);
                settle();
            },
        .finish = [](ListWindow&) {},
        .stored =
            [] {
                QStringList out;
                for (const auto& record : Store::shortcuts()) out << record.name;
                return out;
            },
        .raw = [] { return storedValue(Store::domain, Store::key); },
        .domain = Store::domain,
        .key = Store::key,
        .otherType = QVariantMap{{"0", QVariantMap{{"Identifier", "a"}, {"Name", "Alpha"}, {"AssociatedShortcutName", "Zoom"}}}},
        // Shortcuts another program stored without identifiers.
        .seedTwo =
            [] {
                // Neither shortcut has an identifier and both name Zoom, so a removal going by
                // either would not tell them apart and could take Beta too. The Extra field shows
                // whether Beta was written anew.
                storeValue(Store::domain, Store::key,
                           QVariantList{QVariantMap{{"Name", "Alpha"}, {"AssociatedShortcutName", "Zoom"}},
                                        QVariantMap{{"Name", "Beta"}, {"AssociatedShortcutName", "Zoom"}, {"Extra", 3}}});
            },
        .removeAlpha =
            [](ListWindow& w) {
                auto& model = perServicesOwned<BVPAdaptiveVoiceShortcutsViewModel>();
                // Alpha is stored first, so the front of the model's list is the one to delete.
                // Its detail is opened through the model, and the assertion keeps front() from
                // being called on an empty list.
                ASSERT_FALSE(model.shortcuts->empty());
                model.showShortcutDetail(model.shortcuts->front());
                settle();
                pressOn(w.top(), "AX_ADAPTIVE_VOICE_SHORTCUTS_DELETE");
                confirmRemoval(w);
            },
    };
}

// The last text field within row (the announcement phrase editor's list).
Vistra::Row lastTextField(const Vistra::Row& row) {
    // Walks the rows depth first and lets every later match replace the one before, so the last
    // field in reading order is left. With a field A followed by a group holding a field B, the
    // result is B. The row it starts with stands for "none": its exists() is false, which also
    // keeps an empty inner result from replacing a real one.
    Vistra::Row last({});
    for (const Vistra::Row& child : row.children()) {
        if (child.typeName() == "TextField") last = child;
        if (Vistra::Row inner = lastTextField(child); inner.exists()) last = inner;
    }
    return last;
}

ListCase announcementPhrases() {
    const QString domain = QString::fromLatin1(BVSpeechSynthesisDomain);
    const QString key = QStringLiteral("TalkingAlertsCustomPhraseArray");
    return {
        .name = "announcement phrases",
        .panel = BVPPanel::spokenContent,
        .prepare = [] {},
        .seed = [domain, key](const QVariant& bad) { storeValue(domain, key, withBad({QStringLiteral("Alpha")}, bad)); },
        .bad = kBad,
        .open =
            [](ListWindow& w) {
                // Opens two sheets, one above the other: the reveal brings up the announcements,
                // and Edit in it the phrase editor. finish has to close both.
                w.reveal(QStringLiteral("ax_speech_phrase"));
                pressOn(w.top(), "AX_EDIT");
            },
        .add =
            [](ListWindow& w, const QString& text) {
                pressOn(w.top(), "AX_SPEECH_PHRASE_ADD");
                // The table's rows have no key for each phrase, so the new field is found as the
                // last one in the table, just after the add.
                Vistra::Row field = lastTextField(w.top().row(QStringLiteral("AX_SPEECH_PHRASE_TABLE")));
                ASSERT_TRUE(field.set(text));
                settle();
            },
        // OK of the editor, then of the announcements sheet (its Cancel
        // would take the edit back).
        .finish =
            [](ListWindow& w) {
                // top() is asked for again after settling, so the second press goes to the sheet
                // that was beneath. With a single inspector kept for both, the announcements sheet
                // might be left open and then cancelled by the window's destructor.
                EXPECT_TRUE(w.top().pressDefault());
                settle();
                EXPECT_TRUE(w.top().pressDefault());
                settle();
            },
        .stored =
            [domain, key] {
                QStringList out;
                for (const QVariant& entry : storedValue(domain, key).toList())
                    if (entry.typeId() == QMetaType::QString) out << entry.toString();
                return out;
            },
        .raw = [domain, key] { return storedValue(domain, key); },
        .domain = domain,
        .key = key,
        .otherType = QVariantMap{{"0", "Alpha"}},
        .beta = QStringLiteral("Beta"),
        .removeAlpha = [](ListWindow& w) { removeSelectedAlpha(w.top().window(), w, "AX_SPEECH_PHRASE_REMOVE"); },
    };
}

ListCase recognisedNames() {
    using Service = Platform::NameRecognitionService;
    // The names are plain texts in a list, and the other type is a single text. stored asks the
    // service, raw the store, so a blank entry the service does not list is still seen when the
    // whole value is compared after a removal.
    return {
        .name = "names",
        .panel = BVPPanel::nameRecognition,
        .prepare = [] { Platform::Services::current().featureFlags().setCapability(DeviceCapability::NameRecognition, true); },
        .seed = [](const QVariant& bad) { storeValue(Service::domain, Service::namesKey, withBad({QStringLiteral("Alpha")}, bad)); },
        .bad = kBad,
        .open = [](ListWindow&) {},
        .add =
            [](ListWindow& w, const QString& text) {
                // With names listed the page has an add button; with none, its set-up header takes
                // that part. The wrong-type trial goes through both, as the list reads as empty
                // until the first name has been added.
                pressOn(w.page(), w.page().row(QStringLiteral("AX_NAME_RECOGNITION_ADD")).exists()
                                      ? "AX_NAME_RECOGNITION_ADD"
                                      : "AX_NAME_RECOGNITION_ONBOARDING");
                setOn(w.top(), "AX_NAME_RECOGNITION_ENROLL_NAME", text);
                pressOn(w.top(), "AX_OK");
                Platform::Services::current().virtualScheduler()->advance(1000);
                settle();
            },
        .finish = [](ListWindow&) {},
        .stored = [] { return Service::current().names(); },
        .raw = [] { return storedValue(Service::domain, Service::namesKey); },
        .domain = Service::domain,
        .key = Service::namesKey,
        .otherType = QStringLiteral("Alpha"),
        // A blank entry after the names: not listed, kept where it is.
        .seedTwo = [] { storeValue(Service::domain, Service::namesKey, QVariantList{"Alpha", "Beta", " "}); },
        .removeAlpha =
            [](ListWindow& w) {
                // The removal is chosen from the menu of the name's row and nothing asks to
                // confirm it. The virtual clock is advanced before the store is read, so that
                // timed work started by the choice has run.
                ASSERT_TRUE(w.page().row(QStringLiteral("AX_NAME_RECOGNITION_DELETE")).chooseMenuItem("AX_NAME_RECOGNITION_DELETE"));
                Platform::Services::current().virtualScheduler()->advance(1000);
                settle();
            },
    };
}

const std::vector<ListCase>& listCases() {
    // Built on first use and shared from then on, so the closures may hold nothing that belongs to
    // one trial. Some neighbours use the same stored key, as the two vocabulary editors do; that
    // works because seeding stores a whole new value over what the case before left.
    static const std::vector<ListCase> cases{
        pronunciations(),        liveSpeechSavedPhrases(), liveSpeechCategories(), liveSpeechCategoryPhrases(),
        voiceControlCommands(),  voiceControlVocabulary(), voiceControlClassicVocabulary(), captionStyles(), switches(),
        alternatePointerActions(), vocalShortcuts(),       recognisedNames(), announcementPhrases()};
    return cases;
}

const ListCase* listCaseNamed(const QString& name) {
    for (const ListCase& c : listCases())
        if (QString::fromLatin1(c.name) == name) return &c;
    return nullptr;
}

// The second window: another process on the same home opens the editor,
// adds the text and finishes.
const bool secondWindowPeer = registerPeerMode(QStringLiteral("secondListWindow"), [] {
    // The exit code is all the first process learns: 2 for a name that is in no case, 3 when the
    // text is not among the stored entries at the end, 0 when it is.
    const ListCase* c = listCaseNamed(qEnvironmentVariable("BRIVEL_TEST_LIST"));
    if (!c) return 2;
    // Built on the home of the first process, so both work on the same stored files, and installed
    // before anything else because the closures reach the store through the current services.
    auto services = Platform::Services::makeForTest(qEnvironmentVariable("BRIVEL_TEST_ROOT"));
    const auto previous = Platform::Services::install(services);
    Platform::fontFaces().script(testFontFaces());
    c->prepare();
    {
        // The inner block destroys the window before the entries are read and before the former
        // services are put back, so no page outlives the services it was built on.
        ListWindow window(c->panel);
        c->open(window);
        c->add(window, qEnvironmentVariable("BRIVEL_TEST_TEXT"));
        c->finish(window);
    }
    const bool added = c->stored().contains(qEnvironmentVariable("BRIVEL_TEST_TEXT"));
    Platform::Services::install(previous);
    return added ? 0 : 3;
});

// Whether a window shown now shows text: a field, a label, a button or a
// list's entry holding it.
bool shownAnywhere(const QString& text) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible()) continue;
        QList<QWidget*> all = top->findChildren<QWidget*>();
        // findChildren gives only the descendants, so the window itself is added, for a list or
        // label that is a window of its own.
        all.prepend(top);
        for (QWidget* w : std::as_const(all)) {
            if (!w->isVisible()) continue;
            // A field has to hold exactly the text, while a label, a button or a list entry may
            // hold it among other words, such as a name followed by its details.
            if (auto* field = qobject_cast<QLineEdit*>(w); field && field->text() == text) return true;
            if (auto* label = qobject_cast<QLabel*>(w); label && label->text().contains(text)) return true;
            if (auto* button = qobject_cast<QAbstractButton*>(w); button && button->text().contains(text)) return true;
            if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->model()) {
                const QAbstractItemModel& m = *view->model();
                // Looks at the rows directly under the view's root in every column, not at rows
                // nested below them. The model is read, so an entry scrolled out of sight counts
                // as shown.
                for (int r = 0; r < m.rowCount(view->rootIndex()); ++r)
                    for (int c = 0; c < m.columnCount(view->rootIndex()); ++c)
                        if (m.data(m.index(r, c, view->rootIndex())).toString().contains(text)) return true;
            }
        }
    }
    return false;
}

class StoredListsOfEveryEditorTest : public ServicesTest {
protected:
    void TearDown() override { resetNavigation(); }

    ::testing::AssertionResult secondWindowAdds(const ListCase& c, const QString& text) {
        // The values are added to the environment of the new process, under the names its peer
        // mode reads. The home is this fixture's root, which is what makes the two windows share
        // one store.
        QProcessEnvironment extra;
        extra.insert(QStringLiteral("BRIVEL_TEST_LIST"), QString::fromLatin1(c.name));
        extra.insert(QStringLiteral("BRIVEL_TEST_ROOT"), root());
        extra.insert(QStringLiteral("BRIVEL_TEST_TEXT"), text);
        auto peer = startPeer(QStringLiteral("secondListWindow"), extra);
        // Blocks without running this process's event loop, so the open editor handles nothing
        // while the other window works. A process that takes longer than a minute gives a failure
        // instead of holding up the run.
        if (!peer->waitForFinished(60000)) return ::testing::AssertionFailure() << "the second window did not finish";
        // The exit status is checked first, since the exit code means something only after a
        // normal exit.
        if (peer->exitStatus() != QProcess::NormalExit || peer->exitCode() != 0)
            return ::testing::AssertionFailure() << "the second window did not add " << text.toStdString()
                                                 << " (exit " << peer->exitCode() << ")";
        return ::testing::AssertionSuccess();
    }
};

} // namespace

TEST_F(StoredListsOfEveryEditorTest, TwoWindowsOnOneHomeEachAddAnEntryAndBothAreKept) {
    for (const ListCase& c : listCases()) {
        SCOPED_TRACE(c.name);
        c.prepare();
        c.seed(QVariant());
        {
            // The window lives only in this block, so it is closed and its pending work settled
            // before the store is read below.
            ListWindow window(c.panel);
            c.open(window);
            ASSERT_TRUE(shownAnywhere(QStringLiteral("Alpha"))) << c.name;
            EXPECT_TRUE(secondWindowAdds(c, QStringLiteral("Beta")));
            // What the folder watcher does once the other window's file lands.
            Platform::Services::current().preferences().checkForOutsideChanges();
            // The announcement may be acted on after a delay, so the virtual clock is moved on and
            // the queue settled before looking for Beta.
            Platform::Services::current().virtualScheduler()->advance(1000);
            settle();
            EXPECT_TRUE(shownAnywhere(QStringLiteral("Beta"))) << c.name << " does not show another window's entry";
            // Added in the editor that was opened before Beta existed and not reopened since:
            // saving the list as it was on opening would lose Beta.
            c.add(window, QStringLiteral("Gamma"));
            c.finish(window);
        }
        const QStringList stored = c.stored();
        // Counting to exactly one catches both ways a merge goes wrong: 0 for an entry
        // overwritten, 2 for one stored again beside itself.
        for (const char* text : {"Alpha", "Beta", "Gamma"})
            EXPECT_EQ(stored.count(QString::fromLatin1(text)), 1) << c.name << " holds " << text << " other than once: "
                                                                  << stored.join(", ").toStdString();
    }
}

TEST_F(StoredListsOfEveryEditorTest, ABadEntryCostsOnlyItself) {
    for (const ListCase& c : listCases()) {
        SCOPED_TRACE(c.name);
        c.prepare();
        c.seed(c.bad);
        {
            ListWindow window(c.panel);
            c.open(window);
            c.add(window, QStringLiteral("Gamma"));
            // Checked before finish, while the editor is still open: an alert about the bad
            // element would be the topmost thing and would take the press meant for OK.
            EXPECT_FALSE(window.top().alert().isOpen()) << c.name << ": " << window.top().alert().message().toStdString();
            c.finish(window);
        }
        const QStringList stored = c.stored();
        EXPECT_TRUE(stored.contains(QStringLiteral("Alpha"))) << c.name;
        EXPECT_TRUE(stored.contains(QStringLiteral("Gamma"))) << c.name << ": " << stored.join(", ").toStdString();
        // Searches the raw value, since the readers behind stored pass over an element they cannot
        // read and could not tell whether it is still there.
        EXPECT_TRUE(holds(c.raw(), c.bad)) << c.name << " dropped its bad entry";
    }
}

// A file may hold the list as another container type (a dictionary where a
// list belongs, a list where a dictionary does, a text): the editor shows
// none of it, adding works, and the stored value is kept under a key of its
// own beside the list, told once.
TEST_F(StoredListsOfEveryEditorTest, AListStoredAsAnotherTypeIsKeptAsideToldOnceAndAddingWorks) {
    for (const ListCase& c : listCases()) {
        if (!c.otherType.isValid()) continue;
        SCOPED_TRACE(c.name);
        c.prepare();
        storeValue(c.domain, c.key, c.otherType);  // two entries, each with a switch of its own
        // Starts after the seeding, so it captures what the window causes and nothing from storing
        // the value.
        Platform::LogCapture log;
        {
            ListWindow window(c.panel);
            c.open(window);
            // Two additions, because the first replaces the misplaced value with a proper list:
            // the second must find that list and keep Beta, and must not set anything aside again.
            for (const char* text : {"Beta", "Gamma"}) {
                c.add(window, QString::fromLatin1(text));
                EXPECT_FALSE(window.top().alert().isOpen()) << c.name << ": " << window.top().alert().message().toStdString();
            }
            c.finish(window);
        }
        const QStringList stored = c.stored();
        for (const char* text : {"Beta", "Gamma"})
            EXPECT_TRUE(stored.contains(QString::fromLatin1(text))) << c.name << " lost " << text << ": " << stored.join(", ").toStdString();
        QVariantList aside;
        // A copy taken once the window has closed. The last loop goes over it while removing keys
        // from the store, which therefore does not disturb the iteration.
        const QVariantMap values = Platform::Services::current().preferences().values(c.domain);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            if (it.key().startsWith(c.key + QStringLiteral(".setAside-"))) aside << it.value();
        // Compares with the whole value as seeded, so one kept only in part or turned into another
        // type does not count as kept.
        EXPECT_TRUE(aside.contains(c.otherType)) << c.name << " did not keep the stored value aside";
        EXPECT_EQ(log.texts().filter(QStringLiteral(".setAside-")).size(), 1)
            << c.name << ":\n" << log.texts().join(u'\n').toStdString();
        // Aside once: the next case finds its key as it seeds it.
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            if (it.key().startsWith(c.key + QStringLiteral(".setAside-")))
                Platform::Services::current().preferences().remove(c.domain, it.key());
    }
}

// Deleting one entry leaves every other byte of the list.
TEST_F(StoredListsOfEveryEditorTest, DeletingOneEntryLeavesEveryOtherEntryAsStored) {
    for (const ListCase& c : listCases()) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.removeAlpha) << c.name;
        c.prepare();
        // seedTwo wins where a case has one; otherwise beta goes through the place seed has for a
        // second element, which stores it as given.
        if (c.seedTwo) c.seedTwo();
        else c.seed(c.beta);
        const QVariant before = c.raw();
        // Both entries have to be in the stored value first, or the comparison below could pass
        // without a removal having been tried.
        ASSERT_TRUE(holds(before, QStringLiteral("Alpha")) && holds(before, QStringLiteral("Beta"))) << c.name;
        {
            ListWindow window(c.panel);
            c.open(window);
            c.removeAlpha(window);
            c.finish(window);
        }
        EXPECT_FALSE(c.stored().contains(QStringLiteral("Alpha"))) << c.name << " kept Alpha: " << c.stored().join(", ").toStdString();
        // The expected value is worked out from the one stored before: in general the same value
        // without Alpha, and for the vocabulary cases the same value with Alpha marked. Equality
        // covers order, unknown fields and blank entries, which a check of the names alone would
        // miss.
        EXPECT_EQ(c.raw(), c.afterRemoval ? c.afterRemoval(before) : without(before, QStringLiteral("Alpha"), QStringLiteral("Beta")))
            << c.name;
    }
}
