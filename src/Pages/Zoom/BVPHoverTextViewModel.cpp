/*
 * Keeps the hover-text fields and the stored settings in step. A change to a field runs its rule,
 * which passes the value to storage; a change notification goes the other way and reloads the
 * fields. The updatingProgrammatically flag separates the two directions: most rules do not write
 * while it is set, so a load does not echo back into storage. Code that calls the sheet loaders
 * directly has to set that flag first.
 */
#include "Pages/Zoom/BVPHoverTextViewModel.h"

#include "Pages/Zoom/BVPHoverTextOptionsSheetController.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Services.h"

#include <algorithm>
#include <cmath>

namespace {
using SheetController = BVPHoverTextOptionsSheetController;


const QString kChangedNotification = QString::fromLatin1(BVDomainHoverTextSettingsDidChangeNotification);
} // namespace

BVPHoverTextViewModel::BVPHoverTextViewModel(QObject* parent) : BVPModel(parent) {
    // The sheet flags are still false here, so this loads just the two switches; sheet fields keep
    // their initial values.
    readPreferences();
    Platform::Services& services = Platform::Services::current();
    _servicesSerial = services.serial();
    services.distributedCenter().addObserver(this, kChangedNotification,
                                             [this](const Platform::Notification&) { readPreferences(); });
}

BVPHoverTextViewModel::~BVPHoverTextViewModel() {
    // The centre went with its services when other ones were installed since.
    Platform::Services& services = Platform::Services::current();
    if (services.serial() == _servicesSerial) services.distributedCenter().removeObserver(this);
}

void BVPHoverTextViewModel::readPreferences() {
    // The switch rules ignore the loading flag. Nothing is written back because they compare with
    // storage, which still holds the value just read.
    updateProgrammatically([this] {
        enableHoverText = BVHoverTextIsEnabled();
        enableHoverTyping = BVHoverTypingIsEnabled();
    });
    if (showHoverColorOptionsSheet) updateProgrammatically([this] { readHoverColorSheetPreferences(); });
    if (showHoverTextOptionsSheet) updateProgrammatically([this] { readHoverTextSheetPreferences(); });
    if (showHoverTypingOptionsSheet) updateProgrammatically([this] { readHoverTypingSheetPreferences(); });
}

void BVPHoverTextViewModel::loadCuratedColors() {
    if (_curatedColors.isEmpty()) _curatedColors = SheetController::sortedColors();
}

void BVPHoverTextViewModel::readHoverTextSheetPreferences() {
    loadCuratedColors();
    hoverTextFontSize = BVHoverTextFontSize();
    hoverTextFontFamily = SheetController::getFontFromPreferences();
    hoverTextModifier = BVHoverTextCurrentModifier();
    // Mode 1 reads as on and any other mode as off, matching the 1 and 0 that setActivationLock
    // writes.
    hoverTextActivationLock = BVHoverTextCurrentActivationLockMode() == 1;
    hoverTextForegroundColor.load();
    hoverTextBackgroundColor.load();
    hoverTextBorderColor.load();
    hoverTextElementHighlightColor.load();
}

void BVPHoverTextViewModel::readHoverTypingSheetPreferences() {
    loadCuratedColors();
    hoverTypingFontSize = BVHoverTypingFontSize();
    hoverTypingFontFamily = SheetController::getHoverTypingFontFromPreferences();
    hoverTextEntryLocation = BVHoverTextCurrentTypingWindowPosition();
    hoverTypingForegroundColor.load();
    hoverTextInsertionPointColor.load();
    hoverTypingBackgroundColor.load();
    hoverTypingBorderColor.load();
    hoverTypingElementHighlightColor.load();
}

// Shares its font, activation lock and three text colours with the hover-text sheet. The element
// highlight colour is not loaded here and keeps its earlier value.
void BVPHoverTextViewModel::readHoverColorSheetPreferences() {
    loadCuratedColors();
    hoverTextFontSize = BVHoverTextFontSize();
    hoverTextFontFamily = SheetController::getFontFromPreferences();
    hoverColorModifier = BVHoverColorCurrentModifier();
    hoverColorPreview = BVHoverColorCurrentPreview();
    hoverColorColorValue = BVHoverColorCurrentColorValue();
    hoverTextActivationLock = BVHoverTextCurrentActivationLockMode() == 1;
    hoverTextForegroundColor.load();
    hoverTextBackgroundColor.load();
    hoverTextBorderColor.load();
}

// The slot pointer is kept, not the text, so it must outlive the setting. The rule gets the
// parameter because the base is built before _slot.
BVPHoverTextViewModel::ColorSetting::ColorSetting(BVPHoverTextViewModel* model, const char* slot)
    : Setting<OptionalColor>(model, std::nullopt, model->colorRule(slot)), _slot(slot) {}

// The assignment runs the colour rule when the value changes, so outside a programmatic update it
// would write the colour back.
void BVPHoverTextViewModel::ColorSetting::load() {
    *this = SheetController::colorPrefForPopup(QString::fromLatin1(_slot));
}

BVPHoverTextViewModel::Setting<BVPHoverTextViewModel::OptionalColor>::Rule
BVPHoverTextViewModel::colorRule(const char* slot) {
    // The flag is tested when the rule runs, not when it is made.
    return [this, slot](const OptionalColor& color) {
        if (!updatingProgrammatically()) SheetController::setColorPref(color, QString::fromLatin1(slot));
    };
}

// Writes the clamped value, then corrects the field, which runs this rule again. Setting 500
// writes 400 and assigns 400; the nested run finds the field equal and stops. While loading, the
// field is corrected but storage is left alone.
void BVPHoverTextViewModel::applyFontSizeRule(Setting<double>& field, double value, void (*write)(const double&)) {
    // std::clamp would return NaN unchanged, and NaN differs even from itself, so the comparison
    // below could not settle.
    const double clamped = std::isnan(value) ? kHoverTextMinimumFontSize : std::clamp(value, kHoverTextMinimumFontSize, kHoverTextMaximumFontSize);
    if (!updatingProgrammatically()) write(clamped);
    // Restores the earlier state instead of clearing the flag, so a correction during a load does
    // not end the loading state.
    const bool wasUpdating = updatingProgrammatically();
    setUpdatingProgrammatically(true);
    if (field.get() != clamped) field = clamped;
    setUpdatingProgrammatically(wasUpdating);
}

void BVPHoverTextViewModel::setHoverTextFont(const QString& family) { SheetController::setFontPreference(family); }

void BVPHoverTextViewModel::setHoverTypingFont(const QString& family) {
    SheetController::setHoverTypingFontPreference(family);
}

void BVPHoverTextViewModel::setActivationLock(const bool& on) { BVHoverTextSetActivationLockMode(on ? 1 : 0); }
