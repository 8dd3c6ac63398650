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
    static const BVPPageEntry builds[] = {
        BVPOwnedPageEntry<BVPNarraLineViewVistra, BVPNarraLineViewController>(BVPPanel::narraLine,
                                                                              "BVPNarraLineViewController"),
        BVPOwnedPageEntry<BVPDescriptionsViewVistra, BVPDescriptionsViewController>(
            BVPPanel::descriptions, "BVPDescriptionsViewController"),
        {.panel = BVPPanel::personalVoice, .make = &BVPPlainPage<BVPPersonalVoiceVistra>},
        BVPOwnedPageEntry<BVPOvikViewVistra, BVPOvikViewController>(BVPPanel::ovik, "BVPOvikViewController"),
        BVPOwnedPageEntry<BVPShortcutViewVistra, BVPShortcutViewController>(BVPPanel::shortcut,
                                                                            "BVPShortcutViewController"),
        BVPOwnedPageEntry<BVPAdaptiveVoiceShortcutsVistra, BVPAdaptiveVoiceShortcutsViewModel>(BVPPanel::avs,
                                                                                                nullptr),
        {.panel = BVPPanel::guestPass, .make = &BVPPlainPage<BVPGuestPassVistra>},
    };
    return builds;
}
