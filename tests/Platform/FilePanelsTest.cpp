/*
 * Checks two sources of file panels: a scripted one that answers from what the test prepared, and
 * the Qt one that opens real dialogs. Both report through a callback, which gets the chosen paths
 * or an empty optional for a cancel. Scripted answers wait for the scheduler or for the test; Qt
 * answers come when the dialog closes.
 */
#include "Platform/FilePanels.h"
#include "Platform/Simulated/ScriptedFilePanels.h"
#include "Support/TestServices.h"

#include <QApplication>
#include <QFileDialog>
#include <QWidget>

namespace {

class FilePanelsTest : public ServicesTest {
protected:
    // The cast to a reference throws if the services hold another kind of panels, so a wrong setup
    // fails at once.
    Platform::ScriptedFilePanels& scripted() { return dynamic_cast<Platform::ScriptedFilePanels&>(services().filePanels()); }
};

} // namespace

TEST_F(FilePanelsTest, ScriptedPanelsAnswerOnALaterTurnOrWhenTheTestAnswers) {
    // Starts with a marker value, because an empty optional is itself an answer and could not show
    // that the callback has not run yet.
    std::optional<QStringList> opened{QStringList{"unanswered"}};
    scripted().scriptOpen(QStringList{"/tmp/a", "/tmp/b"});
    Platform::OpenPanelOptions options;
    options.allowsMultipleSelection = true;
    services().filePanels().runOpenPanel(nullptr, options, [&](auto paths) { opened = paths; });
    EXPECT_EQ(opened, QStringList{"unanswered"});  // never inside the call
    scheduler().runUntilIdle();
    EXPECT_EQ(opened, (QStringList{"/tmp/a", "/tmp/b"}));
    ASSERT_EQ(scripted().openRequests.size(), 1u);
    EXPECT_TRUE(scripted().openRequests[0].options.allowsMultipleSelection);

    // Nothing scripted: the request waits for a late answer, here a cancel.
    int saves = 0;
    std::optional<QString> saved{"unanswered"};
    // Counts the calls as well, since a second cancel would leave the saved value unchanged.
    services().filePanels().runSavePanel(nullptr, {}, [&](auto path) { saved = path, ++saves; });
    scheduler().runUntilIdle();
    EXPECT_EQ(scripted().waitingSaveCount(), 1);
    EXPECT_TRUE(scripted().answerSave(std::nullopt));
    EXPECT_FALSE(scripted().answerSave(QString("/tmp/late")));  // answered once only
    EXPECT_EQ(saved, std::nullopt);
    EXPECT_EQ(saves, 1);
}

TEST_F(FilePanelsTest, QtPanelsOpenWindowModalAndAnswerOnceWhenClosed) {
    const QString file = writeUnderRoot("chosen.txt", "x");
    QWidget window;
    window.show();
    Platform::QtFilePanels panels;
    std::vector<std::optional<QStringList>> answers;
    panels.runOpenPanel(&window, {}, [&](auto paths) { answers.push_back(paths); });
    // The dialog is found as a child of the window it was opened for.
    auto* dialog = window.findChild<QFileDialog*>();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    dialog->setDirectory(root());
    dialog->selectFile(file);
    static_cast<QDialog*>(dialog)->accept();  // through QDialog: QFileDialog hides it
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], QStringList{file});

    std::vector<std::optional<QString>> saveAnswers;
    panels.runSavePanel(&window, {.title = {}, .suggestedName = "out.plist", .nameFilters = {}, .defaultSuffix = {}, .directory = {}}, [&](auto path) { saveAnswers.push_back(path); });
    QApplication::processEvents();  // the first dialog deletes itself
    auto dialogs = window.findChildren<QFileDialog*>();
    ASSERT_FALSE(dialogs.isEmpty());
    // Takes the newest dialog, so the test does not depend on the first one being gone from the
    // list.
    dialogs.last()->reject();
    ASSERT_EQ(saveAnswers.size(), 1u);
    EXPECT_EQ(saveAnswers[0], std::nullopt);
}
