#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <map>

// The live-captions page controller.
class BVPSystemTranscriptionViewController {
public:
    struct ColorKeyOrder {
        bool operator()(const QColor& a, const QColor& b) const { return a.rgba64() < b.rgba64(); }
    };
    // Colour to its display name.
    using ColorTable = std::map<QColor, QString, ColorKeyOrder>;

    // The page's named colours. The live-captions pickers offer only the
    // default and a custom colour, so the table is empty.
    static ColorTable getColors();
    // The colours of getColors, ordered by their names as the user's locale sorts them.
    static QList<QColor> getSortedColorKeys();
};
