/*
 * Exercises the two ways of giving a switch an action, by picking a file to open or a shortcut to
 * run. The fixture hands the chooser callbacks that only record, so a test scripts or plays the
 * user's answer, runs the scheduler and then reads both the recorded calls and the edited entity,
 * which the chooser writes to. The shortcut picker is also tested without the chooser, through a
 * callback of its own.
 */
#include "Framework/BVPUtilities.h"
#include "Pages/SwitchControl/BVPSwitchActionChooser.h"
#include "Pages/SwitchControl/BVPSwitchControlInputEntity.h"
#include "Platform/FileTypes.h"
#include "Platform/Simulated/ScriptedFilePanels.h"
#include "Platform/Support/BVShortcutPickerWindowController.h"
#include "Platform/Support/BVSwitchControl.h"
#include "Support/AccessibilityAudit.h"
#include "Support/KeyInput.h"
#include "Support/TestServices.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Text.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// One recorded call of the configuring callback. Both members empty means the sheet comes back
// with nothing new chosen; the defaulted comparison lets a whole call be checked at once.
struct ChooserSheetCall {
    std::optional<int> action;
    std::optional<QString> title;
    bool operator==(const ChooserSheetCall&) const = default;
};

class SwitchActionChooserTest : public ServicesTest {
protected:
    void SetUp() override {
        window.resize(400, 300);
        window.show();
    }
    // Casting to a reference throws std::bad_cast if the services hold another kind of file
    // panels, so a wrong setup fails here and not later.
    Platform::ScriptedFilePanels& panels() { return dynamic_cast<Platform::ScriptedFilePanels&>(services().filePanels()); }
    // All files get the same content, so only the name and the owner's execute permission can make
    // them differ. The name is used as it stands, including characters that are special in a URL.
    QString makeFile(const QString& name, bool executable = false) {
        QDir().mkpath(root() + "/files");
        const QString path = root() + "/files/" + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        if (executable) file.setPermissions(file.permissions() | QFile::ExeOwner);
        return path;
    }
    // Gives null when the window has no picker. A closed picker that still exists would be found
    // too, so a test deletes the old one before opening the next.
    BVShortcutPickerWindowController* picker() { return window.findChild<BVShortcutPickerWindowController*>(); }

    QWidget window;
    // Read by the callback on each call, so a test can take the window away after the chooser has
    // been built.
    bool hasWindow = true;
    int ended = 0;
    int shown = 0;
    QList<ChooserSheetCall> configured;
    // Must stay declared before the chooser, which is constructed with it and is destroyed first.
    BVPSwitchControlInputEntity editing{-1, std::nullopt};
    BVPSwitchActionChooser chooser{editing,
                                   {[this] { return hasWindow ? &window : nullptr; }, [this] { ++ended; },
                                    [this](std::optional<int> a, std::optional<QString> t) { configured.append({a, t}); },
                                    [this] { ++shown; }}};
};

} // namespace

TEST_F(SwitchActionChooserTest, TheSixTypesResolveAndOnlyTheirFilesCount) {
    const QList<Platform::FileType> types =
        BVPSwitchActionChooser::uttypeWithIdentifiers(BVPSwitchActionChooser::openApplicationTypeIdentifiers());
    // Stops the test here on a wrong size, because the next lines index into the list. They also
    // pin the order, not just the set.
    ASSERT_EQ(types.size(), 6);
    EXPECT_EQ(types[2].identifier, "public.executable");
    EXPECT_EQ(types[3].identifier, "com.orvelle.application-file");
    EXPECT_FALSE(Platform::FileTypes::typeWithIdentifier("public.movie"));

    struct Case {
        const char* name;
        bool executable;
        bool conforms;
    } cases[] = {
        {"Report.desktop", false, true}, {"backup.SH", false, true},  {"tool", true, true},
        {"notes.txt", false, false},     {"tool-off", false, false},  {"Mail.kestrune", false, true},
    };
    // The extension counts in either case, as "backup.SH" shows. "tool" and "tool-off" have no
    // extension and differ only in the execute permission, which alone decides between them.
    for (const Case& c : cases)
        EXPECT_EQ(Platform::FileTypes::conforms(makeFile(c.name, c.executable), types), c.conforms) << c.name;
    EXPECT_FALSE(Platform::FileTypes::conforms(root() + "/files", types));  // a folder

    // Executables have no name pattern: the first filter offers every file.
    const QStringList filters = Platform::FileTypes::nameFilters(types);
    // Six types give seven filters, with the catch-all in front.
    ASSERT_EQ(filters.size(), 7);
    EXPECT_TRUE(filters.first().endsWith("(*)"));
    EXPECT_TRUE(filters.contains("Application (*.desktop)"));
}

// Folders are made from the least preferred place to the most preferred, and the answer must move
// with each one. Making the user's folder first would hide all the later candidates.
TEST_F(SwitchActionChooserTest, ThePanelStartsInTheUsersScriptsThenTheMachinesThenTheApplications) {
    const auto& paths = services().paths();
    EXPECT_EQ(BVPSwitchActionChooser::openApplicationStartFolder(), paths.systemRoot + "/usr/share/applications");
    QDir().mkpath(paths.dataDirs.last() + "/applications");
    EXPECT_EQ(BVPSwitchActionChooser::openApplicationStartFolder(), paths.dataDirs.last() + "/applications");
    QDir().mkpath(paths.systemRoot + "/Library/Scripts");
    EXPECT_EQ(BVPSwitchActionChooser::openApplicationStartFolder(), paths.systemRoot + "/Library/Scripts");
    QDir().mkpath(paths.home + "/Library");
    // A plain file under the right name must not count, so the machine's folder stays the answer.
    QFile notAFolder(paths.home + "/Library/Scripts");
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.close();
    EXPECT_EQ(BVPSwitchActionChooser::openApplicationStartFolder(), paths.systemRoot + "/Library/Scripts");
    // The file has to go before the folder can be made under the same name.
    notAFolder.remove();
    QDir().mkpath(paths.home + "/Library/Scripts");
    EXPECT_EQ(BVPSwitchActionChooser::openApplicationStartFolder(), paths.home + "/Library/Scripts");
}

// The title drops the last extension: "odd #1?.sh" gives "Open odd #1?". With ".desktop" nothing
// is left for a name, so the title is empty while the action and its file are stored all the same.
TEST_F(SwitchActionChooserTest, AChosenFileBecomesTheActionAndNamesIt) {
    struct Case {
        const char* file;
        bool executable;
        std::optional<QString> title;
    } cases[] = {
        {"Report.desktop", false, QString("Open Report")},
        {"tool", true, QString("Open tool")},
        {"odd #1?.sh", false, QString("Open odd #1?")},
        {".desktop", false, std::nullopt},
    };
    for (const Case& c : cases) {
        const QString path = makeFile(c.file, c.executable);
        // The answer is scripted before the panel opens but arrives only when the scheduler runs,
        // which is why the panel is open first and closed after.
        panels().scriptOpen(QStringList{path});
        chooser.addOpenApplicationAction();
        EXPECT_TRUE(chooser.isOpenApplicationPanelOpen()) << c.file;
        scheduler().runUntilIdle();
        EXPECT_FALSE(chooser.isOpenApplicationPanelOpen()) << c.file;
        EXPECT_EQ(editing.actionKey(), QString(BVSwitchControlActionOpenApplicationKey)) << c.file;
        // "#" and "?" would start a fragment and a query if the path were parsed as URL text;
        // getting the same path back shows they survive.
        EXPECT_EQ(bvSwitch_actionURL(editing.deviceSettings()).toLocalFile(), path) << c.file;
        ASSERT_FALSE(configured.isEmpty());
        EXPECT_EQ(configured.takeLast(), (ChooserSheetCall{5, c.title})) << c.file;
    }
    EXPECT_EQ(ended, 4);
    EXPECT_EQ(shown, 4);
    // A panel of its own, in the start folder, with the chooser's texts.
    const auto& request = panels().openRequests.back();
    EXPECT_EQ(request.window, nullptr);
    EXPECT_TRUE(request.options.modeless);
    EXPECT_FALSE(request.options.allowsMultipleSelection);
    EXPECT_FALSE(request.options.canChooseDirectories);
    EXPECT_EQ(request.options.directory, BVPSwitchActionChooser::openApplicationStartFolder());
    EXPECT_EQ(request.options.prompt, BVPLOCSTR("switch.actionChooserDone.title"));
    EXPECT_EQ(request.options.title, BVPLOCSTR("switch.actionChooser.message"));
}

TEST_F(SwitchActionChooserTest, CancelOrAnotherKindOfFileKeepsTheSwitchAndShowsTheSheetAgain) {
    editing.setActionKey(QString(BVSwitchControlActionSelectKey));
    // The first answer is a cancel, the second a file of none of the accepted types. Both must
    // report an empty call and leave the Select action alone.
    for (const std::optional<QStringList>& answer : {std::optional<QStringList>(), std::optional(QStringList{makeFile("notes.txt")})}) {
        panels().scriptOpen(answer);
        chooser.addOpenApplicationAction();
        chooser.addOpenApplicationAction();  // one panel at a time
        scheduler().runUntilIdle();
        EXPECT_EQ(configured.takeLast(), (ChooserSheetCall{std::nullopt, std::nullopt}));
        // Empty after taking one call, so each round reported exactly once although the action was
        // asked for twice.
        EXPECT_TRUE(configured.isEmpty());
    }
    // Two rounds with two requests each open two panels, so the second request of a round opened
    // nothing.
    EXPECT_EQ(panels().openRequests.size(), 2u);
    EXPECT_EQ(editing.actionKey(), QString(BVSwitchControlActionSelectKey));
    EXPECT_TRUE(bvSwitch_actionURL(editing.deviceSettings()).isEmpty());
    EXPECT_EQ(shown, 2);

    // Without a window the sheet ends and no chooser shows.
    hasWindow = false;
    chooser.addOpenApplicationAction();
    chooser.addRunShortcutAction();
    EXPECT_EQ(panels().openRequests.size(), 2u);
    EXPECT_EQ(picker(), nullptr);
    EXPECT_EQ(shown, 2);
}

TEST_F(SwitchActionChooserTest, TheShortcutPickerPreselectsTheSwitchsShortcutAndStoresTheChoice) {
    BVShortcutWorkflow::simulateAdd({"s1", "Morning"});
    BVShortcutWorkflow::simulateAdd({"s2", "Lights"});

    // Another action: nothing preselected, Choose needs a choice.
    bvSwitch_setShortcutIdentifier(editing.deviceSettings(), "s2");
    editing.setActionKey(QString(BVSwitchControlActionSelectKey));
    chooser.addRunShortcutAction();
    ASSERT_NE(picker(), nullptr);
    EXPECT_TRUE(picker()->isVisible());
    EXPECT_EQ(picker()->windowModality(), Qt::WindowModal);
    EXPECT_TRUE(picker()->shortcutList()->selectedItems().isEmpty());
    EXPECT_FALSE(picker()->chooseButton()->isEnabled());
    EXPECT_TRUE(passesClassicAccessibilityAudit(picker()));
    // Escape in the list cancels the picker; its answer is read after the scheduler has run.
    tapKey(picker()->shortcutList(), Qt::Key_Escape);
    scheduler().runUntilIdle();
    EXPECT_EQ(configured.takeLast(), (ChooserSheetCall{std::nullopt, std::nullopt}));
    EXPECT_EQ(editing.actionKey(), QString(BVSwitchControlActionSelectKey));

    // A switch that runs a shortcut: it is preselected; another is chosen.
    editing.setActionKey(QString(BVSwitchControlActionRunShortcutKey));
    // Otherwise the lookup could return the first picker in place of the new one.
    delete picker();
    chooser.addRunShortcutAction();
    ASSERT_NE(picker(), nullptr);
    QListWidget* list = picker()->shortcutList();
    ASSERT_EQ(list->selectedItems().size(), 1);
    EXPECT_EQ(list->selectedItems().first()->text(), "Lights");
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
    // Row 0 is "Morning", the shortcut added first, so the choice moves from "s2" to "s1".
    list->setCurrentRow(0);
    picker()->chooseButton()->click();
    scheduler().runUntilIdle();
    EXPECT_EQ(bvSwitch_shortcutIdentifier(editing.deviceSettings()), "s1");
    EXPECT_EQ(configured.takeLast(), (ChooserSheetCall{6, BVPLOCSTR("switch.action.runShortcut.format").arg("Morning")}));
    EXPECT_EQ(shown, 2);

    // A shortcut without a name is no choice.
    chooser.shortcutsPickerWindowDidClose(true, {{"s3", ""}});
    // The picker confirmed this choice, so the empty name alone makes it count as none, and "s1"
    // stays stored.
    EXPECT_EQ(configured.takeLast(), (ChooserSheetCall{std::nullopt, std::nullopt}));
    EXPECT_EQ(bvSwitch_shortcutIdentifier(editing.deviceSettings()), "s1");
}

// Each picker calls back once, whether closed or confirmed, so the count goes from 1 to 2 over the
// two pickers.
TEST(ShortcutPicker, AnswersOnceWithTheChosenShortcutsOrSaysThereAreNone) {
    ScopedTestServices services;
    QWidget window;
    window.show();
    int answers = 0;
    bool confirmed = false;
    std::vector<BVShortcutWorkflow> chosen;
    auto record = [&](bool ok, const std::vector<BVShortcutWorkflow>& list) { ++answers, confirmed = ok, chosen = list; };

    auto* empty = BVShortcutPickerWindowController::showOnWindow(&window, {}, false, {}, record);
    EXPECT_TRUE(empty->emptyLabel()->isVisible());
    EXPECT_FALSE(empty->chooseButton()->isEnabled());
    empty->close();
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(confirmed);

    BVShortcutWorkflow::simulateAdd({"a", "Alpha"});
    BVShortcutWorkflow::simulateAdd({"b", "Beta"});
    BVShortcutWorkflow::simulateAdd({"c", "Gamma"});
    auto* several = BVShortcutPickerWindowController::showOnWindow(&window, {"c", "a"}, true, "Pick", record);
    EXPECT_EQ(several->shortcutList()->accessibleName(), "Pick");
    tapKey(several->shortcutList(), Qt::Key_Return);
    EXPECT_EQ(answers, 2);
    EXPECT_TRUE(confirmed);
    // The result follows the list's order, Alpha then Gamma, and not the order "c", "a" in which
    // they were preselected.
    EXPECT_EQ(chosen, (std::vector<BVShortcutWorkflow>{{"a", "Alpha"}, {"c", "Gamma"}}));
}
