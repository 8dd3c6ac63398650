/*
 * Checks which headings and page rows the root page shows for a given set of gates, and what
 * pressing a row does. The fixture renders the root from its gate inputs and hands back an
 * Inspector; the tests read rows from it, or press one and follow the effect through
 * NavigationModel, the page registry in BrivelPrefClass and the log. Navigation, the registry and
 * the stored window are shared state outside the widget, so a test that navigates has to reset the
 * path.
 */
#include "Extension/BrivelPrefClass.h"
#include "Extension/BrivelPrefRootView.h"
#include "Framework/BrivelPrefClassExtend.h"
#include "Framework/Host/SettingsHostFramework.h"
#include "Framework/NavigationModel.h"

#include "Platform/Log.h"
#include "Support/PageTestSupport.h"
#include "Support/QtPrinters.h"
#include "Support/TestServices.h"
#include "Vistra/Inspector.h"
#include "Vistra/Vistra.h"

#include <string_view>

using namespace Vistra;

namespace {
class RootViewTest : public ServicesTest {
protected:
    // The widget goes first because it observes the navigation that is reset next. Showing the
    // root stored its window in BrivelPrefClassExtend, so that pointer is cleared too, or it would
    // outlive the window.
    void TearDown() override {
        host.reset();
        resetNavigation();
        BrivelPrefClassExtend::shared().setInternalWindow(nullptr);
    }
    // Replaces the widget of any earlier call, so an Inspector from that call must not be used
    // again. The builder's copy of root keeps the view alive as long as the widget can render it.
    Inspector show(const PageGateInputs& gates) {
        auto root = std::make_shared<BrivelPrefRootView>(gates);
        host = std::make_unique<HostingWidget>([root] { return root->body(); },
                                               std::vector<Platform::ObservableObject*>{&NavigationModel::shared()});
        host->resize(500, 700);
        host->show();
        scheduler().runUntilIdle();
        return Inspector(*host);
    }
    std::unique_ptr<HostingWidget> host;
};

bool shown(const Inspector& inspect, const char* id) { return inspect.row(id).isShown(); }

// The section headings and page rows below row, in reading order.
void collectHeadingsAndPages(const Row& row, QStringList& out) {
    // Other rows, such as AX_PLACARD, match neither pattern and are passed over, but their
    // children are still searched.
    const QString key = row.navigationKey();
    const bool heading = key.startsWith(QStringLiteral("AX_")) && key.endsWith(QStringLiteral("_TITLE"));
    if (heading || key.startsWith(QStringLiteral("AX_FEATURE_"))) out << key;
    for (const Row& child : row.children()) collectHeadingsAndPages(child, out);
}
} // namespace

// With every gate open: the sections in their order, each listing the pages
// the manifest gives it in the manifest's order; the pages the root has
// always listed keep their sections and order (a family added later may
// join a section anywhere).
TEST_F(RootViewTest, SectionsListTheirPagesInTheManifestsOrder) {
    PageGateInputs gates;
    gates.showAllForDebugging = true;
    gates.hearingAidsFlag = gates.showHearingDevicesFeature = gates.lowEnergyHearingAidsSupported = true;
    gates.softwareRTTSupported = gates.systemTranscriptionsSupported = true;
    auto inspect = show(gates);
    QStringList shownKeys;
    collectHeadingsAndPages(inspect.root(), shownKeys);

    struct Line {
        const char* raw;
        std::string_view section;
    };
    // Each BVP_PAGE entry in the manifest expands to its page and section names as strings, so an
    // entry for zoom in seeing becomes {"zoom", "seeing"}; the other arguments are dropped.
    const Line lines[] = {
#define BVP_PAGE(page, navKeys, anchor, anchorText, icon, theme, section, ...) {#page, #section},
#include "Framework/BVPPages.def"
#undef BVP_PAGE
    };
    struct Section {
        std::string_view name;
        const char* heading;
        QStringList pages;
    };
    const Section sections[] = {
        {"seeing", "AX_VISION_TITLE",
         {"narraLine", "zoom", "hoverText", "display", "motion", "spokenContent", "descriptions"}},
        {"hearing", "AX_HEARING_TITLE",
         {"hearingAids", "audio", "rtt", "captions", "systemTranscription", "nameRecognition"}},
        {"interacting", "AX_MOTOR_TITLE", {"voiceControl", "keyboard", "pointerControl", "switchControl"}},
        {"speech", "AX_SPEECH_TITLE", {"liveSpeech", "personalVoice", "avs"}},
        {"general", "AX_GENERAL_TITLE", {"ovik", "shortcut"}},
    };
    QStringList expected;
    for (const Section& section : sections) {
        SCOPED_TRACE(section.heading);
        expected << section.heading;
        QStringList listed;
        // A page whose section is none of the five above adds nothing to the expected keys, so a
        // row for it would fail the final comparison.
        for (const Line& line : lines)
            if (line.section == section.name) listed << QString::fromLatin1(line.raw);
        for (const QString& page : listed) expected << QStringLiteral("AX_FEATURE_") + page.toUpper();
        // The section's pages, in order, among those it lists.
        qsizetype from = 0;
        for (const QString& page : section.pages) {
            // Searching on from the last match allows other pages in between but no change of
            // order. With narraLine, display, zoom listed, narraLine is found at 0 and zoom at 2,
            // and hoverText is then sought from 2 on.
            from = listed.indexOf(page, from);
            EXPECT_NE(from, -1) << page.toStdString();
            // A negative start would make indexOf count from the end of the list, so the search
            // stops at the first page not found.
            if (from < 0) break;
        }
    }
    EXPECT_EQ(shownKeys, expected);
    EXPECT_FALSE(BrivelPrefRootView::hasRow(BVPPanel::guestPass));
    EXPECT_TRUE(BrivelPrefRootView::hasRow(BVPPanel::zoom));
}

TEST_F(RootViewTest, ClosedGatesLeaveTheUngatedRowsOnly) {
    auto inspect = show({});
    for (const char* id : {"AX_PLACARD", "AX_VISION_TITLE", "AX_HEARING_TITLE", "AX_MOTOR_TITLE", "AX_GENERAL_TITLE",
                           "AX_FEATURE_AUDIO", "AX_FEATURE_CAPTIONS", "AX_FEATURE_OVIK", "AX_FEATURE_SHORTCUT"})
        EXPECT_TRUE(shown(inspect, id)) << id;
    // The speech heading is expected to be gone along with gated pages, while the other four
    // headings stay.
    for (const char* id : {"AX_SPEECH_TITLE", "AX_FEATURE_HEARINGAIDS", "AX_FEATURE_RTT", "AX_FEATURE_SYSTEMTRANSCRIPTION",
                           "AX_FEATURE_NAMERECOGNITION", "AX_FEATURE_AVS", "AX_FEATURE_GUESTPASS"})
        EXPECT_FALSE(shown(inspect, id)) << id;
}

TEST_F(RootViewTest, DebugSwitchOpensEveryGate) {
    PageGateInputs gates;
    // The single gate input set here: the hearing aids row must show although hearingAidsFlag
    // keeps its default.
    gates.showAllForDebugging = true;
    auto inspect = show(gates);
    for (const char* id : {"AX_SPEECH_TITLE", "AX_FEATURE_LIVESPEECH", "AX_FEATURE_PERSONALVOICE", "AX_FEATURE_AVS",
                           "AX_FEATURE_NAMERECOGNITION", "AX_FEATURE_HEARINGAIDS"})
        EXPECT_TRUE(shown(inspect, id)) << id;
}

TEST_F(RootViewTest, ChoosingARowOpensItsPageAndStoresTheWindow) {
    // Capturing starts before the root is shown, because the window message is logged while it is
    // being shown.
    Platform::LogCapture log;
    auto inspect = show({});
    EXPECT_TRUE(log.containsPrefix("BrivelPrefs: setting internalWindow to "));
    EXPECT_EQ(BrivelPrefClassExtend::shared().currentWindow(), host->window());
    ASSERT_TRUE(inspect.row("AX_FEATURE_ZOOM").press());
    scheduler().runUntilIdle();
    ASSERT_EQ(NavigationModel::shared().panelNavigationPath().size(), 1u);
    EXPECT_EQ(NavigationModel::shared().panelNavigationPath().front(), BVPPanel::zoom);
    // Checked before the test's own getView call below, which logs the same line and would satisfy
    // this by itself.
    EXPECT_TRUE(log.contains("BrivelPrefs: getView for: zoom"));
    auto* page = static_cast<HostingWidget*>(BrivelPrefClass::getView(BVPPanel::zoom));
    EXPECT_TRUE(page->isVisible());
    EXPECT_TRUE(Inspector(*page).row("AX_ZOOM_ENABLE_HOTKEYS").isShown());
}

TEST_F(RootViewTest, RegistryBuildsEachPageOnce) {
    Platform::LogCapture log;
    QWidget* first = BrivelPrefClass::getView(BVPPanel::motion);
    QWidget* second = BrivelPrefClass::getView(BVPPanel::motion);
    EXPECT_EQ(first, second);
    // The message counts requests, not builds: two calls log twice yet return one widget.
    EXPECT_EQ(log.count("BrivelPrefs: getView for: motion"), 2);
}

// A page opened from its row goes to the host's navigation with its title
// and its history icon type; the root carries the pane's own icon type.
TEST_F(RootViewTest, OpenedPagesCarryTheirNavigationTitleAndHistoryIcon) {
    const struct {
        const char* row;
        BVPPanel panel;
        const char* historyIcon;
    } cases[] = {{"AX_FEATURE_ZOOM", BVPPanel::zoom, "com.orvelle.accessibility-settings.icon.zoom"},
                 {"AX_FEATURE_OVIK", BVPPanel::ovik, "image_asset:Ovik"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        auto inspect = show({});
        ASSERT_TRUE(inspect.row(c.row).press());
        scheduler().runUntilIdle();
        QWidget* page = BrivelPrefClass::getView(c.panel);
        EXPECT_EQ(page->property(SettingsHostFramework::kNavigationTitle).toString(), c.panel.localizedTitle());
        // An unset property also reads as an empty string, so an empty title would let the
        // comparison above pass.
        EXPECT_FALSE(c.panel.localizedTitle().isEmpty());
        EXPECT_EQ(page->property(SettingsHostFramework::kNavigationHistoryIcon).toString(), c.historyIcon);
        // Clears the path so that the next case starts from the root page again.
        resetNavigation();
        scheduler().runUntilIdle();
    }
    // The test owns this widget, and reads its property without showing it.
    std::unique_ptr<HostingWidget> root(BrivelPrefRootView::mainView());
    EXPECT_EQ(root->property(SettingsHostFramework::kNavigationHistoryIcon).toString(),
              "com.orvelle.graphic-icon.accessibility");
}
