/*
 * Checks how a request turns into a window holding a prefilled voice command, and when that
 * command reaches the store. A test hands the shared manager specifiers, each a type number with
 * its items, then reads the manager's editors, the visible windows, the stored table or the log.
 * Save writes the command and drops its editor, while closing or cancelling only drops the editor.
 * The manager outlives a test, so the fixture installs a fresh delegate before it and cancels what
 * is still open after it.
 */
#include "Pages/VoiceControl/BVPVoiceControlCommandCreationManager.h"
#include "Pages/VoiceControl/BVPVoiceControlCommandCreationWindowController.h"
#include "Platform/Localization.h"
#include "Platform/Log.h"
#include "Support/AccessibilityAudit.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Inspector.h"
#include "Vistra/Text.h"
#include "VoiceControlPageFixture.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QUrl>

namespace {

using Manager = BVPVoiceControlCommandCreationManager;
using Specifiers = std::vector<BVPVoiceControlNounSpecifier>;

// Counts the calls instead of setting a flag, so a test can tell one notice from several.
class CreationCaller : public QObject, public BVPVoiceControlCommandCreationManagerDelegate {
public:
    void noEditorsRemain() override { ++noneRemain; }
    int noneRemain = 0;
};

class CommandCreationTest : public VoiceControlPageTest {
protected:
    void SetUp() override {
        VoiceControlPageTest::SetUp();
        manager().setDelegate(&caller);
    }
    void TearDown() override {
        // Has to run while caller still exists, since cancelling can call it, and before the base
        // class takes down its own setup. Tests that end with a window open rely on it.
        manager().cancelAllActiveEditors();
        // Objects given to deleteLater wait for an event loop to reach them; sending these events
        // now destroys them before the next test starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        VoiceControlPageTest::TearDown();
    }
    static Manager& manager() { return Manager::sharedManager(); }
    // Goes by Qt's own window list, not the manager's, so a window left on screen after its editor
    // was dropped would still be counted. Hidden ones are not.
    static int openCreationWindows() {
        int open = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "Command Creation Window" && w->isVisible()) ++open;
        return open;
    }
    static QVariantMap payload(const QVariant& type, const QVariant& data) {
        return {{"CustomPasteBoardType", type}, {"CustomPasteBoardData", data}};
    }
    CreationCaller caller;
};

TEST_F(CommandCreationTest, ARequestOpensAPrefilledWindowThatStoresOnlyOnSave) {
    const QVariantMap before = storedCommands();
    // Given lowest type first: the editor sees the web address, then the file, then the menu titles.
    ASSERT_TRUE(manager().startCreatingCommandForAppPID(
        QCoreApplication::applicationPid(),
        {{1, {QString("Edit"), QString("Paste and Match Style")}},
         {5, {QUrl::fromLocalFile("/tmp/report.pdf")}},
         {6, {QString("https://example.org/a")}}}));
    ASSERT_EQ(manager().activeEditors().size(), 1u);
    auto* first = manager().activeEditors().front();
    EXPECT_TRUE(first->window()->isVisible());
    auto item = first->editingViewController()->currentItem();
    // Neither the given order nor its reverse: types 1, 5 and 6 arrive as menu, file and address,
    // and the expected list is Menu, URL, File.
    EXPECT_EQ(item->customProperty("customAuxTypes").toStringList(), (QStringList{"Menu", "URL", "File"}));
    EXPECT_EQ(item->customProperty("customURLStrings").toStringList(), QStringList{"https://example.org/a"});
    // The last title of the menu path becomes the phrase, and with a phrase present Save is
    // enabled at once.
    EXPECT_EQ(first->editingViewController()->editableCommandTextField()->text(), "Paste and Match Style");
    EXPECT_TRUE(first->saveButton()->isEnabled());
    EXPECT_TRUE(passesClassicAccessibilityAudit(first->window()));
    EXPECT_EQ(storedCommands(), before);

    // A second window: Save waits for a phrase, then stores only its command.
    ASSERT_TRUE(manager().startCreatingCommandForAppPID(0, {{6, {QUrl("https://example.org/b")}}}));
    auto* second = manager().activeEditors().back();
    EXPECT_FALSE(second->saveButton()->isEnabled());
    QLineEdit* phrase = second->editingViewController()->editableCommandTextField();
    phrase->setFocus();
    // Key presses, because setText does not emit textEdited. Qt's key codes for letters are those
    // of the capitals, so "o" is sent as key O with the text "o".
    for (QChar c : QString("open b")) {
        QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(phrase, &press);
    }
    ASSERT_EQ(phrase->text(), "open b");
    EXPECT_TRUE(second->saveButton()->isEnabled());
    const QString secondId = second->editingViewController()->currentItem()->identifier();
    second->saveButton()->click();
    EXPECT_EQ(manager().activeEditors().size(), 1u);
    EXPECT_EQ(caller.noneRemain, 0);
    QVariantMap stored = storedCommands();
    EXPECT_EQ(stored.size(), before.size() + 1);
    EXPECT_EQ(stored.value(secondId).toMap().value("CustomCommands").toMap().value("en_US").toStringList(),
              QStringList{"open b"});

    // Closing the first window drops its command; the last one gone is said once.
    first->window()->close();
    EXPECT_TRUE(manager().activeEditors().empty());
    EXPECT_EQ(caller.noneRemain, 1);
    // Compared with the table as it was after the second window's Save: the first one's phrase was
    // ready to be saved and must not have slipped in.
    EXPECT_EQ(storedCommands(), stored);
    EXPECT_EQ(openCreationWindows(), 0);
}

TEST_F(CommandCreationTest, ASaveTheStoreRefusesKeepsTheWindowOpenAndSaysSo) {
    forceDictationValues({{Platform::Dictation::DictationPreferences::commandTableKey, QVariantMap()}});
    ASSERT_TRUE(manager().startCreatingCommandForAppPID(0, {{1, {QString("File"), QString("Export")}}}));
    auto* window = manager().activeEditors().front();
    ASSERT_TRUE(window->saveButton()->isEnabled());
    Platform::LogCapture log;
    window->saveButton()->click();
    settle();
    // Nothing stored, and the command stays on screen to be saved later.
    EXPECT_TRUE(storedCommands().isEmpty());
    EXPECT_EQ(manager().activeEditors().size(), 1u);
    EXPECT_TRUE(window->window()->isVisible());
    EXPECT_EQ(caller.noneRemain, 0);
    EXPECT_TRUE(log.containsPrefix("VoiceControl: the new command could not be stored"));
    QMessageBox* alert = visibleClassicAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->text(), Platform::localized("CommandCreation.saveFailed"));
    alert->close();
}

TEST_F(CommandCreationTest, MalformedRequestsAreRefusedAndLoggedWithoutAWindow) {
    // Used in two payloads of one request, 9 MiB each and 18 MiB together. They share this one
    // buffer, as QByteArray copies its data only on a write.
    const QByteArray big(9 * 1024 * 1024, 'x');
    // The 17 specifiers of the first row have a type that is passed over and no items, which
    // leaves their number as the fault. The last row starts with a good address to show that one
    // bad item refuses the whole request.
    const struct {
        const char* what;
        Specifiers specifiers;
    } cases[] = {
        {"too many specifiers", Specifiers(17, BVPVoiceControlNounSpecifier{2, {}})},
        {"too many items", {{1, QVariantList(1001, QString("a"))}}},
        {"too many bytes", {{3, {payload("text/plain", big)}}, {4, {payload("text/plain", big)}}}},
        {"menu title not a text", {{1, {42}}}},
        {"payload not a dictionary", {{3, {QByteArray("raw")}}}},
        {"payload type not a text", {{4, {payload(7, QByteArray("x"))}}}},
        {"payload data not bytes", {{3, {payload("text/plain", QString("x"))}}}},
        {"relative file", {{5, {QString("notes.txt")}}}},
        {"remote file", {{5, {QUrl("https://example.org/notes.txt")}}}},
        {"file leaving its folder", {{5, {QUrl::fromLocalFile("/tmp/../etc/passwd")}}}},
        {"address that does not parse", {{6, {QString("http://exa mple.org")}}}},
        {"address without a scheme", {{6, {QString("example.org")}}}},
        {"a bad item after good ones", {{6, {QUrl("https://example.org")}}, {1, {QString("Edit"), QVariant()}}}},
    };
    for (const auto& c : cases) {
        Platform::LogCapture log;
        EXPECT_FALSE(manager().startCreatingCommandForAppPID(0, c.specifiers)) << c.what;
        EXPECT_TRUE(log.containsPrefix("VoiceControl: command creation request refused")) << c.what;
        EXPECT_TRUE(manager().activeEditors().empty()) << c.what;
        EXPECT_EQ(openCreationWindows(), 0) << c.what;
    }
    // Types with no row are passed over whatever they hold.
    EXPECT_TRUE(manager().startCreatingCommandForAppPID(0, {{2, {42, QVariantMap{}}}, {9, {QVariant()}}}));
}

TEST_F(CommandCreationTest, CancellingAllClosesEveryWindowWithoutStoring) {
    const QVariantMap before = storedCommands();
    for (const char* title : {"Copy", "Paste", "Undo"})
        ASSERT_TRUE(manager().startCreatingCommandForAppPID(0, {{1, {QString(title)}}}));
    EXPECT_EQ(openCreationWindows(), 3);
    manager().cancelAllActiveEditors();
    EXPECT_TRUE(manager().activeEditors().empty());
    EXPECT_EQ(openCreationWindows(), 0);
    // One notice for three windows: it tells that none is left, not that one has closed.
    EXPECT_EQ(caller.noneRemain, 1);
    EXPECT_EQ(storedCommands(), before);
}

} // namespace
