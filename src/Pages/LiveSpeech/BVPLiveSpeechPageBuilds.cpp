/*
 * Offers the live-speech page's one build, view paired with model, from a static table that
 * outlives the returned span.
 */
#include "Pages/LiveSpeech/BVPLiveSpeechPageBuilds.h"

#include "Pages/LiveSpeech/BVPLiveSpeechViewModel.h"
#include "Pages/LiveSpeech/BVPLiveSpeechViewVistra.h"

std::span<const BVPPageEntry> BVPLiveSpeechPageBuilds() {
    static const BVPPageEntry builds[] = {
        BVPOwnedPageEntry<BVPPanel::liveSpeech, BVPLiveSpeechViewVistra, BVPLiveSpeechViewModel>(nullptr),
    };
    return builds;
}
