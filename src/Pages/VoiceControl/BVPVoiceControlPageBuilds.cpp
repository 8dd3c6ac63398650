#include "Pages/VoiceControl/BVPVoiceControlPageBuilds.h"

#include "Pages/VoiceControl/BVPDictationViewController.h"
#include "Pages/VoiceControl/BVPVoiceControlCommandPreferencesViewController.h"
#include "Pages/VoiceControl/BVPVoiceControlViewVistra.h"

namespace {
// The legacy voice-control row's controller hosts the command-preferences
// page around a command-preferences controller of its own.
QWidget* voiceControlPageAround(BVPOptionsViewController& controller) {
    auto* dictation = dynamic_cast<BVPDictationViewController*>(&controller);
    if (!dictation) return nullptr;
    return BVPViewOf<BVPVoiceControlViewVistra>(dictation->commandPreferences());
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
