/*
 * Runs the hover-text view model against the test's preference store and compares the two in both
 * directions. Stored values are prepared first, because the first call of model() brings up the
 * zoom page controller, whose model reads them at once. After that, an assignment to a property is
 * stored and announced, and the announcement makes the model read its settings again. Assignments
 * made inside updateProgrammatically stay in the model, and the tests use this to tell loading
 * from a user's change.
 */
#include "Pages/HoverText/HoverDefaults.h"
#include "Pages/HoverText/BVPHoverTextOptionsSheetController.h"
#include "Pages/HoverText/BVPHoverTextViewModel.h"
#include "Pages/Zoom/BVPZoomViewController.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Support/BVHoverText.h"
#include "Platform/Support/BVPreferences.h"

#include <gtest/gtest.h>
#include <cmath>

#include "Support/PageFixture.h"
#include "Support/PreferenceWriters.h"
#include "Support/QtPrinters.h"
#include "Support/TestServices.h"

using namespace Platform;
using Sheet = BVPHoverTextOptionsSheetController;

namespace {


// The model as the pages have it: owned by the zoom page controller.
class HoverTextViewModelTest : public PageTest<> {
protected:
    // The store is shared by the model, the free functions and the sheet's static functions, so a
    // value written through one can be checked through another.
    PreferenceStore& store() { return services().preferences(); }
    QVariantMap storedDomain() { return store().values(BVPreferencesDomain); }
    BVPHoverTextViewModel& model() { return *registeredOwner<BVPZoomViewController>().hoverTextModel(); }
    // Stores the values and posts the settings notification. The model has read them by the time
    // this returns, so callers check it without waiting.
    void writeElsewhere(const QVariantMap& values) {
        writeAsAnotherProcess(services(), values, BVDomainHoverTextSettingsDidChangeNotification);
    }
    // Runs the block as the model's own loading does: properties change but nothing reaches the
    // store.
    void loading(const std::function<void()>& block) { model().updateProgrammatically(block); }
};

} // namespace

// The settings go into the store before model() is first called, so the checks see the result of
// the first read and not of a later notification.
TEST_F(HoverTextViewModelTest, AFreshModelReadsEverySettingAndWritesBackOnlyTheSwitches) {
    BVHoverTypingSetEnabled(true);
    BVHoverColorSetEnabled(true);
    BVHoverTextSetFontSize(5);  // read as 12
    BVHoverTextSetModifier(2);
    BVHoverColorSetPreview(4);
    BVHoverTextSetActivationLockMode(2);  // anything but 1 reads as off
    Sheet::setFontPreference("Serif");
    Sheet::setColorPref(QColor(Qt::red), kHoverTextForegroundColorAxId);
    Sheet::setColorPref(QColor(Qt::green), kHoverTextInsertionPointColorAxId);
    // Taken before the model exists, so any difference at the end is the model's own write.
    const QVariantMap before = storedDomain();

    BVPHoverTextViewModel& m = model();
    EXPECT_TRUE(m.enableHoverTyping.get());
    EXPECT_FALSE(m.enableHoverText.get());
    EXPECT_TRUE(m.enableHoverColor.get());
    EXPECT_EQ(m.hoverTextFontSize.get(), 12);
    // No typing size was stored, so 60 is the value read in its absence. The typing font and the
    // hover-color modifier below are defaults in the same way.
    EXPECT_EQ(m.hoverTypingFontSize.get(), 60);
    EXPECT_EQ(m.hoverTextFontFamily.get(), "Serif");
    EXPECT_EQ(m.hoverTypingFontFamily.get(), kDefault);
    EXPECT_EQ(m.hoverTextModifier.get(), 2);
    EXPECT_EQ(m.hoverColorModifier.get(), 1);
    EXPECT_EQ(m.hoverColorPreview.get(), 4);
    EXPECT_EQ(m.hoverTextEntryLocation.get(), 0);
    EXPECT_FALSE(m.hoverTextActivationLock.get());
    EXPECT_EQ(m.hoverTextForegroundColor.get(), QColor(Qt::red));
    EXPECT_EQ(m.hoverTextInsertionPointColor.get(), QColor(Qt::green));
    // A colour that was never stored reads as no value, not as some default colour.
    EXPECT_FALSE(m.hoverTextBackgroundColor->has_value());
    // The first read leaves the curated list empty; the sheet loaders fill it.
    EXPECT_TRUE(m.curatedColors().isEmpty());
    EXPECT_FALSE(m.updatingProgrammatically());
    // Two of the switches were already stored as true, so writing them back changes nothing. Only
    // the hover-text switch is new, stored as false. The font size stays as it was stored,
    // although the model shows 12.
    QVariantMap expected = before;
    expected.insert(BVHoverTextEnabledKey, false);
    EXPECT_EQ(storedDomain(), expected);
}

// Reading writes the switches back as read, so a switch only its default held
// is stored from then on: the model's own read the hover-text and
// hover-typing switches, its owner's read all three. A write-back of what is
// stored posts no notice, so no read follows it.
TEST_F(HoverTextViewModelTest, ReadingWritesTheSwitchesBackAsReadAndAnUnchangedOneWakesNoOne) {
    const auto stored = [this](const char* key) { return storedDomain().value(QString::fromLatin1(key)); };
    {
        // A model without its controller writes back two switches, so the hover-color one is still
        // missing from the store after this block.
        const BVPHoverTextViewModel alone;
        EXPECT_EQ(stored(BVHoverTextEnabledKey), QVariant(false));
        EXPECT_EQ(stored("hoverTypingEnabled"), QVariant(false));
        EXPECT_FALSE(stored("hoverColorEnabled").isValid());
    }
    // Bringing up the controller is what adds the third switch.
    BVPHoverTextViewModel& m = model();
    EXPECT_EQ(stored("hoverColorEnabled"), QVariant(false));

    // Counting starts once the model is up, so the write-backs of its first read are not counted.
    int notices = 0;
    const auto counting = services().distributedCenter().observe(
        QString::fromLatin1(BVDomainHoverTextSettingsDidChangeNotification),
        [&](const Notification&) { ++notices; });
    // The model reads hoverTypingEnabled as true and writes true back. The store already holds
    // true, so no second notice is posted and the count stays at 1.
    writeElsewhere({{"hoverTextModifier", 1}, {"hoverTypingEnabled", true}});
    EXPECT_EQ(m.hoverTextModifier.get(), 1);
    EXPECT_TRUE(m.enableHoverTyping.get());
    EXPECT_EQ(notices, 1);  // the other writer's alone
}

TEST_F(HoverTextViewModelTest, EveryHoverTextNotificationRereadsEverySettingItsOwnWritesToo) {
    BVPHoverTextViewModel& m = model();
    // The description is not a stored setting, so it must come through the reread unchanged.
    m.hoverTextDescription = "described";
    writeElsewhere({{BVHoverTextEnabledKey, true},
                    {"hoverColorEnabled", true},
                    {"hoverTypingFontSize", 90.0},
                    {"hoverTextTypingWindowPosition", 2},
                    {"hoverTypingFontStyle", 2},
                    {"hoverTypingFont", QVariantMap{{"fontName", "Serif"}}}});
    EXPECT_TRUE(m.enableHoverText.get());
    EXPECT_TRUE(m.enableHoverColor.get());
    EXPECT_EQ(m.hoverTypingFontSize.get(), 90);
    EXPECT_EQ(m.hoverTextEntryLocation.get(), 2);
    EXPECT_EQ(m.hoverTypingFontFamily.get(), "Serif");
    EXPECT_EQ(m.hoverTextDescription.get(), "described");
    EXPECT_FALSE(m.updatingProgrammatically());
    EXPECT_EQ(storedDomain().value("hoverTypingFontSize"), QVariant(90.0));

    // A value another process stored without telling, then a write of the
    // model's own: its notification makes the model read again, that value
    // too.
    ASSERT_TRUE(store().setValue(BVPreferencesDomain, "hoverTextModifier", 2));
    // The modifier stored above was not announced, so the model still has its old value here.
    // Storing 30 posts the notification that brings in both.
    m.hoverTextFontSize = 30;
    EXPECT_EQ(BVHoverTextFontSize(), 30);
    EXPECT_EQ(m.hoverTextFontSize.get(), 30);
    EXPECT_EQ(m.hoverTextModifier.get(), 2);
}

TEST_F(HoverTextViewModelTest, SheetLoadersReadWhatChangedUnannouncedAndWriteNothingBack) {
    BVPHoverTextViewModel& m = model();
    // Written straight to the store, so no notification is posted and only a loader can bring the
    // new values into the model.
    ASSERT_TRUE(store().setValue(BVPreferencesDomain, "hoverColorModifier", 0));
    ASSERT_TRUE(store().setValue(BVPreferencesDomain, "hoverTextFontSize", 500.0));  // read as 400
    const QVariantMap before = storedDomain();
    for (auto load : {&BVPHoverTextViewModel::readHoverColorSheetPreferences,
                      &BVPHoverTextViewModel::readHoverTextSheetPreferences,
                      &BVPHoverTextViewModel::readHoverTypingSheetPreferences}) {
        m.hoverColorModifier.load();
        // Puts a wrong value in the model without storing it. Each loader then has to fetch the
        // stored 0 itself and cannot pass on what the loader before it read.
        loading([&] { m.hoverColorModifier = 2; });
        (m.*load)();
        EXPECT_EQ(m.hoverColorModifier.get(), 0);
        // Each loader reads the hover-text size and the hover-color modifier, whichever sheet it
        // is named for.
        EXPECT_EQ(m.hoverTextFontSize.get(), 400);
        EXPECT_EQ(m.curatedColors().size(), 8);
    }
    // The size is still stored as 500: the limit of 400 applies to what is read, and a loader does
    // not correct the store.
    EXPECT_EQ(storedDomain(), before);
}

TEST_F(HoverTextViewModelTest, UserChangesAreWrittenThroughTheirRules) {
    BVPHoverTextViewModel& m = model();
    // Each change that is stored makes the model read everything again, so the checks below also
    // show that earlier choices survive the later rereads.
    m.enableHoverColor = true;
    m.hoverTextModifier = 1;
    m.hoverColorModifier = 2;
    m.hoverColorPreview = 3;
    m.hoverColorColorValue = 2;
    m.hoverTextEntryLocation = 5;
    m.hoverTextActivationLock = true;
    m.hoverTextFontFamily = "Serif";
    m.hoverTypingFontFamily = "Mono";
    m.hoverTypingBorderColor = QColor(Qt::yellow);
    EXPECT_TRUE(BVHoverColorIsEnabled());
    EXPECT_EQ(BVHoverTextCurrentModifier(), 1);
    EXPECT_EQ(BVHoverColorCurrentModifier(), 2);
    EXPECT_EQ(BVHoverColorCurrentPreview(), 3);
    EXPECT_EQ(BVHoverColorCurrentColorValue(), 2);
    EXPECT_EQ(BVHoverTextCurrentTypingWindowPosition(), 5);
    // The model has a bool but the store has a mode: true is stored as 1 and false as 0.
    EXPECT_EQ(BVHoverTextCurrentActivationLockMode(), 1);
    EXPECT_EQ(Sheet::getFontFromPreferences(), "Serif");
    EXPECT_EQ(Sheet::getHoverTypingFontFromPreferences(), "Mono");
    EXPECT_EQ(Sheet::colorPrefForPopup(kHoverTypingBorderColorAxId), QColor(Qt::yellow));

    m.hoverTextActivationLock = false;
    // No colour is stored as an empty map, and choosing the default font leaves font style 1.
    m.hoverTypingBorderColor = std::nullopt;
    m.hoverTypingFontFamily = kDefault;
    EXPECT_EQ(BVHoverTextCurrentActivationLockMode(), 0);
    EXPECT_EQ(BVHoverTypingCopyBorderColor(), QVariantMap());
    EXPECT_EQ(BVHoverTypingCurrentFontStyle(), 1);
}

TEST_F(HoverTextViewModelTest, WhileLoadingNothingIsWritten) {
    BVPHoverTextViewModel& m = model();
    const QVariantMap before = storedDomain();
    // These are the same kind of assignments that are stored in the test above; only the
    // surrounding block makes the difference.
    loading([&] {
        m.enableHoverText = true;
        m.hoverTextModifier = 2;
        m.hoverTextFontFamily = "Serif";
        m.hoverTextForegroundColor = QColor(Qt::red);
        m.hoverTextFontSize = 40;
        m.hoverTextActivationLock = true;
    });
    EXPECT_EQ(storedDomain(), before);
}

TEST_F(HoverTextViewModelTest, FontSizesAreKeptBetweenTwelveAndFourHundredPoints) {
    BVPHoverTextViewModel& m = model();
    // Pairs of the size entered and the size kept. NaN compares false with both limits, so it
    // needs a rule of its own and becomes 12.
    const std::pair<double, double> cases[] = {{500, 400}, {5, 12}, {12, 12}, {400, 400}, {33.5, 33.5}, {NAN, 12}};
    for (const auto& [entered, kept] : cases) {
        SCOPED_TRACE(entered);
        // Moves the size away from the last result first. Without this, entering 12 right after 5
        // was kept as 12 would be no change at all.
        m.hoverTextFontSize = 100;
        m.hoverTextFontSize = entered;
        // The model itself takes the corrected size, so the page does not go on showing 500 while
        // 400 is stored.
        EXPECT_EQ(m.hoverTextFontSize.get(), kept);
        EXPECT_EQ(BVHoverTextFontSize(), kept);
        m.hoverTypingFontSize = entered;
        EXPECT_EQ(m.hoverTypingFontSize.get(), kept);
        EXPECT_EQ(BVHoverTypingFontSize(), kept);
    }
}

TEST_F(HoverTextViewModelTest, CuratedColoursAreBuiltOnceInNameOrder) {
    BVPHoverTextViewModel& m = model();
    loading([&] { m.readHoverTypingSheetPreferences(); });
    const QList<NamedColor> first = m.curatedColors();
    ASSERT_EQ(first.size(), 8);
    const QList<QColor> order = Sheet::getSortedColorKeys();
    for (int i = 0; i < 8; ++i) EXPECT_EQ(first[i].color, order[i]);
    EXPECT_EQ(first[0].name, "Black");

    loading([&] { m.readHoverTextSheetPreferences(); });
    EXPECT_EQ(m.curatedColors().size(), 8);
    // Equal data pointers mean the same shared buffer. The copy in first keeps that buffer alive,
    // so a rebuilt list could not turn up at the same address.
    EXPECT_EQ(m.curatedColors().constData(), first.constData());  // the same list, not rebuilt
}

TEST_F(HoverTextViewModelTest, AForcedSwitchIsShownAsForced) {
    // Forced before model() is first called, so the first read already finds the forced value.
    forceAccessibilityValues(services(), {{BVHoverTextEnabledKey, true}});
    EXPECT_TRUE(model().enableHoverText.get());
    EXPECT_TRUE(BVPreferenceIsForced(BVHoverTextEnabledKey));
}
