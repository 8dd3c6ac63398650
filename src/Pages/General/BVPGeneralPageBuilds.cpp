/*
 * Gathers the general pages into one table, each entry tying a panel to the view struct that draws
 * it. Owned entries also name the type that holds the page's state, while plain entries have none.
 */
#include "Pages/General/BVPGeneralPageBuilds.h"

#include "Pages/General/BVPAdaptiveVoiceShortcutsVistra.h"
#include "Pages/General/BVPDescriptionsViewController.h"
#include "Pages/General/BVPDescriptionsViewVistra.h"
#include "Pages/General/BVPGuestPassVistra.h"
#include "Pages/General/BVPNarraLineViewController.h"
#include "Pages/General/BVPNarraLineViewVistra.h"
#include "Pages/General/BVPOvikViewController.h"
#include "Pages/General/BVPOvikViewVistra.h"
#include "Pages/General/BVPPersonalVoiceVistra.h"
#include "Pages/General/BVPShortcutViewController.h"
#include "Pages/General/BVPShortcutViewVistra.h"

std::span<const BVPPageEntry> BVPGeneralPageBuilds() {
    // Static, because the returned span only points at the array and would dangle if it were a
    // local. The voice-shortcuts entry names its model where the others name a controller, and
    // passes nullptr in place of a controller's name.
    static const BVPPageEntry builds[] = {
        BVPOwnedPageEntry<BVPPanel::narraLine, BVPNarraLineViewVistra, BVPNarraLineViewController>(
            "BVPNarraLineViewController"),
        BVPOwnedPageEntry<BVPPanel::descriptions, BVPDescriptionsViewVistra, BVPDescriptionsViewController>(
            "BVPDescriptionsViewController"),
        BVPPlainPageEntry<BVPPanel::personalVoice, BVPPersonalVoiceVistra>(),
        BVPOwnedPageEntry<BVPPanel::ovik, BVPOvikViewVistra, BVPOvikViewController>("BVPOvikViewController"),
        BVPOwnedPageEntry<BVPPanel::shortcut, BVPShortcutViewVistra, BVPShortcutViewController>(
            "BVPShortcutViewController"),
        BVPOwnedPageEntry<BVPPanel::avs, BVPAdaptiveVoiceShortcutsVistra, BVPAdaptiveVoiceShortcutsViewModel>(nullptr),
        BVPPlainPageEntry<BVPPanel::guestPass, BVPGuestPassVistra>(),
    };
    return builds;
}
