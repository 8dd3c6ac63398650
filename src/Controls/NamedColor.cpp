/*
 * Sorts named colours by locale-aware collation and extracts bare colours; sorting works on a
 * by-value copy, so the caller's own list keeps its order.
 */
#include "Controls/NamedColor.h"

#include <QCollator>
#include <algorithm>

QList<NamedColor> sortedByName(QList<NamedColor> colors) {
    QCollator collator;
    std::stable_sort(colors.begin(), colors.end(),
                     [&](const NamedColor& a, const NamedColor& b) { return collator.compare(a.name, b.name) < 0; });
    return colors;
}

QList<QColor> colorsOf(const QList<NamedColor>& colors) {
    QList<QColor> out;
    out.reserve(colors.size());
    for (const NamedColor& c : colors) out.append(c.color);
    return out;
}
