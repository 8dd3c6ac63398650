/*
 * Follows an appearance choice from the view model through its child controller to the store and
 * back, and does the same for the typing checkboxes. A choice set in the model goes to the child
 * as the model's delegate, which writes it under the theme of its control type. Notifications of
 * stored changes bring the child to read again and update the model, or the pop-up when there is
 * no model. The fixture counts these notifications, so a test can tell a real write from a
 * refresh.
 */
#include "Pages/Keyboard/BVPAppearanceViewModel.h"
#include "Pages/Keyboard/BVPAssistiveControlAppearanceViewController.h"
#include "Pages/Keyboard/BVPAssistiveControlTypingViewController.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Support/BVAssistiveControl.h"
#include "Platform/Support/BVVirtualKeyboard.h"
#include "Support/PreferenceWriters.h"
#include "Support/TestServices.h"
#include "Support/RecordingPaneSwitcher.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

using Appearance = BVPAssistiveControlAppearanceViewController;

// The panel-appearance model and the appearance and typing children shared by
// the on-screen keyboard and switch control.

class AppearanceChildrenTest : public ServicesTest {
protected:
    void SetUp() override {
        // The observers are in place before a test creates a child, so a post caused by the first
        // read would be counted too.
        _subscriptions.push_back(services().distributedCenter().observe(
            BVDomainVirtualKeyboardSettingsDidChangeNotification, [this](const auto&) { ++keyboardPosts; }));
        _subscriptions.push_back(services().distributedCenter().observe(
            BVDomainAssistiveControlSettingsDidChangeNotification, [this](const auto&) { ++assistivePosts; }));
    }
    // The host contract: model, delegate, offered list, read.
    std::unique_ptr<Appearance> wired(int type, BVPAppearanceViewModel& model) {
        // In these tests types 1 and 2 use the virtual keyboard's theme, type 0 uses switch
        // control's, and type 7 has no stored theme.
        auto child = Appearance::initWithAssistiveControlType(type, nullptr);
        child->set_model(&model);
        // The model now refers to the child, but the caller owns both, and the child may be
        // destroyed first.
        model.setAppearanceDelegate(child.get());
        // The offered list is set before the read, so the selection arrives in a model that
        // already knows its options.
        model.appearanceOptions = child->getAppearanceList();
        child->readPreferences(nullptr);
        return child;
    }
    int keyboardPosts = 0;
    int assistivePosts = 0;

private:
    // Kept as long as the fixture, whose counters the handlers change.
    std::vector<Platform::Subscription> _subscriptions;
};

TEST_F(AppearanceChildrenTest, OnlyThemesWithANameAStringAndANumberAreOfferedInTheLibrarysOrder) {
    // The second entry has no number and the third has an empty string value, so both are dropped.
    // A number of 0 is valid and keeps the last one.
    BVAssistiveControlSetThemeInformationForTesting(QList<QVariantMap>{
        {{kBVAssistiveControlThemeStringValueKey, "b"}, {kBVAssistiveControlThemeNumericValueKey, 1}, {kBVAssistiveControlThemeLocalizedNameKey, "Bee"}},
        {{kBVAssistiveControlThemeStringValueKey, "n"}, {kBVAssistiveControlThemeLocalizedNameKey, "No number"}},
        {{kBVAssistiveControlThemeStringValueKey, ""}, {kBVAssistiveControlThemeNumericValueKey, 2}, {kBVAssistiveControlThemeLocalizedNameKey, "No value"}},
        {{kBVAssistiveControlThemeStringValueKey, "a"}, {kBVAssistiveControlThemeNumericValueKey, 0}, {kBVAssistiveControlThemeLocalizedNameKey, "Ay"}},
    });
    auto child = Appearance::initWithAssistiveControlType(2, nullptr);
    // Each pair holds the name first and the value second. Bee stays ahead of Ay, so the list is
    // sorted neither by name nor by number.
    const BVPVirtualKBAppearanceEntries expected{{"Bee", "b"}, {"Ay", "a"}};
    EXPECT_EQ(child->getAppearanceList(), expected);
}

TEST_F(AppearanceChildrenTest, AChoiceIsWrittenOnlyWhenItDiffersFromTheStoredOneAndARefreshEchoesNothing) {
    BVPAppearanceViewModel model;
    auto child = wired(2, model);
    EXPECT_EQ(model.selectedAppearance.get(), "system");  // nothing stored: the default theme
    EXPECT_EQ(keyboardPosts, 0);

    // Nothing is stored yet, but the choice is compared with the theme in effect, which is system,
    // so it counts as no change. The empty choice after it is ignored as well.
    model.selectedAppearance = QStringLiteral("system");  // the default, already in effect
    model.selectedAppearance = QString();
    EXPECT_EQ(keyboardPosts, 0);
    // The default is shown without being stored; the stored theme stays empty until a different
    // one is chosen.
    EXPECT_TRUE(BVVirtualKeyboardCopyTheme().isEmpty());

    model.selectedAppearance = QStringLiteral("dark");
    EXPECT_EQ(BVVirtualKeyboardCopyTheme(), "dark");
    EXPECT_EQ(keyboardPosts, 1);
    EXPECT_TRUE(child->isListeningForChanges());

    // Another process's choice arrives and is put into the model without a write.
    writeAsAnotherProcess(services(), {{BVVirtualKeyboardThemeKey, "light"}},
                          BVDomainVirtualKeyboardSettingsDidChangeNotification);
    EXPECT_EQ(model.selectedAppearance.get(), "light");
    EXPECT_EQ(BVVirtualKeyboardCopyTheme(), "light");

    const QString before = model.selectedAppearance.get();
    const int posts = keyboardPosts;
    // Emptying the offered list must not clear the selection, or a refresh of the list could
    // overwrite the user's stored theme.
    model.appearanceOptions = BVPVirtualKBAppearanceEntries{};
    EXPECT_EQ(model.selectedAppearance.get(), before);
    EXPECT_EQ(keyboardPosts, posts);
}

TEST_F(AppearanceChildrenTest, SwitchControlAndTheKeyboardKeepSeparateAppearancesAndOtherTypesWriteNothing) {
    BVPAppearanceViewModel keyboard, switches, other;
    auto keyboardChild = wired(2, keyboard);
    auto switchChild = wired(0, switches);
    auto otherChild = wired(7, other);
    // Both controls offer the same themes; only the place where the choice is stored differs.
    EXPECT_EQ(keyboard.appearanceOptions.get(), switches.appearanceOptions.get());
    switches.selectedAppearance = QStringLiteral("highContrast");
    keyboard.selectedAppearance = QStringLiteral("dark");
    other.selectedAppearance = QStringLiteral("light");
    EXPECT_EQ(BVSwitchControlCopyTheme(), "highContrast");
    EXPECT_EQ(BVVirtualKeyboardCopyTheme(), "dark");
    // The model keeps the choice although nothing was stored for type 7, so the next read puts it
    // back to system.
    EXPECT_EQ(other.selectedAppearance.get(), "light");
    otherChild->readPreferences(nullptr);
    EXPECT_EQ(other.selectedAppearance.get(), "system");
    // An empty name means this child has no notification to wait for.
    EXPECT_TRUE(otherChild->notificationOfInterest().isEmpty());
}

TEST_F(AppearanceChildrenTest, AChoiceAfterTheChildHasGoneIsKeptButNotWritten) {
    BVPAppearanceViewModel model;
    auto child = wired(2, model);
    // The model outlives its delegate here, so the next assignment must not reach the destroyed
    // child.
    child.reset();
    model.selectedAppearance = QStringLiteral("dark");
    EXPECT_EQ(model.selectedAppearance.get(), "dark");
    EXPECT_TRUE(BVVirtualKeyboardCopyTheme().isEmpty());
}

TEST_F(AppearanceChildrenTest, WithoutAModelTheClassicPopUpShowsAndWritesTheChoice) {
    // A stored theme that is not in the list cannot be selected, so the pop-up falls back to its
    // first entry.
    BVVirtualKeyboardSetTheme(QStringLiteral("retired"));  // not offered
    auto child = Appearance::initWithAssistiveControlType(1, nullptr);
    QWidget* view = child->appearanceView();
    ASSERT_TRUE(view);
    QComboBox* popUp = child->popUpButton();
    ASSERT_TRUE(popUp);
    EXPECT_EQ(popUp->objectName(), "AX_KB_APPEARANCE_TYPE");
    EXPECT_FALSE(popUp->accessibleName().isEmpty());
    EXPECT_EQ(popUp->count(), BVAssistiveControlThemeInformation().size());
    EXPECT_EQ(popUp->currentIndex(), 0);

    const int dark = popUp->findData(QStringLiteral("dark"));
    ASSERT_GE(dark, 0);
    popUp->setCurrentIndex(dark);
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the test
    // emits it to have the choice written.
    Q_EMIT popUp->activated(dark);
    EXPECT_EQ(BVVirtualKeyboardCopyTheme(), "dark");
    BVVirtualKeyboardSetTheme(QStringLiteral("light"));
    EXPECT_EQ(popUp->currentData().toString(), "light");  // its notification re-read
}

TEST_F(AppearanceChildrenTest, TheTypingChildWritesCheckedAsOnAndOpensTheKeyboardPane) {
    // Set up before the link is clicked, so the request for a pane is recorded in its list.
    RecordingPaneSwitcher switches;
    // Makes the capitals box start unchecked, so that the click below turns the setting on.
    BVAssistiveControlSetAutomaticShiftEnabled(false);
    auto typing = BVPAssistiveControlTypingViewController::initWithBVPref(nullptr);
    ASSERT_TRUE(typing->typingView());
    QCheckBox* spacing = typing->autoSpacingCheckbox();
    QCheckBox* capitals = typing->autoCapitalizationCheckbox();
    EXPECT_EQ(spacing->objectName(), "AX_KB_AUTO_SPACING");
    EXPECT_EQ(capitals->objectName(), "AX_KB_AUTO_CAPITALIZATION");
    EXPECT_TRUE(spacing->isChecked());
    EXPECT_FALSE(capitals->isChecked());

    spacing->setTristate(true);
    // Partially checked is neither on nor off. Only fully checked counts as on, so spacing is
    // stored as off.
    spacing->setCheckState(Qt::PartiallyChecked);
    // Changing the state in code emits no clicked signal, so the handler is called directly.
    typing->toggleAutoSpacing(spacing);
    EXPECT_FALSE(BVAssistiveControlAutomaticSpaceEnabled());
    capitals->click();
    EXPECT_TRUE(BVAssistiveControlAutomaticShiftEnabled());

    BVAssistiveControlSetAutomaticShiftEnabled(false);  // another writer: re-read
    EXPECT_FALSE(capitals->isChecked());

    typing->preferencesLink()->click();
    EXPECT_EQ(switches.panes, QStringList{"com.orvelle.preference.keyboard"});
}
