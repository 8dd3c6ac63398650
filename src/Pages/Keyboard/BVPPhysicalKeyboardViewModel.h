#pragma once

#include "Framework/BVPModel.h"
#include "Platform/Support/BVKeyboard.h"

// What the physical-keyboard section's model and view ask of its controller.
class BVPPhysicalKeyboardViewModelDelegate {
public:
    virtual ~BVPPhysicalKeyboardViewModelDelegate() = default;
    // Each writes one setting from the model.
    virtual void enableStickyKeys() = 0;
    virtual void enableSlowKeys() = 0;
    virtual void stickyKeysEnableKeyboardShortcut() = 0;
    virtual void stickyKeysBeepOnModifier() = 0;
    virtual void stickyKeysDisplayOnScreen() = 0;
    virtual void stickyKeysSelectDisplayLocation() = 0;
    virtual void slowKeysEnableClickSounds() = 0;
    virtual void slowKeysChangeAcceptanceDelay() = 0;
    // A sheet opens: re-read its options into the model and keep them.
    virtual void pressStickyKeysOptions() = 0;
    virtual void pressSlowKeysOptions() = 0;
    // A sheet's Cancel: put back and write what changed since it opened.
    virtual void dismissStickyKeysSheetDiscardingChanges() = 0;
    virtual void dismissSlowKeysSheetDiscardingChanges() = 0;
    // The section appeared: read the settings again.
    virtual void readPreferences(QObject* sender) = 0;
};

// The physical-keyboard section of the keyboard page: sticky keys and slow
// keys with their option sheets. Its controller fills it inside
// updateProgrammatically(); every other assignment of a setting tells the
// controller, also of the value the field holds. A row whose setting
// management forces is locked from that setting; stickyKeysToggleAllowed and
// the sheet flags tell nobody.
class BVPPhysicalKeyboardViewModel : public BVPModelOf<BVPPhysicalKeyboardViewModelDelegate> {
    Q_OBJECT
public:
    template <class T>
    using Setting = BVField<T>;

    explicit BVPPhysicalKeyboardViewModel(QObject* parent = nullptr);

    // Sticky keys may change only while switch control and the on-screen
    // keyboard are off.
    Platform::Published<bool> stickyKeysToggleAllowed{this, true};
    Setting<bool> stickyKeysToggle;
    Setting<bool> slowKeysToggle;
    Platform::Published<bool> showStickyKeysSheet{this, false};
    Setting<bool> stickyKeysEnableKeyboardShortcut;
    Setting<bool> stickyKeysBeepOnModifier;
    Setting<bool> stickyKeysDisplayOnScreen;
    Setting<BVStickyKeysLocation> stickyKeysSelectDisplayLocation;
    Platform::Published<bool> showSlowKeysSheet{this, false};
    Setting<bool> slowKeysEnableClickSounds;
    Setting<double> slowKeysChangeAcceptanceDelay;
};
