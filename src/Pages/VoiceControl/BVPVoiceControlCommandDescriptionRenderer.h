#pragma once

#include <QString>
#include <QTextFormat>

class QPalette;
class QTextDocument;

namespace BVPVoiceControlCommandDescriptionRenderer {

// Fills document with the description of the built-in command identifier in
// the language localeIdentifier, laid out for availableWidth pixels, in the
// dark colours when palette's window colour is dark. Answers false and
// leaves the document empty when the language has no description of it.
// The caller shows the document from its beginning.
//
// Paragraphs take their indents, tab stops, spacing and alignment from what
// they describe (section titles, items in two columns, parameters, dividers);
// items line up at a column between 30 % and 70 % of the width that clears
// the widest phrase, parameters' meanings just past the widest name.
bool render(QTextDocument& document, const QString& localeIdentifier, const QString& commandIdentifier,
            qreal availableWidth, const QPalette& palette);

// The character-format property that holds a struck run's strike-through
// colour (Qt draws the line in the text's own colour, the same here).
inline constexpr int strikethroughColorProperty = QTextFormat::UserProperty + 0x5c1;

} // namespace BVPVoiceControlCommandDescriptionRenderer
