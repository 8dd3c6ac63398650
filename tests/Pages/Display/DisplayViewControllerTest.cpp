/*
 * These tests drive the display page from both ends and check that they meet in the middle. An
 * assignment to a view-model field travels through its controller to the preference store, where
 * the support library's own readers confirm it. In the other direction, values are stored or
 * forced from outside, and the fields must follow after a notification or an explicit
 * readPreferences call. Model, controller, store and notification centres belong to one fixture,
 * so recorded calls and post counters are cleared or created just before the step they measure.
 * Where loading itself is under test, values are seeded before model() is asked for.
 */
#include "DisplayFixture.h"

#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Support/BVColorCodec.h"
#include "Platform/Support/BVCursorRegistry.h"
#include "Platform/Support/BVDisplaySettings.h"
#include "Platform/Support/BVPreferences.h"

#include <functional>
#include <gtest/gtest.h>

#include "Support/QtPrinters.h"

using namespace Platform;

namespace {

// One switch of the page that its controller (or the model) writes: the
// field, its key in the accessibility domain, the notification another
// writer posts and where, and how the support library reads it.
struct DisplaySwitchCase {
    const char* what;
    // A pointer to member, so one loop can reach a different field of the same model for each row.
    BVField<bool> BVPDisplayViewModel::*field;
    const char* key;
    const char* notification;
    bool systemWide;
    // Reads through the support library rather than the field, so a field that changed without
    // reaching the store is caught.
    std::function<bool()> stored;
};

// The last two rows are the ones posted on the system centre, and their fields change only on a
// later turn; the others must change before the post returns.
const DisplaySwitchCase kDisplaySwitches[] = {
    {"classic invert", &BVPDisplayViewModel::classicInvertColors, BVClassicInvertKey,
     BVAppearanceClassicInvertStatusDidChangeNotification, false, BVAppearanceClassicInvert},
    {"reduce transparency", &BVPDisplayViewModel::reduceTransparency, BVReduceTransparencyKey,
     BVAppearanceReduceTransparencyStatusDidChangeNotification, false, BVAppearanceReduceTransparency},
    {"differentiate", &BVPDisplayViewModel::differentiateWithoutColor, BVDifferentiateWithoutColorKey,
     BVAppearanceDifferentiateWithoutColorStatusDidChangeNotification, false, BVAppearanceDifferentiateWithoutColor},
    {"title-bar icons", &BVPDisplayViewModel::showWindowTitlebarIcons, "showWindowTitlebarIcons",
     BVAppearanceWindowTitlebarIconsStatusDidChangeNotification, false, BVAppearanceShowWindowTitlebarIcons},
    {"toolbar shapes", &BVPDisplayViewModel::showToolbarButtonShapes, "showToolbarButtonShapes",
     BVAppearanceToolbarButtonShapesStatusDidChangeNotification, false, BVAppearanceShowToolbarButtonShapes},
    {"shake to locate", &BVPDisplayViewModel::findMyCursor, "findMyCursor", BVDomainMouseSettingsDidChangeNotification,
     false, BVFindMyCursorIsEnabled},
    {"horizontal text", &BVPDisplayViewModel::prefersHorizontalTextLayout, "prefersHorizontalTextLayout",
     BVSettingsPrefersHorizontalTextLayoutDidChangeNotification, true, BVSettingsPrefersHorizontalTextLayout},
    {"photosensitivity", &BVPDisplayViewModel::photosensitiveMitigation, "photosensitiveMitigation",
     BVSettingsPhotosensitiveMitigationDidChangeNotification, true, BVSettingsPhotosensitiveMitigationEnabled},
};

} // namespace

// All rows share one model. Each row flips its field away from the starting value and the outside
// write puts it back, so a row leaves its own switch as it found it.
TEST_F(DisplayTest, EachSwitchWritesItsKeyAndRereadsAnotherProcessWrite) {
    for (const DisplaySwitchCase& c : kDisplaySwitches) {
        SCOPED_TRACE(c.what);
        BVField<bool>& field = model().*c.field;
        // Starting from the opposite of the current value makes both writes real changes, whatever
        // the default of the switch is.
        const bool flipped = !field.get();
        field = flipped;
        EXPECT_EQ(c.stored(), flipped);
        EXPECT_EQ(field.get(), flipped);

        if (c.systemWide) {
            // This write is announced under a name other than the row's own, so the later change
            // of the field can be credited to the system-wide post alone.
            writeAsAnotherProcess(services(), {{c.key, !flipped}}, "com.orvelle.brivel.test.unobserved");
            services().systemCenter().post(QString::fromLatin1(c.notification));
            EXPECT_EQ(field.get(), flipped) << "system-wide changes are read on a later turn";
            // Lets the queued reread run; without it the check below would still see the flipped
            // value.
            settle();
        } else {
            writeAsAnotherProcess(services(), {{c.key, !flipped}}, c.notification);
        }
        EXPECT_EQ(field.get(), !flipped);
    }
}

// Locking works key by key: a forced key makes its own field read-only and supplies the value
// shown, while its neighbours stay editable.
TEST_F(DisplayTest, ForcedKeysLockTheirFields) {
    forceAccessibilityValues(services(), {{BVWhiteOnBlackKey, true},
                                          {BVContrastKey, 0.5},
                                          {BVCursorScaleKey, 2.0},
                                          {BVDifferentiateWithoutColorKey, true},
                                          {BVClassicInvertKey, true}});
    // The forced values are synchronised before the model is asked for, so the fields can take
    // them on when they load.
    BVPreferencesSynchronize();
    BVPDisplayViewModel& m = model();
    EXPECT_FALSE(m.invertColors.canSet);
    EXPECT_TRUE(m.invertColors);
    EXPECT_FALSE(m.displayContrast.canSet);
    EXPECT_DOUBLE_EQ(m.displayContrast.get(), 0.5);
    EXPECT_FALSE(m.pointerSize.canSet);
    EXPECT_FALSE(m.differentiateWithoutColor.canSet);
    // The contrast increase is not among the forced keys, so it stays settable although the
    // contrast level beside it is locked.
    EXPECT_TRUE(m.increaseContrast.canSet);
    // The inversion mode follows whether inversion is on, even when forced.
    EXPECT_TRUE(m.classicInvertColorsAllowed);
    // Allowed and settable are separate answers: forced inversion makes the mode applicable, yet
    // the mode's own forced key still locks it.
    EXPECT_FALSE(m.classicInvertColors.canSet);
}

// The coupling runs one way. Increased contrast pulls reduced transparency on and holds it, but
// nothing pulls it off again.
TEST_F(DisplayTest, IncreasedContrastTurnsReduceTransparencyOnAndKeepsItThere) {
    BVPDisplayViewModel& m = model();
    m.increaseContrast = true;
    EXPECT_TRUE(BVIncreaseContrastIsEnabled());
    EXPECT_TRUE(BVAppearanceReduceTransparency());
    EXPECT_TRUE(m.reduceTransparency);

    // Every read while it is on writes reduce transparency back on.
    writeAsAnotherProcess(services(), {{BVReduceTransparencyKey, false}},
                          BVAppearanceReduceTransparencyStatusDidChangeNotification);
    EXPECT_TRUE(BVAppearanceReduceTransparency());
    EXPECT_TRUE(m.reduceTransparency);

    // Turning increased contrast off does not restore the earlier transparency; the value it wrote
    // stays until something else changes it.
    m.increaseContrast = false;
    EXPECT_FALSE(BVIncreaseContrastIsEnabled());
    EXPECT_TRUE(m.reduceTransparency);
}

TEST_F(DisplayTest, IncreasedContrastLeavesReduceTransparencyAloneWhenItIsOnOrForced) {
    // Both values go straight into the store, bypassing the model's actions, so the read below is
    // the only place where the coupling could write.
    services().preferences().setValue("com.orvelle.brivel", BVIncreaseContrastKey, true);
    services().preferences().setValue("com.orvelle.brivel", BVReduceTransparencyKey, true);
    int posts = 0;
    const Subscription counting = services().distributedCenter().observe(
        QString::fromLatin1(BVAppearanceReduceTransparencyStatusDidChangeNotification),
        [&](const Notification&) { ++posts; });
    controller().readPreferences(nullptr);
    EXPECT_TRUE(model().reduceTransparency);
    // A redundant write would have posted this notification, so a count of zero shows that the
    // value already on was left alone.
    EXPECT_EQ(posts, 0);
    // Management holds it off: the controller does not try to write over it.
    forceAccessibilityValues(services(), {{BVReduceTransparencyKey, false}});
    // Created after the forcing, so it holds only what the next read logs. The field reads false
    // whether or not a write was tried, because the forced value wins, so the absent message is
    // the evidence that none was.
    LogCapture log;
    controller().readPreferences(nullptr);
    EXPECT_FALSE(model().reduceTransparency);
    EXPECT_FALSE(model().reduceTransparency.canSet);
    EXPECT_FALSE(log.containsPrefix(QStringLiteral("BrivelPrefs: %1 of com.orvelle.brivel is forced")
                                        .arg(QString::fromLatin1(BVReduceTransparencyKey))));
}

// An assignment of the value already held still runs its action, but the action stops short of the
// store and the post, and only the listening is renewed.
TEST_F(DisplayTest, IncreaseContrastOfTheStoredValueWritesNothingButRestartsListening) {
    BVPDisplayViewModel& m = model();
    int posts = 0;
    const Subscription counting = services().distributedCenter().observe(
        QString::fromLatin1(BVAppearanceIncreaseContrastStatusDidChangeNotification),
        [&](const Notification&) { ++posts; });
    // Cleared after the model exists, so calls made while it was being set up do not count.
    BrivelDStartClearCalls();
    m.increaseContrast = false;  // every assignment is an action, also of the value held
    EXPECT_EQ(posts, 0);
    // The key must stay absent: storing an explicit false would read the same but leave a value
    // behind that nobody chose.
    EXPECT_FALSE(services().preferences().hasValue("com.orvelle.brivel", BVIncreaseContrastKey));
    // The single 8 is the listening restart, the same call that surrounds the 256 in the inversion
    // test.
    EXPECT_EQ(BrivelDStartCalls(), std::vector<int>{8});
    EXPECT_TRUE(controller().isListeningForChanges());
}

// Inversion and a colour filter switch each other off, whichever comes second, except for
// grayscale, which may stay on together with inversion.
TEST_F(DisplayTest, InversionGoesThroughTheServiceAndExcludesColourFilters) {
    BVPDisplayViewModel& m = model();
    int managedPosts = 0;
    const Subscription counting = services().localCenter().observe(
        QString::fromLatin1(BVApplyCorbixManagerSettingsNotification), [&](const Notification&) { ++managedPosts; });

    // The filter is on before the calls are cleared, so the record starts with what inversion
    // itself causes.
    m.displayFiltersType = kBVColorFilterRed;
    m.displayFiltersToggle = true;
    BrivelDStartClearCalls();
    m.invertColors = true;
    // Checks only the first call: the request to invert must go out ahead of the restarts of
    // listening.
    EXPECT_EQ(BrivelDStartCalls().front(), 128);
    EXPECT_TRUE(BVWhiteOnBlackIsEnabled());
    EXPECT_FALSE(m.displayFiltersToggle);
    EXPECT_FALSE(BVColorFilterCategoryIsEnabled(1));
    EXPECT_EQ(managedPosts, 1);
    EXPECT_TRUE(m.classicInvertColorsAllowed);

    // Filters on while inversion is on: inversion goes off through the service.
    BrivelDStartClearCalls();
    // Turning inversion off sends 256 where turning it on sent 128, and the exact list also proves
    // that it is sent once.
    m.displayFiltersToggle = true;
    EXPECT_FALSE(m.invertColors);
    EXPECT_EQ(BrivelDStartCalls(), (std::vector<int>{8, 256, 8})) << "listening restarts after each write";
    EXPECT_FALSE(BVWhiteOnBlackIsEnabled());
    EXPECT_TRUE(BVColorFilterCategoryIsEnabled(1));
    EXPECT_FALSE(m.classicInvertColorsAllowed);

    // Grayscale goes with inversion.
    m.displayFiltersType = kBVColorFilterGrayscale;
    // The filter is still on from the step above, so this checks that inversion leaves it on when
    // its type is grayscale.
    m.invertColors = true;
    EXPECT_TRUE(m.displayFiltersToggle);
    EXPECT_TRUE(m.invertColors);
    // Grayscale has a current reader, a legacy one and a cached one, and all three have to agree.
    EXPECT_TRUE(BVGrayscaleIsEnabled());
    EXPECT_TRUE(BVGrayscaleLegacyIsEnabled());
    EXPECT_TRUE(BVSettingsCachedGrayscale());
}

// Each filter type keeps its intensity under its own key, so changing type loads a different value
// and later edits go to the new key. The range is loaded with it.
TEST_F(DisplayTest, FilterTypesLoadTheirRangeIntensityAndHue) {
    storeFilters({{"singleColorHue", 0.25}, {"singleColorIntensity", 0.75}, {"redColorCorrectionIntensity", 0.4}});
    BVColorFilterSimulateIntensityRange(kBVColorFilterRed, 0.2, 0.9);
    BVPDisplayViewModel& m = model();

    m.displayFiltersType = kBVColorFilterSingleColor;
    EXPECT_EQ(storedFilter("type-1"), QVariant(qlonglong(16)));
    // The hue is stored as a fraction of a turn and shown in degrees: 0.25 times 360 is 90, and
    // 180 written below becomes 0.5.
    EXPECT_DOUBLE_EQ(m.displayFilterTintHue.get(), 90.0);
    EXPECT_DOUBLE_EQ(m.displayFilterIntensity.get(), double(0.75f));

    m.displayFilterTintHue = 180.0;
    EXPECT_EQ(storedFilter("singleColorHue"), QVariant(0.5));
    m.displayFilterIntensity = 0.5;
    EXPECT_EQ(storedFilter("singleColorIntensity"), QVariant(0.5));

    m.displayFiltersType = kBVColorFilterRed;
    EXPECT_DOUBLE_EQ(m.displayFilterTintHue.get(), 180.0) << "only the tint loads the hue";
    // The range passes through single precision, and 0.2 and 0.9 have no exact float, so the
    // expected values are widened from float; comparing with the plain doubles would fail.
    EXPECT_DOUBLE_EQ(m.displayFilterIntensityMin.get(), double(0.2f));
    EXPECT_DOUBLE_EQ(m.displayFilterIntensityMax.get(), double(0.9f));
    EXPECT_DOUBLE_EQ(m.displayFilterIntensity.get(), double(0.4f));
    m.displayFilterIntensity = 0.6;
    // The write does not carry the float rounding seen on loading: 0.6 is stored as the double
    // 0.6.
    EXPECT_EQ(storedFilter("redColorCorrectionIntensity"), QVariant(0.6));  // as the slider shows it
    // The intensity set for the single colour survives the edit made for red.
    EXPECT_EQ(storedFilter("singleColorIntensity"), QVariant(0.5));
}

// An unrecognised type is kept as stored rather than replaced, the range falls back to 0 to 1, and
// an intensity edit has no key to go to, so it is dropped.
TEST_F(DisplayTest, AnUnknownFilterTypeSelectsNothingAndWritesNoIntensity) {
    storeFilters({{"type-1", 3}});
    BVPDisplayViewModel& m = model();
    EXPECT_EQ(m.displayFiltersType.get(), 3);
    EXPECT_DOUBLE_EQ(m.displayFilterIntensityMin.get(), 0.0);
    EXPECT_DOUBLE_EQ(m.displayFilterIntensityMax.get(), 1.0);
    m.displayFilterIntensity = 0.3;
    for (const char* key : {"grayscaleIntensity", "redColorCorrectionIntensity", "greenColorCorrectionIntensity",
                            "blueColorCorrectionIntensity", "singleColorIntensity"})
        EXPECT_FALSE(storedFilter(key).isValid()) << key;
}

// With a minimum of 0.8 above a maximum of 0.2 no clamping makes sense, so the stored 0.5 is shown
// as it is and edits are refused until the range is valid.
TEST_F(DisplayTest, AnIntensityRangeUpsideDownIsLoggedAndNothingIsWritten) {
    // Must exist before the model loads, since loading is what reports the bad range.
    LogCapture log;
    BVColorFilterSimulateIntensityRange(kBVColorFilterBlue, 0.8, 0.2);
    storeFilters({{"type-1", kBVColorFilterBlue}, {"blueColorCorrectionIntensity", 0.5}});
    BVPDisplayViewModel& m = model();
    EXPECT_FALSE(m.intensityRangeIsValid());
    EXPECT_DOUBLE_EQ(m.displayFilterIntensity.get(), 0.5);
    EXPECT_TRUE(log.containsPrefix("BrivelPrefs: colour filter 8 reports intensity minimum"));
    m.displayFilterIntensity = 0.3;
    EXPECT_EQ(storedFilter("blueColorCorrectionIntensity"), QVariant(0.5));
}

// Clamping affects only what is shown: 7 shows as 1, a scale of 0.25 as 1, a hue of -2 as 0 and an
// intensity of 3 as 1, while the store keeps the raw numbers.
TEST_F(DisplayTest, StoredValuesOutOfRangeShowClampedAndAreNotWrittenBack) {
    LogCapture log;
    services().preferences().setValue("com.orvelle.brivel", BVContrastKey, 7.0);
    services().preferences().setValue("com.orvelle.brivel", BVCursorScaleKey, 0.25);
    storeFilters({{"singleColorHue", -2.0}, {"type-1", kBVColorFilterSingleColor}, {"singleColorIntensity", 3.0}});
    services().preferences().setValue("com.orvelle.brivel", BVCursorOutlineColorKey, QVariantMap{{"red", "x"}});
    BVPDisplayViewModel& m = model();
    // A further read after the model is there, so the count of one below shows that an unchanged
    // bad value is not reported again.
    controller().readPreferences(nullptr);
    EXPECT_DOUBLE_EQ(m.displayContrast.get(), 1.0);
    EXPECT_DOUBLE_EQ(m.pointerSize.get(), 1.0);
    EXPECT_DOUBLE_EQ(m.displayFilterTintHue.get(), 0.0);
    EXPECT_DOUBLE_EQ(m.displayFilterIntensity.get(), 1.0);
    EXPECT_EQ(stored("com.orvelle.brivel", BVContrastKey), QVariant(7.0));
    EXPECT_EQ(stored("com.orvelle.brivel", BVCursorScaleKey), QVariant(0.25));
    EXPECT_EQ(storedFilter("singleColorHue"), QVariant(-2.0));
    EXPECT_EQ(log.count("BrivelPrefs: contrast holds 7, outside 0 to 1; showing 1"), 1) << "logged once";
    // A colour whose red component is text cannot be decoded and falls back to white; the fill has
    // nothing stored and gives black.
    EXPECT_EQ(BVPDisplayViewController::getCursorColorOutline(), QColor(Qt::white));
    EXPECT_EQ(BVPDisplayViewController::getCursorColorFill(), QColor(Qt::black));
}

TEST_F(DisplayTest, ContrastAndPointerSizeAreWrittenAsSinglePrecision) {
    BVPDisplayViewModel& m = model();
    m.displayContrast = 0.3;
    EXPECT_EQ(stored("com.orvelle.brivel", BVContrastKey), QVariant(0.3));  // as the slider shows it, not 0.30000001192092896
    // 2.5 and 3.0 are exact in single precision, so these comparisons do not depend on rounding.
    m.pointerSize = 2.5;
    EXPECT_DOUBLE_EQ(BVCursorGetScale(), 2.5);
    writeAsAnotherProcess(services(), {{BVCursorScaleKey, 3.0}}, BVDomainMouseSettingsDidChangeNotification);
    EXPECT_DOUBLE_EQ(m.pointerSize.get(), 3.0);
}

// Size 2 is stored as the word large, and size 1 is stored as no value at all. A log-out is needed
// while the current size differs from the original one.
TEST_F(DisplayTest, MenuBarSizeStoresLargeOrNothingAndAlwaysPosts) {
    BVPDisplayViewModel& m = model();
    const QString global = QString::fromLatin1(PreferenceStore::globalDomain);
    int posts = 0;
    const Subscription counting = services().distributedCenter().observe(
        QString::fromLatin1(BVPMenuFontSizeDidChangeNotification), [&](const Notification&) { ++posts; });
    m.menubarFontSize = 2;
    EXPECT_EQ(stored(global, BVPMenuBarFontSizeKey), QVariant(QStringLiteral("large")));
    // The original is the size from before this assignment, 1, so the new 2 differs from it.
    EXPECT_EQ(controller().originalMenubarFontSize(), 1);
    EXPECT_TRUE(controller().settingsChangeRequiresLogout());
    m.menubarFontSize = 2;
    // The second assignment of 2 changes nothing in the store but still posts, hence two posts.
    EXPECT_EQ(posts, 2);
    m.menubarFontSize = 1;
    EXPECT_FALSE(stored(global, BVPMenuBarFontSizeKey).isValid());
    EXPECT_EQ(controller().originalMenubarFontSize(), 1);
    // Back at the original size, so the earlier change no longer calls for a log-out.
    EXPECT_FALSE(controller().settingsChangeRequiresLogout());

    // The text-size menu handler's integer reads as normal and is left alone.
    services().preferences().setValue(global, BVPMenuBarFontSizeKey, 14);
    controller().readPreferences(nullptr);
    EXPECT_EQ(m.menubarFontSize.get(), 1);
    m.menubarFontSize = 1;
    // Choosing normal when the size already reads as normal must not remove the key, or the
    // foreign 14 would be lost.
    EXPECT_EQ(stored(global, BVPMenuBarFontSizeKey), QVariant(qlonglong(14)));
}

// The first custom colour unregisters the standard pointers before registering new ones; later
// colours only register again, and a reset only unregisters.
TEST_F(DisplayTest, PointerColoursOverrideAndResetRebuildThePointers) {
    BVPDisplayViewModel& m = model();
    int posts = 0;
    const Subscription counting =
        services().distributedCenter().observe(QString::fromLatin1(BVAppearanceCursorStatusDidChangeNotification),
                                               [&](const Notification&) { ++posts; });
    BVCursorRegistryClearCalls();
    m.setPointerFillColor(QColor(Qt::red));
    EXPECT_TRUE(BVAppearanceCursorIsOverridden());
    EXPECT_EQ(BVAppearanceCopyCursorFillColor(), QColor(Qt::red));
    EXPECT_EQ(BVCursorRegistryCalls(), (QStringList{"unregister", "register"}));
    EXPECT_EQ(posts, 1);

    BVCursorRegistryClearCalls();
    // The outline is set through a different member than the fill was, and has to end up in the
    // same place.
    m.pointerOutlineColorVistra = QColor(Qt::blue);
    EXPECT_EQ(BVCursorRegistryCalls(), QStringList{"register"}) << "already overridden: no unregister";
    EXPECT_EQ(BVAppearanceCopyCursorOutlineColor(), QColor(Qt::blue));

    // Another process's colours show when the page reads them.
    posts = 0;
    BVCursorRegistryClearCalls();
    // One reset covers both colours, so it gives a single post, and the fields return to black
    // fill and white outline.
    controller().cursorColorReset(nullptr);
    EXPECT_EQ(m.pointerFillColor(), QColor(Qt::black));
    EXPECT_EQ(m.pointerOutlineColor(), QColor(Qt::white));
    EXPECT_FALSE(BVAppearanceCursorIsOverridden());
    EXPECT_EQ(BVCursorRegistryCalls(), QStringList{"unregister"});
    EXPECT_EQ(posts, 1);
}

// Two separate conditions are checked: updates marked as programmatic send no action, and a model
// without a delegate sends its delegated actions nowhere.
TEST_F(DisplayTest, ModelSendsItsActionsOnlyOutsideProgrammaticUpdatesAndToALivingDelegate) {
    BVPDisplayViewModel& m = model();
    // Both kinds of field are covered here, one written through the delegate and one by the model
    // itself; neither may reach the store.
    m.updateProgrammatically([&] {
        m.showToolbarButtonShapes = true;
        m.photosensitiveMitigation = true;
    });
    EXPECT_FALSE(BVAppearanceShowToolbarButtonShapes());
    EXPECT_FALSE(BVSettingsPhotosensitiveMitigationEnabled());

    // No delegate is attached, so the field changes but the store does not hear of it.
    BVPDisplayViewModel orphan;
    orphan.showToolbarButtonShapes = true;
    EXPECT_TRUE(orphan.showToolbarButtonShapes);
    EXPECT_FALSE(BVAppearanceShowToolbarButtonShapes());
    orphan.photosensitiveMitigation = true;
    EXPECT_TRUE(BVSettingsPhotosensitiveMitigationEnabled()) << "written by the model itself";
}

TEST_F(DisplayTest, PhotosensitivityIsOfferedByItsFlagOrTheDebugSwitchAndLockedWhenForced) {
    EXPECT_FALSE(model().photosensitiveMitigationAllowed);
    enableFlag(AccessibilityRuntimeFeatureFlag::PhotosensitiveMitigation);
    // The flag is looked at on a read, so enabling it shows only after this call.
    controller().readPreferences(nullptr);
    EXPECT_TRUE(model().photosensitiveMitigationAllowed);
    EXPECT_TRUE(model().photosensitiveMitigation.canSet);
    forceAccessibilityValues(services(), {{"photosensitiveMitigation", true}});
    controller().readPreferences(nullptr);
    EXPECT_TRUE(model().photosensitiveMitigationAllowed) << "shown, locked at the forced value";
    EXPECT_FALSE(model().photosensitiveMitigation.canSet);
    EXPECT_TRUE(model().photosensitiveMitigation);
}

// The original size is taken at the first preparation of the page and kept, so a later change made
// elsewhere still counts as a difference.
TEST_F(DisplayTest, TheMenuBarSizeFoundWhenThePageLoadsDecidesWhetherALogOutIsNeeded) {
    const QString global = QString::fromLatin1(PreferenceStore::globalDomain);
    services().preferences().setValue(global, BVPMenuBarFontSizeKey, QStringLiteral("large"));
    // Zero means that no size has been recorded yet; the stored large is not looked at until the
    // page is prepared.
    EXPECT_EQ(controller().originalMenubarFontSize(), 0);
    controller().prepareForPage(BVPPanel::display);
    EXPECT_EQ(controller().originalMenubarFontSize(), 2);
    // Another process puts the normal size back while the page is shown.
    services().preferences().remove(global, BVPMenuBarFontSizeKey);
    controller().prepareForPage(BVPPanel::display);
    EXPECT_EQ(controller().originalMenubarFontSize(), 2) << "recorded once";
    // The size is now normal, 1, against the recorded 2.
    EXPECT_TRUE(controller().settingsChangeRequiresLogout());
}

TEST_F(DisplayTest, TheHelpAnchorFollowsTheSelectedTabAndIsNoneBeforeOne) {
    EXPECT_TRUE(controller().helpAnchorForCurrentState().isEmpty());
    // Features 5 and 7 lead to tabs with an anchor of their own, while 9 leads to the page's
    // general anchor.
    const struct {
        std::uint64_t feature;
        const char* anchor;
    } tabs[] = {{5, "brivel-display-color-filters"}, {7, "brivel-display-pointer"}, {9, "brivel-display"}};
    for (const auto& t : tabs) {
        // Revealing a feature selects its tab, which is what the anchor is derived from.
        controller().revealFeatureID(t.feature);
        EXPECT_EQ(controller().helpAnchorForCurrentState(), QString::fromLatin1(t.anchor)) << t.feature;
    }
}
