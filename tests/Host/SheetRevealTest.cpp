#include "Extension/BrivelPrefClass.h"
#include "Extension/BrivelPrefSettings.h"
#include "Framework/BVPHelp.h"
#include "Framework/NavigationModel.h"
#include "Host/Lib/HostApplication.h"
#include "Host/Lib/HostOptions.h"
#include "Host/Lib/NoticeBar.h"
#include "Host/Lib/SettingsWindow.h"
#include "Support/KeyInput.h"
#include "Support/PageTestSupport.h"
#include "Support/TestServices.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Inspector.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QRadioButton>
#include <QSet>
#include <QTemporaryDir>

using namespace Vistra;

namespace {
class SheetRevealTest : public ServicesTest {
protected:
    void TearDown() override {
        resetNavigation();
        ServicesTest::TearDown();
    }
};
} // namespace

// A deep link to a key that lives in a sheet opens its page in the window
// with that sheet, showing the key's row; the sheet closes as usual.
TEST_F(SheetRevealTest, AKeyOfASheetOpensItsPageWithTheSheet) {
    struct Case {
        const char* key;
        BVPPanel page;
        std::vector<const char*> sheetRows;
        bool closeWithDefault;   // else with Cancel
    } cases[] = {
        // The legacy anchor of the zoom options: the advanced sheet.
        {"Seeing_Zoom_Options", BVPPanel::zoom, {"zoomAdvancedOptions"}, false},
        {"AX_HOVER_TYPING_ENTRY_LOCATION", BVPPanel::hoverText,
         {"hoverTypingOptions", "AX_HOVER_TYPING_ENTRY_LOCATION"}, true},
    };
    NavigationModel& shared = NavigationModel::shared();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const auto options = Host::HostOptions::parse({"brivel-settings", "--reveal", c.key});
        ASSERT_TRUE(options);
        Host::HostApplication host(BrivelPrefSettings::shared(), shared);
        host.show(options->reveal);
        scheduler().runUntilIdle();
        ASSERT_EQ(shared.panelNavigationPath().size(), 1u);
        EXPECT_EQ(shared.panelNavigationPath().front(), c.page);
        auto* page = static_cast<HostingWidget*>(BrivelPrefClass::getView(c.page));
        EXPECT_TRUE(page->isVisible());
        EXPECT_TRUE(host.window().isAncestorOf(page));
        auto sheet = Inspector(*page).sheet();
        ASSERT_TRUE(sheet.isOpen());
        for (const char* row : c.sheetRows) EXPECT_TRUE(sheet.row(row).isShown()) << row;
        if (c.closeWithDefault) {
            ASSERT_TRUE(sheet.pressDefault());
        } else {
            sheet.cancel();
        }
        scheduler().runUntilIdle();
        EXPECT_FALSE(Inspector(*page).sheet().isOpen());
        shared.setPanelNavigationPath({});
        scheduler().runUntilIdle();
    }
}

namespace {
// The widgets Tab stops at in window, going round once from where the focus is.
QSet<QWidget*> tabStopsFromTheFocus(QWidget* window) {
    QApplication::setActiveWindow(window);
    QSet<QWidget*> stops;
    for (int i = 0; i < 200; ++i) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus || stops.contains(focus)) break;
        stops.insert(focus);
        tapKey(focus, Qt::Key_Tab);
    }
    return stops;
}
} // namespace

// After a revealed sheet closes, Tab walks the page the reveal showed, as
// when the page is opened from its row: never the root page hidden behind.
TEST_F(SheetRevealTest, AfterARevealedSheetClosesTabWalksOnlyTheShownPage) {
    const struct {
        const char* key;
        BVPPanel page;
    } cases[] = {{"Seeing_Zoom_Options", BVPPanel::zoom},
                 {"fullKeyboardAccessOptions", BVPPanel::keyboard},
                 {"AX_HEAD_MOUSE_SENSITIVITY", BVPPanel::pointerControl}};
    NavigationModel& shared = NavigationModel::shared();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        auto* page = static_cast<HostingWidget*>(BrivelPrefClass::getView(c.page));
        QSet<QWidget*> onThePage;
        {
            Host::HostApplication host(BrivelPrefSettings::shared(), shared);
            host.show();
            scheduler().runUntilIdle();
            shared.setPanelNavigationPath({c.page});
            scheduler().runUntilIdle();
            for (QWidget* stop : tabStopsFromTheFocus(&host.window()))
                if (page->isAncestorOf(stop)) onThePage.insert(stop);
            shared.setPanelNavigationPath({});
            scheduler().runUntilIdle();
        }
        EXPECT_FALSE(onThePage.isEmpty());

        Host::HostApplication host(BrivelPrefSettings::shared(), shared);
        host.show(QString::fromLatin1(c.key));
        scheduler().runUntilIdle();
        ASSERT_TRUE(Inspector(*page).sheet().isOpen());
        Inspector(*page).sheet().cancel();
        scheduler().runUntilIdle();
        const QSet<QWidget*> afterTheReveal = tabStopsFromTheFocus(&host.window());
        for (QWidget* stop : afterTheReveal)
            EXPECT_TRUE(stop->isVisible()) << stop->metaObject()->className() << " "
                                           << stop->objectName().toStdString();
        for (QWidget* stop : onThePage) EXPECT_TRUE(afterTheReveal.contains(stop)) << stop->objectName().toStdString();
        shared.setPanelNavigationPath({});
        scheduler().runUntilIdle();
    }
}

// The screenshot of a revealed sheet shows it laid out: a group whose
// choices are added after its row was placed gets its full height before
// the picture is taken, so its choices never overlap.
TEST_F(SheetRevealTest, TheScreenshotOfARevealedSheetShowsItLaidOut) {
    NavigationModel& shared = NavigationModel::shared();
    Host::HostApplication host(BrivelPrefSettings::shared(), shared);
    host.show(QStringLiteral("Seeing_Zoom_Options"));
    QTemporaryDir dir;
    bool saved = false;
    host.saveScreenshotWhenSettled(dir.filePath("zoom.png"), [&](bool written) { saved = written; });
    scheduler().runUntilIdle();
    ASSERT_TRUE(saved);

    auto* page = static_cast<HostingWidget*>(BrivelPrefClass::getView(BVPPanel::zoom));
    const Row moves = Inspector(*page).sheet().row("AX_ZOOM_MOVE");
    ASSERT_TRUE(moves.isShown());
    EXPECT_EQ(moves.control()->findChildren<QRadioButton*>().size(), 3);
    EXPECT_GE(moves.control()->height(), moves.control()->minimumSizeHint().height());
    Inspector(*page).sheet().cancel();
    shared.setPanelNavigationPath({});
    scheduler().runUntilIdle();
}

// Help asked for inside a sheet is answered over that sheet, where the user
// is: the window's notice would sit under the sheet, unseen.
TEST_F(SheetRevealTest, HelpAskedForInASheetIsToldOverThatSheet) {
    NavigationModel& shared = NavigationModel::shared();
    Host::HostApplication host(BrivelPrefSettings::shared(), shared);
    host.show(QStringLiteral("Seeing_Zoom_Options"));
    scheduler().runUntilIdle();
    auto* page = static_cast<HostingWidget*>(BrivelPrefClass::getView(BVPPanel::zoom));
    QWidget* sheet = Inspector(*page).sheet().window();
    ASSERT_TRUE(sheet && sheet->isVisible());
    QApplication::setActiveWindow(sheet);

    BVPHelp::openAnchor(QStringLiteral("brivel-zoom"));
    QMessageBox* told = nullptr;
    for (QMessageBox* box : sheet->findChildren<QMessageBox*>())
        if (box->isVisible()) told = box;
    ASSERT_TRUE(told);
    EXPECT_EQ(told->text(), "Help for Zoom cannot be shown: no help book is installed on this computer.");
    EXPECT_TRUE(host.window().notice()->text().isEmpty());
    told->buttons().constFirst()->click();
    Inspector(*page).sheet().cancel();
    shared.setPanelNavigationPath({});
    scheduler().runUntilIdle();
}
