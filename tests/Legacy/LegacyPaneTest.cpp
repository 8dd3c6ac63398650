/*
 * Drives the legacy preference pane in a test window and checks its sidebar, page switching,
 * reveal requests, leaving, status menu, help, icons and tab order. The fixture's open() builds
 * the pane from a controller table and two fakes, puts it in a LegacyTestHost and lets pending
 * work settle. Tests then select rows, click or post notifications, and read back the feature
 * table, the shown page, stored preferences or the fakes' records. Those records belong to the
 * fixture through shared pointers, so they can be scripted before a pane exists and read at any
 * later point.
 */
#include "Extension/BrivelPrefClass.h"
#include "Extension/Legacy/BVPInternalSettingsContainerViewController.h"
#include "Extension/Legacy/BVPInternalSettingsPlugin.h"
#include "Extension/Legacy/BVPLegacyControllerTable.h"
#include "Extension/Legacy/BVPLegacyTabLoop.h"
#include "Extension/Legacy/BVPOverviewViewController.h"
#include "Extension/Legacy/BrivelPrefLegacyPane.h"
#include "Framework/BVPHelp.h"
#include "Framework/BVPHelpAnchors.h"
#include "Framework/BVPPageEntry.h"
#include "Framework/PageGates.h"
#include "Legacy/LegacyFakes.h"
#include "Legacy/LegacyTestHost.h"
#include "Pages/Display/BVPDisplayViewController.h"
#include "Pages/General/BVPShortcutViewController.h"
#include "Pages/Keyboard/BVPKeyboardViewController.h"
#include "Pages/PointerControl/BVPPointerControlViewController.h"
#include "Pages/Zoom/BVPZoomViewController.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Simulated/SimulatedAuthorizer.h"
#include "Platform/Support/BVHoverText.h"
#include "Platform/Support/BVLegacyPane.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Support/BVPreferences.h"
#include "Platform/Support/BVRealTimeText.h"
#include "Support/AccessibilityAudit.h"
#include "Support/ClassicAlerts.h"
#include "Support/KeyInput.h"
#include "Support/PageTestSupport.h"
#include "Support/TestServices.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Inspector.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QPointer>
#include <QVBoxLayout>
#include <QSet>
#include <QIcon>
#include <QImage>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedLayout>
#include <QTabWidget>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// The zoom controller with the feature IDs it was sent.
class RecordingZoomController : public BVPZoomViewController {
public:
    // The list is static because the class table creates the controller and a test has no hold on
    // it beforehand. It therefore outlives each test, and SetUp has to clear it.
    static std::vector<std::uint64_t>& revealed() {
        static std::vector<std::uint64_t> ids;
        return ids;
    }
    // Records the ID and then calls the base class, so the page still reacts as the plain zoom
    // controller would.
    void revealFeatureID(std::uint64_t feature) override {
        revealed().push_back(feature);
        BVPZoomViewController::revealFeatureID(feature);
    }
};

// A page whose changes need a new log-in.
class LogoutShortcutController : public BVPShortcutViewController {
public:
    // Answers true whatever was changed, so leaving the pane asks about logging out as soon as
    // this controller has been made.
    bool settingsChangeRequiresLogout() const override { return true; }
};

// Fixture that owns the pane, its window and the state behind the fakes. A test has to call open()
// before it uses featureIDs, categoryTitles, shownPage or controllerNamed, since these go straight
// through the pane pointer.
class LegacyPaneTest : public ServicesTest {
protected:
    void SetUp() override {
        RecordingZoomController::revealed().clear();
        // The handler captures this, so TearDown must replace it before the fixture goes. Anchors
        // are collected in the order they were requested.
        BVPHelp::setHandler([this](const QString& anchor) { openedHelp << anchor; });
    }
    void TearDown() override {
        BVPHelp::setHandler({});
        // The host was built around a reference to the pane, so it has to go first.
        host.reset();
        pane.reset();
    }

    static BVPLegacyControllerTable recordingTable() {
        BVPLegacyControllerTable table = BVPLegacyControllerTable::standard();
        // Replaces the zoom entry of a fresh standard table; the other names keep their usual
        // factories.
        table.set(QStringLiteral("BVPZoomViewController"), [](BrivelPref* p) -> std::unique_ptr<BVPOptionsViewController> {
            return BVPOptionsViewController::initWithBVPref<RecordingZoomController>(p);
        });
        return table;
    }

    // Each call wraps the fixture's records in new fakes, so a pane opened later in the same test
    // reports to the same logout and menu objects. A test passes its own table to swap or remove a
    // factory.
    BrivelPrefLegacyPane& open(std::optional<BVPLegacyControllerTable> table = recordingTable()) {
        BrivelPrefLegacyPane::Options options;
        options.controllerTable = std::move(table);
        options.sessionLogout = std::make_unique<RecordingSessionLogout>(logout);
        options.menuExtras = std::make_unique<ScriptedMenuExtras>(menu);
        // The assignment destroys any pane left from an earlier open(), which a host still alive
        // would go on referring to. That is why tests that open in a loop reset the host first.
        pane = std::make_unique<BrivelPrefLegacyPane>(std::move(options));
        host = std::make_unique<LegacyTestHost>(*pane);
        host->open();
        settle();
        return *pane;
    }

    // Lists the IDs in sidebar order without the category titles, which categoryTitles() takes
    // from the same table.
    std::vector<std::int64_t> featureIDs() const {
        std::vector<std::int64_t> ids;
        for (const auto& row : pane->featureTableContents())
            if (!row.isCategory) ids.push_back(row.featureID);
        return ids;
    }
    QStringList categoryTitles() const {
        QStringList titles;
        for (const auto& row : pane->featureTableContents())
            if (row.isCategory) titles << row.categoryTitle;
        return titles;
    }
    // The page the holder shows.
    QWidget* shownPage() const {
        // The result is null if the holder has no stacked layout, if the stack is empty or if its
        // current page is not really visible. A page that is current but hidden thus does not
        // count as shown.
        auto* stack = qobject_cast<QStackedLayout*>(pane->optionsViewHolder()->layout());
        return stack && stack->currentWidget() && stack->currentWidget()->isVisible() ? stack->currentWidget() : nullptr;
    }
    template <class Controller>
    Controller* controllerNamed(const char* name) const {
        // Null means that the pane has no controller under this name or that the one it has is of
        // another type. Tests use it after choosing a row, once the controller is there.
        const auto found = pane->paneControllers().find(QString::fromLatin1(name));
        return found == pane->paneControllers().end() ? nullptr : dynamic_cast<Controller*>(found->second.get());
    }
    Platform::SimulatedAuthorizer& authorizer() {
        // A cast to a reference throws std::bad_cast if the services hold another kind of
        // authorizer, so callers need no null check.
        return dynamic_cast<Platform::SimulatedAuthorizer&>(services().authorizer());
    }
    void installPlugin() {
        const QString bundle = BVPInternalSettingsPlugin::bundlePath();
        ASSERT_TRUE(QDir().mkpath(bundle));
        // QFile::copy refuses to overwrite, so an executable already in place would make the copy
        // below fail.
        QFile::remove(BVPInternalSettingsPlugin::executablePath());
        ASSERT_TRUE(QFile::copy(QStringLiteral(BRIVEL_TEST_INTERNAL_SETTINGS_PLUGIN),
                                BVPInternalSettingsPlugin::executablePath()));
    }

    // Shared with the fake that the pane owns: the record can be given an error before the pane is
    // made and is still there after the pane has gone.
    std::shared_ptr<RecordingSessionLogout::Record> logout = std::make_shared<RecordingSessionLogout::Record>();
    std::shared_ptr<ScriptedMenuExtras::Script> menu = std::make_shared<ScriptedMenuExtras::Script>();
    QStringList openedHelp;
    std::unique_ptr<BrivelPrefLegacyPane> pane;
    std::unique_ptr<LegacyTestHost> host;
};

// Class table ------------------------------------------------------------------

TEST_F(LegacyPaneTest, ClassTableMakesEveryRowsControllerLinkedToThePaneAndNothingForUnknownNames) {
    // A pane other than the one opened below, so the link check proves that a controller gets the
    // pane it was given.
    BrivelPref anyPane;
    const BVPLegacyControllerTable table = BVPLegacyControllerTable::standard();
    BrivelPrefLegacyPane& legacy = open();
    for (const auto& row : legacy.featureTableContents()) {
        if (row.isCategory) continue;
        // A name the table did not know would leave its row without a page.
        ASSERT_TRUE(table.knows(row.featureControllerName)) << row.featureControllerName.toStdString();
    }
    for (const char* name : {"BVPOverviewViewController", "BVPDisplayViewController", "BVPKeyboardViewController",
                             "BVPDictationViewController", "BVPShortcutViewController"}) {
        auto made = table.make(QString::fromLatin1(name), &anyPane);
        ASSERT_NE(made, nullptr) << name;
        EXPECT_EQ(made->brivelPref(), &anyPane) << name;
    }
    EXPECT_EQ(table.make(QStringLiteral("BVPNoSuchViewController"), &anyPane), nullptr);
}

TEST_F(LegacyPaneTest, TheLegacyPanesControllersStandBesideTheRegistrysOwn) {
    BrivelPrefLegacyPane& legacy = open();
    // Choosing the display row makes the pane create its own controller, which must differ from
    // the one the services own. The pane's controller links back to the pane, while the other has
    // no pane at all.
    legacy._selectRowForFeatureID(9);
    auto* legacyDisplay = controllerNamed<BVPDisplayViewController>("BVPDisplayViewController");
    ASSERT_NE(legacyDisplay, nullptr);
    BVPDisplayViewController& registryDisplay = perServicesOwned<BVPDisplayViewController>();
    EXPECT_NE(legacyDisplay, &registryDisplay);
    EXPECT_EQ(legacyDisplay->brivelPref(), &legacy);
    EXPECT_EQ(registryDisplay.brivelPref(), nullptr);
    // Both still read: a change reaches each.
    const int before = registryDisplay.preferenceReads();
    // The read count shows that the notification reached the services' controller; the pane's page
    // has to stay on screen through the same refresh.
    services().distributedCenter().post(QString::fromLatin1(BVDomainNearLookSettingsDidChangeNotification));
    settle();
    EXPECT_GT(registryDisplay.preferenceReads(), before);
    EXPECT_EQ(shownPage(), legacyDisplay->loadedView());
}

// Sidebar ----------------------------------------------------------------------

TEST_F(LegacyPaneTest, SidebarListsTheGatedRowsInCategoriesAndStartsOnTheOverview) {
    struct GateCase {
        bool rtt;
        bool liveCaptions;
        std::vector<std::int64_t> ids;
    };
    // With both capabilities on, two rows come in: 18 between 3 and 4, and 22 between 4 and 8. The
    // others keep their order, so 16 feature rows become 18.
    const std::vector<GateCase> cases = {
        {false, false, {16, 25, 26, 13, 9, 23, 15, 2, 3, 4, 8, 14, 17, 21, 20, 19}},
        {true, true, {16, 25, 26, 13, 9, 23, 15, 2, 3, 18, 4, 22, 8, 14, 17, 21, 20, 19}},
    };
    for (const GateCase& gates : cases) {
        SCOPED_TRACE(gates.rtt);
        // Both capabilities are set before open(), so the new pane's first table already reflects
        // them.
        services().featureFlags().setCapability(QString::fromLatin1(DeviceCapability::SoftwareRTT), gates.rtt);
        services().featureFlags().setCapability(QString::fromLatin1(DeviceCapability::SystemTranscription),
                                                gates.liveCaptions);
        host.reset();
        BrivelPrefLegacyPane& legacy = open();
        EXPECT_EQ(featureIDs(), gates.ids);
        EXPECT_EQ(categoryTitles(), (QStringList{"Vision", "Hearing", "Motor", "General"}));
        EXPECT_EQ(legacy.selectedFeatureID(), 16);
        // The starting selection is written to the preference domain too, not just held by the
        // table.
        EXPECT_EQ(stored(BVPreferencesDomain, BVSelectedTabKey).toLongLong(), 16);
        auto* overview = controllerNamed<BVPOverviewViewController>("BVPOverviewViewController");
        ASSERT_NE(overview, nullptr);
        EXPECT_EQ(shownPage(), overview->loadedView());
        EXPECT_FALSE(overview->visonText()->text().isEmpty());
        // Rows read as their titles and carry their identifiers; titles are
        // group rows that cannot be chosen.
        QListWidget* table = legacy.featureTable();
        EXPECT_EQ(table->item(0)->data(Qt::AccessibleTextRole).toString(), "Overview");
        EXPECT_EQ(table->item(0)->data(Qt::UserRole).toString(), "AX_FEATURE_OVERVIEW");
        // Flags of zero take away both enabled and selectable, which is also what lets the arrow
        // keys pass over a title.
        EXPECT_EQ(int(table->item(1)->flags()), 0);
        EXPECT_EQ(legacy.heightOfRow(0), 38);
        EXPECT_EQ(legacy.heightOfRow(1), 19);
        EXPECT_FALSE(table->item(2)->icon().isNull());
    }
}

TEST_F(LegacyPaneTest, ArrowKeysSkipCategoryTitles) {
    BrivelPrefLegacyPane& legacy = open();
    legacy.featureTable()->setFocus();
    // Row 0 is the overview and row 1 a category title, so one press of Down must go from 0 to 2,
    // where feature 25 stands.
    tapKey(legacy.featureTable(), Qt::Key_Down);
    EXPECT_EQ(legacy.selectedFeatureID(), 25);
    EXPECT_EQ(legacy.selectedRow(), 2);
}

TEST_F(LegacyPaneTest, FeatureIDsSelectTheirRowsOrLeaveTheSelection) {
    struct SelectCase {
        std::int64_t start;
        std::int64_t asked;
        std::int64_t selected;
    };
    // Each case selects start and then asks for another ID. Some IDs have no row of their own and
    // lead to a related one: 24 and 10 to 14, 5 and 7 to 9, 12 to 17. IDs 6 and 18 find no row
    // here, so 9 stays selected; 18 would have one if its gate were open.
    const std::vector<SelectCase> cases = {
        {16, 24, 14}, {16, 10, 14}, {16, 5, 9}, {16, 7, 9}, {16, 12, 17}, {9, 6, 9}, {9, 18, 9}, {16, 26, 26},
    };
    BrivelPrefLegacyPane& legacy = open();
    for (const SelectCase& c : cases) {
        SCOPED_TRACE(c.asked);
        legacy._selectRowForFeatureID(c.start);
        legacy._selectRowForFeatureID(c.asked);
        EXPECT_EQ(legacy.selectedFeatureID(), c.selected);
    }
    // With nothing selected an unknown feature selects the overview.
    legacy.featureTable()->clearSelection();
    // The same 6 that left feature 9 selected above now ends on 16, because there is no selection
    // to keep.
    legacy._selectRowForFeatureID(6);
    EXPECT_EQ(legacy.selectedFeatureID(), 16);
}

namespace {
// What a page shows, row by row: each shown row's kind, text and key.
void collectRows(const Vistra::Row& row, QStringList& out) {
    // A hidden row ends the walk at that point, so its children are left out whatever their own
    // state.
    if (!row.isShown()) return;
    // One string for each row in the form type|text|key, parents before children. Two pages count
    // as the same if these lists agree in content and order.
    out << row.typeName() + QLatin1Char('|') + row.text() + QLatin1Char('|') + row.navigationKey();
    for (const Vistra::Row& child : row.children()) collectRows(child, out);
}

// The page may be a hosting widget itself or a classic widget with one somewhere below it. A null
// page, or one without a hosting widget, gives null.
Vistra::HostingWidget* hostingOf(QWidget* page) {
    if (!page) return nullptr;
    auto* host = qobject_cast<Vistra::HostingWidget*>(page);
    return host ? host : page->findChild<Vistra::HostingWidget*>();
}

// An empty list can mean a page without a hosting widget, so a comparison of two lists proves
// something when one is known to have rows.
QStringList rowsOf(QWidget* page) {
    Vistra::HostingWidget* host = hostingOf(page);
    if (!host) return {};
    QStringList rows;
    collectRows(Vistra::Inspector(*host).root(), rows);
    return rows;
}
} // namespace

TEST_F(LegacyPaneTest, ChoosingARowShowsItsControllersViewAndZoomAndHoverTextShareOne) {
    BrivelPrefLegacyPane& legacy = open();
    // Taken after opening, so that a rise in the count comes from the row change and not from
    // setting up the pane.
    const int dismissed = authorizer().dismissCount;
    legacy._selectRowForFeatureID(26);
    auto* zoom = controllerNamed<BVPZoomViewController>("BVPZoomViewController");
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(shownPage(), zoom->loadedView());
    EXPECT_EQ(legacy.currentController(), zoom);
    EXPECT_GT(authorizer().dismissCount, dismissed);
    // Features 26 and 13 name the same controller, so choosing 13 must not add an entry to the
    // map.
    const size_t made = legacy.paneControllers().size();
    legacy._selectRowForFeatureID(13);
    EXPECT_EQ(legacy.selectedFeatureID(), 13);
    EXPECT_EQ(legacy.paneControllers().size(), made);
    EXPECT_EQ(legacy.currentController(), zoom);
    // The hover-text row shows its own page, around the same controller.
    ASSERT_NE(shownPage(), nullptr);
    EXPECT_NE(shownPage(), zoom->loadedView());
    EXPECT_TRUE(rowsOf(shownPage()).join(u'\n').contains(QStringLiteral("AX_HOVER_TEXT_ENABLE")));
    EXPECT_EQ(stored(BVPreferencesDomain, BVSelectedTabKey).toLongLong(), 13);
    // Going back has to bring up the controller's own view again in place of the hover-text page.
    legacy._selectRowForFeatureID(26);
    EXPECT_EQ(shownPage(), zoom->loadedView());
}


// Every page whose entry names a legacy class has its row, which shows the
// page the host shows, built around the pane's own controller: the row's
// page keeps working once the host's page objects are gone.
TEST_F(LegacyPaneTest, EveryRowShowsTheSamePageAsTheHost) {
    // Both gates are opened before the pane is built, since a page entry with a legacy class but
    // no row is reported as a failure below.
    services().featureFlags().setCapability(QString::fromLatin1(DeviceCapability::SoftwareRTT), true);
    services().featureFlags().setCapability(QString::fromLatin1(DeviceCapability::SystemTranscription), true);
    BrivelPrefLegacyPane& legacy = open(BVPLegacyControllerTable::standard());
    for (const BVPPageEntry& entry : BrivelPrefClass::pageEntries()) {
        if (!entry.legacyClass) continue;
        const BVPPanel panel = entry.panel;
        SCOPED_TRACE(panel.rawValue().toStdString());
        const auto& rows = legacy.featureTableContents();
        // Rows are matched by page and not by controller, because two rows can share a controller,
        // as zoom and hover text do.
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.page == panel; });
        if (row == rows.end()) {
            // Reports the missing row and goes on, so one gap does not hide the results for the
            // remaining entries.
            ADD_FAILURE() << "no legacy row";
            continue;
        }
        legacy._selectRowForFeatureID(row->featureID);
        settle();
        QStringList expected;
        {
            // The host's page lives just for this block. Its rows are copied out as text, so
            // nothing of the widget is needed when the legacy page is compared.
            std::unique_ptr<QWidget> hostPage(BrivelPrefClass::makePage(panel));
            hostPage->resize(700, 900);
            hostPage->show();
            settle();
            expected = rowsOf(hostPage.get());
        }
        // Without this check two empty lists would compare equal and the test would pass on pages
        // that show nothing.
        EXPECT_FALSE(expected.isEmpty());
        EXPECT_EQ(rowsOf(shownPage()), expected);
        // Drops the page objects made for the host's side. The legacy page is built around the
        // pane's controller, so it must still be there and not frozen afterwards.
        BVPPageObjects().clear();
        settle();
        Vistra::HostingWidget* shown = hostingOf(shownPage());
        ASSERT_NE(shown, nullptr);
        EXPECT_FALSE(shown->isFrozen());
    }
}

// Every row's controller keeps its page wherever it is shown: a window that
// goes first hands the page back, and the controller going first takes it out
// of the window.
TEST_F(LegacyPaneTest, EveryRowsPageIsItsControllersWhicheverGoesFirst) {
    const BVPLegacyControllerTable table = BVPLegacyControllerTable::standard();
    BrivelPrefLegacyPane& legacy = open(BVPLegacyControllerTable::standard());
    QSet<QString> seen;
    for (const auto& row : legacy.featureTableContents()) {
        // Each controller class is tried once, even if several rows name it; titles and names the
        // table does not know are passed over.
        if (row.isCategory || !table.knows(row.featureControllerName) || seen.contains(row.featureControllerName))
            continue;
        seen.insert(row.featureControllerName);
        for (const bool windowFirst : {true, false}) {
            SCOPED_TRACE(row.featureControllerName.toStdString() + (windowFirst ? ", window first" : ", controller first"));
            // Made straight from the table, so this controller is separate from those the pane
            // keeps and can be destroyed at will.
            std::unique_ptr<BVPOptionsViewController> controller = table.make(row.featureControllerName, &legacy);
            auto window = std::make_unique<QWidget>();
            auto* layout = new QVBoxLayout(window.get());
            // QPointer becomes null when the widget is deleted, which lets the checks below tell a
            // page that was handed back from one that was destroyed.
            const QPointer<QWidget> page = controller->view();
            ASSERT_FALSE(page.isNull());
            // Adding the page to the layout makes the window its parent, and Qt deletes children
            // together with their parent. The page survives the window-first order just because it
            // is taken out of the window in time.
            layout->addWidget(page);
            window->show();
            settle();
            if (windowFirst) {
                window.reset();
                ASSERT_FALSE(page.isNull());
                EXPECT_EQ(page->parent(), nullptr);
                EXPECT_EQ(controller->loadedView(), page.data());
                controller.reset();
            } else {
                controller.reset();
                // An empty layout shows that the page left the window together with its
                // controller, so nothing of it remains for the window to delete.
                EXPECT_EQ(layout->count(), 0);
                window.reset();
            }
            settle();
            // In both orders the controller has gone by now and the page with it; settling first
            // leaves room for a deferred deletion.
            EXPECT_TRUE(page.isNull());
        }
    }
    // Guards against a pass in which the loop skipped every row.
    EXPECT_FALSE(seen.isEmpty());
}

TEST_F(LegacyPaneTest, ARowWhoseControllerClassIsUnknownShowsNothingAndKeepsThePreviousPage) {
    BVPLegacyControllerTable table = recordingTable();
    // An empty factory makes the name count as unknown. Row 25 can still be selected, but the
    // overview's page stays up and no entry for the name appears in the controller map.
    table.set(QStringLiteral("BVPNarraLineViewController"), nullptr);
    BrivelPrefLegacyPane& legacy = open(std::move(table));
    QWidget* overview = shownPage();
    legacy._selectRowForFeatureID(25);
    EXPECT_EQ(legacy.selectedFeatureID(), 25);
    EXPECT_EQ(shownPage(), overview);
    EXPECT_EQ(legacy.paneControllers().count(QStringLiteral("BVPNarraLineViewController")), 0u);
}

// Reveal and open requests -------------------------------------------------------

TEST_F(LegacyPaneTest, AnchorsSelectRowsAndReachTheirControllers) {
    BrivelPrefLegacyPane& legacy = open();
    host->reveal(QStringLiteral("Seeing_Zoom_Options"));
    EXPECT_EQ(legacy.selectedFeatureID(), 26);
    // The anchor selects the row and also passes the feature ID on to its controller, exactly
    // once.
    EXPECT_EQ(RecordingZoomController::revealed(), std::vector<std::uint64_t>{26});

    host->reveal(QStringLiteral("Seeing_Cursor"));
    EXPECT_EQ(legacy.selectedFeatureID(), 9);
    auto* display = controllerNamed<BVPDisplayViewController>("BVPDisplayViewController");
    ASSERT_NE(display, nullptr);
    // Selecting the row is half the work: the anchor also has to pick the right tab inside the
    // page.
    EXPECT_EQ(display->selectedTabIdentifier(), "CursorTab");

    host->reveal(QStringLiteral("Virtual_Keyboard"));
    EXPECT_EQ(legacy.selectedFeatureID(), 14);
    auto* keyboard = controllerNamed<BVPKeyboardViewController>("BVPKeyboardViewController");
    ASSERT_NE(keyboard, nullptr);
    EXPECT_EQ(keyboard->selectedTabIdentifier(), "702");

    // Pointer control: its two tabs decide its help anchor.
    host->reveal(QStringLiteral("Head_Pointer"));
    EXPECT_EQ(legacy.selectedFeatureID(), 17);
    auto* pointer = controllerNamed<BVPPointerControlViewController>("BVPPointerControlViewController");
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->selectedTabIdentifier(), "801");
    // Tab 801 and tab 800 answer with different anchors, so help on this one row depends on which
    // tab the last reveal chose.
    EXPECT_EQ(pointer->helpAnchorForCurrentState(), BVPHelpAnchorAlternatePointerControlMethods);
    host->reveal(QStringLiteral("Mouse"));
    EXPECT_EQ(pointer->selectedTabIdentifier(), "800");
    EXPECT_EQ(pointer->helpAnchorForCurrentState(), BVPHelpAnchorPointerControl);
    // Moves away to feature 14, so that a zoom request wrongly accepted below would show as a
    // change of selection.
    host->reveal(QStringLiteral("Virtual_Keyboard"));

    // Wrong case, or a sheet on the window: nothing happens.
    legacy.revealElementForKey(QStringLiteral("seeing_zoom"));
    EXPECT_EQ(legacy.selectedFeatureID(), 14);
    // A window-modal dialog on the host window plays the part of an open sheet. The key that
    // follows is spelled correctly, so the dialog alone is what holds the request back.
    QDialog sheet(host.get());
    sheet.setWindowModality(Qt::WindowModal);
    sheet.show();
    legacy.revealElementForKey(QStringLiteral("Seeing_Zoom"));
    EXPECT_EQ(legacy.selectedFeatureID(), 14);
    // Still the single entry from the first reveal: neither refused request got through to the
    // zoom controller.
    EXPECT_EQ(RecordingZoomController::revealed(), std::vector<std::uint64_t>{26});
}

TEST_F(LegacyPaneTest, OpenParametersSelectTheOverviewOrVoiceControl) {
    BrivelPrefLegacyPane& legacy = open();
    legacy.handleOpenParameter("axShowDictation");
    EXPECT_EQ(legacy.selectedFeatureID(), 8);
    // A reveal anchor does not work as an open parameter, so feature 8 stays selected.
    legacy.handleOpenParameter("Seeing_Zoom");
    EXPECT_EQ(legacy.selectedFeatureID(), 8);
    legacy.handleOpenParameter("authWarnDialog");
    EXPECT_EQ(legacy.selectedFeatureID(), 16);
}

// Host calls -------------------------------------------------------------------

TEST_F(LegacyPaneTest, MainViewDidLoadRegistersDefaultsWithoutStoringAndObservesManagedSettings) {
    BrivelPrefLegacyPane& legacy = open();
    // The sizes pin both look-up tables, so a new search term or help anchor needs a new number
    // here. Feature 22 is absent from the help table on purpose of this check.
    EXPECT_EQ(legacy.searchTermToFeature().size(), 27);
    EXPECT_EQ(legacy.featureToHelpAnchor().size(), 24);
    EXPECT_FALSE(legacy.featureToHelpAnchor().contains(22));
    // Registered defaults answer reads without being written, so this key has no stored value
    // after loading.
    EXPECT_FALSE(stored(BVPreferencesDomain, QStringLiteral("BVShowInternalSettings")).isValid());
    EXPECT_GE(legacy.optionsViewHolder()->width(), 1);
    // Counted from here because opening the pane may dismiss the authorizer as well; willUnselect
    // must add exactly one.
    const int dismissed = authorizer().dismissCount;
    legacy.willUnselect();
    EXPECT_EQ(authorizer().dismissCount, dismissed + 1);
    services().localCenter().post(QString::fromLatin1(BVApplyCorbixManagerSettingsNotification));  // no crash, no effect
}

TEST_F(LegacyPaneTest, TheSupportLibrarysDefaultsAnswerReadsAndShowOnThePagesWithoutBeingStored) {
    // Set before open(), so the zoom page already sees the simulated default when it is built.
    BVPreferencesSimulateDefaultPrefs({{QString::fromLatin1(BVHoverTextEnabledKey), true}});
    BrivelPrefLegacyPane& legacy = open();
    legacy._selectRowForFeatureID(26);
    auto* zoom = controllerNamed<BVPZoomViewController>("BVPZoomViewController");
    ASSERT_NE(zoom, nullptr);
    EXPECT_TRUE(zoom->hoverTextCheckbox()->isChecked());
    // The box is ticked on the strength of the default alone, since nothing is stored under the
    // key.
    EXPECT_FALSE(services().preferences().storedValue(BVPreferencesDomain, BVHoverTextEnabledKey).isValid());

    // What the user stores wins over it.
    zoom->hoverTextCheckbox()->click();
    // The click stores an explicit false. Merely having no stored value would not do, because the
    // simulated default would then turn hover text on again.
    EXPECT_EQ(services().preferences().storedValue(BVPreferencesDomain, BVHoverTextEnabledKey), QVariant(false));
    EXPECT_FALSE(BVHoverTextIsEnabled());
}

TEST_F(LegacyPaneTest, LeavingAfterAChangeThatNeedsALogOutAsksAndTheButtonsAnswer) {
    struct LogoutCase {
        const char* button;
        bool leaves;
        int requests;
    };
    // Log Out sends one request but answers the host with false, so the window stays. Cancel stays
    // as well and sends nothing, while Log Out Later lets the window close without a request.
    const std::vector<LogoutCase> cases = {{"Log Out", false, 1}, {"Cancel", false, 0}, {"Log Out Later", true, 0}};
    for (const LogoutCase& c : cases) {
        SCOPED_TRACE(c.button);
        // The record is shared by all rounds, so the count has to be set back by hand.
        logout->requests = 0;
        BVPLegacyControllerTable table = recordingTable();
        // Feature 19 gets the controller that always calls for a log-out; the rest of the table is
        // unchanged.
        table.set(QStringLiteral("BVPShortcutViewController"), [](BrivelPref* p) -> std::unique_ptr<BVPOptionsViewController> {
            return BVPOptionsViewController::initWithBVPref<LogoutShortcutController>(p);
        });
        host.reset();
        open(std::move(table));
        // Before the page was made, nothing asks.
        EXPECT_EQ(pane->shouldUnselect(), BrivelPrefLegacyPane::UnselectReply::now);
        pane->_selectRowForFeatureID(19);
        host->close();
        // Closing does not finish at once: the host waits with its window still up, and the reply
        // arrives when a button of the alert is clicked.
        EXPECT_TRUE(host->waitingForReply());
        EXPECT_TRUE(host->isVisible());
        QMessageBox* alert = visibleClassicAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->text(), "Log out to finish applying your changes?");
        ASSERT_TRUE(clickAlertButton(alert, QString::fromLatin1(c.button)));
        settle();
        EXPECT_EQ(host->lastReply(), c.leaves);
        EXPECT_EQ(host->isVisible(), !c.leaves);
        EXPECT_EQ(logout->requests, c.requests);
    }
}

TEST_F(LegacyPaneTest, AFailedLogOutIsLoggedAtFaultLevel) {
    // The fake hands this text to the log-out callback, where a string that is not empty means
    // failure.
    logout->error = QStringLiteral("refused by the session");
    BVPLegacyControllerTable table = recordingTable();
    table.set(QStringLiteral("BVPShortcutViewController"), [](BrivelPref* p) -> std::unique_ptr<BVPOptionsViewController> {
        return BVPOptionsViewController::initWithBVPref<LogoutShortcutController>(p);
    });
    BrivelPrefLegacyPane& legacy = open(std::move(table));
    legacy._selectRowForFeatureID(19);
    // Made after the pane is open and just before the alert, so the messages of interest are those
    // of the log-out.
    Platform::LogCapture log;
    // Called directly, without closing the window, since this test is about the failed request and
    // not about leaving.
    legacy._showNeedsLogoutAlert();
    ASSERT_TRUE(clickAlertButton(visibleClassicAlert(), QStringLiteral("Log Out")));
    settle();
    EXPECT_TRUE(log.contains(QStringLiteral("Error occurred when logging out: refused by the session")));
}

TEST_F(LegacyPaneTest, LeavingWhileTheUserIsLoggedOutNeverAsks) {
    BVPLegacyControllerTable table = recordingTable();
    table.set(QStringLiteral("BVPShortcutViewController"), [](BrivelPref* p) -> std::unique_ptr<BVPOptionsViewController> {
        return BVPOptionsViewController::initWithBVPref<LogoutShortcutController>(p);
    });
    BrivelPrefLegacyPane& legacy = open(std::move(table));
    legacy._selectRowForFeatureID(19);
    // This notification tells the pane that a log-out is already under way, which sets the flag
    // checked below.
    services().distributedCenter().post(QStringLiteral("com.orvelle.logoutContinued"));
    settle();
    EXPECT_TRUE(legacy.systemLogoutInProgress());
    // The controller still asks for a log-out, so without the flag this call would put up the
    // alert.
    EXPECT_EQ(legacy.shouldUnselect(), BrivelPrefLegacyPane::UnselectReply::now);
    EXPECT_EQ(visibleClassicAlert(), nullptr);
    // The flag is used once; selecting the pane again clears it as well.
    services().distributedCenter().post(QStringLiteral("com.orvelle.logoutContinued"));
    settle();
    // shouldUnselect used up the first flag, hence the second notification: willSelect needs a
    // flag that is set in order to show that it clears it.
    legacy.willSelect();
    EXPECT_FALSE(legacy.systemLogoutInProgress());
}

// Status menu ------------------------------------------------------------------

TEST_F(LegacyPaneTest, StatusMenuSwitchFollowsTheHostAndReportsErrors) {
    struct MenuCase {
        const char* name;
        bool lookUpWorks;
        bool present;
        QString addError;
        QString removeError;
        bool checkedAfterClick;
        bool alert;
        QString call;  // the change asked for, if any
    };
    // The menu lies under the test's own root, so the expected add call has to be put together at
    // run time.
    const QString path = root() + QStringLiteral("/system/share/brivel/menu-extras/Brivel.menu");
    // Each case gives the menu host's answers and what one click leads to. A change that succeeds
    // moves the box; one that fails puts it back and raises the alert. When the look-up fails the
    // box stays clear, and neither a change nor an alert follows.
    const std::vector<MenuCase> cases = {
        {"absent, add works", true, false, {}, {}, true, false, "add " + path + " -10024 1"},
        {"absent, add fails", true, false, "no host", {}, false, true, "add " + path + " -10024 1"},
        {"present, remove works", true, true, {}, {}, false, false, "remove com.orvelle.menuextra.brivel"},
        {"present, remove fails", true, true, {}, "no host", true, true, "remove com.orvelle.menuextra.brivel"},
        {"look-up fails", false, false, {}, {}, false, false, {}},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.name);
        *menu = ScriptedMenuExtras::Script{c.lookUpWorks, c.present, c.addError, c.removeError, {}};
        // The script is already replaced at this point, so the new pane's first look-up gets this
        // round's answers.
        host.reset();
        BrivelPrefLegacyPane& legacy = open();
        EXPECT_EQ(legacy.showBVMenuExtraCheckbox()->isChecked(), c.lookUpWorks && c.present);
        // Drops the look-ups made while opening, so the list holds what the click caused.
        menu->calls.clear();
        legacy.showBVMenuExtraCheckbox()->click();
        EXPECT_EQ(legacy.showBVMenuExtraCheckbox()->isChecked(), c.checkedAfterClick);
        // Look-ups are left out because their number does not matter here; at most one add or
        // remove may remain.
        QStringList changes = menu->calls.filter(QRegularExpression("^(add|remove)"));
        EXPECT_EQ(changes, c.call.isEmpty() ? QStringList() : QStringList{c.call});
        QMessageBox* alert = visibleClassicAlert();
        EXPECT_EQ(alert != nullptr, c.alert);
        if (alert) {
            EXPECT_EQ(alert->text(), "The Accessibility status menu could not be changed.");
            EXPECT_TRUE(clickAlertButton(alert, QStringLiteral("OK")));
        }
    }
}

// Help and internal settings -------------------------------------------------------

TEST_F(LegacyPaneTest, HelpOpensThePagesAnchorOrTheTablesOne) {
    BrivelPrefLegacyPane& legacy = open();
    // The pane starts on the overview, so this press asks for the overview's anchor without a row
    // being chosen first.
    legacy.helpButton()->click();
    legacy._selectRowForFeatureID(21);
    legacy.showHelp();
    legacy._selectRowForFeatureID(25);  // no anchor of its own: the table's
    legacy.showHelp();
    // One anchor for each request and in the same order: the button, then the two direct calls.
    EXPECT_EQ(openedHelp, (QStringList{"brivel-overview", "brivel-switch-control", "brivel-screen-reader"}));
}

TEST_F(LegacyPaneTest, HelpOnTheOverviewTogglesThePlugInsRowsWhenThePlugInIsThere) {
    // Done before open(), so the plug-in is in place when the pane looks for it.
    installPlugin();
    BrivelPrefLegacyPane& legacy = open();
    EXPECT_TRUE(legacy._canShowInternalSettings());
    EXPECT_EQ(categoryTitles().size(), 4);
    // With the plug-in there, help on the overview does two things: it opens the overview's anchor
    // and switches the internal rows on or off.
    legacy.showHelp();
    EXPECT_EQ(openedHelp, QStringList{"brivel-overview"});
    EXPECT_EQ(categoryTitles().last(), "Internal");
    const auto& rows = legacy.featureTableContents();
    ASSERT_GE(rows.size(), 2u);
    // The internal rows stand at the end of the table, so they are read from the back: 27 is the
    // last but one and 28 the last.
    EXPECT_EQ(rows[rows.size() - 2].featureID, 27);
    EXPECT_EQ(rows[rows.size() - 2].featureTitle, "Diagnostics");
    EXPECT_EQ(rows.back().featureID, 28);
    EXPECT_EQ(rows.back().featureTitle, "Internal - 28");
    EXPECT_FALSE(rows.back().featureIcon.isNull());  // the shortcut image stands in

    legacy._selectRowForFeatureID(27);
    QWidget* page = shownPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->objectName(), "ExtraSettings");
    EXPECT_NE(page->findChild<QCheckBox*>(QStringLiteral("TEST_INTERNAL_VERBOSE")), nullptr);
    EXPECT_TRUE(passesClassicAccessibilityAudit(host.get()));

    // Help away from the overview leaves the rows; on the overview it hides them.
    legacy.showHelp();
    EXPECT_EQ(categoryTitles().last(), "Internal");
    // Help switches the rows just on the overview, so 16 is chosen again before the second switch.
    // The selection must survive the removal of the rows.
    legacy._selectRowForFeatureID(16);
    legacy.showHelp();
    EXPECT_EQ(categoryTitles().last(), "General");
    EXPECT_EQ(legacy.selectedFeatureID(), 16);
}

TEST_F(LegacyPaneTest, WithoutThePlugInThereAreNoInternalRows) {
    // The preference asks for internal rows, yet none appear without the plug-in. Help on the
    // overview then leaves the preference on instead of switching it.
    BVSetShowInternalSettings(true);
    BrivelPrefLegacyPane& legacy = open();
    EXPECT_FALSE(legacy._canShowInternalSettings());
    EXPECT_EQ(categoryTitles().last(), "General");
    legacy.showHelp();
    EXPECT_TRUE(BVShowInternalSettings());
}

TEST(LegacyInternalSettingsContainer, IconOnlyFromAnImageAndTheViewIsAddedOnce) {
    ScopedTestServices env;
    struct IconCase {
        QVariant object;
        bool icon;
    };
    // Filled and of real size, so that the icon made from it is not null.
    QPixmap drawn(8, 8);
    drawn.fill(Qt::blue);
    for (const IconCase& c : std::vector<IconCase>{{QVariant(QIcon(drawn)), true},
                                                   {QVariant(drawn), true},
                                                   {QVariant(QStringLiteral("text")), false},
                                                   {QVariant(), false}}) {
        auto* contained = new QWidget;
        contained->setProperty(BVPInternalSettingsRepresentedObjectProperty, c.object);
        BVPInternalSettingsContainerViewController wrapper(contained);
        // A QIcon and a QPixmap both count as an image; a string or an empty variant gives no icon
        // at all.
        EXPECT_EQ(wrapper.featureIcon().has_value(), c.icon);
        EXPECT_FALSE(wrapper.featureTitle().has_value());
        wrapper.viewDidLoad();
        EXPECT_EQ(contained->parentWidget(), wrapper.classicView());
        // Asking for the icon and title and then loading the view must leave the contained widget
        // in the layout once, not twice.
        EXPECT_EQ(wrapper.classicView()->layout()->count(), 1);
    }
}

// Continuity and tab loop ------------------------------------------------------------

// The real-time-text row comes and goes with what its gate reads: the
// device's capability and the debug switch, each changed on its own.
TEST_F(LegacyPaneTest, TheRealTimeTextRowFollowsItsGateAndTheListenerOutlivesNoPane) {
    const auto hasRTTRow = [this] {
        const std::vector<std::int64_t> ids = featureIDs();
        return std::find(ids.begin(), ids.end(), 18) != ids.end();
    };
    BrivelPrefLegacyPane& legacy = open();
    // Feature 4 comes right after the place where row 18 is inserted, so a selection kept by row
    // number would slip to another feature when the table changes.
    legacy._selectRowForFeatureID(4);
    ASSERT_FALSE(hasRTTRow());
    services().featureFlags().setCapability(QString::fromLatin1(DeviceCapability::SoftwareRTT), true);
    settle();
    EXPECT_TRUE(hasRTTRow());
    EXPECT_EQ(legacy.selectedFeatureID(), 4);
    services().featureFlags().setCapability(QString::fromLatin1(DeviceCapability::SoftwareRTT), false);
    settle();
    EXPECT_FALSE(hasRTTRow());
    // The capability is off again, so the debug switch alone has to bring the row back.
    BVSetShowAllPrefPaneUIForDebugging(true);
    settle();
    EXPECT_TRUE(hasRTTRow());
    EXPECT_EQ(legacy.selectedFeatureID(), 4);
    host.reset();
    pane.reset();
    // Both gate inputs change again now that host and pane are gone. A listener left behind would
    // be called for a destroyed pane while the work settles.
    BVSetShowAllPrefPaneUIForDebugging(false);
    services().featureFlags().setCapability(QString::fromLatin1(DeviceCapability::SoftwareRTT), true);
    settle();
}

namespace {
// A fixed icon theme under root holding only "input-keyboard", made current
// while it lives; and a small image file.
class FixedIconTheme {
public:
    // Search paths and theme name are global to the application, so the old values are saved
    // before anything changes and the destructor puts them back.
    explicit FixedIconTheme(const QString& root) : _paths(QIcon::themeSearchPaths()), _name(QIcon::themeName()) {
        QDir(root).mkpath(QStringLiteral("icons/fixed/32x32/devices"));
        QFile index(root + QStringLiteral("/icons/fixed/index.theme"));
        EXPECT_TRUE(index.open(QIODevice::WriteOnly));
        // Qt finds a themed icon through this index; the directory and size it lists match the 32
        // by 32 image written next.
        index.write("[Icon Theme]\nName=fixed\nDirectories=32x32/devices\n\n[32x32/devices]\nSize=32\n");
        index.close();
        EXPECT_TRUE(writeImage(root + QStringLiteral("/icons/fixed/32x32/devices/input-keyboard.png"), Qt::red));
        // The paths are replaced, not extended, so no theme installed on the machine can supply
        // the keyboard image.
        QIcon::setThemeSearchPaths({root + QStringLiteral("/icons")});
        QIcon::setThemeName(QStringLiteral("fixed"));
    }
    ~FixedIconTheme() {
        QIcon::setThemeSearchPaths(_paths);
        QIcon::setThemeName(_name);
    }
    // Static, so that a test can also write a plain image without putting a theme in force.
    static bool writeImage(const QString& path, QColor color) {
        QImage image(32, 32, QImage::Format_ARGB32);
        image.fill(color);
        return image.save(path, "PNG");
    }

private:
    QStringList _paths;
    QString _name;
};

// QIcon has no equality operator, so icons are told apart by the pixel in the middle of a 32 by 32
// rendering, which is enough for images of one colour.
QRgb centreOf(const QIcon& icon) { return icon.pixmap(32, 32).toImage().pixel(16, 16); }
} // namespace

// The keyboard row shows the desktop's keyboard image where there is one;
// a settings pane shows the icon its desktop entry names, and the
// accessibility pane's image where it has none or is not there.
TEST_F(LegacyPaneTest, TheKeyboardAndPaneIconsComeFromTheDesktopWithTheBundleImagesAsFallback) {
    BrivelPrefLegacyPane& legacy = open();
    // Fetched before the fixed theme is in force, to show that the row has an image without it.
    const QIcon bundleKeyboard = legacy._iconForKeyboard();
    ASSERT_FALSE(bundleKeyboard.isNull());
    {
        // The theme holds for this block, so the pane icons below are looked up with the earlier
        // settings back in place.
        FixedIconTheme theme(root());
        EXPECT_EQ(centreOf(legacy._iconForKeyboard()), QColor(Qt::red).rgb());
    }

    const QString applications = services().paths().dataHome + QStringLiteral("/applications");
    QDir().mkpath(applications);
    ASSERT_TRUE(FixedIconTheme::writeImage(root() + QStringLiteral("/pane.png"), Qt::blue));
    // An empty icon leaves the Icon line out, which gives an entry that exists but names no image.
    const auto writeEntry = [&](const char* id, const QString& icon) {
        QFile entry(applications + u'/' + QLatin1String(id) + QStringLiteral(".desktop"));
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nName=Pane\nExec=pane\n");
        if (!icon.isEmpty()) entry.write("Icon=" + icon.toUtf8() + "\n");
    };
    writeEntry("org.example.Displays", root() + QStringLiteral("/pane.png"));
    writeEntry("org.example.NoIcon", QString());
    // No file is written under this name, so the entry points to an image that cannot be loaded.
    writeEntry("org.example.MissingIcon", root() + QStringLiteral("/gone.png"));
    EXPECT_EQ(centreOf(legacy._iconForPrefPaneBundleID(QStringLiteral("org.example.Displays"))), QColor(Qt::blue).rgb());
    // An ID without a desktop entry sets the reference colour. The four IDs below must give the
    // same one, among them an ID shaped like a relative path and an empty ID.
    const QRgb fallback = centreOf(legacy._iconForPrefPaneBundleID(QStringLiteral("org.example.Unknown")));
    EXPECT_NE(fallback, QColor(Qt::blue).rgb());
    for (const char* id : {"org.example.NoIcon", "org.example.MissingIcon", "../escape", ""})
        EXPECT_EQ(centreOf(legacy._iconForPrefPaneBundleID(QString::fromLatin1(id))), fallback) << id;
}

TEST_F(LegacyPaneTest, ThePaneWithItsOverviewPassesTheAuditAndTabGoesTopToBottom) {
    BrivelPrefLegacyPane& legacy = open();
    EXPECT_TRUE(passesClassicAccessibilityAudit(host.get()));
    // Tab goes from the sidebar into the page and on to the footer.
    const QList<QWidget*> loop = BVPLegacyTabLoop::rebuild(host.get());
    // Other controls may stand between these, so the test fixes the two ends and checks that the
    // checkbox is somewhere in the loop.
    ASSERT_GE(loop.size(), 3);
    EXPECT_EQ(loop.first(), legacy.featureTable());
    EXPECT_TRUE(loop.contains(legacy.showBVMenuExtraCheckbox()));
    EXPECT_EQ(loop.last(), legacy.helpButton());
}

TEST(LegacyTabLoop, OrdersByRowsThenColumnsMirroredRightToLeft) {
    QWidget window;
    window.resize(300, 200);
    auto place = [&window](const QString& name, QRect frame) {
        auto* button = new QPushButton(name, &window);
        button->setGeometry(frame);
        return button;
    };
    // Two rows of two, the second row's right button a little higher.
    QPushButton* a = place("a", {10, 10, 80, 24});
    // Tops differ slightly within a row: 10 and 12, then 60 and 56, all with a height of 24.
    // Sorting by the top edge alone would put d at 56 before c at 60; the expected order a, b, c,
    // d treats the overlapping pair as one row.
    QPushButton* b = place("b", {150, 12, 80, 24});
    QPushButton* c = place("c", {10, 60, 80, 24});
    QPushButton* d = place("d", {150, 56, 80, 24});
    auto* tabs = new QTabWidget(&window);
    tabs->setGeometry(10, 100, 280, 90);  // its pages hang below its tab bar
    tabs->addTab(new QWidget, "one");
    window.show();
    // Handed over out of order, so the result cannot simply repeat the input.
    const QList<QWidget*> views{d, tabs, a, c, b};
    EXPECT_EQ(BVPLegacyTabLoop::orderedByFrame(views, &window, false), (QList<QWidget*>{a, b, c, d, tabs}));
    // Mirroring reverses the columns inside each row, while the rows themselves and the wide tab
    // widget below them stay in order from top to bottom.
    EXPECT_EQ(BVPLegacyTabLoop::orderedByFrame(views, &window, true), (QList<QWidget*>{b, a, d, c, tabs}));
    const QList<QWidget*> loop = BVPLegacyTabLoop::rebuild(&window);
    ASSERT_GE(loop.size(), 5);
    // rebuild has to change the window's real focus chain as well as return a list, so Qt's own
    // links are followed from a to b and on to c, across the row break.
    EXPECT_EQ(a->nextInFocusChain(), b);
    EXPECT_EQ(b->nextInFocusChain(), c);
}

} // namespace
