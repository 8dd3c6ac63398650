#include "Pages/LiveSpeech/BVPLiveSpeechPageBuilds.h"

#include "Pages/LiveSpeech/BVPLiveSpeechViewModel.h"
#include "Pages/LiveSpeech/BVPLiveSpeechViewVistra.h"

std::span<const BVPPageEntry> BVPLiveSpeechPageBuilds() {
    static const BVPPageEntry builds[] = {
        BVPOwnedPageEntry<BVPLiveSpeechViewVistra, BVPLiveSpeechViewModel>(BVPPanel::liveSpeech, nullptr),
    };
    return builds;
}
