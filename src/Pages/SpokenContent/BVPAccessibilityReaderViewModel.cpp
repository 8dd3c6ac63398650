/*
 * Joins the reader's views to the shared settings and shortcut list. The accessors pass straight
 * through to the settings and keep no copy, so models over the same settings agree. A sheet
 * session runs from openSheet, which prepares the take-back, to an optional cancelSheet.
 */
#include "Pages/SpokenContent/BVPAccessibilityReaderViewModel.h"

#include "Controls/HotKeys/BVPAccessibilityReaderHotkeysModel.h"
#include "Platform/Support/BVAccessibilityReaderSettings.h"


BVPAccessibilityReaderViewModel::BVPAccessibilityReaderViewModel(QObject* parent)
    : BVPAccessibilityReaderViewModel(BVPAccessibilityReaderHotkeysModel::shared(), parent) {}

// Keeps just the address of the list, which must therefore outlive the model.
BVPAccessibilityReaderViewModel::BVPAccessibilityReaderViewModel(BVPDefaultHotkeysModel& shortcuts, QObject* parent)
    : BVPModel(parent), shortcutModel(&shortcuts), settings(BVAccessibilityReaderSettings::shared()) {}

BVPAccessibilityReaderViewModel::~BVPAccessibilityReaderViewModel() = default;

bool BVPAccessibilityReaderViewModel::autoStartSpeaking() const { return settings.autoStartSpeaking.get(); }

void BVPAccessibilityReaderViewModel::setAutoStartSpeaking(bool value) { settings.setAutoStartSpeaking(value); }

bool BVPAccessibilityReaderViewModel::accessibilityReaderHotkeyEnabled() const {
    return settings.accessibilityReaderHotkeyEnabled.get();
}

void BVPAccessibilityReaderViewModel::setAccessibilityReaderHotkeyEnabled(bool value) {
    settings.setAccessibilityReaderHotkeyEnabled(value);
}

void BVPAccessibilityReaderViewModel::openSheet() {
    // Prepared before the flag shows the sheet, so that no write of the sheet comes too early to
    // be taken back.
    sheetTakeBack.open({BVSheetTakeBack::accessibility(settings.autoStartSpeaking.key(), BVAccessibilityReaderSettingsDomain)});
    accessibilityReaderSheetVisible = true;
}

void BVPAccessibilityReaderViewModel::cancelSheet() {
    // The stored value goes back first and the fields are reloaded after it; the other way round
    // they would load the value being cancelled.
    sheetTakeBack.putBack();
    settings.loadStoredFields();
}

std::vector<Platform::ObservableObject*> BVPAccessibilityReaderViewModel::observedObjects() {
    return {this, &settings};
}

#include "moc_BVPAccessibilityReaderViewModel.cpp"
