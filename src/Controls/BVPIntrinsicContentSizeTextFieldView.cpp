#include "Controls/BVPIntrinsicContentSizeTextFieldView.h"

#include <QFontMetrics>

namespace {
// The line edit sizes its text area for this many 'x' characters.
constexpr int kDefaultCharacters = 17;
constexpr int kCursorWidth = 1;
} // namespace

BVPIntrinsicContentSizeTextFieldView::BVPIntrinsicContentSizeTextFieldView(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, [this] { updateGeometry(); });
}

QSize BVPIntrinsicContentSizeTextFieldView::sizeHint() const {
    // The frame and margins of the line edit's own hint, around the content instead of its default width.
    const QSize standard = QLineEdit::sizeHint();
    const QFontMetrics metrics(font());
    const QString content = displayText().isEmpty() ? placeholderText() : displayText();
    const int standardText = metrics.horizontalAdvance(QLatin1Char('x')) * kDefaultCharacters;
    return {standard.width() - standardText + metrics.horizontalAdvance(content) + kCursorWidth, standard.height()};
}

#include "moc_BVPIntrinsicContentSizeTextFieldView.cpp"
