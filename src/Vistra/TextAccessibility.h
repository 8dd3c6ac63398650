#pragma once

// The text interfaces through which assistive technology reads a field's
// text (its characters, caret and selection, where each character lies) and,
// where the user may change it, edits it.

#include <QAccessible>
#include <QString>

#include <utility>

class QLineEdit;
class QWidget;

namespace Vistra {

// The text a field shows, read-only: its characters (and by default no
// caret and no selection). A field that draws its text itself or in labels
// of its own (a key-combination field) answers through it with what it
// shows. Characters lie left to right from the start of the widget's
// contents.
class AccessibleShownText : public QAccessibleTextInterface {
public:
    virtual QWidget* textWidget() const = 0;
    virtual QString shownText() const = 0;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

protected:
    // Where the text starts within the widget (its left edge, its middle line).
    virtual QPoint textOrigin() const;
    // The caret and the selection (start, end; equal: none), and moving them.
    virtual int caret() const { return 0; }
    virtual std::pair<int, int> selectedRange() const { return {0, 0}; }
    virtual void select(int /*start*/, int /*end*/) {}
    virtual void moveCaret(int /*position*/) {}
};

// A line edit's text as it shows it, its caret and its selection; edits
// made through it are the user's own: they go through the field's own
// editing (its undo, its limit, its cleaning of what it cannot hold) and
// tell the field's owner as typing does. An edit of a field without the
// focus is a finished edit, as typing and then leaving the field is. A
// field read-only, disabled or locked refuses every edit.
class AccessibleLineEditText : public AccessibleShownText, public QAccessibleEditableTextInterface {
public:
    virtual QLineEdit* lineEdit() const = 0;

    QWidget* textWidget() const override;
    QString shownText() const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

protected:
    QPoint textOrigin() const override;
    int caret() const override;
    std::pair<int, int> selectedRange() const override;
    void select(int start, int end) override;
    void moveCaret(int position) override;

private:
    bool takesEdits() const;
};

} // namespace Vistra
