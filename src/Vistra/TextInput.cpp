#include "Vistra/TextInput.h"

#include "Vistra/Lock.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QValidator>

#include <algorithm>
#include <utility>
#include <vector>

namespace Vistra {

namespace {

constexpr char kTextGuardName[] = "vistraTextGuard";

bool isLineBreakOrTab(char16_t c) { return c == u'\t' || c == u'\n' || c == u'\r'; }

// Whether c, at i in text, is a character a settings file cannot hold (a
// surrogate only when unpaired).
bool isUnholdableAt(const QString& text, qsizetype i) {
    const char16_t c = text.at(i).unicode();
    if (QChar::isHighSurrogate(c)) return i + 1 >= text.size() || !QChar::isLowSurrogate(text.at(i + 1).unicode());
    if (QChar::isLowSurrogate(c)) return i == 0 || !QChar::isHighSurrogate(text.at(i - 1).unicode());
    if (c < 0x20) return !isLineBreakOrTab(c);
    return c == 0xFFFE || c == 0xFFFF;
}

// Qt's length of a line edit that has no limit of its own.
constexpr int kLineEditDefaultLength = 32767;

// A line edit takes holdable text on one line, whatever else its own
// validator (kept inside) asks.
class HoldableLineValidator final : public QValidator {
public:
    HoldableLineValidator(QLineEdit* field, const QValidator* inner) : QValidator(field), _inner(inner) {
        setObjectName(QLatin1String(kTextGuardName));
    }
    const QValidator* inner() const { return _inner; }

    State validate(QString& input, int& pos) const override {
        const QString clean = holdableText(input, TextLines::One);
        if (clean != input) {
            pos = int(std::min(holdableText(input.left(pos), TextLines::One).size(), clean.size()));
            input = clean;
        }
        return _inner ? _inner->validate(input, pos) : Acceptable;
    }
    void fixup(QString& input) const override {
        if (_inner) _inner->fixup(input);
    }

private:
    QPointer<const QValidator> _inner;
};

// The field's text as a user may change it: shown, enabled, not read-only
// and not locked (a locked field's own filter refuses its input).
bool takesInput(const QWidget* field) {
    if (!field->isEnabled() || isWithinLockedWidget(field)) return false;
    if (auto* line = qobject_cast<const QLineEdit*>(field)) return !line->isReadOnly();
    if (auto* text = qobject_cast<const QTextEdit*>(field)) return !text->isReadOnly();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(field)) return !plain->isReadOnly();
    return false;
}

void guardLine(QLineEdit* field) {
    // A number field's own line edit: the spin box's validator decides.
    if (qobject_cast<QAbstractSpinBox*>(field->parentWidget())) return;
    if (dynamic_cast<const HoldableLineValidator*>(field->validator())) return;
    field->setValidator(new HoldableLineValidator(field, field->validator()));
    // Qt's default length: no limit of the field's own.
    if (field->maxLength() == kLineEditDefaultLength) field->setMaxLength(kLongestLine);
}

// Cleans what comes into a document of several lines as it comes in,
// before its text edit tells anyone of the change: removing the characters
// joins the edit that brought them (a paste, a drop, an input method's
// text are one step, which undo takes back whole). Only an edit (one that
// adds a step to undo) is cleaned: an undo or a redo brings back what was
// there, never to be cleaned again into a new step that would stop undo.
class HoldableDocumentGuard final : public QObject {
public:
    explicit HoldableDocumentGuard(QWidget* field) : QObject(field) { setObjectName(QLatin1String(kTextGuardName)); }

    void watch(QTextDocument* document) {
        if (_document == document) return;
        if (_document) disconnect(_document, nullptr, this, nullptr);
        _document = document;
        if (!document) return;
        // What it holds already stays as it is: only what comes in is cleaned.
        connect(document, &QTextDocument::undoCommandAdded, this, [this] { _edited = true; });
        connect(document, &QTextDocument::contentsChange, this,
                [this](int from, int, int added) { clean(from, added); });
    }

private:
    void clean(int from, int added) {
        const bool edited = std::exchange(_edited, false);
        if (_cleaning || !_document || added <= 0 || !edited) return;
        _cleaning = true;
        QTextCursor cursor(_document);
        const int end = std::min(from + added, _document->characterCount() - 1);
        cursor.setPosition(std::max(0, from));
        cursor.setPosition(std::max(0, end), QTextCursor::KeepAnchor);
        const QString came = cursor.selectedText();
        // From the end, so earlier positions stay where they are.
        std::vector<int> unholdable;
        for (qsizetype i = 0; i < came.size(); ++i)
            if (isUnholdableAt(came, i)) unholdable.push_back(from + int(i));
        // Past the longest text, what came in is cut at its end.
        const int over = _document->characterCount() - 1 - kLongestText;
        const int cutFrom = over > 0 ? std::max(from, end - over) : end;
        if (!unholdable.empty() || cutFrom < end) {
            QTextCursor edit(_document);
            edit.joinPreviousEditBlock();
            if (cutFrom < end) {
                edit.setPosition(cutFrom);
                edit.setPosition(end, QTextCursor::KeepAnchor);
                edit.removeSelectedText();
            }
            for (auto it = unholdable.rbegin(); it != unholdable.rend(); ++it) {
                if (*it >= cutFrom) continue;
                edit.setPosition(*it);
                edit.setPosition(*it + 1, QTextCursor::KeepAnchor);
                edit.removeSelectedText();
            }
            edit.endEditBlock();
        }
        _edited = false;
        _cleaning = false;
    }

    QPointer<QTextDocument> _document;
    bool _cleaning = false;
    bool _edited = false;   // a step was added to undo since the last change
};

void guardDocumentOf(QWidget* field, QTextDocument* document) {
    HoldableDocumentGuard* guard = nullptr;
    for (QObject* child : field->children())
        if (auto* own = dynamic_cast<HoldableDocumentGuard*>(child)) guard = own;
    if (!guard) guard = new HoldableDocumentGuard(field);
    guard->watch(document);
}

// Pastes the clipboard's text, cleaned, as the field's own paste would:
// one step its undo takes back. Answers whether it pasted.
bool pasteHoldable(QObject* object) {
    auto* field = qobject_cast<QWidget*>(object);
    if (!field || !takesInput(field)) return false;
    const QString clip = QGuiApplication::clipboard()->text();
    if (auto* line = qobject_cast<QLineEdit*>(field)) {
        const QString clean = holdableText(clip, TextLines::One);
        if (clean == clip) return false;   // the field's own paste takes it as it is
        guardTextField(line);
        line->insert(clean);
        return true;
    }
    // Text of several lines: rich text pastes as the field's own paste does,
    // and the document guard cleans what it brings.
    return false;
}

// Guards every text field of the application as it is first shown, takes
// the focus or meets a drag, and cleans a paste from the keyboard.
class TextInputFilter final : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Polish:
        case QEvent::FocusIn:
        case QEvent::DragEnter:
            if (watched->isWidgetType()) guardTextField(static_cast<QWidget*>(watched));
            return false;
        case QEvent::KeyPress:
            return static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste) && pasteHoldable(watched);
        default:
            return false;
        }
    }
};

} // namespace

QString holdableText(const QString& text, TextLines lines) {
    QString out;
    bool changed = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        const bool breakOnOneLine = lines == TextLines::One && isLineBreakOrTab(c);
        if (!breakOnOneLine && !isUnholdableAt(text, i)) {
            if (changed) out += text.at(i);
            continue;
        }
        if (!changed) {
            out = text.left(i);
            changed = true;
        }
        // A run of breaks on one line is one space.
        if (breakOnOneLine && !(i > 0 && isLineBreakOrTab(text.at(i - 1).unicode()))) out += u' ';
    }
    return changed ? out : text;
}

void guardTextField(QWidget* field) {
    if (auto* line = qobject_cast<QLineEdit*>(field)) guardLine(line);
    else if (auto* text = qobject_cast<QTextEdit*>(field)) guardDocumentOf(text, text->document());
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(field)) guardDocumentOf(plain, plain->document());
}

void guardTextInput() {
    if (!qApp) return;
    static QPointer<TextInputFilter> filter;
    if (filter) return;
    filter = new TextInputFilter;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
}

} // namespace Vistra
