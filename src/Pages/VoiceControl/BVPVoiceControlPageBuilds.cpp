#include "Pages/VoiceControl/BVPVoiceControlPageBuilds.h"

#include "Pages/VoiceControl/BVPDictationViewController.h"
#include "Pages/VoiceControl/BVPVoiceControlCommandPreferencesViewController.h"
#include "Pages/VoiceControl/BVPVoiceControlViewVistra.h"

namespace {
// The legacy voice-control row's controller hosts the command-preferences
// page, whose controller is shared.
QWidget* voiceControlPageAround(BVPOptionsViewController& controller) {
    if (!dynamic_cast<BVPDictationViewController*>(&controller)) return nullptr;
    return BVPOwnedPage<BVPVoiceControlViewVistra, BVPVoiceControlCommandPreferencesViewController>();
}
} // namespace

std::span<const BVPPageEntry> BVPVoiceControlPageBuilds() {
    static const BVPPageEntry builds[] = {
        {.panel = BVPPanel::voiceControl,
         .make = &BVPOwnedPage<BVPVoiceControlViewVistra, BVPVoiceControlCommandPreferencesViewController>,
         .legacyClass = "BVPDictationViewController",
         .makeLegacy = &BVPLegacyController<BVPDictationViewController>,
         .makeAround = &voiceControlPageAround},
    };
    return builds;
}
