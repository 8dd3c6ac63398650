/*
 * Gives each setting its starting value and ties it to the delegate method that writes it, so a
 * plain assignment from a view reaches the controller.
 */
#include "Pages/Keyboard/BVPPhysicalKeyboardViewModel.h"

namespace {
// Assigning true to a switch that already holds true still calls the delegate.
constexpr BVFieldTells kPhysicalKeyboardEvery = BVFieldTells::onEveryAssignment;
} // namespace

// These values stand until the controller's first delayed read. The delay of 250 lies within 1 to
// 500, so slow keys switched on before then store 250 unclamped.
BVPPhysicalKeyboardViewModel::BVPPhysicalKeyboardViewModel(QObject* parent)
    : BVPModelOf(parent),
      stickyKeysToggle(this, false, tells(&Delegate::enableStickyKeys), kPhysicalKeyboardEvery),
      slowKeysToggle(this, false, tells(&Delegate::enableSlowKeys), kPhysicalKeyboardEvery),
      stickyKeysEnableKeyboardShortcut(this, true, tells(&Delegate::stickyKeysEnableKeyboardShortcut), kPhysicalKeyboardEvery),
      stickyKeysBeepOnModifier(this, true, tells(&Delegate::stickyKeysBeepOnModifier), kPhysicalKeyboardEvery),
      stickyKeysDisplayOnScreen(this, true, tells(&Delegate::stickyKeysDisplayOnScreen), kPhysicalKeyboardEvery),
      stickyKeysSelectDisplayLocation(this, 0, tells(&Delegate::stickyKeysSelectDisplayLocation),
                                      kPhysicalKeyboardEvery),
      slowKeysEnableClickSounds(this, true, tells(&Delegate::slowKeysEnableClickSounds), kPhysicalKeyboardEvery),
      slowKeysChangeAcceptanceDelay(this, 250.0, tells(&Delegate::slowKeysChangeAcceptanceDelay), kPhysicalKeyboardEvery) {}

#include "moc_BVPPhysicalKeyboardViewModel.cpp"
