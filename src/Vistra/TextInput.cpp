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
#include <QTextBoundaryFinder>
#include <QTextEdit>
#include <QValidator>

#include <algorithm>
#include <utility>
#include <vector>

namespace Vistra {

namespace {

constexpr char kTextGuardName[] = "vistraTextGuard";

bool isLineBreakOrTab(char16_t c) { return c == u'\t' || c == u'\n' || c == u'\r'; }

// Whether c, at i in text, is a character a setting is not to hold: one a
// settings file cannot hold (a surrogate only when unpaired), or a control
// character (DEL and the C1 range too) but tab and line breaks.
bool isUnholdableAt(const QString& text, qsizetype i) {
    const char16_t c = text.at(i).unicode();
    if (QChar::isHighSurrogate(c)) return i + 1 >= text.size() || !QChar::isLowSurrogate(text.at(i + 1).unicode());
    if (QChar::isLowSurrogate(c)) return i == 0 || !QChar::isHighSurrogate(text.at(i - 1).unicode());
    if (c < 0x20) return !isLineBreakOrTab(c);
    if (c >= 0x7F && c <= 0x9F) return true;
    return c == 0xFFFE || c == 0xFFFF;
}

// Qt's length of a line edit that has no limit of its own.
constexpr int kLineEditDefaultLength = 32767;

// Marks a line that takes text as long as a line edit holds (takeLongLine).
constexpr char kLongLineProperty[] = "vistraLongLine";

// The places in text after each of its user-perceived characters, in order.
std::vector<qsizetype> characterEnds(const QString& text) {
    std::vector<qsizetype> ends;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = finder.toNextBoundary(); at != -1; at = finder.toNextBoundary()) ends.push_back(at);
    return ends;
}

qsizetype characterCount(const QString& text) { return qsizetype(characterEnds(text).size()); }

// Whether the field's length is left to it: a limit of its own, which Qt
// keeps in UTF-16 units, or a long line.
bool limitsItself(const QLineEdit* field) {
    return field->maxLength() != kLineEditDefaultLength || takesLongLine(field);
}

// text without count of the user-perceived characters that end at or
// before end (those that came in last), or without those before end alone
// where fewer stand there; pos moves to where the cut was.
QString withoutCharactersBefore(const QString& text, qsizetype end, qsizetype count, int& pos) {
    std::vector<qsizetype> starts{0};
    for (const qsizetype at : characterEnds(text)) {
        if (at > end) break;
        starts.push_back(at);
    }
    // starts holds every boundary up to end; the last is end itself, or the
    // boundary just before it where end falls inside a character.
    const qsizetype last = qsizetype(starts.size()) - 1;
    const qsizetype from = starts[std::size_t(std::max<qsizetype>(0, last - count))];
    const qsizetype to = starts[std::size_t(last)];
    pos = int(from);
    return text.left(from) + text.mid(to);
}

// A line edit takes holdable text on one line, whatever else its own
// validator (kept inside) asks. From the user it takes no more than the
// longest line, counted in user-perceived characters: what came in is cut
// where it ends, and an edit of which nothing fits is refused, so the
// field's undo keeps its steps. The user's edits are those the field's undo
// records (its owner's setText clears the record first): a longer text its
// owner sets stays whole, and the field takes that many while it is edited.
class HoldableLineValidator final : public QValidator {
public:
    HoldableLineValidator(QLineEdit* field, const QValidator* inner)
        : QValidator(field), _field(field), _inner(inner), _taken(field->text()),
          _ownersLength(characterCount(field->text())) {
        setObjectName(QLatin1String(kTextGuardName));
    }

    // The most characters the user's edits leave in the field.
    qsizetype allowed() const { return std::max<qsizetype>(kLongestLine, _ownersLength); }

    State validate(QString& input, int& pos) const override {
        const QString clean = holdableText(input, TextLines::One);
        if (clean != input) {
            pos = int(std::min(holdableText(input.left(pos), TextLines::One).size(), clean.size()));
            input = clean;
        }
        if (_field && !limitsItself(_field)) {
            if (!_field->isUndoAvailable()) _ownersLength = characterCount(input);
            else if (const qsizetype excess = characterCount(input) - allowed(); excess > 0) {
                input = withoutCharactersBefore(input, pos, excess, pos);
                if (input == _taken) return Invalid;
            }
        }
        const State state = _inner ? _inner->validate(input, pos) : Acceptable;
        if (state != Invalid) _taken = input;
        return state;
    }
    void fixup(QString& input) const override {
        if (_inner) _inner->fixup(input);
    }

private:
    QPointer<QLineEdit> _field;
    QPointer<const QValidator> _inner;
    mutable QString _taken;              // the text as last taken
    mutable qsizetype _ownersLength;     // characters of the text its owner last set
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
        guardTextField(line);
        const int from = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
        const int to = line->hasSelectedText() ? line->selectionEnd() : from;
        const QString fitted = fittedLine(line, clip, from, to);
        if (fitted == clip) return false;   // the field's own paste takes it as it is
        line->insert(fitted);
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

QString fittedLine(const QLineEdit* field, const QString& incoming, int from, int to) {
    const QString clean = holdableText(incoming, TextLines::One);
    const QString kept = field->text().left(from) + field->text().mid(to);
    if (field->maxLength() != kLineEditDefaultLength) {
        // Its own limit, in UTF-16 units: never inside a surrogate pair.
        qsizetype room = std::max<qsizetype>(0, field->maxLength() - kept.size());
        if (clean.size() <= room) return clean;
        if (room > 0 && QChar::isHighSurrogate(clean.at(room - 1).unicode())) --room;
        return clean.left(room);
    }
    if (takesLongLine(field)) return clean;
    const auto* guard = dynamic_cast<const HoldableLineValidator*>(field->validator());
    const qsizetype room = (guard ? guard->allowed() : kLongestLine) - characterCount(kept);
    if (room <= 0) return {};
    const std::vector<qsizetype> ends = characterEnds(clean);
    return qsizetype(ends.size()) <= room ? clean : clean.left(ends[std::size_t(room - 1)]);
}

void takeLongLine(QLineEdit* field) { field->setProperty(kLongLineProperty, true); }

bool takesLongLine(const QLineEdit* field) { return field->property(kLongLineProperty).toBool(); }

void guardTextInput() {
    if (!qApp) return;
    static QPointer<TextInputFilter> filter;
    if (filter) return;
    filter = new TextInputFilter;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
}

} // namespace Vistra
