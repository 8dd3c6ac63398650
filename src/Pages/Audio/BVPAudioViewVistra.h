#pragma once

#include "Controls/BVPPanelView.h"
#include "Framework/NavKeys/NavKey.h"
#include "Pages/Audio/BVPAudioViewModel.h"
#include "Vistra/View.h"

#include <optional>

// The audio page: the switches of screen flash, mono audio, system sounds and
// spatial audio, the earbuds, background sounds, then the button that opens
// the Sound settings. A switch is
// locked while its setting is forced (and says so) and, for system sounds,
// inactive while a change is being authorised; mono, system sounds and
// spatial audio show only where offered (all of them under the debug switch).
struct BVPAudioViewVistra {
    BVPAudioViewModel& model;

    Vistra::View body() const;

    // The row that hosts a revealed key's sheet: the headphone rows for a
    // headphone-settings key while two or more headphones are listed, the
    // background-sound row for a key of the background-sound sheet; none
    // otherwise.
    std::optional<AnyNavKey> sheetKey(const QString& anchor) const;
    // Opens the background-sound sheet, or the settings of the headphones a
    // "AX_HEADPHONES.<address>" key names.
    void openSheet(const QString& anchor) const;

    // Whether the headphone-accommodation section is offered: under its
    // feature flag or the debug switch.
    static bool offersHeadphoneAccommodations();

    // The page contract (see BVPZoomViewVistra).
    BVPPageContent content() const;
    static Vistra::HostingWidget* make(BVPAudioViewModel& model);
};
