/*
 * Checks the accessors behind the keyboard settings directly, with no page or controller in
 * between. Values go in through the setters or as another process would write them, and are read
 * back through the getters, the raw store, the log or the recorded service calls. The fixture
 * listens to five domain notifications before each test and collects their names in one list, so a
 * test can tell which domain a write announced and how often.
 */
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Support/BVAssistiveControl.h"
#include "Platform/Support/BVKeyboard.h"
#include "Platform/Support/BVKeyboardAccess.h"
#include "Platform/Support/BVPreferences.h"
#include "Platform/Support/BVVirtualKeyboard.h"
#include "Support/PreferenceWriters.h"
#include "Support/TestServices.h"

#include <QStringList>
#include <cmath>
#include <limits>

using namespace Platform;

// The keyboard family's part of the support library: domains and their
// notifications, the numbered accessors and the recorded service calls.

class KeyboardSettingsSupportTest : public ServicesTest {
protected:
    // The handler copies the name pointer, since the loop variable is gone by the time a
    // notification arrives.
    void SetUp() override {
        for (const char* name :
             {BVDomainKeyboardSettingsDidChangeNotification, BVDomainKeyboardAccessSettingsDidChangeNotification,
              BVDomainVirtualKeyboardSettingsDidChangeNotification,
              BVDomainAssistiveControlSettingsDidChangeNotification, BVDomainSwitchSettingsDidChangeNotification})
            _subscriptions.push_back(services().distributedCenter().observe(
                QString::fromLatin1(name), [this, name](const Notification&) { posted << QString::fromLatin1(name); }));
    }
    // Names in order of arrival, repeats kept: the tests check the count as well as the name.
    QStringList posted;

private:
    // Declared after the list the handlers append to, so it is destroyed before that list.
    std::vector<Subscription> _subscriptions;
};

TEST_F(KeyboardSettingsSupportTest, EachWritePostsItsDomainOnceAndAnUnchangedWriteNothing) {
    const struct {
        std::function<void()> write;
        // The one notification the write must post. Switch control uses two: its theme is
        // announced in the assistive control domain, its on state in the switch domain.
        const char* domain;
    } cases[] = {
        {[] { BVStickyKeysSetEnabled(true); }, BVDomainKeyboardSettingsDidChangeNotification},
        {[] { BVSlowKeysSetDelayInterval(400); }, BVDomainKeyboardSettingsDidChangeNotification},
        {[] { BVKeyboardAccessSetFocusRingTimeout(42); }, BVDomainKeyboardAccessSettingsDidChangeNotification},
        {[] { BVVirtualKeyboardSetCornerActionType(5, kBVVirtualKeyboardCornerTopRight); },
         BVDomainVirtualKeyboardSettingsDidChangeNotification},
        {[] { BVDwellSetWaitTime(kBVDwellWaitTimeHomePanel, 3.5); }, BVDomainAssistiveControlSettingsDidChangeNotification},
        {[] { BVSwitchControlSetTheme(QStringLiteral("dark")); }, BVDomainAssistiveControlSettingsDidChangeNotification},
        {[] { BVSwitchControlSetEnabled(true, false); }, BVDomainSwitchSettingsDidChangeNotification},
    };
    // The list is emptied for each case, so the first write must leave exactly its own domain
    // there. Repeating the same write must leave the count at 1: a wait time of 3.5 stored over
    // 3.5 posts nothing.
    for (const auto& c : cases) {
        posted.clear();
        c.write();
        EXPECT_EQ(posted, QStringList{QString::fromLatin1(c.domain)});
        c.write();
        EXPECT_EQ(posted.size(), 1) << c.domain;
    }
    // The values of the table are still stored here. Corners and wait kinds are kept apart: the
    // top right corner holds 5 while the bottom left one still reads 0, and the home panel waits
    // 3.5 while the default kind stays at 2.0.
    EXPECT_EQ(BVSlowKeysDelayInterval(), 400);
    EXPECT_EQ(BVVirtualKeyboardCornerActionType(kBVVirtualKeyboardCornerTopRight), 5);
    EXPECT_EQ(BVVirtualKeyboardCornerActionType(kBVVirtualKeyboardCornerBottomLeft), 0);
    EXPECT_EQ(BVDwellWaitTime(kBVDwellWaitTimeHomePanel), 3.5);
    EXPECT_EQ(BVDwellWaitTime(kBVDwellWaitTimeDefault), 2.0);
}

TEST_F(KeyboardSettingsSupportTest, WrongTypesAndNaNReadAsTheDefaultLogged) {
    writeAsAnotherProcess(services(),
                          {{"dwellTolerance", std::numeric_limits<double>::quiet_NaN()},
                           {"virtualKeyboardHideUITimeout", QStringLiteral("soon")},
                           {BVSlowKeysDelayIntervalKey, QStringLiteral("slow")},
                           {"dwellZoomWaitTime", std::numeric_limits<double>::quiet_NaN()}},
                          BVDomainAssistiveControlSettingsDidChangeNotification);
    // Capturing has to begin before the getters run, because reading a bad value is what logs it.
    LogCapture log;
    EXPECT_EQ(BVDwellTolerance(), 20.0);
    EXPECT_EQ(BVVirtualKeyboardHideUITimeout(), 30.0);
    EXPECT_EQ(BVSlowKeysDelayInterval(), 250);
    EXPECT_EQ(BVDwellWaitTime(kBVDwellWaitTimeZoom), 2.0);
    EXPECT_TRUE(log.containsPrefix(QStringLiteral("BrivelPrefs: dwellTolerance of com.orvelle.brivel holds")));
    EXPECT_TRUE(log.containsPrefix(QStringLiteral("BrivelPrefs: slowKeysDelay of com.orvelle.brivel holds")));
}

TEST_F(KeyboardSettingsSupportTest, UnknownCornersAndWaitKindsReadZeroAndWriteNothing) {
    // The corner is the second argument but the wait kind is the first, so the unknown ones here
    // are corner 4 and kind 3.
    BVVirtualKeyboardSetCornerActionType(3, 4);
    BVDwellSetWaitTime(3, 1.0);
    EXPECT_TRUE(posted.isEmpty());
    EXPECT_EQ(BVVirtualKeyboardCornerActionType(-1), 0);
    // An unknown kind reads 0.0, not the 2.0 that a known kind falls back to.
    EXPECT_EQ(BVDwellWaitTime(7), 0.0);
}

TEST_F(KeyboardSettingsSupportTest, TurningTheKeyboardOnSetsDwellWithItAndRecordsTheServiceFlags) {
    BVVirtualKeyboardSetEnabled(true, true, false, true);
    EXPECT_TRUE(BVVirtualKeyboardIsEnabled());
    EXPECT_TRUE(BVDwellIsEnabled());
    EXPECT_EQ(BVVirtualKeyboardCalls().setEnabledCalls, 1);
    // The recorder keeps the fourth argument of the call, which was true.
    EXPECT_TRUE(BVVirtualKeyboardCalls().lastFlag4);
    BVVirtualKeyboardStartStopProcessesAsNeeded(true, true);
    EXPECT_EQ(BVVirtualKeyboardCalls().startStopCalls, 1);
    BVVirtualKeyboardSetEnabled(false, false, false, false);
    EXPECT_FALSE(BVVirtualKeyboardIsEnabled());
    EXPECT_FALSE(BVDwellIsEnabled());
}

TEST_F(KeyboardSettingsSupportTest, TheFocusRingColourGoesThroughTheColourCodec) {
    EXPECT_FALSE(BVKeyboardAccessFocusRingColor().has_value());
    BVKeyboardAccessSetFocusRingColor(QColor(255, 0, 0));
    EXPECT_EQ(BVKeyboardAccessFocusRingColor(), QColor(255, 0, 0));
    // The stored form is a map of colour components as fractions, so a red of 255 is held as 1.0.
    EXPECT_EQ(services().preferences().value(BVPreferencesDomain, BVKeyboardAccessFocusRingColorKey).toMap().value("red"),
              1.0);
    BVKeyboardAccessSetFocusRingColor(std::nullopt);
    EXPECT_FALSE(BVKeyboardAccessFocusRingColor().has_value());
    // Holds for a removed key and for an empty map alike, as both convert to an empty map.
    EXPECT_TRUE(services().preferences().value(BVPreferencesDomain, BVKeyboardAccessFocusRingColorKey).toMap().isEmpty());
}

TEST_F(KeyboardSettingsSupportTest, ThemesAreOursUntilATestScriptsThemAndPanelEditorsAreRecorded) {
    const QList<QVariantMap> themes = BVAssistiveControlThemeInformation();
    ASSERT_FALSE(themes.isEmpty());
    for (const QVariantMap& theme : themes) {
        // A name with this prefix would be a lookup key instead of a text to show.
        EXPECT_FALSE(theme.value(kBVAssistiveControlThemeLocalizedNameKey).toString().startsWith("assistiveControl."));
        EXPECT_TRUE(theme.contains(kBVAssistiveControlThemeNumericValueKey));
    }
    EXPECT_EQ(BVAssistiveControlStringForDisplayTheme(BVAssistiveControlDefaultDisplayTheme()),
              themes.first().value(kBVAssistiveControlThemeStringValueKey).toString());
    // A scripted empty list counts as a list: it does not bring the built-in themes back.
    BVAssistiveControlSetThemeInformationForTesting(QList<QVariantMap>{});
    EXPECT_TRUE(BVAssistiveControlThemeInformation().isEmpty());

    // The request is recorded even though the call reports false.
    EXPECT_FALSE(BVAssistiveControlOpenPanelEditor(BVAssistiveControlPanelEditor::virtualKeyboard, {}));
    EXPECT_EQ(BVAssistiveControlPanelEditorRequests(),
              std::vector<BVAssistiveControlPanelEditor>{BVAssistiveControlPanelEditor::virtualKeyboard});
    EXPECT_NE(BVDwellDisplayColor(9), BVDwellDisplayColor(6));
    // Index 9 gets the colour of index 0, whereas 6 has one of its own.
    EXPECT_EQ(BVDwellDisplayColor(9), BVDwellDisplayColor(0));
}
