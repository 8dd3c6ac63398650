/*
 * Lists the captions panels for the settings host as a table, each entry tying a panel to the view
 * that draws it and to the type of the object behind that view. Name recognition names a settings
 * model there and no class name, while the others name a view controller.
 */
#include "Pages/Captions/BVPCaptionsPageBuilds.h"

#include "Pages/Captions/BVPCaptioningViewController.h"
#include "Pages/Captions/BVPCaptioningViewVistra.h"
#include "Pages/Captions/BVPNameRecognitionVistra.h"
#include "Pages/Captions/BVPRTTViewController.h"
#include "Pages/Captions/BVPRTTViewVistra.h"
#include "Pages/Captions/BVPSystemTranscriptionViewController.h"
#include "Pages/Captions/BVPSystemTranscriptionViewVistra.h"

std::span<const BVPPageEntry> BVPCaptionsPageBuilds() {
    // Static, so the span handed out stays valid after the function returns.
    static const BVPPageEntry builds[] = {
        BVPOwnedPageEntry<BVPPanel::rtt, BVPRTTViewVistra, BVPRTTViewController>("BVPRTTViewController"),
        BVPOwnedPageEntry<BVPPanel::captions, BVPCaptioningViewVistra, BVPCaptioningViewController>(
            "BVPCaptioningViewController"),
        BVPOwnedPageEntry<BVPPanel::systemTranscription, BVPSystemTranscriptionViewVistra,
                          BVPSystemTranscriptionViewController>("BVPSystemTranscriptionViewController"),
        BVPOwnedPageEntry<BVPPanel::nameRecognition, BVPNameRecognitionVistra,
                          Platform::NameRecognitionSettingsModel>(nullptr),
    };
    return builds;
}
