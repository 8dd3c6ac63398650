/*
 * Opens the host's settings window, presses the zoom row of the root page and checks what
 * assistive technology and the Back button see there. showZoomPage does the opening for both
 * tests, and queued work is run to idle after a step before its result is looked at. The
 * navigation model is shared by the whole process, so its path is emptied after each test.
 */
#include "Extension/BrivelPrefClass.h"
#include "Extension/BrivelPrefSettings.h"
#include "Framework/NavigationModel.h"
#include "Host/Lib/HostApplication.h"
#include "Host/Lib/SettingsWindow.h"
#include "Support/TestServices.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Inspector.h"

#include <QAccessible>
#include <QToolButton>

using namespace Vistra;

namespace {
class WindowAccessibilityTest : public ServicesTest {
protected:
    void TearDown() override {
        // Emptied before the base class tears down its part, so that the next test starts at the
        // root.
        NavigationModel::shared().setPanelNavigationPath({});
        ServicesTest::TearDown();
    }
    // Shows the host window and opens the zoom page from its root row.
    HostingWidget& showZoomPage(Host::HostApplication& host) {
        host.show();
        scheduler().runUntilIdle();
        EXPECT_TRUE(Inspector(host.window().hostingWidget()).row("AX_FEATURE_ZOOM").press());
        scheduler().runUntilIdle();
        // The cast is unchecked: it holds as long as the zoom page's view is a HostingWidget.
        return *static_cast<HostingWidget*>(BrivelPrefClass::getView(BVPPanel::zoom));
    }
};
} // namespace

// With a page's sheet open, Back is unavailable to every input, the
// assistive press included; the page's name and first focus are its own.
TEST_F(WindowAccessibilityTest, BackWaitsForTheSheetAndThePageIsNamed) {
    NavigationModel& shared = NavigationModel::shared();
    Host::HostApplication host(BrivelPrefSettings::shared(), shared);
    HostingWidget* page = &showZoomPage(host);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(page)->text(QAccessible::Name),
              BVPPanel(BVPPanel::zoom).localizedTitle());
    QToolButton* back = host.window().backButton();
    EXPECT_TRUE(back->isEnabled());

    Inspector zoom(*page);
    ASSERT_TRUE(zoom.row("AX_ZOOM_ADVANCED").press());
    scheduler().runUntilIdle();
    ASSERT_TRUE(zoom.sheet().isOpen());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(zoom.sheet().window())->text(QAccessible::Name), "Advanced");
    EXPECT_FALSE(back->isEnabled());
    QAccessibleInterface* backAccessible = QAccessible::queryAccessibleInterface(back);
    // Back is tried through the accessible press action and through a click; neither may shorten
    // the path or close the sheet.
    backAccessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    back->click();
    scheduler().runUntilIdle();
    EXPECT_EQ(shared.panelNavigationPath().size(), 1u);
    EXPECT_TRUE(zoom.sheet().isOpen());

    // Cancelling the sheet makes Back available again, and one click then empties the path of its
    // single entry.
    zoom.sheet().cancel();
    scheduler().runUntilIdle();
    EXPECT_TRUE(back->isEnabled());
    back->click();
    scheduler().runUntilIdle();
    EXPECT_TRUE(shared.panelNavigationPath().empty());
}

TEST_F(WindowAccessibilityTest, TheRootPageHasTheSameHelpButtonAsEveryPage) {
    NavigationModel& shared = NavigationModel::shared();
    Host::HostApplication host(BrivelPrefSettings::shared(), shared);
    Inspector zoom(showZoomPage(host));
    Inspector root(host.window().hostingWidget());
    QWidget* rootHelp = root.row("AX_HELP_BUTTON").control();
    QWidget* pageHelp = zoom.row("AX_HELP_BUTTON").control();
    ASSERT_TRUE(rootHelp && pageHelp);
    // The two buttons are separate widgets on separate pages, so sameness means class name, text
    // and accessible name, not identity.
    EXPECT_EQ(QString::fromLatin1(rootHelp->metaObject()->className()),
              QString::fromLatin1(pageHelp->metaObject()->className()));
    EXPECT_EQ(rootHelp->property("text"), pageHelp->property("text"));
    EXPECT_EQ(rootHelp->accessibleName(), pageHelp->accessibleName());
}
