/*
 * Turns a plain QObject into the voice-control page by casting it to the page's model; null or
 * another type gives null.
 */
#include "Pages/VoiceControl/BVPVoiceControlViewGenerator.h"

#include "Pages/VoiceControl/BVPVoiceControlViewModel.h"
#include "Pages/VoiceControl/BVPVoiceControlViewVistra.h"
#include "Vistra/HostingWidget.h"

QWidget* BVPVoiceControlViewGenerator::viewWithModel(QObject* model) {
    auto* voiceControlModel = dynamic_cast<BVPVoiceControlViewModel*>(model);
    if (!voiceControlModel) return nullptr;
    return BVPVoiceControlViewVistra::make(*voiceControlModel);
}
