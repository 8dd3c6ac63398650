/*
 * Keeps a line edit and the model's selectedCategoryName in step, both ways. A text change is cut
 * by truncated() and stored; a change of the model's name goes through show(), which raises
 * _showing so that the text signal it causes is not taken for typing. applyLook() makes the base
 * transparent, and paintEvent() draws the rounded background under the text.
 */
#include "Pages/LiveSpeech/CategoryNameField.h"

#include "Framework/BVPUtilities.h"
#include "Pages/LiveSpeech/SymbolImageView.h"

#include <QEvent>
#include <QPainter>
#include <QTextBoundaryFinder>

namespace {
// Title 3 is 20 points where the body text is 13.
constexpr qreal kCategoryNameTitleScale = 20.0 / 13.0;
} // namespace

CategoryNameField::CategoryNameField(BVPLiveSpeechViewModel& model, int maxLength, QWidget* parent)
    : QLineEdit(parent), _model(model), _maxLength(maxLength) {
    setPlaceholderText(BVPLOCSTR("liveSpeech.category.name"));
    setAlignment(Qt::AlignCenter);
    setFrame(false);
    QFont title = font();
    title.setPointSizeF(title.pointSizeF() * kCategoryNameTitleScale);
    title.setBold(true);
    setFont(title);
    setTextMargins(32, 12, 32, 12);
    applyLook();
    show(model.selectedCategoryName.get());
    // Typing, pasting and assistive technology alike: the name is cut and stored.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (_showing) return;
        const QString cut = truncated(text, _maxLength);
        // The field is corrected before the model is written, so the model's change handler finds
        // both equal and does not set the text again.
        if (cut != text) show(cut);
        _model.selectedCategoryName = cut;
    });
    model.selectedCategoryName.onChange(this, [this](const QString& name) {
        if (name != text()) show(name);
    });
}

// Counts grapheme boundaries, so a letter with a combining accent is one character and is not
// split. With count 2, "abc" gives "ab"; a shorter text comes back whole. count must be at least
// 1.
QString CategoryNameField::truncated(const QString& text, int count) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int seen = 0;
    while (finder.toNextBoundary() != -1) {
        if (++seen == count) return text.left(finder.position());
    }
    return text;
}

void CategoryNameField::show(const QString& name) {
    _showing = true;
    // setText() moves the cursor to the end, so its place is kept, or the new end if the name is
    // now shorter.
    const int cursor = cursorPosition();
    setText(name);
    setCursorPosition(std::min(cursor, int(name.size())));
    _showing = false;
}

QColor CategoryNameField::textColor(const QPalette& palette) {
    return SymbolImageView::isDark(palette) ? QColor(Qt::white) : QColor(Qt::black);
}

QColor CategoryNameField::backgroundColor(const QPalette& palette) {
    // The quaternary label colour at 0.6.
    QColor fill = SymbolImageView::unselectedFill(SymbolImageView::isDark(palette));
    fill.setAlphaF(fill.alphaF() * 0.6);
    return fill;
}

void CategoryNameField::applyLook() {
    QPalette look = palette();
    look.setColor(QPalette::Text, textColor(look));
    look.setColor(QPalette::Base, Qt::transparent);
    // setPalette() leads back here through changeEvent(); the comparison ends that loop.
    if (look != palette()) setPalette(look);
}

void CategoryNameField::paintEvent(QPaintEvent* event) {
    {
        // The inner block ends this painter before QLineEdit paints the same widget.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(backgroundColor(palette()));
        painter.drawRoundedRect(QRectF(rect()), 10, 10);
    }
    QLineEdit::paintEvent(event);
}

void CategoryNameField::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) applyLook();
}

#include "moc_CategoryNameField.cpp"
