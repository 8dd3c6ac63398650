#pragma once

#include "Vistra/View.h"

#include <QString>
#include <QUuid>
#include <cstddef>
#include <functional>
#include <vector>

namespace Vistra {

// The rows of a long list or form section, described only when they are
// made. Each of the count rows is a light stand-in that knows its identity
// (identity(i), asked for every row on every render, so keep it cheap); row(i)
// describes row i only when the renderer makes or updates its widgets: the
// rows on screen and a few more, those scrolled to, and every row once an
// inspector or a reveal makes them all. row(i) describes the row as the
// model holds it then; the row takes identity(i) as its .id. A row that may
// be absent is left out of count instead.
//
//   List(LazyRows(phrases.size(), [&](std::size_t i) { return keyOf(phrases[i]); },
//                 [&](std::size_t i) { return phraseRow(phrases[i]); }))
std::vector<View> LazyRows(std::size_t count, const std::function<QString(std::size_t)>& identity,
                           std::function<View(std::size_t)> row);

// A fresh identifier for a row the view itself tells apart (an editor's row
// that its model knows only by place): a random version-4 identifier drawn
// from the process's generator, not the system's source, which an editor of
// thousands of rows would ask thousands of times.
QUuid newRowIdentifier();

} // namespace Vistra
