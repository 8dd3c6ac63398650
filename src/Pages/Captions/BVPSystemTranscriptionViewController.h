#pragma once

#include "Controls/NamedColor.h"

// The live-captions page controller.
class BVPSystemTranscriptionViewController {
public:
    using ColorTable = QList<NamedColor>;

    // The page's named colours. The live-captions pickers offer only the
    // default and a custom colour, so the table is empty.
    static ColorTable getColors();
    // The colours of getColors, ordered by their names as the user's locale sorts them.
    static QList<QColor> getSortedColorKeys();
};
