#pragma once

#include "Framework/BVPModel.h"
#include "Platform/Support/BVKeyboard.h"

class BVPPhysicalKeyboardViewController;

// The physical-keyboard section of the keyboard page: sticky keys and slow
// keys with their option sheets. Its controller fills it inside
// updateProgrammatically(); every other assignment of a setting tells the
// controller, also of the value the field holds. The Allowed flags and the
// sheet flags tell nobody.
class BVPPhysicalKeyboardViewModel : public BVPModel {
    Q_OBJECT
public:
    using Controller = BVPPhysicalKeyboardViewController;
    template <class T>
    using Setting = BVField<T>;

    explicit BVPPhysicalKeyboardViewModel(QObject* parent = nullptr);

    Platform::Published<bool> stickyKeysToggleAllowed{this, true};
    Setting<bool> stickyKeysToggle;
    Platform::Published<bool> slowKeysToggleAllowed{this, true};
    Setting<bool> slowKeysToggle;
    Platform::Published<bool> showStickyKeysSheet{this, false};
    Platform::Published<bool> stickyKeysEnableKeyboardShortcutAllowed{this, true};
    Setting<bool> stickyKeysEnableKeyboardShortcut;
    Platform::Published<bool> stickyKeysBeepOnModifierAllowed{this, true};
    Setting<bool> stickyKeysBeepOnModifier;
    Platform::Published<bool> stickyKeysDisplayOnScreenAllowed{this, true};
    Setting<bool> stickyKeysDisplayOnScreen;
    Setting<BVStickyKeysLocation> stickyKeysSelectDisplayLocation;
    Platform::Published<bool> showSlowKeysSheet{this, false};
    Platform::Published<bool> slowKeysEnableClickSoundsAllowed{this, true};
    Setting<bool> slowKeysEnableClickSounds;
    Platform::Published<bool> slowKeysChangeAcceptanceDelayAllowed{this, true};
    Setting<double> slowKeysChangeAcceptanceDelay;

    // Management forces the sticky keys switch: its row is locked rather than
    // only disabled (stickyKeysToggleAllowed also follows switch control and
    // the on-screen keyboard).
    Platform::Published<bool> stickyKeysToggleForced{this, false};

    // The controller (weak); null once it has gone.
    BVPPhysicalKeyboardViewController* controller() const;

private:
    // Sends the controller's action with no argument; nothing once it has gone.
    template <class T = bool>
    std::function<void(const T&)> action(void (Controller::*method)());
};
