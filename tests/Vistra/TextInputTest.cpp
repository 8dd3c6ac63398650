#include "Support/KeyInput.h"
#include "Vistra/TextInput.h"
#include "VistraFixture.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <memory>

using namespace Vistra;

// What every text field takes in, wherever it was made, and what an
// assistive client's edits come to.

namespace {

void sendText(QWidget* target, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
}

QAccessibleEditableTextInterface* editableTextOf(QWidget* w) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->editableTextInterface() : nullptr;
}

QString accessibleTextOf(QWidget* w) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    QAccessibleTextInterface* text = iface ? iface->textInterface() : nullptr;
    return text ? text->text(0, text->characterCount()) : QStringLiteral("<no text interface>");
}

class TextInputTest : public VistraTest {
protected:
    // A page's own classic window: made before the page, outside the view layer.
    void SetUp() override {
        _window = std::make_unique<QWidget>();
        _line = new QLineEdit(_window.get());
        _line->setText(QStringLiteral("start"));
        _text = new QTextEdit(_window.get());
        _text->move(0, 40);
        // What a page reads of each change, connected before anything else.
        QObject::connect(_line, &QLineEdit::textEdited, _line, [this](const QString& t) { lineEdits << t; });
        QObject::connect(_text, &QTextEdit::textChanged, _text, [this] { textChanges << _text->toPlainText(); });
        host([] { return Text("page"); });   // the first page guards every field from now on
        _window->show();
        settle();
    }
    void TearDown() override {
        _window.reset();
        VistraTest::TearDown();
    }
    std::unique_ptr<QWidget> _window;
    QLineEdit* _line = nullptr;
    QTextEdit* _text = nullptr;
    QStringList lineEdits, textChanges;
};

} // namespace

TEST(HoldableTextTest, DropsWhatAFileCannotHoldAndKeepsBreaksOnlyOnSeveralLines) {
    struct Case {
        QString in, oneLine, severalLines;
    };
    const Case cases[] = {
        {QStringLiteral("ab\u0001\u0007\tcd"), QStringLiteral("ab cd"), QStringLiteral("ab\tcd")},
        {QStringLiteral("a\r\nb\n\nc"), QStringLiteral("a b c"), QStringLiteral("a\r\nb\n\nc")},
        {QStringLiteral("x\uFFFEy\uFFFF"), QStringLiteral("xy"), QStringLiteral("xy")},
        {QString(QChar(0xD800)) + QStringLiteral("z") + QChar(0xDC00), QStringLiteral("z"), QStringLiteral("z")},
        // DEL and the C1 controls go like the others.
        {QStringLiteral("a\u007Fb\u0085c\u009Fd"), QStringLiteral("abcd"), QStringLiteral("abcd")},
        // Kept: a pair, a right-to-left mark, an accent, the first letters past the controls.
        {QStringLiteral("\U0001F600 \u202Eé\u00A0\u00A9"), QStringLiteral("\U0001F600 \u202Eé\u00A0\u00A9"),
         QStringLiteral("\U0001F600 \u202Eé\u00A0\u00A9")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in.toStdString());
        EXPECT_EQ(holdableText(c.in, TextLines::One), c.oneLine);
        EXPECT_EQ(holdableText(c.in, TextLines::Several), c.severalLines);
    }
}

TEST_F(TextInputTest, AClassicLineTakesAPasteWithoutWhatItCannotHoldAsOneStepUndoTakesBack) {
    QGuiApplication::clipboard()->setText(QStringLiteral("ab\u0001\u0007\tcd"));
    _line->setFocus();
    tapKey(_line, Qt::Key_A, Qt::ControlModifier);
    tapKey(_line, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(_line->text(), "ab cd");
    EXPECT_EQ(lineEdits, QStringList{"ab cd"});
    tapKey(_line, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(_line->text(), "start");
    EXPECT_EQ(lineEdits.last(), "start");

    // Past the longest line, what comes in is cut there; an assistive client's text is cleaned too.
    QGuiApplication::clipboard()->setText(QString(5000, u'x'));
    tapKey(_line, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(_line->text().size(), kLongestLine);
    ASSERT_TRUE(editableTextOf(_line));
    editableTextOf(_line)->replaceText(0, int(_line->text().size()), QStringLiteral("n\u0007a\nme"));
    EXPECT_EQ(_line->text(), "na me");
    EXPECT_EQ(lineEdits.last(), "na me");
    for (const QString& edit : lineEdits) EXPECT_EQ(edit, holdableText(edit, TextLines::One));
}

TEST_F(TextInputTest, ALineTakesTheLongestLineInCharactersAsAUserCountsThemAndTypingPastItKeepsUndo) {
    // A family emoji is one character of eleven UTF-16 units: none is split or lost to the count.
    const QString family = QString::fromUtf8("\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466");
    QGuiApplication::clipboard()->setText(family.repeated(300));
    _line->setFocus();
    tapKey(_line, Qt::Key_A, Qt::ControlModifier);
    tapKey(_line, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(_line->text(), family.repeated(kLongestLine));
    EXPECT_EQ(lineEdits.last(), _line->text());

    // Full: a key typed changes nothing, and undo still takes the paste back.
    sendText(_line, QStringLiteral("z"));
    EXPECT_EQ(_line->text(), family.repeated(kLongestLine));
    tapKey(_line, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(_line->text(), "start");

    // An assistive client's text is cut where the line is full, as a paste is.
    _line->setText(QString(kLongestLine - 2, u'x'));
    ASSERT_TRUE(editableTextOf(_line));
    editableTextOf(_line)->insertText(0, family.repeated(5));
    EXPECT_EQ(_line->text(), family.repeated(2) + QString(kLongestLine - 2, u'x'));

    // A line that takes long text (a web address) is not cut.
    takeLongLine(_line);
    QGuiApplication::clipboard()->setText(QString(5000, u'w'));
    tapKey(_line, Qt::Key_A, Qt::ControlModifier);
    tapKey(_line, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(_line->text(), QString(5000, u'w'));
}

TEST_F(TextInputTest, ALongerTextItsOwnerSetsShowsWholeAndIsCutOnlyAsTheUserShortensIt) {
    const QString stored(300, u'y');
    _line->setText(stored);   // its owner's text, set while the field is not edited
    EXPECT_EQ(_line->text(), stored);
    _line->setFocus();
    tapKey(_line, Qt::Key_End);
    sendText(_line, QStringLiteral("z"));   // past the limit: nothing more comes in
    EXPECT_EQ(_line->text(), stored);
    // Two deletions apart, and one undone: the undo brings back what the field held.
    tapKey(_line, Qt::Key_Backspace);
    tapKey(_line, Qt::Key_Home);
    tapKey(_line, Qt::Key_Delete);
    EXPECT_EQ(_line->text().size(), 298);
    tapKey(_line, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(_line->text().size(), 299);
    EXPECT_EQ(lineEdits.last().size(), 299);

    // A view's field shows a stored text whole, and an edit stores it whole but for that edit.
    model.name = stored;
    host([&] { return Form{Section{TextField("name", bind(model.name)).navigationKey("N")}}; });
    auto* edit = qobject_cast<QLineEdit*>(inspect().row("N").control());
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->text(), stored);
    edit->setFocus();
    tapKey(edit, Qt::Key_End);
    tapKey(edit, Qt::Key_Backspace);
    settle();
    EXPECT_EQ(model.name.get(), QString(299, u'y'));
}

TEST_F(TextInputTest, TextOfSeveralLinesKeepsTabsAndBreaksAndNoReaderOfAChangeSeesTheRest) {
    QGuiApplication::clipboard()->setText(QStringLiteral("a\u0007b\tc\nd\u0001"));
    _text->setFocus();
    tapKey(_text, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(_text->toPlainText(), "ab\tc\nd");
    // The paste and its cleaning are one step.
    _text->undo();
    EXPECT_EQ(_text->toPlainText(), "");
    _text->redo();
    EXPECT_EQ(_text->toPlainText(), "ab\tc\nd");
    // Typed (a key with a control character) and set by an assistive client.
    sendText(_text, QStringLiteral("\u0007"));
    ASSERT_TRUE(editableTextOf(_text));
    editableTextOf(_text)->insertText(0, QStringLiteral("\u001B>"));
    EXPECT_EQ(_text->toPlainText(), ">ab\tc\nd");
    ASSERT_FALSE(textChanges.isEmpty());
    for (const QString& seen : textChanges) EXPECT_EQ(seen, holdableText(seen, TextLines::Several)) << seen.toStdString();
}

TEST_F(TextInputTest, AFieldsTextIsReadAsShownAndAnAssistiveEditIsStoredAsTyping) {
    model.name = QStringLiteral("Ada");
    host([&] {
        return Form{Section{TextField("name", bind(model.name)).navigationKey("N"),
                            TextField("locked", bind(model.name)).navigationKey("L").locked(true)}};
    });
    QWidget* field = inspect().row("N").control();
    QWidget* locked = inspect().row("L").control();
    EXPECT_EQ(accessibleTextOf(field), "Ada");
    EXPECT_EQ(accessibleTextOf(locked), "Ada");
    EXPECT_EQ(editableTextOf(locked), nullptr) << "a locked field is read, never edited";

    QAccessibleEditableTextInterface* editable = editableTextOf(field);
    ASSERT_TRUE(editable);
    editable->replaceText(0, 3, QStringLiteral("Grace"));
    settle();
    EXPECT_EQ(model.name.get(), "Grace");
    editable->insertText(5, QStringLiteral(" Hopper"));
    settle();
    EXPECT_EQ(model.name.get(), "Grace Hopper");
    editable->deleteText(0, 6);
    settle();
    EXPECT_EQ(model.name.get(), "Hopper");
    EXPECT_EQ(accessibleTextOf(locked), "Hopper");
    // The assistive client's edits are the field's own: undo takes the last back, and writes it.
    auto* edit = qobject_cast<QLineEdit*>(field);
    edit->setFocus();
    tapKey(edit, Qt::Key_Z, Qt::ControlModifier);
    settle();
    EXPECT_EQ(model.name.get(), "Grace Hopper");
}

TEST_F(TextInputTest, UndoAfterABindingRefusedAnEditBringsBackAndWritesWhatTheFieldHeld) {
    // A number field: the binding keeps only the digits of what is typed.
    host([&] {
        const Binding<QString> digits(&model, [&] { return model.name.get(); },
                                      [&](const QString& typed) {
                                          QString kept;
                                          for (const QChar c : typed)
                                              if (c.isDigit()) kept += c;
                                          model.name = kept;
                                      });
        return Form{Section{TextField("number", digits).navigationKey("N")}};
    });
    auto* edit = qobject_cast<QLineEdit*>(inspect().row("N").control());
    edit->setFocus();
    for (const char* typed : {"5", "5", "0"}) {
        sendText(edit, QString::fromLatin1(typed));
        settle();
    }
    ASSERT_EQ(model.name.get(), "550");
    tapKey(edit, Qt::Key_A, Qt::ControlModifier);
    sendText(edit, QStringLiteral("x"));
    settle();
    EXPECT_EQ(edit->text(), "");
    EXPECT_EQ(model.name.get(), "");
    tapKey(edit, Qt::Key_Z, Qt::ControlModifier);
    settle();
    EXPECT_EQ(edit->text(), "550");
    EXPECT_EQ(model.name.get(), "550");
}
