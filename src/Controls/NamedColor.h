#pragma once

#include <QColor>
#include <QString>

// One curated colour a page offers in its colour picker: the name is shown
// as it stands, never looked up in a strings table.
struct NamedColor {
    QString name;
    QColor color;
};
