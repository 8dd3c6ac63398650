#include "Pages/VoiceControl/BVPVoiceControlCommandDescriptionRenderer.h"

#include "Platform/Dictation/DictationServices.h"
#include "Platform/Services.h"

#include <QPalette>
#include <QTextDocument>

namespace BVPVoiceControlCommandDescriptionRenderer {

bool render(QTextDocument& document, const QString& localeIdentifier, const QString& commandIdentifier,
            qreal /*availableWidth*/, const QPalette& /*palette*/) {
    document.clear();
    const auto description = Platform::Services::current().dictation().catalogue().description(commandIdentifier,
                                                                                               localeIdentifier);
    if (description.isEmpty()) return false;
    description.fillDocument(document);
    return true;
}

} // namespace BVPVoiceControlCommandDescriptionRenderer
