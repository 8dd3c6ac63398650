#include "Pages/Display/BVPDisplayViewModel.h"

#include "Pages/Display/BVPDisplayViewController.h"
#include "Pages/FontsSettings/BVPFontsViewModel.h"
#include "Platform/Support/BVColorFilters.h"
#include "Platform/Support/BVDisplaySettings.h"
#include "Platform/Support/BVPreferences.h"

#include <QString>
#include <functional>
#include <utility>

namespace {

// A field the controller writes: the storage only reads the setting and
// tells whether management forces it (its write is the controller's action).
template <class T>
BVFieldStorage<T> displayModelReading(const char* key, std::function<T()> read, std::function<bool()> forced) {
    return {key, std::move(read), [](const T&) { return true; }, std::move(forced)};
}

template <class T>
BVFieldStorage<T> displayModelReading(const BVSetting<T>& setting) {
    return displayModelReading<T>(
        setting.key, [setting] { return setting.get(); }, [setting] { return setting.isForced(); });
}

std::function<bool()> displayModelForcedKey(const char* key) {
    return [key] { return BVPreferenceIsForced(QString::fromLatin1(key)); };
}

// The page keeps these as single-precision values.
double displayModelSingle(double value) { return double(float(value)); }

constexpr int kDisplayModelFilterCategory = 1;
constexpr auto kDisplayModelEvery = BVFieldTells::onEveryAssignment;

} // namespace

BVPDisplayViewModel::BVPDisplayViewModel(QObject* parent)
    : BVPModel(parent),
      fontsViewModel(new BVPFontsViewModel(this)),
      invertColors(this, displayModelReading<bool>(BVWhiteOnBlackIsEnabledSetting()), false,
                   tells(&BVPDisplayViewController::invertColors), kDisplayModelEvery),
      classicInvertColors(this, displayModelReading<bool>(BVAppearanceClassicInvertSetting()), false,
                          tells(&BVPDisplayViewController::toggleClassicInvertColors), kDisplayModelEvery),
      increaseContrast(this, displayModelReading<bool>(BVIncreaseContrastIsEnabledSetting()), false,
                       tells(&BVPDisplayViewController::increaseContrast), kDisplayModelEvery),
      reduceTransparency(this, displayModelReading<bool>(BVAppearanceReduceTransparencySetting()), false,
                         tells(&BVPDisplayViewController::reduceTransparency), kDisplayModelEvery),
      differentiateWithoutColor(this, displayModelReading<bool>(BVAppearanceDifferentiateWithoutColorSetting()), false,
                                tells(&BVPDisplayViewController::differentiateWithoutColor), kDisplayModelEvery),
      photosensitiveMitigation(this, BVFieldStorage<bool>::of(BVSettingsPhotosensitiveMitigationEnabledSetting()),
                               false, {}, kDisplayModelEvery),
      showWindowTitlebarIcons(this, displayModelReading<bool>(BVAppearanceShowWindowTitlebarIconsSetting()), false,
                              tells(&BVPDisplayViewController::showWindowTitlebarIcons), kDisplayModelEvery),
      showToolbarButtonShapes(this, displayModelReading<bool>(BVAppearanceShowToolbarButtonShapesSetting()), false,
                              tells(&BVPDisplayViewController::showToolbarButtonShapes), kDisplayModelEvery),
      menubarFontSize(this,
                      displayModelReading<int>(
                          BVPMenuBarFontSizeKey, [] { return BVPDisplayViewController::_menubarFontSize(); },
                          [] { return BVPDisplayViewController::menubarFontSizeIsForced(); }),
                      1, tells(&BVPDisplayViewController::updateMenubarFontSize), kDisplayModelEvery),
      displayContrast(this,
                      displayModelReading<double>(
                          BVContrastKey, [] { return displayModelSingle(BVEnhanceContrastLevel()); },
                          [] { return BVEnhanceContrastIsForced(); }),
                      1.0, tells(&BVPDisplayViewController::adjustContrast), kDisplayModelEvery),
      findMyCursor(this, displayModelReading<bool>(BVFindMyCursorIsEnabledSetting()), false,
                   tells(&BVPDisplayViewController::pressFindMyCursorCheckbox), kDisplayModelEvery),
      pointerSize(this,
                  displayModelReading<double>(
                      BVCursorScaleKey, [] { return displayModelSingle(BVCursorGetScale()); },
                      displayModelForcedKey(BVCursorScaleKey)),
                  0.0, tells(&BVPDisplayViewController::adjustCursorSize), kDisplayModelEvery),
      pointerOutlineColorVistra(this,
                                displayModelReading<QColor>(
                                    BVCursorOutlineColorKey,
                                    [] { return BVPDisplayViewController::getCursorColorOutline(); },
                                    [] { return BVAppearanceCursorColorsAreForced(); }),
                                QColor(Qt::white), tells(&BVPDisplayViewController::changeCursorColor),
                                kDisplayModelEvery),
      pointerFillColorVistra(this,
                             displayModelReading<QColor>(
                                 BVCursorFillColorKey, [] { return BVPDisplayViewController::getCursorColorFill(); },
                                 [] { return BVAppearanceCursorColorsAreForced(); }),
                             QColor(Qt::black), tells(&BVPDisplayViewController::changeCursorColor),
                             kDisplayModelEvery),
      displayFiltersToggle(this,
                           displayModelReading<bool>(
                               "colorFilterEnabled",
                               [] { return BVColorFilterCategoryIsEnabled(kDisplayModelFilterCategory); },
                               [] { return BVColorFilterCategoryEnabledIsForced(kDisplayModelFilterCategory); }),
                           false, tells(&BVPDisplayViewController::toggleDisplayFiltersEnabled), kDisplayModelEvery),
      displayFiltersType(this,
                         displayModelReading<int>(
                             "colorFilterType", [] { return BVColorFilterType(kDisplayModelFilterCategory); },
                             [] { return BVColorFilterTypeIsForced(kDisplayModelFilterCategory); }),
                         0, tells(&BVPDisplayViewController::selectDisplayFilterType), kDisplayModelEvery),
      displayFilterIntensity(this,
                             displayModelReading<double>(
                                 "colorFilterIntensity",
                                 [this] { return displayModelSingle(BVColorFilterIntensity(displayFiltersType.get())); },
                                 [this] { return BVColorFilterIntensityIsForced(displayFiltersType.get()); }),
                             0.0, tells(&BVPDisplayViewController::selectDisplayFilterIntensity), kDisplayModelEvery),
      displayFilterTintHue(this,
                           displayModelReading<double>(
                               "colorFilterHue", [] { return BVColorFilterSingleColorHue() * 360.0; },
                               [] { return BVColorFilterHueIsForced(); }),
                           180.0, tells(&BVPDisplayViewController::selectColorTintColor), kDisplayModelEvery),
      prefersHorizontalTextLayout(this,
                                  BVFieldStorage<bool>::of(BVSettingsPrefersHorizontalTextLayoutSetting()), false,
                                  {}, kDisplayModelEvery) {}

BVPDisplayViewController* BVPDisplayViewModel::controller() const { return delegate<BVPDisplayViewController>(); }
