/*
 * Works out a combo box's size hint from text widths cached by text, so that a new entry costs one
 * measurement and equal entries share theirs.
 */
#include "Vistra/MeasuredComboBox.h"

#include <QFontMetricsF>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QtMath>

#include <algorithm>

namespace Vistra {

MeasuredComboBox::MeasuredComboBox(QWidget* parent) : QComboBox(parent) {
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

// What the base class asks for when it adjusts to its contents.
QSize MeasuredComboBox::sizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    // With 10 entries the cache is dropped once it holds more than 84 texts, then refills from the
    // current entries alone.
    if (_measuredFont != font() || _textWidths.size() > 2 * count() + 64) {  // another font, or texts long gone
        _textWidths.clear();
        _measuredFont = font();
    }
    const QSize icon = iconSize();
    QSize size;
    bool hasIcon = false;
    if (count() == 0) size.setWidth(7 * metrics.horizontalAdvance(u'x'));
    for (int i = 0; i < count(); ++i) {
        const QString text = itemText(i);
        auto width = _textWidths.constFind(text);
        if (width == _textWidths.cend()) width = _textWidths.insert(text, metrics.boundingRect(text).width());
        const bool withIcon = !itemIcon(i).isNull();
        hasIcon = hasIcon || withIcon;
        // A text 80 wide with a 16 wide icon needs 100. An entry without an icon reserves no room
        // for one.
        size.setWidth(std::max(size.width(), *width + (withIcon ? icon.width() + 4 : 0)));
    }
    // At least 16 high, and with a 20 high icon at least 22.
    size.setHeight(std::max(qCeil(QFontMetricsF(metrics).height()), 14) + 2);
    if (hasIcon) size.setHeight(std::max(size.height(), icon.height() + 2));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, size, this);
}

} // namespace Vistra
