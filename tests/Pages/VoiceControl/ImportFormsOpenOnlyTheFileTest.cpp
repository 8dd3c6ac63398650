/*
 * Drives three import paths, the vocabulary window controller, VocabularyFile called directly and
 * the command window controller, with a link, a folder and a FIFO. A table wraps each path in a
 * function that returns the message the user would read, so one loop can judge alerts and returned
 * outcomes alike. The loop also checks that the vocabulary stays empty and the command table
 * unchanged after each refusal. The link targets are imported last, which shows that the refusals
 * came from the kind of path and not from unusable content.
 */
#include "Pages/VoiceControl/BVPVoiceControlCommandImportWindowController.h"
#include "Pages/VoiceControl/BVPVoiceControlVocabularyImportWindowController.h"
#include "Platform/Dictation/DictationCommandFile.h"
#include "Platform/Dictation/DictationCommandKeys.h"
#include "Platform/Dictation/VocabularyFile.h"
#include "Platform/Localization.h"
#include "VoiceControlPageFixture.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <functional>
#include <map>
#include <sys/stat.h>

namespace Dictation = Platform::Dictation;

namespace {

class ImportFormsOpenOnlyTheFileTest : public VoiceControlPageTest {
protected:
    void SetUp() override {
        VoiceControlPageTest::SetUp();
        _window.show();
    }
    // The message the form's alert ends with, closed.
    QString alertShown() {
        // The text is copied before close(), so the result does not depend on the alert living on.
        // Closing it also keeps the next call from finding the same alert again.
        settle();
        QMessageBox* alert = visibleClassicAlert();
        if (!alert) return QStringLiteral("(no alert)");
        const QString text = alert->text();
        alert->close();
        settle();
        return text;
    }
    // Counts the entries of all languages together, so a line stored under an unexpected locale
    // would be noticed too.
    qsizetype vocabularyCount() { return qsizetype(dictation().voiceControlSettings().allVisibleEntries().size()); }
    QWidget _window;
};

// The same locale is named twice, under the locale key and as the key of the phrase map. The last
// import in the test accepts this map, so a refusal of the link to it cannot be blamed on the
// command itself.
QVariantMap importableCommand() {
    return {{QString::fromLatin1(Dictation::kCommandCustomTypeKey), "PasteText"},
            {QString::fromLatin1(Dictation::kCommandIsCustomKey), true},
            {QString::fromLatin1(Dictation::kCommandLocaleKey), "en_US"},
            {QString::fromLatin1(Dictation::kCommandCustomCommandsKey), QVariantMap{{"en_US", QStringList{"hello"}}}}};
}

} // namespace

// Every import form opens its file one way: the chosen file itself, and only
// a regular file. A link is refused even where its target would import (a
// private file the user can read, every line of which would land in the
// settings), and so is a folder or a FIFO, each with the same clear message
// and nothing stored.
TEST_F(ImportFormsOpenOnlyTheFileTest, EveryImportFormRefusesALinkOrWhatIsNotAFile) {
    // The lines are numbered to keep them distinct: repeated phrases are skipped on import, and
    // the final check expects all 24 to be added.
    QByteArray lines;
    for (int i = 1; i <= 24; ++i) lines += "private line " + QByteArray::number(i) + "\n";
    const QString privateFile = writeFile("private", lines);
    ::chmod(QFile::encodeName(privateFile).constData(), 0600);
    const QString commands = writeFile(
        "mine.voicecommands", *Dictation::DictationCommandFile::encode({{"mine", importableCommand()}}, {}, std::nullopt));

    const auto refusedPaths = [&](const QString& extension) {
        // The voicevocabulary link leads to the plain text lines as well; only the voicevocabulary
        // and txt links share that target, while the voicecommands link leads to the encoded
        // commands.
        const QString link = path("link." + extension), folder = path("folder." + extension), fifo = path("fifo." + extension);
        EXPECT_TRUE(QFile::link(extension == "voicecommands" ? commands : privateFile, link));
        EXPECT_TRUE(QDir().mkpath(folder));
        // Opening a FIFO for reading normally blocks until a writer appears, and none ever does
        // here, so an import that simply opened the path would hang the test instead of failing
        // it.
        EXPECT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        return QStringList{link, folder, fifo};
    };
    const struct Form {
        const char* name;
        QString extension;
        const char* message;
        std::function<QString(const QString&)> import;  // answers what the user is told
    } forms[] = {
        {"vocabulary text, as the page imports", "txt", "VocabularyImportExport.notAPlainFile",
         [&](const QString& file) {
             BVPVoiceControlVocabularyImportWindowController::defaultController().importFile(&_window, file, {});
             return alertShown();
         }},
        {"vocabulary property list, as the page imports", "voicevocabulary", "VocabularyImportExport.notAPlainFile",
         [&](const QString& file) {
             BVPVoiceControlVocabularyImportWindowController::defaultController().importFile(&_window, file, {});
             return alertShown();
         }},
        {"vocabulary file", "txt", "VocabularyImportExport.notAPlainFile",
         [&](const QString& file) {
             // This call raises no alert but returns an error key, which is localized here so that
             // the loop can compare it with the same kind of text as the other forms.
             const auto outcome = Dictation::VocabularyFile::importFile(file, dictation().voiceControlSettings());
             return Platform::localized(outcome.errorKey.toUtf8().constData());
         }},
        {"commands", "voicecommands", "CommandImportExport.notAPlainFile",
         [&](const QString& file) {
             BVPVoiceControlCommandImportWindowController::defaultController().importFile(&_window, file, {});
             return alertShown();
         }},
    };
    std::map<QString, QStringList> made;
    for (const Form& form : forms) {
        SCOPED_TRACE(form.name);
        // Two forms use txt, and mkfifo() fails on a path that exists, so the three paths are made
        // once for each extension and reused.
        if (!made.count(form.extension)) made[form.extension] = refusedPaths(form.extension);
        for (const QString& file : made[form.extension]) {
            SCOPED_TRACE(file.toStdString());
            // Taken anew for each path, so a change is reported under the path that caused it.
            const QVariantMap commandsBefore = prefs().commandTable();
            EXPECT_EQ(form.import(file), Platform::localized(form.message));
            EXPECT_EQ(vocabularyCount(), 0);
            EXPECT_TRUE(Platform::PropertyList::equal(prefs().commandTable(), commandsBefore));
        }
    }

    // The files themselves import: the refusals above are for what was chosen, not its content.
    EXPECT_EQ(Dictation::VocabularyFile::importFile(privateFile, dictation().voiceControlSettings()).added, 24);
    // Must come after the loop's work: these two imports do store something, which would break its
    // check for an empty vocabulary.
    BVPVoiceControlCommandImportWindowController::defaultController().importFile(&_window, commands, {});
    EXPECT_EQ(alertShown(), Platform::localized("CommandImportExport.importCompleteAlertTitle"));
    EXPECT_TRUE(prefs().commandTable().contains("mine"));
}
