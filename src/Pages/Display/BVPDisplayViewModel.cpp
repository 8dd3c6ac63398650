/*
 * Ties each field of the display page's model to its setting: how it is read, whether management
 * forces it, its starting value and the action an assignment tells. Most fields are built on
 * displayModelReading(), which never stores, so their changes reach the platform through the
 * controller. Photosensitivity and horizontal text have a storage of their own that writes, and
 * tell no action. The static readers at the end turn missing or foreign stored values into usable
 * ones, for the fields here and for the controller alike.
 */
#include "Pages/Display/BVPDisplayViewModel.h"

#include "Pages/FontsSettings/BVPFontsViewModel.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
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
    // The write step stores nothing and returns true. A field built on this must therefore be
    // given an action that writes, or the user's change would stay in the model and be lost at the
    // next load.
    return {key, std::move(read), [](const T&) { return true; }, std::move(forced)};
}

// Takes the key, the read and the forced test from one setting, so a field cannot show one
// setting's value and another's lock.
template <class T>
BVFieldStorage<T> displayModelReading(const BVSetting<T>& setting) {
    // T is spelled out because it cannot be deduced from lambdas, which only convert to
    // std::function. Each lambda keeps its own copy of the setting, as the parameter may refer to
    // a temporary that is gone when a later load runs.
    return displayModelReading<T>(
        setting.key, [setting] { return setting.get(); }, [setting] { return setting.isForced(); });
}

// Captures the pointer, not the text, so the key must last as long as the returned function; pass
// a constant.
std::function<bool()> displayModelForcedKey(const char* key) {
    return [key] { return BVPreferenceIsForced(QString::fromLatin1(key)); };
}

// The page keeps these as single-precision values.
double displayModelSingle(double value) { return double(float(value)); }

// Selects the switch and the type. The intensity is looked up by filter type instead, and the hue
// by neither.
constexpr int kDisplayModelFilterCategory = 1;
// Choosing the value a field already holds still writes it, which matters when the store has
// changed since the last load. An action that should ignore repeats has to compare for itself, as
// the controller's increaseContrast() does.
constexpr auto kDisplayModelEvery = BVFieldTells::onEveryAssignment;

} // namespace

// The intensity's read and forced test look up displayFiltersType each time they run, so the type
// has to be loaded first: with 16 loaded they ask about type 16, and after a change to 8 about
// type 8. The hue is turned from a fraction into degrees, so a stored 0.5 reads as 180. The two
// pointer colours share one action and one forced test, and so are written and locked together.
// Initialisers follow the declaration order in the header, which is the order the members are
// built in.
BVPDisplayViewModel::BVPDisplayViewModel(QObject* parent)
    : BVPModelOf(parent),
      fontsViewModel(new BVPFontsViewModel(this)),
      invertColors(this, displayModelReading<bool>(BVWhiteOnBlackIsEnabledSetting()), false,
                   tells(&Delegate::invertColors), kDisplayModelEvery),
      classicInvertColors(this, displayModelReading<bool>(BVAppearanceClassicInvertSetting()), false,
                          tells(&Delegate::toggleClassicInvertColors), kDisplayModelEvery),
      increaseContrast(this, displayModelReading<bool>(BVIncreaseContrastIsEnabledSetting()), false,
                       tells(&Delegate::increaseContrast), kDisplayModelEvery),
      reduceTransparency(this, displayModelReading<bool>(BVAppearanceReduceTransparencySetting()), false,
                         tells(&Delegate::reduceTransparency), kDisplayModelEvery),
      differentiateWithoutColor(this, displayModelReading<bool>(BVAppearanceDifferentiateWithoutColorSetting()), false,
                                tells(&Delegate::differentiateWithoutColor), kDisplayModelEvery),
      photosensitiveMitigation(this, BVFieldStorage<bool>::of(BVSettingsPhotosensitiveMitigationEnabledSetting()),
                               false, {}, kDisplayModelEvery),
      showWindowTitlebarIcons(this, displayModelReading<bool>(BVAppearanceShowWindowTitlebarIconsSetting()), false,
                              tells(&Delegate::showWindowTitlebarIcons), kDisplayModelEvery),
      showToolbarButtonShapes(this, displayModelReading<bool>(BVAppearanceShowToolbarButtonShapesSetting()), false,
                              tells(&Delegate::showToolbarButtonShapes), kDisplayModelEvery),
      menubarFontSize(this,
                      displayModelReading<int>(
                          BVPMenuBarFontSizeKey, [] { return storedMenubarFontSize(); },
                          [] { return menubarFontSizeIsForced(); }),
                      1, tells(&Delegate::updateMenubarFontSize), kDisplayModelEvery),
      displayContrast(this,
                      displayModelReading<double>(
                          BVContrastKey, [] { return displayModelSingle(BVEnhanceContrastLevel()); },
                          [] { return BVEnhanceContrastIsForced(); }),
                      1.0, tells(&Delegate::adjustContrast), kDisplayModelEvery),
      findMyCursor(this, displayModelReading<bool>(BVFindMyCursorIsEnabledSetting()), false,
                   tells(&Delegate::pressFindMyCursorCheckbox), kDisplayModelEvery),
      pointerSize(this,
                  displayModelReading<double>(
                      BVCursorScaleKey, [] { return displayModelSingle(BVCursorGetScale()); },
                      displayModelForcedKey(BVCursorScaleKey)),
                  0.0, tells(&Delegate::adjustCursorSize), kDisplayModelEvery),
      pointerOutlineColorVistra(this,
                                displayModelReading<QColor>(
                                    BVCursorOutlineColorKey,
                                    [] { return storedCursorOutlineColor(); },
                                    [] { return BVAppearanceCursorColorsAreForced(); }),
                                QColor(Qt::white), tells(&Delegate::changeCursorColor),
                                kDisplayModelEvery),
      pointerFillColorVistra(this,
                             displayModelReading<QColor>(
                                 BVCursorFillColorKey, [] { return storedCursorFillColor(); },
                                 [] { return BVAppearanceCursorColorsAreForced(); }),
                             QColor(Qt::black), tells(&Delegate::changeCursorColor),
                             kDisplayModelEvery),
      displayFiltersToggle(this,
                           displayModelReading<bool>(
                               "colorFilterEnabled",
                               [] { return BVColorFilterCategoryIsEnabled(kDisplayModelFilterCategory); },
                               [] { return BVColorFilterCategoryEnabledIsForced(kDisplayModelFilterCategory); }),
                           false, tells(&Delegate::toggleDisplayFiltersEnabled), kDisplayModelEvery),
      displayFiltersType(this,
                         displayModelReading<int>(
                             "colorFilterType", [] { return BVColorFilterType(kDisplayModelFilterCategory); },
                             [] { return BVColorFilterTypeIsForced(kDisplayModelFilterCategory); }),
                         0, tells(&Delegate::selectDisplayFilterType), kDisplayModelEvery),
      displayFilterIntensity(this,
                             displayModelReading<double>(
                                 "colorFilterIntensity",
                                 [this] { return displayModelSingle(BVColorFilterIntensity(displayFiltersType.get())); },
                                 [this] { return BVColorFilterIntensityIsForced(displayFiltersType.get()); }),
                             0.0, tells(&Delegate::selectDisplayFilterIntensity), kDisplayModelEvery),
      displayFilterTintHue(this,
                           displayModelReading<double>(
                               "colorFilterHue", [] { return BVColorFilterSingleColorHue() * 360.0; },
                               [] { return BVColorFilterHueIsForced(); }),
                           180.0, tells(&Delegate::selectColorTintColor), kDisplayModelEvery),
      prefersHorizontalTextLayout(this,
                                  BVFieldStorage<bool>::of(BVSettingsPrefersHorizontalTextLayoutSetting()), false,
                                  {}, kDisplayModelEvery) {}

// White is also the field's starting value and what the controller's cursorColorReset() assigns.
// Change all three together, or a page with nothing stored would look unlike one just reset.
QColor BVPDisplayViewModel::storedCursorOutlineColor() {
    return BVAppearanceCopyCursorOutlineColor().value_or(QColor(Qt::white));
}

// Falls back separately from the outline: a stored red outline with no stored fill gives red
// around black.
QColor BVPDisplayViewModel::storedCursorFillColor() {
    return BVAppearanceCopyCursorFillColor().value_or(QColor(Qt::black));
}

// Text "large" gives 2; other text, an integer 2 and an absent key all give 1. The result is never
// 0, which the controller relies on as its mark for no size recorded yet.
int BVPDisplayViewModel::storedMenubarFontSize() {
    const QVariant stored = Platform::Services::current().preferences().value(
        QString::fromLatin1(Platform::PreferenceStore::globalDomain), QString::fromLatin1(BVPMenuBarFontSizeKey));
    // The text-size menu handler keeps an integer under the same key: not ours.
    return stored.typeId() == QMetaType::QString && stored.toString() == QLatin1String("large") ? 2 : 1;
}

// Looks at the key alone, not at the type of its value: if management forces an integer there, the
// row is locked and shows 1.
bool BVPDisplayViewModel::menubarFontSizeIsForced() {
    return Platform::Services::current().preferences().isForced(
        QString::fromLatin1(Platform::PreferenceStore::globalDomain), QString::fromLatin1(BVPMenuBarFontSizeKey));
}
