#include "Pages/Captions/BVPSystemTranscriptionViewController.h"

#include <algorithm>

BVPSystemTranscriptionViewController::ColorTable BVPSystemTranscriptionViewController::getColors() { return {}; }

QList<QColor> BVPSystemTranscriptionViewController::getSortedColorKeys() {
    const ColorTable table = getColors();
    QList<QColor> keys;
    for (const auto& entry : table) keys.append(entry.first);
    std::stable_sort(keys.begin(), keys.end(), [&table](const QColor& a, const QColor& b) {
        return QString::localeAwareCompare(table.at(a), table.at(b)) < 0;
    });
    return keys;
}
