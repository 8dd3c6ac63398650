#pragma once

#include "Platform/Support/BVSetting.h"
#include "Platform/Support/BVSettingsDomain.h"

#include <QColor>
#include <QString>

// Display settings of the accessibility domain "com.orvelle.brivel": the
// support library's inversion, contrast and pointer settings, the interface
// appearance settings and the settings library's text-layout and
// photosensitivity switches. One key per setting: where two names reach a
// setting (BVIncreaseContrastIsEnabled and the appearance switch) they share
// the line below.
//
// Nothing here inverts, filters or redraws the screen or the pointer: the
// values are stored and their notifications posted for whoever draws.

// Support library (distributed).
inline constexpr char BVDomainScreenPolarityDidChangeNotification[] = "com.orvelle.brivel.screenPolarityDidChange";
inline constexpr char BVDomainContrastDidChangeNotification[] = "com.orvelle.brivel.contrastDidChange";
inline constexpr char BVDomainMouseSettingsDidChangeNotification[] = "com.orvelle.brivel.mouseSettingsDidChange";
inline constexpr BVSettingsDomain BVScreenPolaritySettingsDomain{BVDomainScreenPolarityDidChangeNotification};
inline constexpr BVSettingsDomain BVContrastSettingsDomain{BVDomainContrastDidChangeNotification};
inline constexpr BVSettingsDomain BVMouseSettingsDomain{BVDomainMouseSettingsDidChangeNotification};

// Interface appearance (distributed, one notification per setting).
inline constexpr char BVAppearanceReduceTransparencyStatusDidChangeNotification[] =
    "com.orvelle.brivel.appearance.reduceTransparencyStatusDidChange";
inline constexpr char BVAppearanceIncreaseContrastStatusDidChangeNotification[] =
    "com.orvelle.brivel.appearance.increaseContrastStatusDidChange";
inline constexpr char BVAppearanceClassicInvertStatusDidChangeNotification[] =
    "com.orvelle.brivel.appearance.classicInvertStatusDidChange";
inline constexpr char BVAppearanceDifferentiateWithoutColorStatusDidChangeNotification[] =
    "com.orvelle.brivel.appearance.differentiateWithoutColorStatusDidChange";
inline constexpr char BVAppearanceCursorStatusDidChangeNotification[] =
    "com.orvelle.brivel.appearance.cursorStatusDidChange";
inline constexpr char BVAppearanceToolbarButtonShapesStatusDidChangeNotification[] =
    "com.orvelle.brivel.appearance.toolbarButtonShapesStatusDidChange";
inline constexpr char BVAppearanceWindowTitlebarIconsStatusDidChangeNotification[] =
    "com.orvelle.brivel.appearance.windowTitlebarIconsStatusDidChange";

// Settings library (system-wide).
inline constexpr char BVSettingsPrefersHorizontalTextLayoutDidChangeNotification[] =
    "com.orvelle.brivel.settings.prefersHorizontalTextLayoutDidChange";
inline constexpr char BVSettingsPhotosensitiveMitigationDidChangeNotification[] =
    "com.orvelle.brivel.settings.photosensitiveMitigationDidChange";

// Keys the page locks its rows by.
inline constexpr char BVWhiteOnBlackKey[] = "whiteOnBlack";
inline constexpr char BVContrastKey[] = "contrast";
inline constexpr char BVCursorScaleKey[] = "mouseDriverCursorSize";
inline constexpr char BVIncreaseContrastKey[] = "increaseContrast";
inline constexpr char BVReduceTransparencyKey[] = "reduceTransparency";
inline constexpr char BVClassicInvertKey[] = "classicInvert";
inline constexpr char BVDifferentiateWithoutColorKey[] = "differentiateWithoutColor";
inline constexpr char BVCursorOutlineColorKey[] = "cursorOutline";
inline constexpr char BVCursorFillColorKey[] = "cursorFill";
inline constexpr char BVGrayscaleLegacyKey[] = "grayscale";

// Pointer scale bounds.
inline constexpr double BVCursorMinimumScale = 1.0;
inline constexpr double BVCursorMaximumScale = 4.0;

BV_SETTING(bool, BVWhiteOnBlackIsEnabled, BVWhiteOnBlackSetEnabled, BVWhiteOnBlackKey, BVScreenPolaritySettingsDomain,
           false)
BV_SETTING(bool, BVFindMyCursorIsEnabled, BVFindMyCursorSetEnabled, "findMyCursor", BVMouseSettingsDomain, true)
// Kept in line with the colour filters by BVGrayscaleSynchronizeLegacyPref.
BV_SETTING(bool, BVGrayscaleLegacyIsEnabled, BVGrayscaleLegacySetEnabled, BVGrayscaleLegacyKey,
           BVScreenPolaritySettingsDomain, false)

inline constexpr BVSettingsDomain BVAppearanceReduceTransparencyDomain{
    BVAppearanceReduceTransparencyStatusDidChangeNotification};
inline constexpr BVSettingsDomain BVAppearanceIncreaseContrastDomain{
    BVAppearanceIncreaseContrastStatusDidChangeNotification};
inline constexpr BVSettingsDomain BVAppearanceClassicInvertDomain{BVAppearanceClassicInvertStatusDidChangeNotification};
inline constexpr BVSettingsDomain BVAppearanceDifferentiateWithoutColorDomain{
    BVAppearanceDifferentiateWithoutColorStatusDidChangeNotification};
// The stored pointer colours and override post this as each is written; the
// cursor status notification goes out once, after the pointers are rebuilt.
inline constexpr char BVAppearanceCursorSettingsDidChangeNotification[] =
    "com.orvelle.brivel.appearance.cursorSettingsDidChange";
inline constexpr BVSettingsDomain BVAppearanceCursorDomain{BVAppearanceCursorSettingsDidChangeNotification};
inline constexpr BVSettingsDomain BVAppearanceToolbarButtonShapesDomain{
    BVAppearanceToolbarButtonShapesStatusDidChangeNotification};
inline constexpr BVSettingsDomain BVAppearanceWindowTitlebarIconsDomain{
    BVAppearanceWindowTitlebarIconsStatusDidChangeNotification};

BV_SETTING(bool, BVIncreaseContrastIsEnabled, BVIncreaseContrastSetEnabled, BVIncreaseContrastKey,
           BVAppearanceIncreaseContrastDomain, false)
BV_SETTING(bool, BVAppearanceReduceTransparency, BVReduceTransparencySetEnabled, BVReduceTransparencyKey,
           BVAppearanceReduceTransparencyDomain, false)
BV_SETTING(bool, BVAppearanceClassicInvert, BVAppearanceSetClassicInvert, BVClassicInvertKey,
           BVAppearanceClassicInvertDomain, false)
BV_SETTING(bool, BVAppearanceDifferentiateWithoutColor, BVAppearanceSetDifferentiateWithoutColor,
           BVDifferentiateWithoutColorKey, BVAppearanceDifferentiateWithoutColorDomain, false)
BV_SETTING(bool, BVAppearanceShowWindowTitlebarIcons, BVAppearanceSetShowWindowTitlebarIcons, "showWindowTitlebarIcons",
           BVAppearanceWindowTitlebarIconsDomain, false)
BV_SETTING(bool, BVAppearanceShowToolbarButtonShapes, BVAppearanceSetShowToolbarButtonShapes, "showToolbarButtonShapes",
           BVAppearanceToolbarButtonShapesDomain, false)
BV_SETTING(bool, BVAppearanceCursorIsOverridden, BVAppearanceSetCursorIsOverridden, "cursorIsCustomized",
           BVAppearanceCursorDomain, false)

inline constexpr BVSettingsDomain BVSettingsHorizontalTextDomain{
    BVSettingsPrefersHorizontalTextLayoutDidChangeNotification, BVSettingsCenter::systemWide};
inline constexpr BVSettingsDomain BVSettingsPhotosensitiveMitigationDomain{
    BVSettingsPhotosensitiveMitigationDidChangeNotification, BVSettingsCenter::systemWide};

BV_SETTING(bool, BVSettingsPrefersHorizontalTextLayout, BVSettingsSetPrefersHorizontalTextLayout,
           "prefersHorizontalTextLayout", BVSettingsHorizontalTextDomain, false)
BV_SETTING(bool, BVSettingsPhotosensitiveMitigationEnabled, BVSettingsSetPhotosensitiveMitigationEnabled,
           "photosensitiveMitigation", BVSettingsPhotosensitiveMitigationDomain, false)

// Display contrast, 0 (normal) to 1 (maximum). A stored value outside the
// range shows clamped and a non-finite one as the default; either is logged
// once and not written back.
double BVEnhanceContrastLevel();
void BVEnhanceContrastSetLevel(double level);
bool BVEnhanceContrastIsForced();

// Pointer scale, BVCursorMinimumScale to BVCursorMaximumScale (default 1),
// read like the contrast.
double BVCursorGetScale();
void BVCursorSetScale(double scale);

// Pointer colours: stored through BVColorCodec. None when nothing is stored;
// an undecodable colour reads as none (logged by the codec).
std::optional<QColor> BVAppearanceCopyCursorOutlineColor();
std::optional<QColor> BVAppearanceCopyCursorFillColor();
void BVAppearanceSetCursorOutlineColor(const QColor& color);
void BVAppearanceSetCursorFillColor(const QColor& color);
bool BVAppearanceCursorColorsAreForced();

// The active colour filter is grayscale (filters on, type 1).
bool BVGrayscaleIsEnabled();
// Brings the legacy grayscale key in line with the colour filters.
void BVGrayscaleSynchronizeLegacyPref();
// The settings library's cached grayscale state: refreshed from the filters.
void BVSettingsUpdateGrayscaleCache();
bool BVSettingsCachedGrayscale();
