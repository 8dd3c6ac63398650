#include "Pages/SpokenContent/BVPAccessibilityReaderViewModel.h"

#include "Controls/HotKeys/BVPAccessibilityReaderHotkeysModel.h"
#include "Platform/Support/BVAccessibilityReaderSettings.h"

#include <utility>

BVPAccessibilityReaderViewModel::BVPAccessibilityReaderViewModel(QObject* parent)
    : BVPAccessibilityReaderViewModel(BVPAccessibilityReaderHotkeysModel::shared(), parent) {}

BVPAccessibilityReaderViewModel::BVPAccessibilityReaderViewModel(BVPDefaultHotkeysModel& shortcuts, QObject* parent)
    : BVPModel(parent), shortcutModel(&shortcuts), settings(BVAccessibilityReaderSettings::shared()) {
    // A value read in (another window's or program's) is not the user's change.
    settings.autoStartSpeaking.onChange(this, [this](const bool&) {
        if (!settings.updatingProgrammatically()) _autoStartSpeakingChanged = true;
    });
}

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
    cachedAutoStartSpeaking = autoStartSpeaking();
    _autoStartSpeakingChanged = false;
    accessibilityReaderSheetVisible = true;
}

void BVPAccessibilityReaderViewModel::cancelSheet() {
    if (std::exchange(_autoStartSpeakingChanged, false)) setAutoStartSpeaking(cachedAutoStartSpeaking);
}

std::vector<Platform::ObservableObject*> BVPAccessibilityReaderViewModel::observedObjects() {
    return {this, &settings};
}

#include "moc_BVPAccessibilityReaderViewModel.cpp"
