/*
 * Tests what BVPPanelView adds around a settings page (reveals, deep links, the rerouted notice,
 * the help footer) and the row controls such pages are made of. show() hosts a widget and runs the
 * scheduler until it is idle; a test then changes the model or the shared NavigationModel, runs
 * the scheduler again and looks through an Inspector. Navigation state, the help handler, the icon
 * theme and the icon framework are process-wide, so they are put back: the first two in TearDown,
 * the others within the tests that change them.
 */
#include "Controls/BVPID.h"
#include "Controls/BVPPanelView.h"
#include "Controls/BVPRowControls.h"
#include "Framework/BVPSymbolIcons.h"
#include "Framework/BVPHelp.h"
#include "Framework/Host/SettingsHostFramework.h"
#include "Framework/NavigationModel.h"
#include "Pages/Display/DisplayNavKeys.h"

#include "Platform/Log.h"
#include "Platform/Localization.h"
#include "Platform/Support/BVPreferences.h"
#include "Support/PageTestSupport.h"
#include "Support/TestServices.h"
#include "Vistra/Inspector.h"
#include "Vistra/Vistra.h"

#include <QAbstractButton>
#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QUndoStack>

using namespace Vistra;

namespace {
class Model : public Platform::ObservableObject {
public:
    Platform::Published<bool> reduceTransparency{this, false};
    // Written by the page's deep link; other tests borrow it as the switch of a second toggle or
    // to bring a rebuild.
    Platform::Published<bool> sheetOpen{this, false};
    Platform::Published<bool> differentiate{this, false};
    // Rows the page shows only after an answer it waits for: 0, 1 or 2
    // carrying AX_DIFFERENTIATE_WITHOUT_COLOR.
    Platform::Published<int> lateRows{this, 0};
};

class ShellControlsTest : public ServicesTest {
protected:
    void TearDown() override {
        // The host goes first, so whatever its views write to the navigation state as they
        // disappear is wiped by the reset after it.
        host.reset();
        resetNavigation();
        BVPHelp::setHandler({});
    }
    // Takes ownership of the widget and drops the one hosted before. The scheduler runs dry before
    // it returns, so the steps a page takes on appearing, a reveal set beforehand included, are
    // done by then.
    void show(HostingWidget* widget) {
        host.reset(widget);
        host->setUndoStack(&undo);
        host->resize(400, 600);
        host->show();
        scheduler().runUntilIdle();
    }
    // A display-like page: one toggle, and a sheet holding AX_INCREASE_CONTRAST.
    BVPPageContent page() {
        BVPPageContent content;
        content.typeName = QStringLiteral("SampleViewVistra");
        content.observed = {&model};
        // The page's rows as one keyed section: the rerouted notice that
        // comes and goes before it binds none of its widgets.
        content.body = [this] {
            // Both late sections carry the same key and binding and differ only in their id, so
            // the page can show two rows of one key, or take one away and bring it back.
            const auto late = [this](const char* id) {
                return View(Section{BVPToggle("display.differentiateWithoutColor", bind(model.differentiate),
                                              DisplayNavKeys::AX_DIFFERENTIATE_WITHOUT_COLOR)})
                    .id(QString::fromLatin1(id));
            };
            // With lateRows at 0 both late sections are absent, at 1 only "later" is (1 < 2), at 2
            // neither.
            return Group{Section{BVPToggle("display.reduceTransparency", bind(model.reduceTransparency),
                                           DisplayNavKeys::AX_REDUCE_TRANSPARENCY, QStringLiteral("display.reduceTransparency")),
                                 BVPButton(DisplayNavKeys::AX_INCREASE_CONTRAST, "display.options", [] {})}
                             .id(QStringLiteral("sample")),
                         late("late").absent(model.lateRows.get() < 1), late("later").absent(model.lateRows.get() < 2)};
        };
        content.deepLinkTarget = [](const QString& anchor) -> std::optional<AnyNavKey> {
            if (anchor == QStringLiteral("sheetkey")) return AnyNavKey(DisplayNavKeys::AX_INCREASE_CONTRAST);
            return std::nullopt;
        };
        content.openDeepLink = [this](const QString&) { model.sheetOpen = true; };
        return content;
    }

    Model model;
    QUndoStack undo;
    // Declared after the model and the undo stack it uses, so it is destroyed before them.
    std::unique_ptr<HostingWidget> host;
};
} // namespace

TEST_F(ShellControlsTest, ToggleIsTaggedAndEachSwitchIsOneUndoStep) {
    show(BVPPanelView::make(BVPPanel::display, page()));
    Inspector inspect(*host);
    auto row = inspect.row("AX_REDUCE_TRANSPARENCY");
    ASSERT_TRUE(row.exists());
    EXPECT_EQ(row.control()->objectName(), "AX_REDUCE_TRANSPARENCY");
    ASSERT_TRUE(row.set(true));
    EXPECT_TRUE(model.reduceTransparency.get());
    ASSERT_EQ(undo.count(), 1);
    undo.undo();
    EXPECT_FALSE(model.reduceTransparency.get());
}

TEST_F(ShellControlsTest, RevealedRowFlashesOnlyForItsLowerCasedKeyWhileHighlightIsOn) {
    show(BVPPanelView::make(BVPPanel::display, page()));
    Inspector inspect(*host);
    auto& nav = NavigationModel::shared();
    nav.elementKeyToReveal = QStringLiteral("AX_REDUCE_TRANSPARENCY");  // not lower-cased: no match
    scheduler().runUntilIdle();
    EXPECT_EQ(inspect.row("AX_REDUCE_TRANSPARENCY").highlightOpacity(), 0.0);
    nav.elementKeyToReveal = QStringLiteral("ax_reduce_transparency");
    scheduler().runUntilIdle();
    EXPECT_GT(inspect.row("AX_REDUCE_TRANSPARENCY").highlightOpacity(), 0.9);
    scheduler().advance(3100);
    EXPECT_EQ(inspect.row("AX_REDUCE_TRANSPARENCY").highlightOpacity(), 0.0);

    BVSetPrefPaneHighlightSearchResult(false);
    // Cleared first, so that setting the same key again is a change and a missing flash can only
    // be due to the preference.
    nav.elementKeyToReveal = QString();
    scheduler().runUntilIdle();
    nav.elementKeyToReveal = QStringLiteral("ax_reduce_transparency");
    scheduler().runUntilIdle();
    EXPECT_EQ(inspect.row("AX_REDUCE_TRANSPARENCY").highlightOpacity(), 0.0);
}

TEST_F(ShellControlsTest, KeyInASheetScrollsToItsRowThenOpensTheSheet) {
    Platform::LogCapture log;
    auto& nav = NavigationModel::shared();
    // The keys are set before the page is shown, so its appearing runs the whole path:
    // deepLinkTarget turns "sheetkey" into AX_INCREASE_CONTRAST, the panel scrolls to that key in
    // lower case, and openDeepLink sets sheetOpen.
    nav.elementKeyToReveal = QStringLiteral("sheetkey.detail");
    nav.elementKeyToRevealMain = QStringLiteral("sheetkey");
    show(BVPPanelView::make(BVPPanel::display, page()));
    EXPECT_TRUE(model.sheetOpen.get());
    EXPECT_TRUE(log.contains("BrivelPrefs: SampleViewVistra onAppear scrollTo ax_increase_contrast"));
    EXPECT_TRUE(log.contains("BrivelPrefs: SampleViewVistra openSheet for sheetkey.detail"));
}

TEST_F(ShellControlsTest, ReroutedNoticeAndHelpFooter) {
    QStringList opened;
    BVPHelp::setHandler([&](const QString& anchor) { opened << anchor; });
    // The panel is audio while the page is the display sample: the help anchor follows the panel,
    // whatever page it holds.
    show(BVPPanelView::make(BVPPanel::audio, page()));
    Inspector inspect(*host);
    EXPECT_FALSE(inspect.rowWithText(BVPPanel(BVPPanel::hearingAids).localizedTitle()).exists());
    Row help = inspect.row("AX_HELP_BUTTON");
    EXPECT_EQ(help.accessibleName(), Platform::localized("global.button.help"));
    EXPECT_EQ(help.control()->toolTip(), help.accessibleName());
    ASSERT_TRUE(help.press());
    EXPECT_EQ(opened, QStringList{BVPPanel(BVPPanel::audio).helpAnchor()});

    NavigationModel::shared().panelRerouteOriginalPanel = BVPPanel::hearingAids;
    scheduler().runUntilIdle();
    const QString notice = QStringLiteral("%1 is not available on this computer.")
                               .arg(BVPPanel(BVPPanel::hearingAids).localizedTitle());
    EXPECT_TRUE(host->findChild<QLabel*>() != nullptr);
    QLabel* text = nullptr;
    for (auto* label : host->findChildren<QLabel*>())
        if (label->text().contains(notice)) text = label;
    EXPECT_TRUE(text);
    // The accessibility symbol leads the notice.
    bool symbol = false;
    // Among the labels beside the notice, one with a pixmap must end no further right than the
    // text begins, both measured in the host's coordinates, which is what leading means in a
    // left-to-right layout.
    if (text)
        for (auto* label : text->parentWidget()->findChildren<QLabel*>())
            symbol = symbol || (!label->pixmap().isNull() &&
                                label->mapTo(host.get(), label->rect().topRight()).x() <= text->mapTo(host.get(), QPoint()).x());
    EXPECT_TRUE(symbol);
    EXPECT_TRUE(BVPSymbolIcons::isKnown(QStringLiteral("accessibility.fill")));
    NavigationModel::shared().panelRerouteOriginalPanel = std::nullopt;
}

TEST_F(ShellControlsTest, RevealedRowLeavingTheScreenEndsTheReveal) {
    auto& nav = NavigationModel::shared();
    show(BVPPanelView::make(BVPPanel::display, page()));
    nav.elementKeyToReveal = QStringLiteral("ax_reduce_transparency");
    nav.elementKeyToRevealMain = QStringLiteral("ax_reduce_transparency");
    nav.panelRerouteOriginalPanel = BVPPanel::hearingAids;
    scheduler().runUntilIdle();
    // Hiding makes the page disappear while the widget lives on, so the three fields can only have
    // been cleared by the disappearing, the rerouted panel along with the two keys.
    host->hide();
    scheduler().runUntilIdle();
    EXPECT_TRUE(nav.elementKeyToReveal.get().isEmpty());
    EXPECT_TRUE(nav.elementKeyToRevealMain.get().isEmpty());
    EXPECT_EQ(nav.panelRerouteOriginalPanel.get(), std::nullopt);
}

// A row the page shows only after an answer it waits for comes after the
// reveal looked for it: it takes the reveal as it comes (highlighted, the
// focus on its control), once. Another row of the key coming later, or the
// row coming back, leaves the focus where the user put it; a reveal moved
// on from before the row came leaves it alone.
TEST_F(ShellControlsTest, ARowShownAfterTheRevealLookedTakesTheRevealOnceWhenItComes) {
    const QString key = QStringLiteral("ax_differentiate_without_color");
    auto& nav = NavigationModel::shared();
    // The keys are set before the page is built, so the first look for the row happens while
    // lateRows is 0 and finds nothing.
    const auto revealAndShowThePage = [&] {
        nav.elementKeyToRevealMain = key;
        nav.elementKeyToReveal = key;
        show(BVPPanelView::make(BVPPanel::display, page()));
    };
    // The window's focusWidget() is the widget that has or would get its focus, so the check does
    // not depend on the window being active.
    const auto focus = [this] { return host->window()->focusWidget(); };
    revealAndShowThePage();
    Inspector inspect(*host);
    const QString rowKey = key.toUpper();
    ASSERT_FALSE(inspect.row(rowKey).exists());

    model.lateRows = 1;
    scheduler().runUntilIdle();
    const Row late = inspect.row(rowKey);
    ASSERT_TRUE(late.isShown());
    EXPECT_EQ(focus(), late.control());
    EXPECT_GT(late.highlightOpacity(), 0.9);

    // Plays the user's own choice of focus. Going from 1 to 2 then adds a second row of the key,
    // and 2 to 0 to 1 removes both and brings the first back; in neither case may the focus move.
    QWidget* const chosen = inspect.row("AX_REDUCE_TRANSPARENCY").control();
    chosen->setFocus(Qt::TabFocusReason);
    model.lateRows = 2;
    scheduler().runUntilIdle();
    EXPECT_EQ(focus(), chosen);
    model.lateRows = 0;
    scheduler().runUntilIdle();
    model.lateRows = 1;
    scheduler().runUntilIdle();
    EXPECT_EQ(focus(), chosen);

    const std::pair<const char*, std::function<void()>> movedOn[] = {
        {"another key revealed", [&] { nav.elementKeyToReveal = QStringLiteral("ax_reduce_transparency"); }},
        {"the reveal ended", [&] { nav.endReveal(); }},
    };
    for (const auto& [how, moveOn] : movedOn) {
        SCOPED_TRACE(how);
        // Back to 0 before the page is hosted again, since a row that is there at the first look
        // would not be a late one.
        model.lateRows = 0;
        resetNavigation();
        revealAndShowThePage();
        moveOn();
        scheduler().runUntilIdle();
        model.lateRows = 1;
        scheduler().runUntilIdle();
        EXPECT_NE(focus(), Inspector(*host).row(rowKey).control());
    }
}

// The wrapper's and the tag's own appear and disappear steps come on top of
// what the page's body and a tagged row do then: a page that reads as it
// appears, or passes on what a row held as the row goes, still does.
TEST_F(ShellControlsTest, WhatAPageAndATaggedRowDoAsTheyAppearAndGoStillRuns) {
    // Shared and captured by value, because the closures live on in the host until TearDown, when
    // the locals of this test are gone.
    auto ran = std::make_shared<QStringList>();
    BVPPageContent content = page();
    // The original body is copied into the closure before content.body is replaced; reading it
    // from content later would call the wrapper itself.
    content.body = [ran, body = content.body] {
        const View row = Text(verbatim(QStringLiteral("Dim"))).onDisappear([ran] { *ran << "row gone"; });
        return View(Group{body(), BVPID(row, DisplayNavKeys::AX_DIM_FLASHING)})
            .onAppear([ran] { *ran << "page shown"; })
            .onDisappear([ran] { *ran << "page gone"; });
    };
    show(BVPPanelView::make(BVPPanel::display, content));
    EXPECT_EQ(*ran, QStringList{"page shown"});
    host->hide();
    scheduler().runUntilIdle();
    EXPECT_TRUE(ran->contains("row gone"));
    EXPECT_TRUE(ran->contains("page gone"));
}

TEST_F(ShellControlsTest, NavigationLinkAndAccessoryButtonCarryTheirIdentifiers) {
    // Hosted in a bare form, so the identifiers come from the controls themselves and not from the
    // panel wrapper.
    show(new HostingWidget([] {
        return Form{Section{BVPNavigationLink(BVPPanel::hoverText), BVPAccessoryBarButton("global.button.ok", [] {}, "AX_ADD"),
                            BVPButtonHeader("display.title", "display.button", [] {}, DisplayNavKeys::AX_INCREASE_CONTRAST)}};
    }));
    Inspector inspect(*host);
    EXPECT_TRUE(inspect.row("AX_FEATURE_HOVERTEXT").exists());
    EXPECT_EQ(inspect.row("AX_FEATURE_HOVERTEXT").text(), BVPPanel(BVPPanel::hoverText).localizedTitle());
    EXPECT_TRUE(inspect.row("AX_ADD").exists());
    EXPECT_EQ(inspect.row("AX_INCREASE_CONTRAST").typeName(), "Button");
}

// Without a theme icon for its symbol, an accessory bar button shows our
// drawing of it; pressing it (a row added) leaves it the same, focused button.
TEST_F(ShellControlsTest, AccessoryBarButtonsDrawTheirSymbolAndKeepFocusWhenPressed) {
    const QString theme = QIcon::themeName();
    const QStringList paths = QIcon::themeSearchPaths();
    // The theme settings are process-wide. With no search paths and an unknown theme name, the
    // button is not to get its icon from a theme.
    QIcon::setThemeSearchPaths({});
    QIcon::setThemeName(QStringLiteral("brivel-test-no-theme"));
    int rows = 0;
    show(new HostingWidget(
        [this, &rows] {
            std::vector<View> shown;
            // The texts come before the button, so one press moves it from first to second place;
            // it must be kept as the same widget all the same.
            for (int i = 0; i < rows; ++i) shown.push_back(Text(verbatim(QString::number(i))));
            shown.push_back(BVPAccessoryBarButton("global.button.add", [this, &rows] {
                // rows is a plain local, so the press also flips an observed field to get the
                // rebuild. Flipping, not setting, makes it a change on each press.
                ++rows;
                model.sheetOpen = !model.sheetOpen.get();
            }, "AX_ADD", QStringLiteral("plus")));
            return View(VStack(std::move(shown)));
        },
        {&model}));
    // Put back as soon as the button is built, so a failed assertion below cannot leave the next
    // tests without their theme.
    QIcon::setThemeName(theme);
    QIcon::setThemeSearchPaths(paths);
    Inspector inspect(*host);
    auto* add = qobject_cast<QAbstractButton*>(inspect.row("AX_ADD").control());
    ASSERT_TRUE(add);
    EXPECT_FALSE(add->icon().isNull());
    // hasFocus() is true only in an active window, so the window is activated first.
    host->activateWindow();
    QApplication::setActiveWindow(host.get());
    add->setFocus(Qt::TabFocusReason);
    add->click();
    settle();
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(inspect.row("AX_ADD").control(), add);
    EXPECT_TRUE(add->hasFocus());
}

namespace {
// Icons of one colour per kind; application icons answer on a later turn.
class ColourIcons final : public SettingsHostFramework {
public:
    QIcon icon(const QString&, IconKind kind) const override {
        QPixmap pixmap(32, 32);
        pixmap.fill(kind == IconKind::application ? Qt::blue : Qt::red);
        return QIcon(pixmap);
    }
    void loadIcon(const QString& identifier, IconKind kind, std::function<void(const QIcon&)> done) const override {
        asked << identifier;
        // Type identifiers are answered within the call, the rest only when the main scheduler
        // runs. The posted step uses this, so the framework has to live until then.
        if (kind == IconKind::typeIdentifier) return done(icon(identifier, kind));
        Platform::Scheduler::main().post([this, identifier, kind, done] { done(icon(identifier, kind)); });
    }
    mutable QStringList asked;
};

// The icon views in the tree, by identifier.
QHash<QString, QLabel*> iconViews(const Row& row) {
    QHash<QString, QLabel*> found;
    if (row.typeName() == "SettingsIcon") found.insert(row.value().toString(), qobject_cast<QLabel*>(row.widget()));
    for (const Row& child : row.children()) found.insert(iconViews(child));
    return found;
}
} // namespace

TEST_F(ShellControlsTest, RowIconsComeFromTheHostsIconView) {
    auto icons = std::make_shared<ColourIcons>();
    auto previous = SettingsHostFramework::install(icons);
    show(new HostingWidget([this] {
        return Form{Section{
            BVPNavigationLink(BVPPanel::zoom),
            BVPNavigationLink(BVPPanel::ovik),
            BVPToggle("display.reduceTransparency", bind(model.reduceTransparency), DisplayNavKeys::AX_REDUCE_TRANSPARENCY,
                      {}, {}, QStringLiteral("com.orvelle.graphic-icon.accessibility")),
            BVPToggle("display.increaseContrast", bind(model.sheetOpen), DisplayNavKeys::AX_INCREASE_CONTRAST),
        }};
    }));
    Inspector inspect(*host);
    const auto views = iconViews(inspect.root());
    const QString zoomIcon = *BVPPanel(BVPPanel::zoom).iconName();
    // Four rows give three icons: the last toggle names none and must get no icon view.
    EXPECT_EQ(QSet<QString>(views.keyBegin(), views.keyEnd()),
              (QSet<QString>{zoomIcon, "com.orvelle.ovik", "com.orvelle.graphic-icon.accessibility"}));
    const int medium = SettingsHostFramework::iconSize(SettingsIconStyle::formMedium);
    for (QLabel* label : views) EXPECT_EQ(label->size(), QSize(medium, medium));
    EXPECT_EQ(views[zoomIcon]->pixmap().toImage().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(views["com.orvelle.graphic-icon.accessibility"]->pixmap().toImage().pixelColor(0, 0), QColor(Qt::red));
    // The assistant's application icon arrives later, without a rebuild.
    const int rebuilds = host->rebuildCount();
    scheduler().runUntilIdle();
    EXPECT_EQ(views["com.orvelle.ovik"]->pixmap().toImage().pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(host->rebuildCount(), rebuilds);

    // The rows keep their identifiers and work as before.
    EXPECT_TRUE(inspect.row("AX_FEATURE_OVIK").isShown());
    ASSERT_TRUE(inspect.row("AX_REDUCE_TRANSPARENCY").set(true));
    EXPECT_TRUE(model.reduceTransparency.get());
    // The page goes before the framework that gave it its icons is swapped out.
    host.reset();
    SettingsHostFramework::install(previous);
}
