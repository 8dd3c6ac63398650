#pragma once

#include "Controls/NamedColor.h"

#include <QColor>
#include <QList>
#include <QString>
#include <optional>

// The elements the class operations act on: the page's accessibility
// identifiers. Callers pass these constants.
extern const char* const kSystemTranscriptionDefaultKey;
extern const char* const kSystemTranscriptionFontFamilyAxId_transcriptionView;
extern const char* const kSystemTranscriptionFontSizeAxId_transcriptionView;
extern const char* const kSystemTranscriptionFontColorAxId_transcriptionView;
extern const char* const kSystemTranscriptionBackgroundColorAxId_transcriptionView;

// The live-captions settings in the forms the page stores and shows: fonts,
// sizes and colours by element, and the page's named colours. The page's
// model reads and writes through these; its controller offers them too.
class BVPSystemTranscriptionStoredForms {
public:
    using ColorTable = QList<NamedColor>;

    // The page's stored forms (element: one of the constants above, or null).
    static void setFontPreference(const QString& family, const char* element);
    static void setFontSize(double size, const char* element);
    static QString getFontForElement(const char* element);
    static double getFontSizeForElement(const char* element);
    static void setColorPref(const std::optional<QColor>& color, const char* element);
    static std::optional<QColor> colorPrefForElement(const char* element);
    // The size the page shows for a stored one: raised to at least 14
    // points and cut to a whole number, with no upper limit. A stored value
    // of another type, not a number (NaN), or too large to be written as a
    // plain number (an infinity, a billion points or more:
    // largestPlainFontSize) shows the default, 32. Never written back.
    static double shownFontSize();
    static constexpr double largestPlainFontSize = 999999999.0;

    // The page's named colours. The live-captions pickers offer only the
    // default and a custom colour, so the table is empty.
    static ColorTable getColors();
    // The colours of getColors, ordered by their names as the user's locale sorts them.
    static QList<QColor> getSortedColorKeys();
};
