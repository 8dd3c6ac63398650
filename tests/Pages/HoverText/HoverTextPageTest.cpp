/*
 * Drives the hover-text page through Inspector rows and compares what they show with the view
 * model and the stored preferences. Option sheets are reached in three ways: by info button, by
 * deep-link anchor and by a revealed navigation key. Most tests seed preferences, show the page,
 * act, and call settle so that scheduled work is done before the checks. One test runs outside the
 * fixture: it builds the page itself and starts a second process, whose change must arrive over
 * the session bus.
 */
#include "Support/RowGeometry.h"
#include "HoverPageFixture.h"

#include "Pages/HoverText/HoverTextNavKeys.h"
#include "Platform/Support/BVHoverText.h"
#include "Support/PeerProcess.h"
#include "Support/PreferenceWriters.h"
#include "Vistra/Inspector.h"

#include <QDBusConnection>
#include <QScopeGuard>
#include <QDBusConnectionInterface>
#include <QWidget>
#include <gtest/gtest.h>

using namespace Platform;
using Vistra::Row;

namespace {
// Navigation keys of the three switches. The anchor test also uses them as the expected link
// targets.
const QString kTextRow = QStringLiteral("AX_HOVER_TEXT_ENABLE");
const QString kColorRow = QStringLiteral("AX_HOVER_COLOR_ENABLE");
const QString kTypingRow = QStringLiteral("AX_HOVER_TYPING_ENABLE");


QStringList texts(const std::vector<Row>& rows) {
    QStringList out;
    for (const Row& r : rows) out << r.text();
    return out;
}
} // namespace

TEST_F(HoverPageTest, ShowsTheThreeSwitchesInOrderWithTheirDescriptions) {
    BVHoverTypingSetEnabled(true);
    // The model's owner is available before the page is shown, so the texts set here are what the
    // page starts with.
    model().hoverTextDescription = "Hold Control to see text larger.";
    model().hoverColorDescription = "Hold Option to see colours.";
    showPage();

    const Row text = page().row(kTextRow), color = page().row(kColorRow), typing = page().row(kTypingRow);
    EXPECT_EQ(text.accessibleName(), "Hover Text");
    EXPECT_EQ(color.accessibleName(), "Hover Color");
    EXPECT_EQ(typing.accessibleName(), "Hover Typing");
    EXPECT_LT(topOf(text), topOf(color));
    EXPECT_LT(topOf(color), topOf(typing));
    EXPECT_FALSE(text.isOn());
    EXPECT_TRUE(typing.isOn());
    EXPECT_EQ(texts(text.children()), QStringList{"Hold Control to see text larger."});  // verbatim
    EXPECT_EQ(texts(color.children()), QStringList{"Hold Option to see colours."});
    EXPECT_TRUE(typing.children().empty());  // never a description

    for (const char* title : {"Hover Text Options", "Hover Color Options", "Hover Typing Options"}) {
        const Row info = page().rowWithText(title);
        EXPECT_TRUE(info.isShown()) << title;
        EXPECT_EQ(info.accessibleName(), title);
        // Masked, because policies such as StrongFocus carry the tab bit along with others.
        EXPECT_EQ(info.control()->focusPolicy() & Qt::TabFocus, Qt::TabFocus) << title;
    }
}

TEST_F(HoverPageTest, FlippingASwitchWritesAtOnceAsOneUndoStepAndOpensNothing) {
    showPage();
    ASSERT_TRUE(page().row(kColorRow).set(true));
    settle();
    EXPECT_TRUE(BVHoverColorIsEnabled());
    EXPECT_EQ(page().openSheetCount(), 0);
    EXPECT_FALSE(model().showHoverColorOptionsSheet.get());
    // One flip must make exactly one undo step, named after the row, so a single undo takes back
    // both the stored value and the switch.
    ASSERT_EQ(undo.count(), 1);
    EXPECT_EQ(undo.text(0), "Hover Color");

    undo.undo();
    settle();
    EXPECT_FALSE(BVHoverColorIsEnabled());
    EXPECT_FALSE(page().row(kColorRow).isOn());
}

// Loading a sheet fills the model's fields, and those fields normally write preferences when they
// change. The stored values must nevertheless be the same after each sheet has been opened and
// closed, even where the size shown differs from the one set.
TEST_F(HoverPageTest, InfoButtonLoadsItsSheetWithoutWritingBackThenShowsIt) {
    BVHoverTextSetFontSize(5);      // loads as 12
    BVHoverTypingSetFontSize(900);  // loads as 400
    BVHoverTextSetTypingWindowPosition(3);
    struct Case {
        const char* row;
        const char* form;
        // A pointer to member lets one loop read the flag of whichever sheet the case opens.
        Published<bool> BVPHoverTextViewModel::*flag;
        const char* sizeKey;
        double size;
    };
    // The Hover Color size is not seeded, so its 12 is what an unset size loads as.
    const Case cases[] = {
        {"Hover Text", "hoverTextOptions", &BVPHoverTextViewModel::showHoverTextOptionsSheet, "AX_HOVER_TEXT_FONT_SIZE", 12},
        {"Hover Color", "hoverColorOptions", &BVPHoverTextViewModel::showHoverColorOptionsSheet,
         "AX_HOVER_COLOR_FONT_SIZE", 12},
        {"Hover Typing", "hoverTypingOptions", &BVPHoverTextViewModel::showHoverTypingOptionsSheet,
         "AX_HOVER_TYPING_FONT_SIZE", 400},
    };
    showPage();
    // Taken after the page is shown, so the comparisons cover only the opening and closing of
    // sheets.
    const QVariantMap before = stored();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        ASSERT_TRUE(pressOptions(c.row));
        EXPECT_TRUE((model().*c.flag).get());
        // The mark for changes made by the loader must be cleared by the time the sheet is open.
        EXPECT_FALSE(model().updatingProgrammatically());
        ASSERT_TRUE(sheet().isOpen());
        EXPECT_TRUE(sheet().row(c.form).exists());
        EXPECT_EQ(sheet().row(c.sizeKey).value().toDouble(), c.size);
        EXPECT_EQ(model().curatedColors().size(), 8);

        // Done only closes: every change was written when it was made.
        ASSERT_TRUE(sheet().pressDefault());
        settle();
        EXPECT_EQ(page().openSheetCount(), 0);
        EXPECT_FALSE((model().*c.flag).get());
        EXPECT_EQ(stored(), before);
    }
    // Nothing on the page row shows the entry location, so the model is asked whether the stored 3
    // was loaded.
    EXPECT_EQ(model().hoverTextEntryLocation.get(), 3);
}

TEST_F(HoverPageTest, AnchorsOfTheTextAndTypingSheetsOpenThemAndNoOthers) {
    BVHoverTextSetTypingWindowPosition(4);
    struct Case {
        const char* anchor;
        std::optional<QString> target;  // also names the sheet that opens
    };
    // Anchors match whatever their case. Keys of the colour sheet and of the page's own switches
    // have no target, since they open no sheet by this route, and neither does an empty anchor.
    const Case cases[] = {
        {"HOVERTYPINGCOLORS", kTypingRow},
        {"ax_hover_typing_insertion_color", kTypingRow},
        {"hoverTextOptions", kTextRow},
        {"AX_HOVER_TEXT_ELEMENT_COLOR", kTextRow},
        {"AX_HOVER_COLOR_FG_COLOR", std::nullopt},
        {"hoverColorSettings", std::nullopt},
        {"AX_HOVER_TEXT_ENABLE", std::nullopt},
        {"AX_HOVER_TYPING_ENABLE", std::nullopt},
        {"AX_HOVER_COLOR_ENABLE", std::nullopt},
        {"", std::nullopt},
    };
    BVPHoverTextViewModel& m = model();
    // The view is made straight on the model, with no page shown, so only the flags tell which
    // sheet would open.
    const BVPHoverTextViewVistra view{m};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anchor);
        // Both flags are cleared so that a sheet opened by one case is not counted in the next.
        // The colour flag needs no reset, as no case may set it.
        m.showHoverTextOptionsSheet = false;
        m.showHoverTypingOptionsSheet = false;
        const auto target = view.deepLinkTarget(c.anchor);
        EXPECT_EQ(target ? std::optional(target->text()) : std::nullopt, c.target);
        EXPECT_EQ(std::string(target ? target->enumeration : ""), target ? "HoverTextTabNavKeys" : "");
        view.openDeepLink(c.anchor);
        // A case without a target compares unequal to both keys, so both flags are then expected
        // to be false.
        EXPECT_EQ(m.showHoverTextOptionsSheet.get(), c.target == kTextRow);
        EXPECT_EQ(m.showHoverTypingOptionsSheet.get(), c.target == kTypingRow);
        EXPECT_FALSE(m.showHoverColorOptionsSheet.get());
        EXPECT_FALSE(m.updatingProgrammatically());
    }
    EXPECT_EQ(m.hoverTextEntryLocation.get(), 4);  // the typing loader ran
}

TEST_F(HoverPageTest, RevealingAKeyOfASheetOpensThatSheetOnThePage) {
    BVHoverTypingSetFontSize(72);
    showPage();
    auto& nav = NavigationModel::shared();
    // Both keys are set before settle, so the page sees them together. They are in lower case on
    // purpose: the sheet's row is found by its upper-case key below.
    nav.elementKeyToRevealMain = "ax_hover_typing_bg_color";
    nav.elementKeyToReveal = "ax_hover_typing_bg_color";
    settle();
    ASSERT_TRUE(sheet().isOpen());
    EXPECT_TRUE(sheet().row("hoverTypingOptions").exists());
    EXPECT_TRUE(sheet().row("AX_HOVER_TYPING_BG_COLOR").isShown());
    EXPECT_EQ(sheet().row("AX_HOVER_TYPING_FONT_SIZE").value().toDouble(), 72);
    EXPECT_FALSE(model().showHoverTextOptionsSheet.get());
}

TEST_F(HoverPageTest, AChangeWrittenElsewhereReachesThePageAndItsOpenSheet) {
    showPage();
    ASSERT_TRUE(pressOptions("Hover Text"));
    // One write changes a switch on the page and two controls on the open sheet, so both must
    // refresh from the same notification without the sheet being reopened.
    writeAsAnotherProcess(services(),
                          {{BVHoverTextEnabledKey, true}, {"hoverTextFontSize", 48.0}, {"hoverTextModifier", 2}},
                          BVDomainHoverTextSettingsDidChangeNotification);
    settle();
    EXPECT_TRUE(page().row(kTextRow).isOn());
    EXPECT_EQ(sheet().row("AX_HOVER_TEXT_FONT_SIZE").value().toDouble(), 48);
    EXPECT_EQ(sheet().row("AX_HOVER_TEXT_MODIFIER").value().toInt(), 2);
}

// Another process turns hover typing on through its own services; the change
// reaches this page over the session bus.
namespace {
// Registered while the globals are initialised, so a process started in this mode can find it by
// name.
const bool hoverWriterPeer = registerPeerMode(QStringLiteral("hoverTypingWriter"), [] {
    auto services = Services::makeReal();
    Services::install(services);
    BVHoverTypingSetEnabled(true);
    // A round trip to the bus daemon: it answers after routing the signal.
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The result becomes the exit code, which the test checks: 0 means the bus answered.
    return bus.interface()->serviceOwner(bus.baseService()).isValid() ? 0 : 1;
});
} // namespace

TEST(HoverPageAcrossProcesses, HoverTypingTurnedOnByAnotherProcessShowsOnThePage) {
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "this test runs under dbus-run-session";
    // Notifications must go over the session bus here, or a change made by the peer process could
    // not reach this page.
    ScopedTestServices env(Services::TestCenters::SessionBus);
    // The page as the registry builds it; it goes before the owners.
    std::unique_ptr<Vistra::HostingWidget> page(
        static_cast<Vistra::HostingWidget*>(BrivelPrefClass::makePage(BVPPanel::hoverText)));
    // Declared after env and page, so it runs before either is destroyed, also when a failed
    // ASSERT returns early. The page goes first because its view refers to a model that the owners
    // hold.
    const auto dropOwners = qScopeGuard([&page] {
        page.reset();
        BVPPageObjects().clear();
    });
    page->show();
    env.scheduler().runUntilIdle();
    const Row typing = Vistra::Inspector(*page).row(kTypingRow);
    // The switch must start off, or the wait below would succeed before the peer had done
    // anything.
    ASSERT_FALSE(typing.isOn());

    QProcessEnvironment extra;
    // The peer gets this test's own preference home and managed root, so it writes the file that
    // this page reads.
    extra.insert("BRIVEL_HOME", env.services().paths().preferenceHome);
    extra.insert("BRIVEL_MANAGED", env.services().paths().managedRoot);
    auto peer = startPeer(QStringLiteral("hoverTypingWriter"), extra);
    // Bus signals are delivered by the Qt event loop, so running the scheduler alone would not
    // bring the change in.
    ASSERT_TRUE(waitOnEventLoop([&] { return typing.isOn(); }, 10000, &env.scheduler()));
    EXPECT_TRUE(peer->waitForFinished(5000));
    EXPECT_EQ(peer->exitCode(), 0);
}

TEST_F(HoverPageTest, ForcedKeysShowTheirForcedValuesOnLockedRowsThatSayWhy) {
    // Forced values lock a row whatever they are: false locks the typing switch, and an empty
    // colour dictionary locks the text colour.
    forceAccessibilityValues(services(), {{BVHoverTextEnabledKey, true},
                                          {"hoverTypingEnabled", false},
                                          {"hoverTextFontSize", 40.0},
                                          {"hoverTextModifier", kBVHoverTextModifierCommand},
                                          {"hoverTextFontColor", QVariantMap{}}});
    showPage();
    const QString reason = QStringLiteral("Set by your administrator");
    const Row text = page().row(kTextRow), typing = page().row(kTypingRow), color = page().row(kColorRow);
    EXPECT_TRUE(text.isOn());
    EXPECT_FALSE(typing.isOn());
    for (const Row& forced : {text, typing}) {
        EXPECT_TRUE(forced.isDisabled()) << forced.navigationKey().toStdString();
        // A locked row can still be reached with Tab, so that a keyboard or screen reader user can
        // get to it and hear the reason.
        EXPECT_TRUE(forced.control()->focusPolicy() & Qt::TabFocus);
        EXPECT_EQ(forced.control()->accessibleDescription(), reason);
    }
    EXPECT_FALSE(color.isDisabled());
    EXPECT_TRUE(color.control()->accessibleDescription().isEmpty());
    // An attempt to flip a locked switch must be refused and reported as such.
    EXPECT_FALSE(Row(text).set(false));

    ASSERT_TRUE(pressOptions("Hover Text"));
    const Row size = sheet().row("AX_HOVER_TEXT_FONT_SIZE"), modifier = sheet().row("AX_HOVER_TEXT_MODIFIER"),
              foreground = sheet().row("AX_HOVER_TEXT_FG_COLOR");
    EXPECT_EQ(size.value().toDouble(), 40.0);
    EXPECT_EQ(modifier.value(), QVariant(kBVHoverTextModifierCommand));
    for (const Row& forced : {size, modifier, foreground}) {
        EXPECT_TRUE(forced.isDisabled()) << forced.navigationKey().toStdString();
        // Only the end is compared, which leaves room for a control's own description before the
        // reason.
        EXPECT_TRUE(forced.control()->accessibleDescription().endsWith(reason)) << forced.navigationKey().toStdString();
    }
    // The lock goes by key, so a control on the same sheet whose preference is not forced stays
    // usable.
    EXPECT_FALSE(sheet().row("AX_HOVER_TEXT_FONT_FAMILY").isDisabled());
}
