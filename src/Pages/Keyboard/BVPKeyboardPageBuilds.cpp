#include "Pages/Keyboard/BVPKeyboardPageBuilds.h"

#include "Pages/Keyboard/BVPKeyboardAccessViewController.h"
#include "Pages/Keyboard/BVPKeyboardViewController.h"
#include "Pages/Keyboard/BVPKeyboardViewVistra.h"
#include "Pages/Keyboard/BVPPhysicalKeyboardViewController.h"
#include "Pages/Keyboard/BVPVirtualKeyboardViewController.h"

namespace {
// The keyboard page shows the models of its three controllers: those the
// pages share, or those a legacy keyboard controller holds.
QWidget* keyboardPage() {
    return BVPKeyboardViewVistra::make({*perServicesOwned<BVPKeyboardAccessViewController>().model(),
                                        *perServicesOwned<BVPPhysicalKeyboardViewController>().model(),
                                        *perServicesOwned<BVPVirtualKeyboardViewController>().model()});
}

QWidget* keyboardPageAround(BVPOptionsViewController& controller) {
    auto* keyboard = dynamic_cast<BVPKeyboardViewController*>(&controller);
    if (!keyboard) return nullptr;
    return BVPKeyboardViewVistra::make({*keyboard->keyboardAccessViewController()->model(),
                                        *keyboard->physicalKeyboardViewController()->model(),
                                        *keyboard->virtualKeyboardViewController()->model()});
}
} // namespace

std::span<const BVPPageEntry> BVPKeyboardPageBuilds() {
    static const BVPPageEntry builds[] = {
        {.panel = BVPPanel::keyboard,
         .make = &keyboardPage,
         .legacyClass = "BVPKeyboardViewController",
         .makeLegacy = &BVPLegacyController<BVPKeyboardViewController>,
         .makeAround = &keyboardPageAround},
    };
    return builds;
}
