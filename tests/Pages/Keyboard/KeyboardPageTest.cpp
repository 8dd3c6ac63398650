#include "KeyboardPageFixture.h"
#include "Support/RowGeometry.h"

#include <QAccessible>
#include <QToolButton>

#include "Framework/BVPPanel.h"
#include "Framework/BrivelPrefClassExtend.h"
#include "Pages/Keyboard/KeyboardNavKeys.h"
#include "Platform/Support/BVKeyboard.h"

// The keyboard page: its sections, its search keys and its deep links.

TEST(KeyboardNavKeysTest, SixtyFourSearchKeysInOrderAndRawValuesMatchExactly) {
    const auto& keys = BVPPanel::searchKeys(BVPPanel::keyboard);
    ASSERT_EQ(keys.size(), 64u);
    EXPECT_EQ(keys.front().text(), "navigation");
    EXPECT_EQ(keys[9].text(), "fullKeyboardAccessOptions");
    EXPECT_EQ(keys[17].text(), "stickyKeysOptions");
    EXPECT_EQ(keys[22].text(), "slowKeysOptions");
    EXPECT_EQ(keys.back().text(), "AX_DWELL_RETRIGGER_TOLERANCE_STEPPER");
    EXPECT_FALSE(navKeyFromRawValue<KeyboardNavKeys>("ax_kb_prefs").has_value());
    EXPECT_EQ(navKeyForAnchor<KeyboardNavKeys>("ax_kb_prefs"), KeyboardNavKeys::AX_KB_PREFS);
}

TEST_F(KeyboardPageTest, RevealingASheetKeyReadsAndKeepsItsOptionsThenOpensItsSheet) {
    BVStickyKeysPlaySoundForModifierSetEnabled(false);
    showPage();
    BVPKeyboardViewVistra view{keyboardAccessModel(), physicalModel(), virtualKeyboardModel()};
    EXPECT_EQ(view.deepLinkTarget("ax_sticky_keys_beep"), AnyNavKey(KeyboardNavKeys::AX_STICKY_KEYS));
    EXPECT_EQ(view.deepLinkTarget("SLOWKEYSOPTIONS"), AnyNavKey(KeyboardNavKeys::AX_SLOW_KEYS));
    EXPECT_EQ(view.deepLinkTarget("fullkeyboardaccessoptions"), AnyNavKey(KeyboardNavKeys::AX_FKA_ENABLE_CHECKBOX));
    EXPECT_EQ(view.deepLinkTarget("AX_DWELL_RETRIGGER_TOLERANCE"), AnyNavKey(KeyboardNavKeys::AX_VIRTUAL_KEYBOARD));
    for (const char* none : {"AX_STICKY_KEYS", "AX_KB_PREFS", "AX_ZOOM_STYLE_POPUP", "nothing"})
        EXPECT_FALSE(view.deepLinkTarget(QString::fromLatin1(none)).has_value()) << none;

    // Another process changes the beep; the reveal reads it before the sheet shows.
    BVStickyKeysPlaySoundForModifierSetEnabled(true);
    reveal("ax_sticky_keys_beep");
    ASSERT_TRUE(sheet().isOpen());
    EXPECT_TRUE(sheet().row("AX_STICKY_KEYS_BEEP").isOn());
    ASSERT_TRUE(sheet().row("AX_STICKY_KEYS_BEEP").set(false));
    sheet().cancel();
    settle();
    EXPECT_TRUE(BVStickyKeysPlaySoundForModifierIsEnabled());  // cancel restores what the reveal read
}

// Each revealed sheet opens at once, also while no host window is known;
// only the on-screen keyboard's options wait for the window (about 1.1 s at
// most without one), and are prepared while its sheet shows.
TEST_F(KeyboardPageTest, ARevealedSheetOpensAtOnceWithoutWaitingForTheHostWindow) {
    showPage();
    BrivelPrefClassExtend::shared().setInternalWindow(nullptr);
    BVPKeyboardViewVistra view{keyboardAccessModel(), physicalModel(), virtualKeyboardModel()};
    const std::pair<const char*, Platform::Published<bool>*> cases[] = {
        {"fullKeyboardAccessOptions", &keyboardAccessModel().showingFullKeyboardAccessSheet},
        {"ax_sticky_keys_beep", &physicalModel().showStickyKeysSheet},
        {"slowkeysoptions", &physicalModel().showSlowKeysSheet},
        {"AX_DWELL_WAIT_TIME", &virtualKeyboardModel().showVirtualKeyboardSheet},
    };
    for (const auto& [key, shown] : cases) {
        view.openDeepLink(QString::fromLatin1(key));
        EXPECT_TRUE(shown->get()) << key;
        settle();
        ASSERT_TRUE(sheet().isOpen()) << key;
        if (shown != &virtualKeyboardModel().showVirtualKeyboardSheet) {
            sheet().cancel();
            settle();
        }
    }
    EXPECT_FALSE(virtualKeyboard().appearanceViewController());
    scheduler().advance(1000);
    settle();
    EXPECT_FALSE(virtualKeyboard().appearanceViewController());
    scheduler().advance(200);
    settle();
    EXPECT_TRUE(virtualKeyboard().appearanceViewController());  // its options are prepared
    EXPECT_FALSE(sheet().row("AX_KB_APPEARANCE_TYPE").options().isEmpty());
}

TEST_F(KeyboardPageTest, RevealingARowKeyOrAnUnknownKeyOpensNoSheet) {
    showPage();
    // The page's search-only keys open the page: no row carries them.
    for (const char* key : {"ax_sticky_keys", "ax_slow_keys", "ax_zoom_style_popup", "navigation", "hardware", "viewer"}) {
        reveal(QString::fromLatin1(key));
        EXPECT_FALSE(sheet().isOpen()) << key;
        resetNavigation();
        settle();
    }
    EXPECT_TRUE(page().row("AX_STICKY_KEYS").isShown());
    for (const char* key : {"navigation", "hardware", "viewer"}) EXPECT_FALSE(page().row(key).exists()) << key;
    EXPECT_LT(topOf(page().row("AX_FKA_ENABLE_CHECKBOX")), topOf(page().row("AX_STICKY_KEYS")));
    EXPECT_LT(topOf(page().row("AX_SLOW_KEYS")), topOf(page().row("AX_VIRTUAL_KEYBOARD")));
}

// A screen reader reads each round options button by what it opens, not by
// the "i" it shows.
TEST_F(KeyboardPageTest, OptionsButtonsAreNamedAfterTheirFeature) {
    showPage();
    QStringList names;
    for (QToolButton* button : pageWidget().findChildren<QToolButton*>()) {
        if (button->text() != QStringLiteral("i") || !button->isVisibleTo(&pageWidget())) continue;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
        ASSERT_TRUE(face);
        names << face->text(QAccessible::Name);
    }
    EXPECT_EQ(names, (QStringList{"Full Keyboard Access Options", "Sticky Keys Options", "Slow Keys Options",
                                  "On-Screen Keyboard Options"}));
}
