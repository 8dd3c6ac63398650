#pragma once

#include "Framework/BVPModel.h"
#include "Platform/Support/BVKeyboard.h"

class BVPPhysicalKeyboardViewController;

// The physical-keyboard section of the keyboard page: sticky keys and slow
// keys with their option sheets. Its controller fills it inside
// updateProgrammatically(); every other assignment of a setting tells the
// controller, also of the value the field holds. A row whose setting
// management forces is locked from that setting; stickyKeysToggleAllowed and
// the sheet flags tell nobody.
class BVPPhysicalKeyboardViewModel : public BVPModel {
    Q_OBJECT
public:
    using Controller = BVPPhysicalKeyboardViewController;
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


    // The controller (weak); null once it has gone.
    BVPPhysicalKeyboardViewController* controller() const;

private:
    // Sends the controller's action with no argument; nothing once it has gone.
    template <class T = bool>
    std::function<void(const T&)> action(void (Controller::*method)());
};
