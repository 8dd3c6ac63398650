#pragma once

// Small helpers the elements share: writing a widget's shown state only when
// it differs (and recording the write), and the text styles.

#include "Vistra/Element.h"

#include <QLabel>

namespace Vistra {

// Sets the label's text when it differs; returns whether it wrote.
bool setLabelText(const RenderNode& node, QLabel* label, const QString& text);
// Applies the environment's font and foreground style to w.
void applyTextStyle(const RenderNode& node, QWidget* w);
// A label for a control's title, hidden when the environment hides labels.
QLabel* makeTitleLabel();
void updateTitleLabel(const RenderNode& node, QLabel* label, const QString& text, QWidget* buddy);

// An icon by name: the desktop icon theme, then the bundled icons; null
// when neither has it.
QIcon iconNamed(const QString& name);

// A colour swatch (24 by 12 points): the colour, framed by a thin line in
// the tertiary text colour of the palette current when it is drawn.
QIcon swatchIcon(const QColor& color);

} // namespace Vistra
