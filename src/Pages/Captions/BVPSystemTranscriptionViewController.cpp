#include "Pages/Captions/BVPSystemTranscriptionViewController.h"

BVPSystemTranscriptionViewController::ColorTable BVPSystemTranscriptionViewController::getColors() { return {}; }

QList<QColor> BVPSystemTranscriptionViewController::getSortedColorKeys() { return colorsOf(sortedByName(getColors())); }
