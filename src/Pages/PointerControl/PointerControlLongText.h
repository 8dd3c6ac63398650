#pragma once

#include "Vistra/View.h"

#include <QString>

class QLabel;

// Names that come from the user or the devices (switch names, camera names)
// can be of any length: shown, they are cut in the middle past
// kPointerShownTextLength user-perceived characters, and the whole name is
// the tooltip and the accessible name, so no row grows past the screen.
inline constexpr int kPointerShownTextLength = 60;
QString pointerShownText(const QString& text);
// view showing pointerShownText(text), named by the whole text.
Vistra::View pointerWholeTextOn(const Vistra::View& view, const QString& text);
// A classic label showing text that way.
void pointerShowText(QLabel* label, const QString& text);
