/*
 * Provides the page table's entry for audio, which ties the audio panel to its view and controller
 * types.
 */
#include "Pages/Audio/BVPAudioPageBuilds.h"

#include "Pages/Audio/BVPAudioViewController.h"
#include "Pages/Audio/BVPAudioViewVistra.h"

std::span<const BVPPageEntry> BVPAudioPageBuilds() {
    static const BVPPageEntry builds[] = {
        BVPOwnedPageEntry<BVPPanel::audio, BVPAudioViewVistra, BVPAudioViewController>("BVPAudioViewController"),
    };
    return builds;
}
