#pragma once

#include <QColor>
#include <QList>
#include <QString>

// One curated colour a page offers in its colour picker: the name is shown
// as it stands, never looked up in a strings table.
struct NamedColor {
    QString name;
    QColor color;
};

// The colours ordered by their names as the user's locale sorts them (equal
// names keep their order).
QList<NamedColor> sortedByName(QList<NamedColor> colors);
// The colours alone, in the same order.
QList<QColor> colorsOf(const QList<NamedColor>& colors);
