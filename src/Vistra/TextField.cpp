#include "Vistra/TextField.h"

#include "Vistra/Accessibility.h"
#include "Vistra/TextInput.h"
#include "Vistra/WidgetSupport.h"

#include <QBoxLayout>
#include <QLineEdit>

#include <optional>
#include <utility>

namespace Vistra {

namespace {

struct TextFieldState : NodeState {
    QLabel* title = nullptr;
    QLineEdit* edit = nullptr;
    // The text of the user's last edit (typed, pasted, undone, or made by
    // assistive technology), until the binding's answer to it is shown.
    std::optional<QString> edited;
    // An edit made since the Return action last ran: leaving the field runs it.
    bool editedSinceReturnAction = false;
};

class TextFieldElement : public TitledControlElement<TextFieldElement> {
public:
    Binding<QString> bound;
    LocalizedString prompt;
    bool onSubmitOnly = false;
    std::function<void()> onSubmit;
    std::function<void()> onReturnAction;
    bool caretAcrossReformatting = false;
    bool keyCapture = false;
    bool takesLongLine = false;

    const char* typeName() const override { return "TextField"; }
    QWidget* create(RenderNode& node) const override {
        auto& s = node.stateAs<TextFieldState>();
        s.title = makeTitleLabel();
        QBoxLayout* row = makeTitledRow(node, s.title);
        node.childLayout->setSpacing(10);
        s.edit = new QLineEdit;
        guardTextField(s.edit);
        row->addWidget(s.edit, 1);
        node.control = s.edit;
        RenderNode* n = &node;
        QObject::connect(s.edit, &QLineEdit::textEdited, s.edit, [n](const QString& t) {
            n->stateAs<TextFieldState>().edited = t;
            n->stateAs<TextFieldState>().editedSinceReturnAction = true;
            if (!n->elementAs<TextFieldElement>().onSubmitOnly) n->commit(n->elementAs<TextFieldElement>().bound, t);
        });
        QObject::connect(s.edit, &QLineEdit::editingFinished, s.edit, [n] { submit(*n); });
        QObject::connect(s.edit, &QLineEdit::returnPressed, s.edit, [n] { returnAction(*n); });
        return row->parentWidget();
    }
    void update(RenderNode& node, const Element*) const override {
        auto& s = node.stateAs<TextFieldState>();
        updateTitleLabel(node, s.title, title.resolved(), s.edit);
        if (keyCapture) exposeKeyCapture(s.edit);
        if (takesLongLine) takeLongLine(s.edit);
        const QString placeholder = prompt.resolved();
        if (s.edit->placeholderText() != placeholder) {
            s.edit->setPlaceholderText(placeholder);
            node.touch(s.edit);
        }
        // Shown as the field takes it: a stored text it cannot hold shows cleaned.
        const QString value = holdableText(bound.get(), TextLines::One);
        const std::optional<QString> edited = std::exchange(s.edited, std::nullopt);
        // While the user types into a field that commits on submit, keep what they typed.
        if (s.edit->text() != value && !(onSubmitOnly && s.edit->hasFocus() && s.edit->isModified())) {
            QSignalBlocker b(s.edit);
            const int cursor = s.edit->cursorPosition();
            const int kept = caretAcrossReformatting && s.edit->hasFocus()
                                 ? caretAfterSameCharacters(s.edit->text(), cursor, value)
                                 : std::min(cursor, int(value.size()));
            if (edited && *edited == s.edit->text()) showInPlaceOfEdit(s.edit, value);
            else s.edit->setText(value);
            s.edit->setCursorPosition(kept);
            node.touch(s.edit);
        }
    }
    void willDestroy(RenderNode& node) const override {
        // The field goes (its page closed) with an edit Return did not take.
        if (node.stateAs<TextFieldState>().editedSinceReturnAction) returnAction(node);
        // The node goes now and the line edit later, with its row: the focus
        // leaving it meanwhile (the row taken out of its list) reaches no node.
        QLineEdit* edit = node.stateAs<TextFieldState>().edit;
        QObject::disconnect(edit, nullptr, edit, nullptr);
    }
    QString accessibleTitle(const RenderNode&) const override {
        return title.isEmpty() ? prompt.resolved() : title.resolved();
    }
    QVariant value(const RenderNode& node) const override {
        return const_cast<RenderNode&>(node).stateAs<TextFieldState>().edit->text();
    }
    bool input(RenderNode& node, const QVariant& value) const override {
        auto* edit = node.stateAs<TextFieldState>().edit;
        {
            QSignalBlocker b(edit);
            edit->setText(value.toString());
        }
        // What the field took of it, as typing it would give.
        node.commit(bound, edit->text());
        if (onSubmit) node.perform(onSubmit);
        if (onReturnAction) returnAction(node);
        return true;
    }

private:
    // What the binding made of the user's edit (a number reformatted, a
    // letter refused) replaces the edit as one step of the field's undo, so
    // Ctrl+Z brings back the text the field held before it (and writes it),
    // never the edit the binding refused.
    static void showInPlaceOfEdit(QLineEdit* edit, const QString& value) {
        if (edit->isUndoAvailable()) edit->undo();
        edit->selectAll();
        if (value.isEmpty()) edit->del();
        else edit->insert(value);
    }
    // The place in value after as many characters other than spaces as
    // stand before cursor in shown.
    static int caretAfterSameCharacters(const QString& shown, int cursor, const QString& value) {
        int count = 0;
        for (int i = 0; i < cursor && i < shown.size(); ++i)
            if (!shown.at(i).isSpace()) ++count;
        int at = 0;
        while (at < value.size() && count > 0) {
            if (!value.at(at).isSpace()) --count;
            ++at;
        }
        return at;
    }
    static void returnAction(RenderNode& node) {
        node.stateAs<TextFieldState>().editedSinceReturnAction = false;
        if (const auto& action = node.elementAs<TextFieldElement>().onReturnAction) node.perform(action);
    }
    // Return, or the focus leaving the field.
    static void submit(RenderNode& node) {
        const auto& e = node.elementAs<TextFieldElement>();
        auto& s = node.stateAs<TextFieldState>();
        if (e.onSubmitOnly && s.edit->isModified()) {
            s.edit->setModified(false);
            node.commit(e.bound, s.edit->text());
        }
        if (e.onSubmit) node.perform(e.onSubmit);
        // Left with an edit Return did not take: taken as Return takes it,
        // so the field never shows a text its action has not had.
        if (s.editedSinceReturnAction) returnAction(node);
    }
};

} // namespace

TextField::TextField(LocalizedString title, Binding<QString> text, LocalizedString prompt)
    : View(std::make_shared<TextFieldElement>()) {
    auto& e = editElement<TextFieldElement>();
    e.title = std::move(title);
    e.bound = std::move(text);
    e.prompt = std::move(prompt);
}

TextField TextField::details(std::vector<View> views) const {
    TextField t = *this;
    t.editElement<TextFieldElement>().details = std::move(views);
    return t;
}

TextField TextField::commitOnSubmit(std::function<void()> onSubmit) const {
    TextField t = *this;
    auto& e = t.editElement<TextFieldElement>();
    e.onSubmitOnly = true;
    e.onSubmit = std::move(onSubmit);
    return t;
}

TextField TextField::onReturn(std::function<void()> action) const {
    TextField t = *this;
    t.editElement<TextFieldElement>().onReturnAction = std::move(action);
    return t;
}

TextField TextField::capturesKeys() const {
    TextField t = *this;
    t.editElement<TextFieldElement>().keyCapture = true;
    return t;
}

TextField TextField::longLine() const {
    TextField t = *this;
    t.editElement<TextFieldElement>().takesLongLine = true;
    return t;
}

TextField TextField::keepsCaretAcrossReformatting() const {
    TextField t = *this;
    t.editElement<TextFieldElement>().caretAcrossReformatting = true;
    return t;
}

} // namespace Vistra
