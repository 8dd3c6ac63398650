/*
 * Moves vocabulary out to files and back, and feeds the importer files that are differently
 * encoded, damaged, too large or partly unusable. Imports enter at three levels: VocabularyFile
 * returns an outcome with an error key, the settings shim returns a count and writes the error
 * text through a pointer, and the window controller shows an alert and calls a completion. The
 * store is shared by them all, so tests look at its phrases as well as at the answer. A refused
 * import must leave those phrases as they were, while phrases with unsupported characters are left
 * out singly and reported.
 */
#include "Pages/VoiceControl/BVPVCSettingsShim.h"
#include "Pages/VoiceControl/BVPVoiceControlVocabularyExportWindowController.h"
#include "Pages/VoiceControl/BVPVoiceControlVocabularyImportWindowController.h"
#include "Platform/Dictation/VocabularyFile.h"
#include "Platform/Localization.h"
#include "Platform/PropertyList.h"
#include "Support/AccessibilityAudit.h"
#include "VoiceControlPageFixture.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStringEncoder>

using Platform::Dictation::VocabularyFile;

namespace {

class VocabularyImportExportTest : public VoiceControlPageTest {
protected:
    Platform::Dictation::VoiceControlSettingsStore& store() { return dictation().voiceControlSettings(); }
    // Keeps the order in which the store returns its entries, so comparisons with this list check
    // the order as well as the content.
    QStringList texts(const QString& locale) {
        QStringList out;
        for (const auto& entry : store().visibleEntries(locale)) out << entry.text;
        return out;
    }
};

} // namespace

TEST_F(VocabularyImportExportTest, ExportsOneLanguageOrAllAndImportsThemBackUnchanged) {
    // The three entries cover a phrase with a pronunciation, one without, and a second language,
    // so the round trip would notice the loss of any of these.
    store().addEntry("tofu", {"t o f u"}, "en_US");
    store().addEntry("miso", {}, "en_US");
    store().addEntry("pomme", {}, "fr_FR");
    QWidget window;
    window.show();
    auto& exporter = BVPVoiceControlVocabularyExportWindowController::defaultController();
    // The outer optional tells whether the completion ran, the inner one whether it brought an
    // error. Empty outside means not called; filled outside but empty inside means finished
    // without an error.
    std::optional<std::optional<QString>> result;
    exporter.showSheetForWindow(&window, [&](std::optional<QString> error) { result = error; });
    ASSERT_TRUE(exporter.window());
    QComboBox* languages = exporter.languagePopUpButton();
    ASSERT_EQ(languages->count(), 4);  // all, separator, two languages
    EXPECT_EQ(languages->itemText(0), Platform::localized("VocabularyImportExport.allLanguagesFormat"));
    EXPECT_TRUE(passesClassicAccessibilityAudit(exporter.window()));
    // The answer of the save panel has to be in place before save() asks for a path.
    panels().scriptSave(path("all.voicevocabulary"));
    exporter.save(nullptr);
    settle();
    ASSERT_TRUE(result);
    EXPECT_FALSE(*result);

    // The snapshot is taken before the entries are removed. They must be gone before the import,
    // because phrases already in the store are not counted as added and the result would not be 3.
    const auto before = store().allVisibleEntries();
    store().removeAllEntries("en_US");
    store().removeAllEntries("fr_FR");
    QString error;
    EXPECT_EQ(BVPVCSettingsShim::importFrom(path("all.voicevocabulary"), &error), 3);
    EXPECT_EQ(store().allVisibleEntries(), before);

    // One language.
    EXPECT_EQ(BVPVCSettingsShim::exportTo(path("fr.voicevocabulary"), QStringLiteral("fr_FR"), &error), 1);
    QFile fr(path("fr.voicevocabulary"));
    ASSERT_TRUE(fr.open(QIODevice::ReadOnly));
    // The file holds a map from locale to entries under "Vocabulary", so its keys show directly
    // which languages were written.
    EXPECT_EQ(Platform::PropertyList::read(fr.readAll()).value.toMap().value("Vocabulary").toMap().keys(),
              QStringList{"fr_FR"});

    // Nothing at all: only the alert.
    store().removeAllEntries("en_US");
    store().removeAllEntries("fr_FR");
    // The variable still holds the answer of the first export; without the reset the last check
    // could not tell that this completion was not called.
    result.reset();
    exporter.showSheetForWindow(&window, [&](std::optional<QString> e) { result = e; });
    QMessageBox* alert = visibleClassicAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->text(), Platform::localized("VocabularyImportExport.exportNoEntriesAlertTitle"));
    alert->close();
    EXPECT_FALSE(result);
}

TEST_F(VocabularyImportExportTest, ImportsTextInEveryEncodingSkippingBlanksAndDuplicates) {
    store().addEntry("tofu", {}, "en_US");
    // Two phrases are new here: tofu is stored already, the blank line is dropped, crème brûlée
    // loses its outer spaces and the second natto repeats the first. The line ends are mixed on
    // purpose, CRLF first and LF after.
    const QString lines = QStringLiteral("tofu\r\n\n  crème brûlée  \nnatto\nnatto\n");
    // These encoders write no byte order mark unless asked to, so the table puts the mark in front
    // by hand.
    QStringEncoder le(QStringEncoder::Utf16LE), be(QStringEncoder::Utf16BE);
    const struct {
        const char* name;
        QByteArray content;
    } files[] = {{"plain.txt", lines.toUtf8()},
                 {"bom.txt", "\xEF\xBB\xBF" + lines.toUtf8()},
                 {"le.txt", QByteArray("\xFF\xFE") + QByteArray(le.encode(lines))},
                 {"be.txt", QByteArray("\xFE\xFF") + QByteArray(be.encode(lines))}};
    for (const auto& file : files) {
        // Each encoding starts again from tofu alone; otherwise the second file would find all its
        // phrases stored and add none.
        store().removeAllEntries("en_US");
        store().addEntry("tofu", {}, "en_US");
        QString error;
        EXPECT_EQ(BVPVCSettingsShim::importFrom(writeFile(file.name, file.content), &error), 2) << file.name;
        EXPECT_EQ(texts("en_US"), (QStringList{"tofu", "crème brûlée", "natto"})) << file.name;
    }
}

TEST_F(VocabularyImportExportTest, BadFilesAreClearErrorsAndImportNothing) {
    store().addEntry("tofu", {}, "en_US");
    // The length is given because the array would otherwise end at the NUL, and the literal is
    // split so that the letter a is not read as part of the hex escape. Two bytes of mark and
    // three of text leave half a UTF-16 unit at the end.
    QByteArray oddUtf16("\xFF\xFE" "a\0b", 5);
    // In the first file E9 opens a three-byte UTF-8 sequence that the newline cuts short. The XML
    // stops inside its dictionary, so it cannot be parsed, while the last file is a readable
    // property list whose root is an array instead of a map.
    const struct {
        const char* name;
        QByteArray content;
        const char* errorKey;
    } files[] = {
        {"latin1.txt", "caf\xE9\n", "VocabularyImportExport.invalidEncoding"},
        {"odd.txt", oddUtf16, "VocabularyImportExport.invalidEncoding"},
        {"broken.voicevocabulary", "<?xml version=\"1.0\"?><plist><dict><key>x</key>", "VocabularyImportExport.cannotReadFile"},
        {"root.voicevocabulary", *Platform::PropertyList::write(QVariantList{1}), "VocabularyImportExport.wrongFormat"},
    };
    for (const auto& file : files) {
        const auto outcome = VocabularyFile::importFile(writeFile(file.name, file.content), store());
        EXPECT_EQ(outcome.errorKey, file.errorKey) << file.name;
        EXPECT_EQ(texts("en_US"), QStringList{"tofu"}) << file.name;
    }
    QFile big(path("big.txt"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // Resizing gives the file its length without writing any content; one byte over the maximum is
    // enough to be refused.
    ASSERT_TRUE(big.resize(VocabularyFile::kMaximumFileSize + 1));
    big.close();
    EXPECT_EQ(VocabularyFile::importFile(path("big.txt"), store()).errorKey, "VocabularyImportExport.fileTooLarge");

    // A file that would pass the limit: nothing, and said so.
    QByteArray many;
    // The file alone would just fit, since it holds exactly the maximum number of phrases.
    // Together with tofu the language would hold one more than that.
    for (int i = 0; i < Platform::Dictation::VoiceControlSettingsStore::kMaximumEntriesPerLocale; ++i)
        many += "phrase " + QByteArray::number(i) + "\n";
    const auto full = VocabularyFile::importFile(writeFile("many.txt", many), store());
    EXPECT_EQ(full.errorKey, "VocabularyImportExport.importOverflowWillOccurAlertTitle");
    EXPECT_EQ(texts("en_US"), QStringList{"tofu"});

    // The page's import shows the error.
    QWidget window;
    window.show();
    std::optional<QString> error;
    // Uses the latin1.txt that the loop above has already written.
    BVPVoiceControlVocabularyImportWindowController::defaultController().importFile(
        &window, path("latin1.txt"), [&](bool, std::optional<QString> e) { error = e; });
    QMessageBox* alert = visibleClassicAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->text(), Platform::localized("VocabularyImportExport.invalidEncoding"));
    alert->close();
    EXPECT_TRUE(error);
}

TEST_F(VocabularyImportExportTest, PhrasesTheStoreCannotCarryAreLeftOutAndNamedTheRestImported) {
    store().addEntry("tofu", {}, "en_US");
    // A bell, a NUL and U+FFFF: valid UTF-8 that no property list can hold.
    const QByteArray content = QByteArray("natto\nsoy\x07 sauce\nmiso\n") + QByteArray("ra\0men\n", 7) +
                               "ud\xEF\xBF\xBF" "on\n";
    QWidget window;
    window.show();
    bool imported = false;
    // Two of the five lines can be stored. That counts as a success for the completion: something
    // was imported and there is no error, although the alert also names what was left out.
    BVPVoiceControlVocabularyImportWindowController::defaultController().importFile(
        &window, writeFile("mixed.txt", content), [&](bool any, std::optional<QString> e) { imported = any && !e; });
    EXPECT_TRUE(imported);
    EXPECT_EQ(texts("en_US"), (QStringList{"tofu", "natto", "miso"}));
    QMessageBox* alert = visibleClassicAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->text(), Platform::localized("VocabularyImportExport.importCompleteAlertTitle"));
    // Each character that cannot be stored is shown as U+FFFD, and the list is joined by the
    // locale's own rules, as the text under test must be to match.
    const QString named = QLocale().createSeparatedList({"“soy� sauce”", "“ra�men”", "“ud�on”"});
    EXPECT_TRUE(alert->informativeText().endsWith(
        "Not imported, because they hold characters that cannot be stored (shown as �): " + named + "."))
        << alert->informativeText().toStdString();
    alert->close();

    // Past ten, the rest are counted.
    QByteArray many;
    // Gives bad0 to bad11. The first ten are named, so the text ends with bad9 and counts the
    // remaining two.
    for (int i = 0; i < 12; ++i) many += "bad" + QByteArray::number(i) + "\x01\n";
    const auto outcome = VocabularyFile::importFile(writeFile("many-bad.txt", many), store());
    // An import that adds nothing because every phrase was unsupported is still no error; the
    // caller has to look at the list of unsupported phrases to learn why.
    EXPECT_TRUE(outcome.ok());
    EXPECT_EQ(outcome.added, 0);
    ASSERT_EQ(outcome.unsupported.size(), 12);
    EXPECT_TRUE(BVPVCSettingsShim::unsupportedPhrasesText(outcome.unsupported).endsWith("“bad9�”, and 2 more."))
        << BVPVCSettingsShim::unsupportedPhrasesText(outcome.unsupported).toStdString();
}

// The count the sheet shows its limit against stops no import; one that
// would take a language past what the store keeps for one imports nothing
// and says how many fit, as the commands import does; exactly up to that
// goes in.
TEST_F(VocabularyImportExportTest, AnImportPastTheStoresMaximumIsRefusedWhole) {
    constexpr int shown = BVPVoiceControlViewModel::maximumNumberOfAllowedVocabularyEntries;
    std::vector<Platform::Dictation::VocabularyEntry> held;
    // One below the number shown in the sheet, so the two new phrases step over it: shown - 1 + 2
    // = shown + 1.
    for (int i = 0; i < shown - 1; ++i) held.push_back({QStringLiteral("phrase %1").arg(i), {}, "en_US", {}});
    ASSERT_TRUE(store().replaceVisibleEntries("en_US", held));
    QString error;
    EXPECT_EQ(BVPVCSettingsShim::importFrom(writeFile("past.txt", "x\ny\n"), &error), 2) << error.toStdString();
    EXPECT_EQ(texts("en_US").size(), shown + 1);

    constexpr int limit = Platform::Dictation::VoiceControlSettingsStore::kMaximumEntriesPerLocale;
    held.clear();
    // Leaves room for exactly three more phrases, the number that the refusal below has to name.
    for (int i = 0; i < limit - 3; ++i) held.push_back({QStringLiteral("phrase %1").arg(i), {}, "en_US", {}});
    ASSERT_TRUE(store().replaceVisibleEntries("en_US", held));
    const QString title = Platform::localized("VocabularyImportExport.importOverflowWillOccurAlertTitle");

    QWidget window;
    window.show();
    BVPVoiceControlVocabularyImportWindowController::defaultController().importFile(
        &window, writeFile("four.txt", "a\nb\nc\nd\n"), {});
    QMessageBox* alert = visibleClassicAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->text(), title);
    EXPECT_EQ(alert->informativeText(),
              Platform::localized("VocabularyImportExport.importOverflowFailAlertDescription").arg(3));
    alert->close();
    // Not even the three phrases that would have fitted were taken from the file of four.
    EXPECT_EQ(texts("en_US").size(), limit - 3);

    // Phrases already there and blank lines are not new: these three fit.
    EXPECT_EQ(BVPVCSettingsShim::importFrom(writeFile("three.txt", "phrase 1\na\n\nb\nc\n"), &error), 3);
    // The file has five lines, but phrase 1 is held already and one line is blank, so limit - 3 +
    // 3 lands exactly on the maximum, which is allowed.
    EXPECT_EQ(texts("en_US").size(), limit);
    // With the language full there is no number of fitting phrases to give, so the description
    // changes to the one for no room at all.
    EXPECT_EQ(BVPVCSettingsShim::importFrom(writeFile("one.txt", "e\n"), &error), 0);
    EXPECT_EQ(error, title + "\n" + Platform::localized("VocabularyImportExport.importOverflowFailNoNewAlertDescription"));
    // Another language has room of its own.
    EXPECT_EQ(BVPVCSettingsShim::importFrom(
                  writeFile("fr.voicevocabulary",
                            *Platform::PropertyList::write(QVariantMap{
                                {"Vocabulary", QVariantMap{{"fr_FR", QVariantList{QVariantMap{{"Text", "pomme"}}}}}}})),
                  &error),
              1);
}

// An import that would make the voice-control domain larger than the store
// reads back imports nothing; one that fits goes in.
TEST_F(VocabularyImportExportTest, AnImportThatWouldPassTheStoresLimitIsRefused) {
    store().addEntry("tofu", {}, "en_US");
    const QByteArray third(int(Platform::PreferenceStore::maxFileSize / 3), 'x');
    QString error;
    EXPECT_EQ(BVPVCSettingsShim::importFrom(writeFile("long.txt", "a" + third + "\nb" + third + "\nc" + third + "\n"),
                                            &error),
              0);
    // The title is the one used when there are too many phrases; only the description tells that
    // the size was the reason.
    EXPECT_EQ(error, Platform::localized("VocabularyImportExport.importOverflowWillOccurAlertTitle") + "\n" +
                         Platform::localized("VocabularyImportExport.importTooLargeAlertDescription"));
    EXPECT_EQ(texts("en_US"), QStringList{"tofu"});
    // One of the same long lines goes in, so the refusal was about the total and not about the
    // length of a phrase.
    EXPECT_EQ(BVPVCSettingsShim::importFrom(writeFile("fits.txt", "a" + third + "\n"), &error), 1);
    EXPECT_EQ(texts("en_US").size(), 2);
}
