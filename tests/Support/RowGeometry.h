#pragma once

#include "Vistra/Inspector.h"

#include <QPoint>
#include <QWidget>

// Where a row's widget starts vertically in its window.
inline int topOf(const Vistra::Row& row) { return row.widget()->mapTo(row.widget()->window(), QPoint()).y(); }
