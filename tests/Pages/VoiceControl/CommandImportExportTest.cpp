/*
 * Drives the command export and import controllers from end to end against a fixture's preference
 * store, scripted save panels and real files, then checks the alert texts, the completion results
 * and the stored table. A test usually seeds the store, has a file written by the exporter, the
 * codec or by hand, and imports it through one helper that answers with the closing alert's texts.
 * Panels and alerts are reached through the event loop, so a save path has to be scripted before
 * the sheet is shown, and the loop has to settle before anything is inspected. Merging depends on
 * modification dates, so commands are built with fixed days.
 */
#include "Pages/VoiceControl/BVPVoiceControlCommandExportWindowController.h"
#include "Pages/VoiceControl/BVPVoiceControlCommandImportWindowController.h"
#include "Platform/Dictation/DictationCommandFile.h"
#include "Platform/Localization.h"
#include "Platform/PropertyList.h"
#include "Support/BinaryPropertyList.h"
#include "VoiceControlPageFixture.h"

#include <QDir>
#include <QFile>
#include <QTimeZone>

namespace Dictation = Platform::Dictation;
using Dictation::DictationCommandFile;

namespace {

const QString kCIType = QString::fromLatin1(Dictation::kCommandCustomTypeKey);
const QString kCIDate = QString::fromLatin1(Dictation::kCommandCustomModifyDateKey);
const QString kCICustom = QString::fromLatin1(Dictation::kCommandIsCustomKey);

// Noon UTC on a fixed day keeps the merge order independent of the clock and time zone: ciDay(6)
// is newer than ciDay(5) wherever the test runs.
QDateTime ciDay(int day) { return QDateTime(QDate(2026, 1, day), QTime(12, 0), Qt::UTC); }

// Builds a minimal custom command with one en_US phrase. The date is a QVariant so that tests can
// pass odd values: an invalid QVariant() leaves the date key out, while a string such as "not a
// date" is valid and is stored as it is.
QVariantMap ciCommand(const QString& type, const QVariant& modified = ciDay(1), const QString& phrase = "hello") {
    QVariantMap command{{kCIType, type},
                        {kCICustom, true},
                        {QString::fromLatin1(Dictation::kCommandLocaleKey), "en_US"},
                        {QString::fromLatin1(Dictation::kCommandCustomCommandsKey),
                         QVariantMap{{"en_US", QStringList{phrase}}}}};
    if (modified.isValid()) command.insert(kCIDate, modified);
    return command;
}

// Adds a shown parent window to the voice control fixture, plus helpers to seed the store, write
// command files and run an import up to its alert.
class CommandImportExportTest : public VoiceControlPageTest {
protected:
    void SetUp() override {
        VoiceControlPageTest::SetUp();
        _window.show();
    }
    // Replaces the whole table: the updater ignores the current one it is handed, so nothing
    // stored earlier survives.
    void store(const QVariantMap& table) {
        prefs().updateCommandTable([&](QVariantMap) { return table; });
    }
    // The encoder's result is dereferenced at once, so the table given has to be one it can
    // encode.
    QString writeCommands(const QString& name, const QVariantMap& table) {
        return writeFile(name, *DictationCommandFile::encode(table, QDateTime::currentDateTimeUtc(), std::nullopt));
    }
    // Imports the file and answers the alert it ends with (message, informative text).
    std::pair<QString, QString> import(const QString& file) {
        BVPVoiceControlCommandImportWindowController::defaultController().importFile(&_window, file, {});
        // The alert is looked up only after pending events have run, and they run again after its
        // close, so that one import's alert is not found by the next call.
        settle();
        QMessageBox* alert = visibleClassicAlert();
        // A missing alert becomes a marker text, so the caller's comparison fails readably instead
        // of a null pointer being followed.
        if (!alert) return {"(no alert)", {}};
        // Both texts are copied before the close, so the answer does not depend on the message box
        // outliving it.
        std::pair<QString, QString> seen{alert->text(), alert->informativeText()};
        alert->close();
        settle();
        return seen;
    }
    QWidget _window;
};

} // namespace

TEST_F(CommandImportExportTest, ExportsAndImportsBackUnchanged) {
    // The two commands differ in type, date and phrase, so a mix-up between entries would show in
    // the final comparison.
    QVariantMap table{{"a", ciCommand("PasteText")}, {"b", ciCommand("URL", ciDay(2), "open site")}};
    store(table);
    // The exporter takes the system's name from os-release below the fixture's root. The quotes
    // and the comment line in it check the parsing: NAME has to arrive as Brivel OS without its
    // quotes.
    QDir().mkpath(services().paths().systemRoot + "/etc");
    QFile osRelease(services().paths().systemRoot + "/etc/os-release");
    ASSERT_TRUE(osRelease.open(QIODevice::WriteOnly));
    osRelease.write("NAME=\"Brivel OS\"\nVERSION_ID=\"3\"\n# a comment\n");
    osRelease.close();

    auto& exporter = BVPVoiceControlCommandExportWindowController::defaultController();
    panels().scriptSave(path("mine.txt"));
    // The outer optional tells whether the completion ran, the inner one carries the error.
    // Success is therefore a set outer value holding an empty inner one.
    std::optional<std::optional<QString>> result;
    exporter.showSheetForWindow(&_window, [&](std::optional<QString> error) { result = error; });
    settle();
    ASSERT_EQ(panels().saveRequests.size(), 1u);
    EXPECT_EQ(panels().saveRequests.front().options.defaultSuffix, "voicecommands");
    ASSERT_TRUE(result);
    EXPECT_FALSE(*result);
    // The panel answered mine.txt, yet the file is expected under the replaced suffix.
    QFile written(path("mine.voicecommands"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QVariantMap root = Platform::PropertyList::read(written.readAll()).value.toMap();
    EXPECT_EQ(root.value(Dictation::kCommandsFileVersionKey).toMap().value("NAME"), "Brivel OS");
    // The export date is a plain number in the file, not a property-list date.
    EXPECT_EQ(root.value(Dictation::kCommandsFileDateKey).typeId(), QMetaType::Double);

    // Emptying the store first makes both commands new, so the count of 2 and the equal table can
    // only come from the file.
    prefs().deleteAllCustomCommands();
    EXPECT_EQ(import(path("mine.voicecommands")).second,
              QStringLiteral("2 commands were imported."));
    EXPECT_TRUE(Platform::PropertyList::equal(storedCommands(), table));
}

// A commands file another program wrote in the binary property-list form
// imports as the XML form does.
TEST_F(CommandImportExportTest, ABinaryCommandsFileImports) {
    // {"VoiceControlCommands": {"binary1": {"CustomType": "URL", "Custom": true, "Locale": "en_US",
    // "CustomCommands": {"en_US": ["hello"]}}}}.
    const auto text = [](const QByteArray& ascii) {
        // A string's marker byte holds its length in the low four bits up to 14; longer ones need
        // 0x5F, 0x10 and a length byte. "URL" starts with 0x53, while the 20 characters of
        // VoiceControlCommands start with 5F 10 14.
        QByteArray out = ascii.size() < 15 ? QByteArray(1, char(0x50 | ascii.size()))
                                           : QByteArray("\x5F\x10", 2).append(char(ascii.size()));
        return out.append(ascii);
    };
    // Containers refer to other objects by their position in this list, so inserting or reordering
    // an entry means renumbering the references. Entry 10, en_US, is used twice: as the Locale
    // value and as the key of the phrase dictionary.
    const std::vector<QByteArray> objects{
        QByteArray("\xD1\x01\x02", 3), text(Dictation::kCommandsFileCommandsKey), QByteArray("\xD1\x03\x04", 3),
        text("binary1"), QByteArray("\xD4\x05\x07\x09\x0B\x06\x08\x0A\x0C", 9),
        text(Dictation::kCommandCustomTypeKey), text("URL"), text(Dictation::kCommandIsCustomKey), QByteArray("\x09", 1),
        text(Dictation::kCommandLocaleKey), text("en_US"), text(Dictation::kCommandCustomCommandsKey),
        QByteArray("\xD1\x0A\x0D", 3), QByteArray("\xA1\x0E", 2), text("hello")};
    const QByteArray file = binaryPlist(objects);
    // Makes sure the import below really takes the binary route; otherwise its success would say
    // nothing about that form.
    ASSERT_TRUE(Platform::PropertyList::isBinary(file));

    EXPECT_EQ(import(writeFile("other.voicecommands", file)).second,
              QStringLiteral("1 command was imported."));
    EXPECT_EQ(storedCommands().value("binary1").toMap().value(kCIType), "URL");
}

TEST_F(CommandImportExportTest, ExportNamesTheFileWithOurExtensionAndAsksBeforeReplacingAnother) {
    const struct {
        const char* chosen;
        const char* written;
    } names[] = {{"list", "list.voicecommands"}, {"list.txt", "list.voicecommands"}, {"a.b.c", "a.b.voicecommands"}};
    // Only the last suffix is exchanged, so a.b.c keeps its inner dot and becomes
    // a.b.voicecommands; a name without a suffix gets one appended.
    for (const auto& name : names)
        EXPECT_EQ(DictationCommandFile::exportPath(path(name.chosen)), path(name.written)) << name.chosen;

    auto& exporter = BVPVoiceControlCommandExportWindowController::defaultController();
    // Nothing to export: only the alert, no panel.
    exporter.showSheetForWindow(&_window, {});
    settle();
    QMessageBox* alert = visibleClassicAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->text(), Platform::localized("CommandImportExport.exportNoEntriesAlertTitle"));
    alert->close();
    EXPECT_TRUE(panels().saveRequests.empty());

    store({{"a", ciCommand("PasteText")}});
    // The panel is asked for old.txt, which does not exist; the clash with this file arises only
    // once the suffix is exchanged. So the exporter has to ask about replacing it by itself.
    writeFile("old.voicecommands", "keep me");
    panels().scriptSave(path("old.txt"));
    int answers = 0;
    exporter.showSheetForWindow(&_window, [&](auto) { ++answers; });
    settle();
    alert = visibleClassicAlert();
    ASSERT_TRUE(alert);
    clickAlertButton(alert, Platform::localized("CommandImportExport.cancelButtonTitle"));
    settle();
    QFile kept(path("old.voicecommands"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "keep me");
    // Cancelling the replacement is neither success nor failure: the completion is not called.
    EXPECT_EQ(answers, 0);

    // A failed write reaches the completion (and the page shows it).
    panels().scriptSave(path("missing-folder/x.voicecommands"));
    std::optional<QString> error;
    exporter.showSheetForWindow(&_window, [&](std::optional<QString> e) { error = e; });
    settle();
    // Holds only if the completion ran and passed an error, since the variable starts empty and a
    // success would leave it so.
    EXPECT_TRUE(error);
}

TEST_F(CommandImportExportTest, HostileOrEmptyFilesGiveTheirAlertAndChangeNothing) {
    const QVariantMap before{{"mine", ciCommand("PasteText")}};
    store(before);
    const QString cannotRead = Platform::localized("CommandImportExport.cannotReadFile");
    const QString noEntries = Platform::localized("CommandImportExport.importCompleteAlertDescriptionNoEntries");
    // The entity is declared but not used, so the declaration alone has to be enough for a
    // refusal.
    const QByteArray entity =
        "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY x \"boom\">]><plist version=\"1.0\"><dict/></plist>";
    QByteArray deep = "<?xml version=\"1.0\"?><plist version=\"1.0\">";
    // None of the 600 nested arrays is closed; the parser has to end this with an error.
    for (int i = 0; i < 600; ++i) deep += "<array>";
    // An empty QString stands for a text the alert leaves blank. The wrong.txt case holds a
    // well-formed command file, so its suffix alone causes the refusal. The unsupported case does
    // have a table, and therefore gets the normal completion title along with the no-entries text.
    const struct {
        const char* name;
        QByteArray content;
        QString message;
        QString informative;
    } cases[] = {
        {"wrong.txt", *DictationCommandFile::encode({{"x", ciCommand("URL")}}, {}, std::nullopt), cannotRead, {}},
        {"text.voicecommands", "just words", cannotRead, {}},
        // No table, or one that is no dictionary or empty: no entries, the
        // alert has no message of its own.
        {"empty.voicecommands", *DictationCommandFile::encode({}, {}, std::nullopt), {}, noEntries},
        {"notdict.voicecommands",
         *Platform::PropertyList::write(QVariantMap{{Dictation::kCommandsFileCommandsKey, QVariantList{1, 2}}}), {},
         noEntries},
        {"nokey.voicecommands", *Platform::PropertyList::write(QVariantMap{{"Other", 1}}), {}, noEntries},
        {"rootlist.voicecommands", *Platform::PropertyList::write(QVariantList{1}), {}, noEntries},
        {"unsupported.voicecommands",
         *DictationCommandFile::encode({{"u", ciCommand("Teleport")}, {"v", QVariant(7)}}, {}, std::nullopt),
         Platform::localized("CommandImportExport.importCompleteAlertTitle"), noEntries},
    };
    for (const auto& c : cases) {
        const auto seen = import(writeFile(c.name, c.content));
        EXPECT_EQ(seen.first, c.message) << c.name;
        EXPECT_EQ(seen.second, c.informative) << c.name;
        // Compared after each case, so a file that altered the store is named in the failure.
        EXPECT_TRUE(Platform::PropertyList::equal(storedCommands(), before)) << c.name;
    }
    // The codec's refusals are the alert, with where they stopped: in XML,
    // and in the binary form.
    for (const QByteArray& content : {entity, deep, QByteArray("bplist00\x01\x02", 10)}) {
        const auto seen = import(writeFile("refused.voicecommands", content));
        EXPECT_EQ(seen.first, cannotRead);
        // Unlike the plain-words case above, whose informative text is blank, these refusals say
        // where reading stopped, and the text contains "line" for the binary file too.
        EXPECT_TRUE(seen.second.contains("line")) << seen.second.toStdString();
    }
    // Over 16 MB: refused unread, as too large.
    QFile big(path("big.voicecommands"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // Resizing gives a file one byte over the limit without building its content in memory.
    ASSERT_TRUE(big.resize(DictationCommandFile::kMaximumFileSize + 1));
    big.close();
    EXPECT_EQ(import(path("big.voicecommands")).first, Platform::localized("CommandImportExport.fileTooLarge"));
    EXPECT_TRUE(Platform::PropertyList::equal(storedCommands(), before));
}

TEST_F(CommandImportExportTest, MergesNewerVersionsAndStaysWithinTheMaximum) {
    // Three commands with a maximum of four leave one free place, which the import below uses up.
    store({{"same", ciCommand("URL", ciDay(5))}, {"older", ciCommand("URL", ciDay(5))},
           {"undated", ciCommand("URL", QVariant())}});
    dictation().setMaximumCustomCommands(4);
    // Equal dates keep the stored command, a later one replaces it, and a stored command without a
    // date is not replaced by a dated one. An entry whose key is new needs no comparison, so its
    // unusable date does not matter. That makes two imports: older and fresh.
    const QVariantMap file{{"same", ciCommand("URL", ciDay(5), "changed")},
                           {"older", ciCommand("URL", ciDay(6), "newer")},
                           {"undated", ciCommand("URL", ciDay(9), "dated")},
                           {"fresh", ciCommand("Menu", "not a date")}};
    EXPECT_EQ(import(writeCommands("f.voicecommands", file)).second,
              QStringLiteral("2 commands were imported."));
    const QVariantMap stored = storedCommands();
    EXPECT_EQ(stored.value("older").toMap().value(Dictation::kCommandCustomCommandsKey).toMap().value("en_US").toStringList(),
              QStringList{"newer"});
    EXPECT_EQ(stored.value("same").toMap().value(Dictation::kCommandCustomCommandsKey).toMap().value("en_US").toStringList(),
              QStringList{"hello"});
    EXPECT_TRUE(stored.contains("fresh"));

    // Full: a new command overflows and nothing is imported, updates included.
    const QVariantMap more{{"older", ciCommand("URL", ciDay(7), "newest")}, {"another", ciCommand("URL")}};
    const auto full = import(writeCommands("g.voicecommands", more));
    EXPECT_EQ(full.first, Platform::localized("CommandImportExport.importOverflowFailAlertTitle"));
    EXPECT_EQ(full.second, Platform::localized("CommandImportExport.importOverflowFailNoNewAlertDescription"));
    EXPECT_EQ(storedCommands().value("older").toMap().value(Dictation::kCommandCustomCommandsKey).toMap().value("en_US").toStringList(),
              QStringList{"newer"});
    // Only updates still go in.
    import(writeCommands("h.voicecommands", {{"older", ciCommand("URL", ciDay(7), "newest")}}));
    // Replacing an entry takes no new place, so a full store still accepts it.
    EXPECT_EQ(storedCommands().value("older").toMap().value(Dictation::kCommandCustomCommandsKey).toMap().value("en_US").toStringList(),
              QStringList{"newest"});

    // Exactly as many new ones as are free: imported.
    dictation().setMaximumCustomCommands(6);
    // Four are stored and six allowed, so n1 and n2 fill the store exactly; n3 then finds no
    // place.
    EXPECT_EQ(import(writeCommands("i.voicecommands", {{"n1", ciCommand("URL")}, {"n2", ciCommand("URL")}})).second,
              QStringLiteral("2 commands were imported."));
    EXPECT_EQ(import(writeCommands("j.voicecommands", {{"n3", ciCommand("URL")}})).second,
              Platform::localized("CommandImportExport.importOverflowFailNoNewAlertDescription"));
}

// Of the file's table only entries that are no dictionaries or whose action
// we cannot run are skipped; the others go in as they are and are counted.
TEST_F(CommandImportExportTest, EntriesWithAnActionWeRunAreMergedAsTheyAre) {
    // Two commands of odd shape: one lacks its locale, the other has a bare string where a
    // dictionary of phrases by locale is usual.
    QVariantMap noLocale = ciCommand("URL");
    noLocale.remove(QString::fromLatin1(Dictation::kCommandLocaleKey));
    QVariantMap textPhrases = ciCommand("URL");
    textPhrases.insert(QString::fromLatin1(Dictation::kCommandCustomCommandsKey), "hello");
    // Of six entries, teleport has an unsupported action and seven is a number, which leaves four.
    // The blank key " " is accepted like any other.
    const QVariantMap file{{"good", ciCommand("Menu")}, {"noLocale", noLocale}, {"textPhrases", textPhrases},
                           {" ", ciCommand("URL")},     {"teleport", ciCommand("Teleport")}, {"seven", 7}};
    const auto seen = import(writeCommands("mixed.voicecommands", file));
    EXPECT_EQ(seen.first, Platform::localized("CommandImportExport.importCompleteAlertTitle"));
    EXPECT_EQ(seen.second, QStringLiteral("4 commands were imported."));
    // QVariantMap returns its keys sorted, so the expected list is in key order, with the blank
    // first.
    EXPECT_EQ(storedCommands().keys(), (QStringList{" ", "good", "noLocale", "textPhrases"}));
    EXPECT_EQ(storedCommands().value("textPhrases").toMap().value(QString::fromLatin1(Dictation::kCommandCustomCommandsKey)),
              QVariant("hello"));
    // The page and its commands list take them as stored.
    auto page = openVoiceControlPage();
    // Opening the list makes the page build its rows from the oddly shaped commands, which has to
    // work without their being repaired.
    ASSERT_TRUE(page.row("AX_VOICE_CONTROL_COMMANDS").press());
    settle();
    EXPECT_TRUE(page.sheet().isOpen());
}

// An import that would make the stored commands larger than the store reads
// back is refused whole; one that fits goes in.
TEST_F(CommandImportExportTest, AnImportThatWouldPassTheStoresLimitIsRefused) {
    const QVariantMap before{{"mine", ciCommand("PasteText")}};
    store(before);
    // Plain text is stored as text: half the limit each, two pass it.
    const QString half(int(Platform::PreferenceStore::maxFileSize / 2), u'x');
    const auto withText = [&](const QString& phrase) {
        QVariantMap command = ciCommand("PasteText", ciDay(1), phrase);
        command.insert(QString::fromLatin1(Dictation::kCommandCustomPasteTextKey),
                       QVariantList{QVariantMap{{Dictation::kPasteBoardTypeKey, "text/plain"}, {Dictation::kPasteBoardDataKey, half}}});
        return command;
    };
    const auto refused = import(writeCommands("long.voicecommands", {{"l1", withText("one")}, {"l2", withText("two")}}));
    // The title is the one used for too many commands; only the description tells that size was
    // the reason.
    EXPECT_EQ(refused.first, Platform::localized("CommandImportExport.importOverflowFailAlertTitle"));
    EXPECT_EQ(refused.second, Platform::localized("CommandImportExport.importTooLargeAlertDescription"));
    EXPECT_TRUE(Platform::PropertyList::equal(storedCommands(), before));

    // The same l1 now counts as new and fits, which also shows that the refused import left no
    // part of itself behind.
    EXPECT_EQ(import(writeCommands("one.voicecommands", {{"l1", withText("one")}})).second,
              QStringLiteral("1 command was imported."));
    EXPECT_TRUE(storedCommands().contains("l1"));
}
