#pragma once

#include "Framework/BVPModel.h"
#include "Platform/Support/BVSheetTakeBack.h"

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
    // What the open sheet wrote (its controls' writes), for its Cancel.
    BVSheetTakeBack sheetTakeBack;
    BVPDefaultHotkeysModel* const shortcutModel;
    BVAccessibilityReaderSettings& settings;

    bool autoStartSpeaking() const;
    void setAutoStartSpeaking(bool value);
    bool accessibilityReaderHotkeyEnabled() const;
    void setAccessibilityReaderHotkeyEnabled(bool value);

    // Opens the sheet's take-back (automatic speaking) and shows the sheet.
    void openSheet();
    // Cancel: automatic speaking back as it was before the sheet changed it,
    // while it still holds what the sheet stored, and nothing else (OK keeps
    // what the sheet changed: it does nothing). A change another window or
    // program made since stays.
    void cancelSheet();

    // What a view showing the reader observes: the model and the settings.
    std::vector<Platform::ObservableObject*> observedObjects();
};
