/*
 * Puts range checks and colour decoding between callers and the raw stored display settings. Reals
 * are clamped both when set and when read, since a stored value may have come from elsewhere.
 * Colours pass through BVColorCodec in both directions. The grayscale state is derived from
 * category 1 of the colour filters, then copied on request to a legacy key and to a cache.
 */
#include "Platform/Support/BVDisplaySettings.h"

#include "Platform/Log.h"
#include "Platform/PropertyList.h"
#include "Platform/ServicesBound.h"
#include "Platform/Support/BVClampedStoredReal.h"
#include "Platform/Support/BVColorCodec.h"
#include "Platform/Support/BVColorFilters.h"

#include <algorithm>
#include <cmath>

namespace {

struct DisplayGrayscaleCache {
    bool grayscale = false;
};

// These raw accessors stay in the unnamed namespace, so other files reach the values through the
// checked functions below.
BV_SETTING(double, BVDisplayStoredContrast, BVDisplayStoreContrast, BVContrastKey, BVContrastSettingsDomain, 0.0)
BV_SETTING(double, BVDisplayStoredCursorScale, BVDisplayStoreCursorScale, BVCursorScaleKey, BVMouseSettingsDomain,
           BVCursorMinimumScale)
BV_SETTING(QVariantMap, BVDisplayStoredCursorOutline, BVDisplayStoreCursorOutline, BVCursorOutlineColorKey,
           BVAppearanceCursorDomain, QVariantMap())
BV_SETTING(QVariantMap, BVDisplayStoredCursorFill, BVDisplayStoreCursorFill, BVCursorFillColorKey,
           BVAppearanceCursorDomain, QVariantMap())

std::optional<QColor> displayDecodedColor(const BVSetting<QVariantMap>& setting) {
    const std::optional<QVariantMap> stored = setting.stored();
    // Nothing stored is told apart from a stored dictionary, and only the latter goes to the
    // decoder, which may log.
    if (!stored) return std::nullopt;
    return BVColorCodec::decode(*stored, QString::fromLatin1(setting.key));
}

} // namespace

double BVEnhanceContrastLevel() {
    return BVClampedStoredReal(BVContrastKey, BVDisplayStoredContrast(), 0.0, 1.0, 0.0);
}

void BVEnhanceContrastSetLevel(double level) {
    // std::clamp would let NaN through to the store, so non-finite levels are dropped; a level of
    // 1.3 is stored as 1.
    if (!std::isfinite(level)) return;
    // Set from a single-precision slider: stored as the slider shows it.
    BVDisplayStoreContrast(Platform::PropertyList::shownSingle(std::clamp(level, 0.0, 1.0)));
}

bool BVEnhanceContrastIsForced() { return BVDisplayStoredContrastSetting().isForced(); }

double BVCursorGetScale() {
    return BVClampedStoredReal(BVCursorScaleKey, BVDisplayStoredCursorScale(), BVCursorMinimumScale,
                               BVCursorMaximumScale, BVCursorMinimumScale);
}

void BVCursorSetScale(double scale) {
    if (!std::isfinite(scale)) return;
    BVDisplayStoreCursorScale(Platform::PropertyList::shownSingle(std::clamp(scale, BVCursorMinimumScale, BVCursorMaximumScale)));
}

std::optional<QColor> BVAppearanceCopyCursorOutlineColor() {
    return displayDecodedColor(BVDisplayStoredCursorOutlineSetting());
}

std::optional<QColor> BVAppearanceCopyCursorFillColor() { return displayDecodedColor(BVDisplayStoredCursorFillSetting()); }

// An invalid colour encodes to the empty dictionary, so setting one stores "no colour".
void BVAppearanceSetCursorOutlineColor(const QColor& color) { BVDisplayStoreCursorOutline(BVColorCodec::encode(color)); }

void BVAppearanceSetCursorFillColor(const QColor& color) { BVDisplayStoreCursorFill(BVColorCodec::encode(color)); }

// One forced key among the outline, the fill and the override flag is enough to report the colours
// as forced.
bool BVAppearanceCursorColorsAreForced() {
    return BVDisplayStoredCursorOutlineSetting().isForced() || BVDisplayStoredCursorFillSetting().isForced() ||
           BVAppearanceCursorIsOverriddenSetting().isForced();
}

// Both tests are needed: with no type stored the type reads as grayscale, so the type alone would
// answer true while the filters are off.
bool BVGrayscaleIsEnabled() {
    return BVColorFilterCategoryIsEnabled(1) && BVColorFilterType(1) == kBVColorFilterGrayscale;
}

// Copies one way only, from the filters to the legacy key; a change to the legacy key does not
// reach the filters.
void BVGrayscaleSynchronizeLegacyPref() { BVGrayscaleLegacySetEnabled(BVGrayscaleIsEnabled()); }

void BVSettingsUpdateGrayscaleCache() {
    Platform::perServices<DisplayGrayscaleCache>().grayscale = BVGrayscaleIsEnabled();
}

// Reads false until the first BVSettingsUpdateGrayscaleCache under these services, and follows
// later filter changes only when that is called again.
bool BVSettingsCachedGrayscale() { return Platform::perServices<DisplayGrayscaleCache>().grayscale; }
