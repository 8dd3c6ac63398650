#pragma once

#include <QString>

class QPalette;
class QTextDocument;

namespace BVPVoiceControlCommandDescriptionRenderer {

// Fills document with the description of the built-in command identifier in
// the language localeIdentifier, laid out for availableWidth pixels, in the
// dark colours when palette's window colour is dark. Answers false and
// leaves the document empty when the language has no description of it.
bool render(QTextDocument& document, const QString& localeIdentifier, const QString& commandIdentifier,
            qreal availableWidth, const QPalette& palette);

} // namespace BVPVoiceControlCommandDescriptionRenderer
