#pragma once

// Names that come from the user or a device (a style's, a switch's, a
// phrase) can be of any length and hold line breaks: a row or an alert shows
// them on one line and cut in the middle, so no row grows past its window
// and no alert is wider than it.

#include "Vistra/View.h"

#include <QString>

class QLabel;

namespace Vistra {

// The most user-perceived characters a row or an alert shows of a name.
inline constexpr int kShownNameLength = 60;

// name as a row or an alert shows it: its tabs and line breaks as spaces,
// and past kShownNameLength characters its first and last 30 around an
// ellipsis (read whole: withWholeNames, WholeNames.h).
QString shownName(const QString& name);

// Text showing shownName(name); where that is cut, the whole name is its
// tooltip and what assistive technology reads.
View nameText(const QString& name);

// view, which shows shownName(name) (a check box titled by it): where that
// is cut, the whole name is its tooltip and what assistive technology reads.
View withWholeName(const View& view, const QString& name);

// A classic label showing name that way.
void showName(QLabel* label, const QString& name);

} // namespace Vistra
