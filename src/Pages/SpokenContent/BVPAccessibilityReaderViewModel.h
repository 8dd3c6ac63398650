#pragma once

#include "Framework/BVPModel.h"

#include <memory>
#include <vector>

class BVAccessibilityReaderSettings;
class BVPDefaultHotkeysModel;

// The reader's model: its options sheet's flag and what the sheet's Cancel
// puts back. The reader's two settings are those of the shared
// BVAccessibilityReaderSettings, which the model reads and writes directly
// (it has no controller); its shortcuts are the process's reader shortcut
// list, shared by every reader model.
class BVPAccessibilityReaderViewModel : public BVPModel {
    Q_OBJECT
public:
    explicit BVPAccessibilityReaderViewModel(QObject* parent = nullptr);
    // A model over another shortcut list (tests).
    explicit BVPAccessibilityReaderViewModel(BVPDefaultHotkeysModel& shortcuts, QObject* parent = nullptr);
    ~BVPAccessibilityReaderViewModel() override;

    Platform::Published<bool> accessibilityReaderSheetVisible{this, false};
    // Automatic speaking as it was when the sheet opened.
    bool cachedAutoStartSpeaking = false;
    BVPDefaultHotkeysModel* const shortcutModel;
    BVAccessibilityReaderSettings& settings;

    bool autoStartSpeaking() const;
    void setAutoStartSpeaking(bool value);
    bool accessibilityReaderHotkeyEnabled() const;
    void setAccessibilityReaderHotkeyEnabled(bool value);

    // Remembers automatic speaking for Cancel and shows the sheet.
    void openSheet();
    // Cancel: automatic speaking back as it was when the sheet opened when
    // the user changed it since, and nothing else (OK keeps what the sheet
    // changed: it does nothing). A change another window or program made
    // meanwhile, read into the settings, stays.
    void cancelSheet();

    // What a view showing the reader observes: the model and the settings.
    std::vector<Platform::ObservableObject*> observedObjects();

private:
    // The user changed automatic speaking since the sheet opened.
    bool _autoStartSpeakingChanged = false;
};
