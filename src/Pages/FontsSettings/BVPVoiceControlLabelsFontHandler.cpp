/*
 * Passes the global text size on to voice control's labels as a body point size. Reading answers
 * UseGlobal without looking at the stored value, and init() is given an empty key list.
 */
#include "Pages/FontsSettings/BVPVoiceControlLabelsFontHandler.h"

namespace {
const QString kVoiceControlLabelFontSize = QStringLiteral("ZVKLabelFontSize");
} // namespace

std::unique_ptr<BVPVoiceControlLabelsFontHandler> BVPVoiceControlLabelsFontHandler::make() {
    std::unique_ptr<BVPVoiceControlLabelsFontHandler> handler(new BVPVoiceControlLabelsFontHandler);
    if (!handler->init(QStringLiteral("com.orvelle.speech.recognition.OrvelleSpeechRecognition.prefs"), false, {},
                       QStringLiteral("systemSizes.voiceControlLabels"), BVPAllFontSizes(), false))
        return nullptr;
    return handler;
}

FontSizeCategory BVPVoiceControlLabelsFontHandler::fontSizeCategoryFromDefaults() {
    return FontSizeCategory::UseGlobal;
}

bool BVPVoiceControlLabelsFontHandler::writeToDefaults(const FontSizeCategory& category) {
    // DEFAULT has a body size of 0, so the key is removed instead of storing 0 as a size; M stores
    // 13.
    if (category == FontSizeCategory::DEFAULT) return defaults().remove(kVoiceControlLabelFontSize);
    return defaults().setValue(kVoiceControlLabelFontSize, category.pointSizeForBody());
}

#include "moc_BVPVoiceControlLabelsFontHandler.cpp"
