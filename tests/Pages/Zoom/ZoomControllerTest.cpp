/*
 * Runs the zoom controller against scripted displays, a recording visuals agent and a test
 * preference store, and checks that the settings, the view model and the classic controls stay in
 * agreement. A test normally scripts the screens and stored settings first and then asks for
 * controller(), so that the controller starts from them. Later changes come through the settings,
 * the model, the display list or a posted notification. A test that needs a fresh start halfway
 * calls TearDown() itself. Display id 0 means no single display, both in the settings and in the
 * calls from the display map.
 */
#include "Framework/BVPUtilities.h"
#include "Pages/HoverText/BVPHoverTextOptionsSheetController.h"
#include "Pages/HoverText/BVPHoverTextViewModel.h"
#include "Platform/Log.h"
#include "Platform/Support/BVHoverText.h"
#include "Platform/Support/BVModifiersController.h"
#include "Platform/Support/BVUtilities.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Support/BVPreferences.h"
#include "Platform/Support/BVZoom.h"
#include "Platform/Support/BVZoomResizeMode.h"
#include "Platform/SymbolicHotKeys.h"
#include "ZoomPageFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <memory>
#include <gtest/gtest.h>

#include "Support/ClassicAlerts.h"
#include "Support/PreferenceWriters.h"
#include "Support/RefusingStore.h"

using Platform::DisplayID;
using Platform::RecordingVisualsAgent;

namespace {

QStringList popUpItems(QComboBox* popUp) {
    QStringList items;
    for (int i = 0; i < popUp->count(); ++i) items << popUp->itemText(i);
    return items;
}

QStringList names(const BVPHardwareDisplayList& displays) {
    QStringList out;
    for (const auto& d : displays) out << d->disambiguatedName();
    return out;
}

using ZoomControllerTest = ZoomPageTest;

} // namespace

TEST_F(ZoomControllerTest, TheDisplayChoiceFollowsOneTwoAndThreeScreens) {
    // Single displays are offered when at least two screens are attached and zoom fills the
    // screen. Two screens with picture in picture therefore leave just "All Displays", the same as
    // one screen does.
    struct Case {
        const char* name;
        std::function<void()> screens;
        BVZoomMode mode;
        QStringList offered;  // the pop-up's items; the model lists "Any Display" first instead of "All Displays"
    } cases[] = {
        {"one screen", [this] { useOneDisplay(); }, BVZoomModeFullScreen, {"All Displays"}},
        {"two screens", [this] { useTwoDisplays(); }, BVZoomModeFullScreen, {"All Displays", "Vanta 24", "Orrin 27"}},
        {"three screens", [this] { useThreeDisplays(); }, BVZoomModeFullScreen,
         {"All Displays", "Vanta 24", "Orrin 27", "Kestel 32"}},
        {"two of one model", [this] { useTwoOfTheSameModel(); }, BVZoomModeFullScreen,
         {"All Displays", "Vanta 24 (1)", "Vanta 24 (2)", "Orrin 27"}},
        {"two screens in a window", [this] { useTwoDisplays(); }, BVZoomModePictureInPicture, {"All Displays"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Called by hand so that each case starts over with its own mode and screens. The test
        // framework calls it once more at the end, so it has to bear being repeated.
        TearDown();
        settings().zoomMode = c.mode;
        c.screens();
        // Cleared after the screens are scripted, so the last call checked below comes from this
        // case and not from the one before.
        agent().clearCalls();
        BVPZoomViewController& ctl = controller();
        EXPECT_EQ(popUpItems(ctl.zoomDisplayPopUpButton()), c.offered);
        // The first entry is always "All Displays", so a choice exists from the second on: three
        // entries for two screens count as offered, a single entry does not.
        const bool offered = c.offered.size() > 1;
        EXPECT_EQ(ctl.showZoomDisplayOptions(), offered);
        EXPECT_EQ(ctl._hasEnoughEligibleDisplaysForZoomDisplay(), offered);
        EXPECT_EQ(ctl.zoomDisplayPopUpButton()->currentIndex(), 0);
        if (offered) {
            // The three lists differ in their first entry: for two screens the pop-up starts with
            // "All Displays", the model with "Any Display", and availableDisplays() holds just
            // Vanta 24 and Orrin 27.
            QStringList expected = c.offered.mid(1);
            expected.prepend("Any Display");
            EXPECT_EQ(names(model().zoomAvailableDisplays.get()), expected);
            EXPECT_EQ(model().zoomSelectedDisplay.get(), BVPHardwareDisplay::anyDisplay());
            EXPECT_EQ(names(ctl.availableDisplays()), c.offered.mid(1));
        } else {
            // Without a choice the model has no entries and no selection at all, not even "Any
            // Display", although the pop-up keeps its one item.
            EXPECT_TRUE(model().zoomAvailableDisplays->empty());
            EXPECT_FALSE(model().zoomSelectedDisplay.get());
        }
        // Every refresh ends with the highlight hidden.
        ASSERT_TRUE(agent().lastCall());
        EXPECT_EQ(agent().lastCall()->kind, RecordingVisualsAgent::Call::Hide);
        EXPECT_EQ(agent().connectedServices().last(), "com.orvelle.AccessibilityVisualsAgent");
    }
}

TEST_F(ZoomControllerTest, AStoredZoomDisplayIsKeptWhileConnectedAndSetAsideWhenItGoes) {
    useThreeDisplays();
    settings().zoomEnabled = true;
    // Stored before the controller exists, so this tests that a saved choice survives start-up.
    settings().zoomDisplayID = 3;
    BVPZoomViewController& ctl = controller();
    EXPECT_EQ(settings().zoomDisplayID.get(), 3u);
    ASSERT_TRUE(model().zoomSelectedDisplay.get());
    EXPECT_EQ(model().zoomSelectedDisplay.get()->displayID(), 3);
    EXPECT_EQ(ctl.zoomDisplayPopUpButton()->currentText(), "Kestel 32");

    // A screen change that keeps the display keeps the choice.
    displays().setMainDisplay(2);
    settle();
    EXPECT_EQ(settings().zoomDisplayID.get(), 3u);

    useTwoDisplays();
    settle();
    // With zoom on, losing display 3 moves its id: zoomDisplayID falls back to 0 and
    // lastZoomDisplayID takes the 3, so the choice is not forgotten.
    EXPECT_EQ(settings().zoomDisplayID.get(), 0u);
    EXPECT_EQ(settings().lastZoomDisplayID.get(), 3u);
    EXPECT_EQ(model().zoomSelectedDisplay.get(), BVPHardwareDisplay::anyDisplay());
    EXPECT_EQ(names(model().zoomAvailableDisplays.get()), QStringList({"Any Display", "Vanta 24", "Orrin 27"}));
}

TEST_F(ZoomControllerTest, WithZoomOffAStoredDisplayStaysEvenWhenItGoes) {
    useTwoDisplays();
    settings().zoomDisplayID = 2;
    // Called for its effect: the controller has to be running before the screen goes. Zoom is not
    // switched on in this test, and that is why the id 2 stays where it is.
    controller();
    useOneDisplay();
    settle();
    EXPECT_EQ(settings().zoomDisplayID.get(), 2u);
    EXPECT_EQ(settings().lastZoomDisplayID.get(), 0u);
}

TEST_F(ZoomControllerTest, TheDisplayServicesZoomDisplayIsStoredAsTheZoomDisplay) {
    useThreeDisplays();
    settings().zoomDisplayID = 2;
    auto scripted = displays().displays();
    // Index 2 is the third display, id 3. Its zoom flag contradicts the stored 2, and the display
    // service's answer wins.
    scripted[2].zoomDisplay = true;
    displays().setDisplays(scripted);
    controller();
    EXPECT_EQ(settings().zoomDisplayID.get(), 3u);
    EXPECT_EQ(model().zoomSelectedDisplay.get()->displayID(), 3);
}

TEST_F(ZoomControllerTest, WhereEveryWriteFailsTheDisplayRepairsOfReadingAreNotToldAsTheUsersChange) {
    struct Case {
        const char* name;
        BVDisplayID stored;
        bool zoomDisplay3;  // the window server zooms display 3
    } cases[] = {
        {"the stored display no longer attached", 4, false},
        {"another display zoomed", 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        useThreeDisplays();
        auto scripted = displays().displays();
        scripted[2].zoomDisplay = c.zoomDisplay3;
        displays().setDisplays(scripted);
        settings().zoomEnabled = true;
        settings().zoomDisplayID = c.stored;
        // Created after the settings are written, so they are stored, and before the controller,
        // so its attempts to correct the stored display meet writes that fail.
        RefusingStore refusing(services().preferences());
        controller();
        settle();
        // Reading may try to correct the stored id, 4 with just three displays or 2 while 3 is
        // zoomed, but it must not announce that correction, and the stored value stays as it was.
        EXPECT_EQ(refusing.told, QStringList{});
        EXPECT_EQ(BVZoomDisplayID(), c.stored);
        // The user's own choice is told.
        model().zoomSelectedDisplay = model().zoomAvailableDisplays.get()[1];
        settle();
        // Checked with contains because one choice can write more than this key: choosing a
        // display also sets the last-used id.
        EXPECT_TRUE(refusing.told.contains("zoomDisplayID")) << refusing.told.join(", ").toStdString();
    }
}

TEST_F(ZoomControllerTest, ChoosingADisplayStoresItAndRemembersIt) {
    useTwoDisplays();
    BVPZoomViewController& ctl = controller();
    // A copy of the list, so the entries stay the same through the test: 0 is any display, 1 and 2
    // are the two screens.
    const auto displays = model().zoomAvailableDisplays.get();
    model().zoomSelectedDisplay = displays[2];
    EXPECT_EQ(settings().zoomDisplayID.get(), 2u);
    EXPECT_EQ(settings().lastZoomDisplayID.get(), 2u);

    model().zoomSelectedDisplay = displays[0];  // any display
    // Choosing any display clears the remembered id as well. That differs from a display being
    // unplugged, where the old id is kept in lastZoomDisplayID.
    EXPECT_EQ(settings().zoomDisplayID.get(), 0u);
    EXPECT_EQ(settings().lastZoomDisplayID.get(), 0u);

    // Choosing on the map stores the display and shows it in the picker.
    ctl.zoomDisplayArrangeViewSelectedDisplayID(ctl.zoomDisplayArrangeView(), 1);
    EXPECT_EQ(settings().zoomDisplayID.get(), 1u);
    EXPECT_EQ(settings().lastZoomDisplayID.get(), 1u);
    // Compares pointers: a choice on the map has to select the entry already in the list, not a
    // second object for the same display.
    EXPECT_EQ(model().zoomSelectedDisplay.get(), displays[1]);
    EXPECT_EQ(agent().lastCall()->kind, RecordingVisualsAgent::Call::Hide);
}

TEST_F(ZoomControllerTest, HighlightingADisplayFramesItInScreenCoordinates) {
    useThreeDisplays();
    BVPZoomViewController& ctl = controller();
    // Drops the calls made while the controller started, so that calls()[0] is the highlight
    // requested next.
    agent().clearCalls();
    // Display 3 lies below the main display (1080 high): its frame starts at y = -1080 on the screen.
    ctl.zoomDisplayArrangeViewHighlightedDisplayID(ctl.zoomDisplayArrangeView(), 3);
    ASSERT_EQ(agent().calls().size(), 1u);
    EXPECT_EQ(agent().calls()[0].kind, RecordingVisualsAgent::Call::Show);
    // Screen coordinates count upwards from the bottom of the main display. Display 3 starts 1080
    // down and is 1080 high, so its lower edge is at 1080 - (1080 + 1080) = -1080.
    EXPECT_EQ(agent().calls()[0].bounds, QRectF(0, -1080, 1920, 1080));
    ctl.zoomDisplayArrangeViewHighlightedDisplayID(ctl.zoomDisplayArrangeView(), 0);
    EXPECT_EQ(agent().lastCall()->kind, RecordingVisualsAgent::Call::Hide);

    // The classic pop-up's items highlight their displays; its first item (all displays) hides the frame.
    ctl.menuWillHighlightItem(2);
    EXPECT_EQ(agent().lastCall()->kind, RecordingVisualsAgent::Call::Show);
    // Item 0 is "All Displays", so item 2 is the second display. It stands beside the main one at
    // the same height, which gives y = 1080 - (0 + 1080) = 0.
    EXPECT_EQ(agent().lastCall()->bounds, QRectF(1920, 0, 1920, 1080));
    ctl.menuWillHighlightItem(0);
    EXPECT_EQ(agent().lastCall()->kind, RecordingVisualsAgent::Call::Hide);
    // Three displays give items 0 to 3. An index past the end must hide the frame and not reach
    // outside the list.
    ctl.menuWillHighlightItem(9);
    EXPECT_EQ(agent().lastCall()->kind, RecordingVisualsAgent::Call::Hide);
}

TEST_F(ZoomControllerTest, BoundsThatCannotBeReadAreLoggedAndGiveTheZeroRectangle) {
    useTwoDisplays();
    auto scripted = displays().displays();
    // Each display fails in a different step, display 1 when its bounds are read and display 2
    // when its mode is read. Either failure is enough for an empty rectangle, and each has its own
    // log message.
    scripted[0].boundsError = Platform::kDisplayErrorFailure;
    scripted[1].modeError = Platform::kDisplayErrorIllegalArgument;
    displays().setDisplays(scripted);
    Platform::LogCapture log;
    EXPECT_EQ(BVPZoomViewController::_boundsForDisplay(1), QRectF());
    EXPECT_EQ(BVPZoomViewController::_boundsForDisplay(2), QRectF());
    EXPECT_TRUE(log.contains("Unable to get display bounds for display 1: error 1000"));
    EXPECT_TRUE(log.contains("Unable to get display mode description for display 2: error 1001"));
}

TEST_F(ZoomControllerTest, AVisualsAgentErrorIsLoggedAndThePageCarriesOn) {
    useTwoDisplays();
    BVPZoomViewController& ctl = controller();
    // Lets start-up finish before the agent begins to fail, so the logged error belongs to the
    // highlight below.
    settle();
    agent().setFailure(QStringLiteral("The name is not activatable"));
    Platform::LogCapture log;
    ctl.zoomDisplayArrangeViewHighlightedDisplayID(ctl.zoomDisplayArrangeView(), 2);
    settle();
    EXPECT_TRUE(log.contains(
        "BVPZoomViewController: service connection to AXVisualsAgent returned error: The name is not activatable"));
    // A failed highlight must not block the page: the choice is still stored, and later highlight
    // changes still go to the agent.
    model().zoomSelectedDisplay = model().zoomAvailableDisplays.get()[2];
    EXPECT_EQ(settings().zoomDisplayID.get(), 2u);
    ctl.zoomDisplayArrangeViewHighlightedDisplayID(ctl.zoomDisplayArrangeView(), 0);
    EXPECT_EQ(agent().lastCall()->kind, RecordingVisualsAgent::Call::Hide);
}

TEST_F(ZoomControllerTest, SizeAndLocationNeedsZoomOn) {
    BVPZoomViewController& ctl = controller();
    // The request count is not part of the fixture, so it is cleared here to make the 0 and 1
    // below exact.
    BVVisualsAgentClearZoomResizeModeRequests();
    ctl.handleAdjustSizeAndLocationButtonPressed(nullptr);
    QMessageBox* alert = visibleClassicAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->text(), "Zoom is off");
    EXPECT_EQ(alert->informativeText(), "Turn zoom on to adjust the size and location of the zoom window.");
    // With zoom off the user gets the alert and no resize request is sent. With zoom on it is the
    // reverse: one request and no alert.
    EXPECT_EQ(BVVisualsAgentZoomResizeModeRequests(), 0);
    alert->close();

    settings().zoomEnabled = true;
    ctl.handleAdjustSizeAndLocationButtonPressed(nullptr);
    EXPECT_EQ(BVVisualsAgentZoomResizeModeRequests(), 1);
    EXPECT_FALSE(visibleClassicAlert());
}

TEST_F(ZoomControllerTest, ShortcutTextsListTheZoomHotKeys) {
    // Two ways for a shortcut to be unassigned: 17 (zoom in) is switched off, while 19 (zoom out)
    // is given a value that names no key. Both must read "Not assigned". They are set before the
    // controller so that its first reading sees them.
    Platform::SymbolicHotKeys::setEnabled(17, false);
    Platform::SymbolicHotKeys::setValue(19, 0xFFFF, 0xFFFF, 0);
    BVPZoomViewController& ctl = controller();
    const QString toggle = BVPStringForSymbolicKey(15);
    // If this text were empty, the comparison with the label could pass with nothing shown.
    ASSERT_FALSE(toggle.isEmpty());
    EXPECT_EQ(ctl.zoomToggleKeyText()->text(), toggle);
    EXPECT_EQ(ctl.zoomInKeyText()->text(), "Not assigned");
    EXPECT_EQ(ctl.zoomOutKeyText()->text(), "Not assigned");
    EXPECT_EQ(model().zoomKeyComboInfo.get(),
              QStringLiteral("Turn zoom on or off: %1\nZoom in: Not assigned\nZoom out: Not assigned").arg(toggle));
    EXPECT_EQ(model().zoomDisplayArrangeView.get(), ctl.zoomDisplayArrangeView());

    // A shortcut changed elsewhere arrives with the zoom notification.
    Platform::SymbolicHotKeys::setEnabled(17, true);
    // Enabling the hot key does not tell the page anything in this test; the posted notification
    // does. The checks follow at once, so the texts have to be updated while it is delivered.
    services().distributedCenter().post(QString::fromLatin1(BVDomainNearLookSettingsDidChangeNotification));
    const QString zoomIn = BVPStringForSymbolicKey(17);
    ASSERT_FALSE(zoomIn.isEmpty());
    EXPECT_EQ(ctl.zoomInKeyText()->text(), zoomIn);
    EXPECT_TRUE(model().zoomKeyComboInfo->contains("Zoom in: " + zoomIn));
}

TEST_F(ZoomControllerTest, HoverSwitchesAndDescriptionsReachTheHoverTextModel) {
    // Three different hover features are given different states before the controller is first
    // used, so a value landing in the wrong model property would show.
    BVHoverTypingSetEnabled(true);
    BVHoverTextSetModifier(kBVHoverTextModifierCommand);
    BVHoverColorSetModifier(kBVHoverTextModifierControl);
    BVPHoverTextViewModel& hover = *controller().hoverTextModel();
    EXPECT_FALSE(hover.enableHoverText.get());
    EXPECT_TRUE(hover.enableHoverTyping.get());
    EXPECT_FALSE(hover.enableHoverColor.get());
    EXPECT_EQ(hover.hoverTextDescription.get(), BVUtilities::localizedStringForKey("HoverText.description.command"));
    EXPECT_EQ(hover.hoverColorDescription.get(), BVUtilities::localizedStringForKey("HoverColor.description.control"));

    // The values 0, 1 and 2 map to control, option and command. A stored value outside that range,
    // here 7, is described as command.
    for (auto [modifier, suffix] : {std::pair{0, "control"}, {1, "option"}, {2, "command"}, {7, "command"}}) {
        writeAsAnotherProcess(services(), {{"hoverTextModifier", modifier}, {"hoverColorEnabled", true}},
                              BVDomainHoverTextSettingsDidChangeNotification);
        EXPECT_EQ(hover.hoverTextDescription.get(),
                  BVUtilities::localizedStringForKey(QStringLiteral("HoverText.description.") + suffix))
            << modifier;
        EXPECT_TRUE(hover.enableHoverColor.get());
    }

    // The model is set first and the checkbox handler is then called without a sender. The setting
    // must end up on, so the handler may not flip it back.
    hover.enableHoverText = true;
    controller().pressHoverTextCheckbox(nullptr);
    EXPECT_TRUE(BVHoverTextIsEnabled());
    EXPECT_TRUE(controller().isListeningForChanges());
}

TEST_F(ZoomControllerTest, ThePagesOwnWritesAreNotReadBackByAnyControllerAndTheHoverDescriptionsFollowThem) {
    BVPZoomViewController& registered = controller();
    // The legacy pane's controller of its own, beside the registry's.
    auto legacy = std::make_unique<BVPZoomViewController>();
    // The counts are taken once both controllers exist, so reads made at start-up do not matter
    // and the later checks show just what the write caused.
    const int reads = registered.preferenceReads(), legacyReads = legacy->preferenceReads();
    settings().scrollZoomEnabled = true;
    settle();
    EXPECT_EQ(services().preferences().value(BVPreferencesDomain, "zoomScrollZoomEnabled"), QVariant(true));
    // Neither controller may read the page's own write back, though the value did reach the store.
    // The listening checks below make sure that this is not simply because they stopped listening.
    EXPECT_EQ(registered.preferenceReads(), reads);
    EXPECT_EQ(legacy->preferenceReads(), legacyReads);
    EXPECT_TRUE(registered.isListeningForChanges());
    EXPECT_TRUE(legacy->isListeningForChanges());

    // A controller that went is passed over; another writer is still read.
    legacy.reset();
    // The same write with one controller destroyed: the remaining one must still leave it unread,
    // and nothing may touch the one that is gone.
    settings().scrollZoomEnabled = false;
    settle();
    EXPECT_EQ(services().preferences().value(BVPreferencesDomain, "zoomScrollZoomEnabled"), QVariant(false));
    EXPECT_EQ(registered.preferenceReads(), reads);
    writeAsAnotherProcess(services(), {{"zoomKeyboardZoomEnabled", true}}, BVDomainNearLookSettingsDidChangeNotification);
    settle();
    // One notification from another process costs exactly one read, which also proves that the
    // controller still hears others after its own writes.
    EXPECT_EQ(registered.preferenceReads(), reads + 1);

    // A modifier chosen on a hover sheet: the description follows, and the
    // hover-text notification, which a quiet write does not stop, reads the
    // model again (a value stored unannounced is read with it).
    BVPHoverTextViewModel& hover = *registered.hoverTextModel();
    // Stored without any notification, so the model cannot know of it yet. It turns up below as
    // enableHoverTyping, which shows that changing the modifier made the model read again.
    ASSERT_TRUE(services().preferences().setValue(BVPreferencesDomain, "hoverTypingEnabled", true));
    hover.hoverTextModifier = kBVHoverTextModifierOption;
    EXPECT_EQ(BVHoverTextCurrentModifier(), kBVHoverTextModifierOption);
    EXPECT_EQ(hover.hoverTextDescription.get(), BVUtilities::localizedStringForKey("HoverText.description.option"));
    EXPECT_TRUE(hover.enableHoverTyping.get());
    EXPECT_TRUE(registered.isListeningForChanges());
}

TEST_F(ZoomControllerTest, TheClassicHoverTextSheetOpensOnTheWindowOnce) {
    QWidget window;
    window.show();
    // The sheet takes its parent from this registration, so it has to be made before the button
    // handler runs.
    BrivelPrefClassExtend::shared().setInternalWindow(&window);
    BVPZoomViewController& ctl = controller();
    ctl.pressHoverTextMoreOption(nullptr);
    BVPHoverTextOptionsSheetController* sheet = ctl.hoverTextOptionsSheetController();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->window()->isVisible());
    EXPECT_EQ(sheet->window()->parentWidget(), &window);
    // Pressing again while the sheet is open must give the same sheet controller, not a second
    // sheet on top.
    ctl.pressHoverTextMoreOption(nullptr);
    EXPECT_EQ(ctl.hoverTextOptionsSheetController(), sheet);
    sheet->window()->close();
}

TEST_F(ZoomControllerTest, ChangingTheZoomStyleRefreshesTheDisplayChoice) {
    useTwoDisplays();
    BVPZoomViewController& ctl = controller();
    EXPECT_TRUE(ctl.showZoomDisplayOptions());
    EXPECT_TRUE(ctl.showFullscreenZoomOptions());
    // There is no settle() between a style change and its checks: the display choice and the
    // option flags have to be up to date as soon as the setting is assigned.
    settings().zoomMode = BVZoomModePictureInPicture;
    EXPECT_FALSE(ctl.showZoomDisplayOptions());
    EXPECT_TRUE(ctl.showPictureInPictureZoomOptions());
    EXPECT_FALSE(ctl.showFullscreenZoomOptions());
    EXPECT_EQ(popUpItems(ctl.zoomDisplayPopUpButton()), QStringList{"All Displays"});
    settings().zoomMode = BVZoomModeSplitScreen;
    // Split screen is neither of the other two styles, so both groups of options must be hidden.
    EXPECT_FALSE(ctl.showPictureInPictureZoomOptions() || ctl.showFullscreenZoomOptions());
    settings().zoomMode = BVZoomModeFullScreen;
    EXPECT_TRUE(ctl.showZoomDisplayOptions());
    // Back in full screen the pop-up is filled again: "All Displays" plus the two screens makes 3.
    EXPECT_EQ(ctl.zoomDisplayPopUpButton()->count(), 3);
}

TEST_F(ZoomControllerTest, TheScrollGestureFieldsShareOneModifierEditor) {
    BVPZoomViewController& ctl = controller();
    QObject* editor = ctl.scrollWheelModifierController()->modifiersFieldEditor();
    // A null editor would make the two comparisons below meaningless, since the fields could then
    // both return null and still match.
    ASSERT_TRUE(editor);
    EXPECT_EQ(ctl.fieldEditorForObject(ctl.scrollWheelModifierComboVistra()), editor);
    EXPECT_EQ(ctl.fieldEditorForObject(ctl.scrollWheelModifierCombo()), editor);
    EXPECT_EQ(ctl.fieldEditorForObject(ctl.zoomDisplayPopUpButton()), nullptr);
    // The model carries the scrollWheelModifierComboVistra field, so that is the one whose
    // accessible name is checked next.
    EXPECT_EQ(model().scrollZoomModifiersPopUpButton.get(), ctl.scrollWheelModifierComboVistra());
    EXPECT_EQ(ctl.scrollWheelModifierComboVistra()->accessibleName(), "Modifier keys for scroll gesture");
}

TEST_F(ZoomControllerTest, TheDebugSwitchOrATouchStripShowsTouchStripZoom) {
    EXPECT_FALSE(controller().showGlowRailZoomOptions());
    EXPECT_FALSE(model().showGlowRailZoomOptions.get());
    // Ends the first controller, so that the capability is already present when the next one
    // starts. ZoomClassicViewTest covers a capability that changes while the controller runs.
    TearDown();
    services().featureFlags().simulateCapability("DynamicFunctionRow", true);
    EXPECT_TRUE(controller().showGlowRailZoomOptions());
    EXPECT_TRUE(model().showGlowRailZoomOptions.get());
    TearDown();
    // The capability is switched off again first, so that the debug switch is the one thing left
    // that can show the row.
    services().featureFlags().simulateCapability("DynamicFunctionRow", false);
    BVSetShowAllPrefPaneUIForDebugging(true);
    EXPECT_TRUE(model().showGlowRailZoomOptions.get());
}
