/*
 * Drives the registered hearing page against the simulated server, settings, Bluetooth and
 * discovery, and checks which rows show, what they read and what reaches the devices. A test
 * mostly sets up the services and the nearby list first and then shows the page, which starts the
 * scan. After a later change or press it calls settle(), because the answers come through another
 * thread and the main queue. Devices are shared pointers, so a test can keep one and read from it
 * what a control wrote. The slider and battery texts are checked without a page, and the scenario
 * loader by what it leaves in the server and settings.
 */
#include "HearingDevicesFixture.h"

#include "Pages/HearingDevices/HearingAidsControlsSection.h"
#include "Platform/HearingDeviceIdentifiers.h"
#include "Platform/HearingLocalization.h"
#include "Platform/HearingNotifications.h"
#include "Platform/Simulated/SimulatedHearingAidScenario.h"
#include "Support/AccessibilityAudit.h"
#include "Vistra/LocalizedString.h"

#include <QLabel>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using Platform::HearingAidDevice;

namespace {
const QString kBluetoothKey = QStringLiteral("AX_HEARING_AIDS_BLUETOOTH_ENABLE");
// The searching section shows its heading; its search key tags nothing.
bool showsSearchingHeading(QWidget* root) {
    // Resolved from the strings table instead of written out, so the comparison follows the
    // table's own text.
    const QString heading = Vistra::LocalizedString::inTable(QStringLiteral("HearingDevicesSearchHeading"),
                                                             QString::fromLatin1(Platform::kHearingStringsTable))
                                .resolved();
    const QList<QLabel*> labels = root->findChildren<QLabel*>();
    // isVisible() is false while an ancestor is hidden, so a heading left in a hidden part of the
    // page does not count, and the page has to be shown before this is asked.
    return std::any_of(labels.begin(), labels.end(), [&](QLabel* l) { return l->isVisible() && l->text() == heading; });
}
const QString kForgetKey = QStringLiteral("AX_HEARING_AIDS_FORGET_THIS_DEVICE");
} // namespace

TEST_F(HearingDevicesTest, WithBluetoothOffOnlyItsSwitchShows) {
    bluetooth().setPowered(false);
    // A device is nearby all the same, so the page is not bare for want of one.
    server().setNearbyDevices({makePair()});
    Vistra::Inspector page = showPage();
    EXPECT_TRUE(page.row(kBluetoothKey).isShown());
    EXPECT_FALSE(page.row(kBluetoothKey).isOn());
    EXPECT_FALSE(page.rowWithText("Connect").exists());
    EXPECT_TRUE(page.row("AX_HELP_BUTTON").isShown());
    EXPECT_TRUE(passesAccessibilityAudit(&pageWidget(), page));

    ASSERT_TRUE(page.row(kBluetoothKey).set(true));
    settle();
    EXPECT_TRUE(bluetooth().powered());
    // With Bluetooth on, the row is gone from the page altogether, not just shown as switched on.
    EXPECT_FALSE(page.row(kBluetoothKey).exists());
}

TEST_F(HearingDevicesTest, AnEmptyListShowsTheSearchingSection) {
    Vistra::Inspector page = showPage();
    EXPECT_TRUE(showsSearchingHeading(&pageWidget()));
    EXPECT_FALSE(page.row("AX_HEARING_AIDS_SEARCHING_ENABLE").exists());
    EXPECT_FALSE(page.row(kForgetKey).exists());
}

TEST_F(HearingDevicesTest, NearbyDevicesOfferConnectUnlessPairingIsDisabled) {
    settings().setPairedThroughOmbrel(true);
    auto open = makePair("A");
    open->paired = false;
    auto ombrel = makePair("B");
    ombrel->name = "Ombrel Pair";
    // Neither ear of this device is available, yet with the Ombrel setting on the model lists it
    // beside the other: two entries below.
    ombrel->left.available = ombrel->right.available = false;
    server().setNearbyDevices({open, ombrel});
    Vistra::Inspector page = showPage();
    ASSERT_EQ(model().availableHearingAids->size(), 2);
    const auto connect = page.rowWithText("Connect");
    ASSERT_TRUE(connect.isShown());
    EXPECT_FALSE(showsSearchingHeading(&pageWidget()));
    EXPECT_TRUE(passesAccessibilityAudit(&pageWidget(), page));

    // An old first-generation device of the maker disables connecting.
    namespace Ids = Platform::HearingDeviceIdentifiers;
    discovery().script(Ids::kHearingDiscoveryFlags,
                       {{Ids::kVendorIDSourceBluetooth, Ids::kMakerBluetoothCompanyIdentifier,
                         Ids::kFirstGenerationProductsChecked[0]}});
    // Posted after the new script so that discovery is asked again. The row must then stay on the
    // page, disabled rather than removed.
    services().localCenter().post(Platform::kBluetoothConnectionStatusChangedNotification);
    settle();
    EXPECT_TRUE(page.rowWithText("Connect").isDisabled());
    // An empty discovery result has to lift the block again, or the press below would meet a
    // disabled row.
    discovery().script(Ids::kHearingDiscoveryFlags, {});
    services().localCenter().post(Platform::kBluetoothConnectionStatusChangedNotification);
    settle();

    ASSERT_TRUE(page.rowWithText("Connect").press());
    settle();
    // Compares shared pointers: the controller must hold the very device object the server listed,
    // not an equal copy.
    EXPECT_EQ(controller().currentHearingDevice(), open);
}

// A list that shares a device with the one shown keeps that device's row
// (its widget, and so focus on it); a list that shares none replaces every
// row, and the new rows work.
TEST_F(HearingDevicesTest, NearbyRowsStayWithTheirDevicesAcrossLists) {
    // Unpaired, so that Connect is offered, and named after the identifier, so that a row can be
    // found by its text.
    auto nearby = [](const QString& identifier) {
        auto d = makePair(identifier);
        d->paired = false;
        d->name = QStringLiteral("Pair ") + identifier;
        return d;
    };
    auto a = nearby("A"), b = nearby("B"), c = nearby("C"), d = nearby("D");
    server().setNearbyDevices({a, b});
    Vistra::Inspector page = showPage();
    QWidget* rowOfB = page.rowWithText("Pair B").widget();
    // Stops here on null, since a missing row before and a missing row after would compare equal
    // further down and prove nothing.
    ASSERT_NE(rowOfB, nullptr);

    // A new list is one rebuild of the page, however many entries changed.
    const int rebuilds = pageWidget().rebuildCount();
    server().setNearbyDevices({c, b});
    settle();
    EXPECT_EQ(pageWidget().rebuildCount(), rebuilds + 1);
    EXPECT_TRUE(page.rowWithText("Pair C").isShown());
    EXPECT_FALSE(page.rowWithText("Pair A").exists());
    // The same widget address means the row was kept, not rebuilt to look alike; focus on it
    // depends on that.
    EXPECT_EQ(page.rowWithText("Pair B").widget(), rowOfB);

    server().setNearbyDevices({d});
    settle();
    EXPECT_FALSE(page.rowWithText("Pair B").exists());
    EXPECT_FALSE(page.rowWithText("Pair C").exists());
    ASSERT_TRUE(page.rowWithText("Pair D").isShown());
    EXPECT_TRUE(passesAccessibilityAudit(&pageWidget(), page));
    // D is the sole device listed now, so the press also shows that the replaced row acts on its
    // own device and not on an earlier one.
    ASSERT_TRUE(page.rowWithText("Connect").press());
    settle();
    EXPECT_EQ(controller().currentHearingDevice(), d);
}

TEST_F(HearingDevicesTest, TheLowEnergyWarningShowsWithItsLearnMoreLink) {
    auto d = makePair();
    d->paired = false;
    // One ear is enough for the warning: the left one keeps the version it was made with.
    d->right.leaProtocolVersion = 1;
    server().setNearbyDevices({d});
    Vistra::Inspector page = showPage();
    const QString warning = QStringLiteral("One of these hearing devices uses an early version of low-energy audio. "
                                           "Streaming may not work until its software is updated.");
    EXPECT_TRUE(page.rowWithText(warning).isShown());
    EXPECT_TRUE(passesAccessibilityAudit(&pageWidget(), page));
    // The same device object is changed in place and listed again. The page must read it afresh
    // although its identifier is already known, or the warning would stay.
    d->right.leaProtocolVersion = 2;
    server().setNearbyDevices({d});
    settle();
    EXPECT_FALSE(page.rowWithText(warning).exists());
}

// A paired device with every control: the combined controls show, the
// per-ear ones follow independent adjustment.
TEST_F(HearingDevicesTest, APairedDeviceShowsItsControlsAndForgetButton) {
    // Recorded before the page opens, so that the device the scan finds is taken as the user's
    // own, with its controls, and not as one to connect.
    recordPairing();
    server().setHearingAidReachable(true);
    server().setNearbyDevices({HearingAidDevice::examplePair("HA-1", "Sol")});
    Vistra::Inspector page = showPage();
    for (const char* key : {"AX_HEARING_AIDS_MIXED_VOLUME", "AX_HEARING_AIDS_MICROPHONE_LEVEL", "AX_HEARING_AIDS_SENSITIVITY",
                            "AX_HEARING_AIDS_STREAMING_VOLUME", "AX_HEARING_AIDS_TREBLE", "AX_HEARING_AIDS_BASS",
                            "AX_HEARING_COMBINED_PRESETS", "AX_HEARING_COMBINED_STREAMING_PRESETS",
                            "AX_HEARING_AIDS_ADJUST_INDEPENDENTLY", "AX_HEARING_AIDS_MULTI_DEVICE_SETTING"})
        EXPECT_TRUE(page.row(key).isShown()) << key;
    EXPECT_TRUE(page.row(kForgetKey).isShown());
    EXPECT_FALSE(page.row("AX_LEFT_HEARING_AIDS_MIXED_VOLUME").exists());
    EXPECT_EQ(page.row("AX_HEARING_COMBINED_PRESETS").options(), QStringList({"Everyday", "Restaurant"}));
    EXPECT_EQ(page.row("AX_HEARING_COMBINED_STREAMING_PRESETS").options(), QStringList({"Off", "Media"}));
    // Volumes run from 0 to 1 and are read as a percentage without the sign, so 0.5 reads 50.
    EXPECT_EQ(page.row("AX_HEARING_AIDS_MIXED_VOLUME").accessibleValue(), "50");
    EXPECT_TRUE(passesAccessibilityAudit(&pageWidget(), page));
    // The multidevice switch's undo step has no name.
    ASSERT_TRUE(page.row("AX_HEARING_AIDS_MULTI_DEVICE_SETTING").set(!paired().multideviceSettings.get()));
    settle();
    EXPECT_EQ(undo.undoText(), QString());
    // Needed beside the check of the text: an undo stack with nothing on it would have an empty
    // text too.
    EXPECT_TRUE(undo.canUndo());

    // Adjusting the combined volume writes both ears.
    auto device = controller().currentHearingDevice();
    ASSERT_TRUE(page.row("AX_HEARING_AIDS_MIXED_VOLUME").set(0.8));
    settle();
    EXPECT_DOUBLE_EQ(device->left.mixed, 0.8);
    EXPECT_DOUBLE_EQ(device->right.mixed, 0.8);

    // Independent adjustment swaps the combined sliders for one per ear.
    device->individualOnly = {Platform::HearingProperty::leftMixedVolume};
    ASSERT_TRUE(page.row("AX_HEARING_AIDS_ADJUST_INDEPENDENTLY").set(true));
    settle();
    EXPECT_FALSE(page.row("AX_HEARING_AIDS_MIXED_VOLUME").exists());
    EXPECT_TRUE(page.row("AX_LEFT_HEARING_AIDS_MIXED_VOLUME").isShown());
    EXPECT_TRUE(page.row("AX_RIGHT_HEARING_AIDS_MIXED_VOLUME").isShown());
    ASSERT_TRUE(page.row("AX_RIGHT_HEARING_AIDS_MIXED_VOLUME").set(0.3));
    settle();
    // The right ear takes 0.3 while the left keeps the 0.8 that the combined slider wrote: once
    // adjustment is independent, one ear's slider must not touch the other.
    EXPECT_DOUBLE_EQ(device->right.mixed, 0.3);
    EXPECT_DOUBLE_EQ(device->left.mixed, 0.8);

    // Choosing a program (per ear now) writes its own index.
    ASSERT_TRUE(page.row("AX_LEFT_HEARING_PRESETS").set(2));
    settle();
    EXPECT_EQ(paired().selectedProgramForLeftHearingAids.get(), 2);
}

TEST_F(HearingDevicesTest, RevealingTrebleShowsItsRow) {
    recordPairing();
    server().setNearbyDevices({HearingAidDevice::examplePair("HA-1", "Sol")});
    showPage();
    // Reveal keys are given in lower case, while the row is looked up by its key as the page
    // spells it.
    reveal("ax_hearing_aids_treble");
    EXPECT_TRUE(pageInspector().row("AX_HEARING_AIDS_TREBLE").isShown());
}

TEST(HearingSliderView, StepsAndValueTexts) {
    // The flag picks the scale. Without it 0 to 1 becomes 0 to 100; with it -127 to 127 becomes
    // -100 to 100, so 0 is the middle and not the lower end.
    EXPECT_EQ(sliderView::valueText(0.5, false), "50");
    EXPECT_EQ(sliderView::valueText(127, true), "100");
    // Negative numbers are expected through QLocale, because the minus sign can differ between
    // locales.
    EXPECT_EQ(sliderView::valueText(-127, true), QLocale().toString(-100));
    EXPECT_EQ(sliderView::valueText(0, true), "0");
    // Past the ends: as they are; too large to write, the end passed, never
    // an overflow.
    EXPECT_EQ(sliderView::valueText(1.3, false), QLocale().toString(130));
    EXPECT_EQ(sliderView::valueText(-0.05, false), QLocale().toString(-5));
    // 255 / 127 × 100 is about 200.8, and the text says 200: the fraction is cut off, not rounded.
    EXPECT_EQ(sliderView::valueText(-255, true), QLocale().toString(-200));
    EXPECT_EQ(sliderView::valueText(1e300, false), "100");
    EXPECT_EQ(sliderView::valueText(-1e300, false), "0");
    EXPECT_EQ(sliderView::valueText(-1e300, true), QLocale().toString(-100));
    // NaN has no text here, whereas a NaN that a device reports as its sensitivity reads 0 on the
    // page, as a later test expects.
    EXPECT_EQ(sliderView::valueText(std::nan(""), false), QString());
    EXPECT_DOUBLE_EQ(sliderView::roundedToPercent(0.504), 0.50);
}

TEST(HearingBatteryView, ANaNOrEmptyBatteryShowsNothingAndOnePastFullReadsAsReported) {
    // A battery view shows nothing by returning an empty body, so that is what is asked, without
    // building a page.
    auto shows = [](double level) { return !HearingAidsBatteryView{level, QStringLiteral("left")}.body().isEmpty(); };
    EXPECT_FALSE(shows(std::nan("")));
    EXPECT_FALSE(shows(0));
    EXPECT_TRUE(shows(0.4));
    EXPECT_EQ(HearingAidsBatteryView({0.4, QStringLiteral("right")}).accessibilityText(),
              "Right battery " + QLocale().toString(40) + QLocale().percent());
    EXPECT_EQ(HearingAidsBatteryView({1.2, QStringLiteral("left")}).accessibilityText(),
              "Left battery " + QLocale().toString(120) + QLocale().percent());
    // Too large to write plainly: said as the number 0.
    EXPECT_EQ(HearingAidsBatteryView({1e300, QStringLiteral("left")}).accessibilityText(), "Left battery 0");
}

// Values a device reports past a control's range put the handle at the end
// they passed, are read as they are (one too large to write, as that end),
// and stay on the device as they are until the user moves them.
TEST_F(HearingDevicesTest, DeviceValuesPastTheirRangeReadAsTheyAre) {
    recordPairing();
    server().setHearingAidReachable(true);
    auto d = HearingAidDevice::examplePair("HA-1", "Sol");
    // Both ears get the same value in each pair, so the combined control has one value to show.
    d->left.mixed = d->right.mixed = 1.3;
    d->left.microphone = d->right.microphone = 1e300;
    d->left.sensitivity = d->right.sensitivity = std::nan("");
    d->left.treble = d->right.treble = -128;
    d->left.bass = d->right.bass = 127;
    server().setNearbyDevices({d});
    Vistra::Inspector page = showPage();
    // Where the handle stands and what is read can differ. 1.3 stands at 1 but reads 130; 1e300
    // stands at 1 and reads 100, the end it passed; -128 stands at -127 and reads -100, as 128 /
    // 127 × 100 is about 100.8 with the fraction cut. NaN gives 0 for both, and 127 is exactly the
    // end.
    const struct {
        const char* key;
        double shown;
        const char* read;
    } rows[] = {
        {"AX_HEARING_AIDS_MIXED_VOLUME", 1, "130"},
        {"AX_HEARING_AIDS_MICROPHONE_LEVEL", 1, "100"},
        {"AX_HEARING_AIDS_SENSITIVITY", 0, "0"},
        {"AX_HEARING_AIDS_TREBLE", -127, "-100"},
        {"AX_HEARING_AIDS_BASS", 127, "100"},
    };
    for (const auto& r : rows) {
        ASSERT_TRUE(page.row(r.key).isShown()) << r.key;
        EXPECT_EQ(page.row(r.key).value().toDouble(), r.shown) << r.key;
        // The table's plain digits go through int and the locale, so that the minus sign is the
        // one the page uses.
        EXPECT_EQ(page.row(r.key).accessibleValue(), QLocale().toString(QString::fromLatin1(r.read).toInt())) << r.key;
    }
    EXPECT_TRUE(passesAccessibilityAudit(&pageWidget(), page));
    // The device is the object the server lists, so a clamped value written back while showing the
    // page would turn up here, 1 in place of 1.3.
    EXPECT_EQ(d->left.mixed, 1.3);
    EXPECT_EQ(d->left.microphone, 1e300);
    EXPECT_EQ(d->left.treble, -128);
    // NaN is unequal to itself, so an equality check could not pass here.
    EXPECT_TRUE(std::isnan(d->right.sensitivity));
}

// The streaming pickers show what the ears stream, and "Off" while they
// stream nothing, never an empty choice.
TEST_F(HearingDevicesTest, TheStreamingPickersShowOffWhileNothingStreams) {
    recordPairing();
    server().setHearingAidReachable(true);
    auto d = HearingAidDevice::examplePair("HA-1", "Sol");
    // A null program stands for streaming nothing. Both ears are cleared, since the combined
    // picker speaks for the two.
    d->left.selectedStreamingProgram = d->right.selectedStreamingProgram = nullptr;
    server().setNearbyDevices({d});
    Vistra::Inspector page = showPage();
    ASSERT_TRUE(page.row("AX_HEARING_COMBINED_STREAMING_PRESETS").isShown());
    EXPECT_EQ(page.row("AX_HEARING_COMBINED_STREAMING_PRESETS").accessibleValue(), "Off");

    ASSERT_TRUE(page.row("AX_HEARING_AIDS_ADJUST_INDEPENDENTLY").set(true));
    settle();
    for (const char* key : {"AX_LEFT_HEARING_STREAMING_PRESETS", "AX_RIGHT_HEARING_STREAMING_PRESETS"}) {
        ASSERT_TRUE(page.row(key).isShown()) << key;
        EXPECT_EQ(page.row(key).accessibleValue(), "Off") << key;
    }
    // Asked last, so that it covers the combined picker, the change to independent adjustment and
    // both per-ear pickers.
    EXPECT_TRUE(server().selectCommands(d->identifier).empty());  // showing off selects nothing
}

// The nearby list's header does not repeat the section above it.
TEST_F(HearingDevicesTest, TheNearbyListIsHeadedApartFromThePage) {
    auto open = makePair("A");
    open->paired = false;
    server().setNearbyDevices({open});
    Vistra::Inspector page = showPage();
    ASSERT_TRUE(page.rowWithText("Connect").isShown());
    QStringList texts;
    // A std::function, because the lambda calls itself by name to go down the tree of rows.
    std::function<void(const Vistra::Row&)> collect = [&](const Vistra::Row& row) {
        const auto children = row.children();
        if (children.empty() && row.isShown()) texts << row.text();  // the texts drawn, not their containers'
        for (const Vistra::Row& child : children) collect(child);
    };
    collect(page.root());
    // count() compares whole strings, so a longer text that contains the heading would not add to
    // it. The texts are printed on failure to show where a second one came from.
    EXPECT_EQ(texts.count("Hearing Devices"), 1) << texts.join(" | ").toStdString();
    EXPECT_EQ(texts.count("Nearby Devices"), 1) << texts.join(" | ").toStdString();
}

// Scenario entries that do not read are skipped and logged; the rest load.
TEST_F(HearingDevicesTest, AScenarioLoadsItsGoodEntriesOnly) {
    // Describes a left ear only, which is why the loaded device must have no right hearing aid.
    const QVariantMap good{{"Identifier", "HA-7"},
                           {"Name", "Scenario Pair"},
                           {"Paired", true},
                           {"Connected", true},
                           {"Left", QVariantMap{{"Battery", 0.8}, {"Mixed", QVariantMap{{"Value", 0.4}, {"Steps", 8}}}}},
                           {"Programs", QVariantList{QVariantMap{{"Index", 1}, {"Name", "Everyday"}, {"Selected", true}}}}};
    // One good entry and four that fail, each in its own way: no identifier, text where Paired
    // needs a truth value, a program index that is no number, and an item that is no dictionary. A
    // bad program costs the whole device: HA-9 is not loaded without it.
    const QVariantList nearby{good,
                              QVariantMap{{"Name", "No identifier"}},
                              QVariantMap{{"Identifier", "HA-8"}, {"Paired", "yes"}},
                              QVariantMap{{"Identifier", "HA-9"}, {"Programs", QVariantList{QVariantMap{{"Index", "one"}, {"Name", "X"}}}}},
                              "not a dictionary"};
    // Made before the load, so that it catches the lines the loader logs.
    Platform::LogCapture log;
    const QStringList problems =
        Platform::loadHearingDevicesScenario(QVariantMap{{"Nearby", nearby}, {"Paired", "HA-7"}, {"Reachable", true}});
    EXPECT_EQ(problems.size(), 4) << problems.join('\n').toStdString();
    ASSERT_EQ(server().nearbyDevices().size(), 1);
    const auto d = server().nearbyDevices().front();
    EXPECT_EQ(d->left.mixedSteps, 8);
    EXPECT_FALSE(d->hasRightHearingAid());
    EXPECT_EQ(d->left.selectedProgram->name, "Everyday");
    EXPECT_TRUE(settings().hasPairedHearingAids());
    // The scenario's pairing holds for the settings object, yet no such value appears in the
    // preference store.
    EXPECT_FALSE(services().preferences().hasValue(Platform::SimulatedHearingAidSettings::kDomain, "PairedHearingAids"));
    EXPECT_TRUE(log.containsPrefix("scenario: ignoring"));
    // A scenario that is no dictionary at all is reported as one problem.
    EXPECT_EQ(Platform::loadHearingDevicesScenario(QVariant(42)).size(), 1);
}

// A reveal opens the page before the paired device answers the scan the
// page starts; the row it names shows a moment later and takes the focus
// then. Found once, the reveal is over: the controls coming back later (the
// device reconnects) leave the focus alone.
TEST_F(HearingDevicesTest, ARevealWaitingForTheDevicesControlsFocusesItsRowWhenTheyShow) {
    recordPairing();
    server().setHearingAidReachable(true);
    const auto pair = HearingAidDevice::examplePair("HA-1", "Sol");
    server().setNearbyDevices({pair});
    const auto revealAndOpen = [this](const QString& key) {
        NavigationModel& navigation = NavigationModel::shared();
        // Both reveal keys are set before the page is opened, since the page has to find the
        // request waiting when it starts.
        navigation.elementKeyToRevealMain = key.toLower();
        navigation.elementKeyToReveal = key.toLower();
        return openRegisteredPage(BVPPanel::hearingAids).row(key);
    };
    for (const char* key : {"AX_HEARING_AIDS_TREBLE", "AX_HEARING_AIDS_ADJUST_INDEPENDENTLY"}) {
        SCOPED_TRACE(key);
        // Page and navigation state are dropped in every round. With the previous page still open
        // its controls would already show, and the reveal would have nothing to wait for.
        dropRegisteredPage();
        resetNavigation();
        const Vistra::Row row = revealAndOpen(QString::fromLatin1(key));
        ASSERT_TRUE(row.isShown());
        // The focus belongs to the control inside the row. A window's focusWidget() names it even
        // while the window is not the active one, so the check does not hang on activation.
        EXPECT_EQ(pageWidget().window()->focusWidget(), row.control());
    }

    // An empty list takes the device away, and listing the same pair again brings it back as a
    // reconnection would.
    server().setNearbyDevices({});
    settle();
    server().setNearbyDevices({pair});
    settle();
    // This was the last key revealed, so it is the row that would take the focus a second time if
    // the reveal were still pending.
    const Vistra::Row adjust = pageInspector().row("AX_HEARING_AIDS_ADJUST_INDEPENDENTLY");
    ASSERT_TRUE(adjust.isShown());
    EXPECT_NE(pageWidget().window()->focusWidget(), adjust.control());
}
