#include "Pages/Keyboard/BVPKeyboardPageBuilds.h"

#include "Pages/Keyboard/BVPKeyboardAccessViewController.h"
#include "Pages/Keyboard/BVPKeyboardViewController.h"
#include "Pages/Keyboard/BVPKeyboardViewVistra.h"
#include "Pages/Keyboard/BVPPhysicalKeyboardViewController.h"
#include "Pages/Keyboard/BVPVirtualKeyboardViewController.h"

namespace {
// The keyboard page's owner: the three controllers whose models it shows,
// those the pages share (made before it, so they go after it).
struct BVPKeyboardControllers {
    BVPKeyboardAccessViewController& access = perServicesOwned<BVPKeyboardAccessViewController>();
    BVPPhysicalKeyboardViewController& physical = perServicesOwned<BVPPhysicalKeyboardViewController>();
    BVPVirtualKeyboardViewController& virtualKeyboard = perServicesOwned<BVPVirtualKeyboardViewController>();
};

// The keyboard page around the shared controllers, or around those a legacy
// keyboard controller holds.
struct BVPKeyboardPage {
    static QWidget* make(BVPKeyboardControllers& shared) {
        return BVPKeyboardViewVistra::make(
            {*shared.access.model(), *shared.physical.model(), *shared.virtualKeyboard.model()});
    }
    static QWidget* make(BVPKeyboardViewController& legacy) {
        return BVPKeyboardViewVistra::make({*legacy.keyboardAccessViewController()->model(),
                                            *legacy.physicalKeyboardViewController()->model(),
                                            *legacy.virtualKeyboardViewController()->model()});
    }
};
} // namespace

std::span<const BVPPageEntry> BVPKeyboardPageBuilds() {
    static const BVPPageEntry builds[] = {
        BVPOwnedPageEntry<BVPPanel::keyboard, BVPKeyboardPage, BVPKeyboardControllers, BVPKeyboardViewController>(
            "BVPKeyboardViewController"),
    };
    return builds;
}
