#include "Pages/Keyboard/BVPPhysicalKeyboardViewModel.h"

#include "Pages/Keyboard/BVPPhysicalKeyboardViewController.h"

namespace {
constexpr BVFieldTells kPhysicalKeyboardEvery = BVFieldTells::onEveryAssignment;
} // namespace

BVPPhysicalKeyboardViewModel::BVPPhysicalKeyboardViewModel(QObject* parent)
    : BVPModel(parent),
      stickyKeysToggle(this, false, action<bool>(&Controller::enableStickyKeys), kPhysicalKeyboardEvery),
      slowKeysToggle(this, false, action<bool>(&Controller::enableSlowKeys), kPhysicalKeyboardEvery),
      stickyKeysEnableKeyboardShortcut(this, true, action<bool>(&Controller::stickyKeysEnableKeyboardShortcut), kPhysicalKeyboardEvery),
      stickyKeysBeepOnModifier(this, true, action<bool>(&Controller::stickyKeysBeepOnModifier), kPhysicalKeyboardEvery),
      stickyKeysDisplayOnScreen(this, true, action<bool>(&Controller::stickyKeysDisplayOnScreen), kPhysicalKeyboardEvery),
      stickyKeysSelectDisplayLocation(this, 0, action<BVStickyKeysLocation>(&Controller::stickyKeysSelectDisplayLocation),
                                      kPhysicalKeyboardEvery),
      slowKeysEnableClickSounds(this, true, action<bool>(&Controller::slowKeysEnableClickSounds), kPhysicalKeyboardEvery),
      slowKeysChangeAcceptanceDelay(this, 250.0, action<double>(&Controller::slowKeysChangeAcceptanceDelay), kPhysicalKeyboardEvery) {}

BVPPhysicalKeyboardViewController* BVPPhysicalKeyboardViewModel::controller() const { return delegate<Controller>(); }

template <class T>
std::function<void(const T&)> BVPPhysicalKeyboardViewModel::action(void (Controller::*method)()) {
    return [this, method](const T&) {
        if (Controller* c = controller()) (c->*method)();
    };
}
