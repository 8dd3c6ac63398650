#include "Pages/Captions/BVPCaptionsPageBuilds.h"

#include "Pages/Captions/BVPCaptioningViewController.h"
#include "Pages/Captions/BVPCaptioningViewVistra.h"
#include "Pages/Captions/BVPNameRecognitionVistra.h"
#include "Pages/Captions/BVPRTTViewController.h"
#include "Pages/Captions/BVPRTTViewVistra.h"
#include "Pages/Captions/BVPSystemTranscriptionViewController.h"
#include "Pages/Captions/BVPSystemTranscriptionViewVistra.h"

std::span<const BVPPageEntry> BVPCaptionsPageBuilds() {
    static const BVPPageEntry builds[] = {
        BVPOwnedPageEntry<BVPRTTViewVistra, BVPRTTViewController>(BVPPanel::rtt, "BVPRTTViewController"),
        BVPOwnedPageEntry<BVPCaptioningViewVistra, BVPCaptioningViewController>(BVPPanel::captions,
                                                                                "BVPCaptioningViewController"),
        BVPOwnedPageEntry<BVPSystemTranscriptionViewVistra, BVPSystemTranscriptionViewController>(
            BVPPanel::systemTranscription, "BVPSystemTranscriptionViewController"),
        BVPOwnedPageEntry<BVPNameRecognitionVistra, Platform::NameRecognitionSettingsModel>(BVPPanel::nameRecognition,
                                                                                            nullptr),
    };
    return builds;
}
