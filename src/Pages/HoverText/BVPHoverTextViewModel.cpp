/*
 * Ties the hover-text model's fields to the preference store. Each storage builder bundles a key
 * with closures that read, write and report whether the setting is forced; fonts and colours pass
 * through the static operations of the options sheet controller. Loading the page also writes two
 * switches back, while loading a sheet only reads.
 */
#include "Pages/HoverText/BVPHoverTextViewModel.h"

#include "Pages/HoverText/BVPHoverTextOptionsSheetController.h"
#include "Platform/PreferenceStore.h"

#include <algorithm>
#include <cmath>

namespace {
using HoverSheetController = BVPHoverTextOptionsSheetController;

// NaN is tested first because std::clamp would hand it back unchanged; infinities clamp to the
// nearer bound.
double hoverFontSizeInBounds(double value) {
    return std::isnan(value) ? kHoverTextMinimumFontSize
                             : std::clamp(value, kHoverTextMinimumFontSize, kHoverTextMaximumFontSize);
}

// A null key counts as not forced, and the store is not asked.
bool hoverKeyIsForced(const char* key) { return key && BVSettingStore::isForced(key); }
} // namespace

BVPHoverTextViewModel::BVPHoverTextViewModel(QObject* parent) : BVPModelOf(parent) { readPreferences(); }

// A delegate takes over running the write and its result is passed on; without one the write runs
// directly.
bool BVPHoverTextViewModel::runFieldWrite(const std::function<bool()>& write) {
    if (Delegate* owner = delegate()) return owner->writeHoverSetting(write);
    return write();
}

// Fields load first, so the write-back stores the values just read. The hover colour switch is not
// written back here.
void BVPHoverTextViewModel::readPreferences() {
    loadStoredFields();
    writeBack(enableHoverText);
    writeBack(enableHoverTyping);
}

void BVPHoverTextViewModel::writeBack(const Setting<bool>& enableSwitch) {
    // The switch is recognised by address, not value, so the caller must pass the model's own
    // field; one that is neither of the first two is taken as hover colour.
    const BVSetting<bool>& setting = &enableSwitch == &enableHoverText     ? BVHoverTextIsEnabledSetting()
                                     : &enableSwitch == &enableHoverTyping ? BVHoverTypingIsEnabledSetting()
                                                                           : BVHoverColorIsEnabledSetting();
    if (setting.isForced()) return;
    const bool value = enableSwitch.get();
    // A write the store fails is told by the store; the model holds what it
    // read either way, so there is nothing to read again. Once refused, the
    // store does not try it again until the next change of the file.
    const Platform::PreferenceStore::WriteBack writingBack;
    // Reports true whatever the store makes of the value.
    runFieldWrite([&setting, value] {
        setting.set(value);
        return true;
    });
}

// Sorted on first use and then kept, so the names stay in the locale of that first load.
void BVPHoverTextViewModel::loadCuratedColors() {
    if (_curatedColors.isEmpty()) _curatedColors = HoverSheetController::sortedColors();
}

void BVPHoverTextViewModel::readHoverTextSheetPreferences() {
    loadCuratedColors();
    loadStoredFields();
}

void BVPHoverTextViewModel::readHoverTypingSheetPreferences() {
    loadCuratedColors();
    loadStoredFields();
}

void BVPHoverTextViewModel::readHoverColorSheetPreferences() {
    loadCuratedColors();
    loadStoredFields();
}

// The closures keep the slot pointer itself, so its text must outlive the field.
BVPHoverTextViewModel::ColorSetting::ColorSetting(BVPHoverTextViewModel* model, const char* slot)
    : BVField<OptionalColor>(model,
                             BVFieldStorage<OptionalColor>{
                                 BVHoverColorStoreKey(slot),
                                 [slot] { return HoverSheetController::colorPrefForPopup(QString::fromLatin1(slot)); },
                                 [slot](const OptionalColor& color) {
                                     // setColorPref returns nothing, so a refusal has to be
                                     // decided before calling it.
                                     if (hoverKeyIsForced(BVHoverColorStoreKey(slot))) return false;
                                     HoverSheetController::setColorPref(color, QString::fromLatin1(slot));
                                     return true;
                                 },
                                 [slot] { return hoverKeyIsForced(BVHoverColorStoreKey(slot)); }},
                             std::nullopt) {}

// Reading and writing treat NaN differently: a stored NaN shows the setting's default, a written
// one becomes the minimum.
BVFieldStorage<double> BVPHoverTextViewModel::fontSizeStorage(const BVSetting<double>& setting) {
    return {setting.key, [setting] { return HoverSheetController::shownFontSize(setting); },
            [setting](const double& size) { return setting.set(hoverFontSizeInBounds(size)); },
            [setting] { return setting.isForced(); }};
}

BVFieldStorage<QString> BVPHoverTextViewModel::fontFamilyStorage(const char* key, bool typing) {
    const char* styleKey = typing ? BVHoverTypingCurrentFontStyleSetting().key : BVHoverTextCurrentFontStyleSetting().key;
    // Family and style are stored together, so forcing either key locks the field.
    auto forced = [key, styleKey] { return hoverKeyIsForced(key) || hoverKeyIsForced(styleKey); };
    return {key,
            [typing] {
                return typing ? HoverSheetController::getHoverTypingFontFromPreferences()
                              : HoverSheetController::getFontFromPreferences();
            },
            [typing, forced](const QString& family) {
                if (forced()) return false;
                if (typing) HoverSheetController::setHoverTypingFontPreference(family);
                else HoverSheetController::setFontPreference(family);
                return true;
            },
            forced};
}

BVFieldStorage<bool> BVPHoverTextViewModel::activationLockStorage() {
    const BVSetting<int>& mode = BVHoverTextCurrentActivationLockModeSetting();
    // Only mode 1 reads as on; a stored 2 would show as off, and switching off stores 0.
    return {mode.key, [&mode] { return mode.get() == 1; }, [&mode](const bool& on) { return mode.set(on ? 1 : 0); },
            [&mode] { return mode.isForced(); }};
}

void BVPHoverTextViewModel::keepFontSizeInBounds(Setting<double>& field, double value) {
    const double bounded = hoverFontSizeInBounds(value);
    // NaN never equals itself, so it passes this test and is replaced by the minimum.
    if (bounded == value) return;
    // Shown as stored: the write already took the nearest bound.
    const bool was = updatingProgrammatically();
    // The earlier flag is restored afterwards rather than cleared, so an enclosing programmatic
    // update stays marked.
    setUpdatingProgrammatically(true);
    field = bounded;
    setUpdatingProgrammatically(was);
}
