#include "Pages/VoiceControl/BVPVoiceControlPageBuilds.h"

#include "Pages/VoiceControl/BVPDictationViewController.h"
#include "Pages/VoiceControl/BVPVoiceControlCommandPreferencesViewController.h"
#include "Pages/VoiceControl/BVPVoiceControlViewVistra.h"

namespace {
// The voice-control page around a command-preferences controller: the one
// the pages share, or the legacy voice-control row's controller's own.
struct BVPVoiceControlPage {
    static QWidget* make(BVPVoiceControlCommandPreferencesViewController& controller) {
        return BVPViewOf<BVPVoiceControlViewVistra>(controller);
    }
    static QWidget* make(BVPDictationViewController& legacy) { return make(legacy.commandPreferences()); }
};
} // namespace

std::span<const BVPPageEntry> BVPVoiceControlPageBuilds() {
    static const BVPPageEntry builds[] = {
        BVPOwnedPageEntry<BVPPanel::voiceControl, BVPVoiceControlPage, BVPVoiceControlCommandPreferencesViewController,
                          BVPDictationViewController>("BVPDictationViewController"),
    };
    return builds;
}
