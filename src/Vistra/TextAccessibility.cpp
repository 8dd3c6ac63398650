/*
 * Answers assistive technology's questions about a field's text with offsets into the shown
 * string, and carries its edits into a line edit. The base class does the work shared by fields:
 * it clamps offsets, then asks a few virtual hooks for the widget, the text, the caret and the
 * selection, and measures characters with the widget's font. The line edit class fills those hooks
 * from a QLineEdit, looked up anew on each call and allowed to be null. Deleting and inserting
 * both end in replaceText, which checks that the field takes edits, guards it, fits the text and
 * types it over a selection.
 */
#include "Vistra/TextAccessibility.h"

#include "Vistra/Lock.h"
#include "Vistra/TextInput.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>

#include <algorithm>

namespace Vistra {

namespace {

// The horizontal room a line edit leaves between its contents and its text.
constexpr int kLineEditTextMargin = 2;

// count itself is a valid result: it is the place after the last character.
int clampedOffset(int offset, int count) { return std::clamp(offset, 0, count); }

} // namespace

// --- AccessibleShownText ----------------------------------------------------

void AccessibleShownText::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    const auto [start, end] = selectionIndex == 0 ? selectedRange() : std::pair<int, int>{0, 0};
    *startOffset = start;
    *endOffset = end;
}
int AccessibleShownText::selectionCount() const {
    const auto [start, end] = selectedRange();
    return end > start ? 1 : 0;
}
// There is one selection at most, so adding one replaces what was selected.
void AccessibleShownText::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }
void AccessibleShownText::removeSelection(int selectionIndex) {
    // An empty range at the caret drops the selection and leaves the caret where it is.
    if (selectionIndex == 0) select(caret(), caret());
}
void AccessibleShownText::setSelection(int selectionIndex, int startOffset, int endOffset) {
    const int count = characterCount();
    if (selectionIndex == 0) select(clampedOffset(startOffset, count), clampedOffset(endOffset, count));
}
int AccessibleShownText::cursorPosition() const { return caret(); }
void AccessibleShownText::setCursorPosition(int position) { moveCaret(clampedOffset(position, characterCount())); }

QString AccessibleShownText::text(int startOffset, int endOffset) const {
    const QString shown = shownText();
    const int start = clampedOffset(startOffset, int(shown.size()));
    // A negative end means the end of the text: (2, -1) on "hello" gives "llo".
    const int end = endOffset < 0 ? int(shown.size()) : clampedOffset(endOffset, int(shown.size()));
    return end > start ? shown.mid(start, end - start) : QString();
}

// Counted in UTF-16 units, as the other offsets here are, so a surrogate pair counts as two.
int AccessibleShownText::characterCount() const { return int(shownText().size()); }

QPoint AccessibleShownText::textOrigin() const {
    const QWidget* w = textWidget();
    if (!w) return {};
    const QRect contents = w->contentsRect();
    // A label's line lies where its alignment puts it.
    if (auto* label = qobject_cast<const QLabel*>(w)) {
        const int width = QFontMetrics(w->font()).horizontalAdvance(shownText());
        // Leading and trailing alignment swap sides in a right-to-left layout; this gives the side
        // actually used.
        const Qt::Alignment align = QStyle::visualAlignment(w->layoutDirection(), label->alignment());
        // With contents from x 0 to 99 the centre is 49, so a text 40 wide starts at 29.
        if (align & Qt::AlignHCenter) return {contents.center().x() - width / 2, contents.center().y()};
        if (align & Qt::AlignRight) return {contents.right() - width, contents.center().y()};
    }
    return {contents.left(), contents.center().y()};
}

QRect AccessibleShownText::characterRect(int offset) const {
    const QWidget* w = textWidget();
    const QString shown = shownText();
    if (!w || offset < 0 || offset >= shown.size()) return {};
    const QFontMetrics metrics(w->font());
    const QPoint origin = textOrigin();
    // Measures the whole text before the character, since widths differ from one character to the
    // next.
    const int x = origin.x() + metrics.horizontalAdvance(shown.left(offset));
    const int width = metrics.horizontalAdvance(shown.at(offset));
    const QRect local(x, origin.y() - metrics.height() / 2, width, metrics.height());
    // In screen coordinates, which offsetAtPoint compares its point with.
    return {w->mapToGlobal(local.topLeft()), local.size()};
}

int AccessibleShownText::offsetAtPoint(const QPoint& point) const {
    const QString shown = shownText();
    for (int i = 0; i < shown.size(); ++i)
        if (characterRect(i).contains(point)) return i;
    return -1;
}

void AccessibleShownText::scrollToSubstring(int, int) {}

QString AccessibleShownText::attributes(int offset, int* startOffset, int* endOffset) const {
    // One run of the widget's own look: no attributes of its own.
    *startOffset = 0;
    *endOffset = std::max(offset, characterCount());
    return {};
}

// --- AccessibleLineEditText -------------------------------------------------

QWidget* AccessibleLineEditText::textWidget() const { return lineEdit(); }

QString AccessibleLineEditText::shownText() const {
    const QLineEdit* e = lineEdit();
    // The text as displayed, so a password field gives its mask characters and not the password.
    return e ? e->displayText() : QString();
}

int AccessibleLineEditText::caret() const {
    const QLineEdit* e = lineEdit();
    return e ? e->cursorPosition() : 0;
}

std::pair<int, int> AccessibleLineEditText::selectedRange() const {
    const QLineEdit* e = lineEdit();
    // Without a selection selectionStart is -1, which is no offset to hand out.
    if (!e || !e->hasSelectedText()) return {0, 0};
    return {e->selectionStart(), e->selectionEnd()};
}

void AccessibleLineEditText::select(int start, int end) {
    QLineEdit* e = lineEdit();
    if (!e) return;
    // setSelection takes a length: 2 to 5 becomes (2, 3). An empty or reversed range deselects.
    if (end > start) e->setSelection(start, end - start);
    else e->deselect();
}

void AccessibleLineEditText::moveCaret(int position) {
    if (QLineEdit* e = lineEdit()) e->setCursorPosition(position);
}

QPoint AccessibleLineEditText::textOrigin() const {
    const QLineEdit* e = lineEdit();
    if (!e) return {};
    QStyleOptionFrame option;
    option.initFrom(e);
    // initFrom leaves the line width unset, and the style insets the contents by it; a frameless
    // field has none.
    option.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, e) : 0;
    const QRect contents = e->style()->subElementRect(QStyle::SE_LineEditContents, &option, e)
                               .marginsRemoved(e->textMargins());
    return {contents.left() + kLineEditTextMargin, contents.center().y()};
}

int AccessibleLineEditText::offsetAtPoint(const QPoint& point) const {
    const QLineEdit* e = lineEdit();
    if (!e) return -1;
    const QPoint local = e->mapFromGlobal(point);
    if (!e->rect().contains(local)) return -1;
    // The field knows how far it has scrolled. It answers with the nearest caret place, so a point
    // right of the text gives the text's length, not -1.
    return const_cast<QLineEdit*>(e)->cursorPositionAt(local);
}

void AccessibleLineEditText::scrollToSubstring(int startIndex, int endIndex) {
    // The field scrolls to show its caret: at the end, then the start, of the text asked.
    if (QLineEdit* e = lineEdit()) {
        const int count = int(e->text().size());
        e->setCursorPosition(clampedOffset(endIndex, count));
        // The start comes last so that it is in view even when the range is wider than the field;
        // the caret stays there.
        e->setCursorPosition(clampedOffset(startIndex, count));
    }
}

bool AccessibleLineEditText::takesEdits() const {
    const QLineEdit* e = lineEdit();
    // Asked here because QLineEdit's insert and del change even a read-only field when called from
    // code.
    return e && e->isEnabled() && !e->isReadOnly() && !isWithinLockedWidget(e);
}

void AccessibleLineEditText::replaceText(int startOffset, int endOffset, const QString& text) {
    if (!takesEdits()) return;
    QLineEdit* e = lineEdit();
    // Comes before fittedLine, which reads the allowed length from the guard's validator; the
    // field may not have been guarded yet.
    guardTextField(e);
    const int count = int(e->text().size());
    const int start = clampedOffset(startOffset, count);
    // Never before start: in a text of 10, (4, -1) covers 4 to 10, while (6, 2) becomes an
    // insertion at 6.
    const int end = std::max(start, endOffset < 0 ? count : clampedOffset(endOffset, count));
    // Nothing to remove or add: the selection stays and no finished edit is announced.
    if (end == start && text.isEmpty()) return;
    // Selected, then typed over: the field's own edit, as a paste is.
    const QString fitted = fittedLine(e, text, start, end);
    // insert replaces the selection and, unlike setText, emits textEdited, by which TextField
    // learns of the edit.
    e->setSelection(start, end - start);
    if (fitted.isEmpty()) e->del();
    else e->insert(fitted);
    // A focused field announces this itself on Return or when the focus leaves. Without the focus
    // neither would come, and a TextField that commits on submit would not write its binding.
    if (!e->hasFocus() && e->hasAcceptableInput()) Q_EMIT e->editingFinished();
}

void AccessibleLineEditText::deleteText(int startOffset, int endOffset) { replaceText(startOffset, endOffset, {}); }

void AccessibleLineEditText::insertText(int offset, const QString& text) { replaceText(offset, offset, text); }

} // namespace Vistra
