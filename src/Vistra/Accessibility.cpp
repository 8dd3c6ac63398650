#include "Vistra/Accessibility.h"

#include "Platform/PropertyList.h"
#include "Vistra/DynamicProperty.h"
#include "Vistra/ItemViewAccessibility.h"
#include "Vistra/LocalizedString.h"
#include "Vistra/Lock.h"
#include "Vistra/Modifiers.h"
#include "Vistra/ReadingOrder.h"
#include "Vistra/ScrollAreaAccessibility.h"
#include "Vistra/TextAccessibility.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QLabel>
#include <QToolButton>
#include <QAction>
#include <QPointer>
#include <QWindow>
#include <QTextDocument>
#include <algorithm>

namespace Vistra {

namespace {

constexpr char kValueProperty[] = "vistraAccessibleValue";
constexpr char kTraitsProperty[] = "vistraAccessibleTraits";
constexpr char kAnsweredProperty[] = "vistraAccessible";
constexpr char kLabelWidgetProperty[] = "vistraLabelWidget";
constexpr char kStandInLabelName[] = "vistraBuddyLabel";
constexpr char kPopupMenuProperty[] = "vistraPopupMenu";
constexpr char kPopUpButtonProperty[] = "vistraPopUpButton";
// A key recorder (ReadingOrder.h): read as a hot-key field.
constexpr const char* kKeyCaptureProperty = kRecordsKeysProperty;

bool lockedNow(const QWidget* w) { return isLockedControl(w); }

// A button inside a locked view (a radio button of a locked group, a
// segment): it refuses input with its view, so it reads as unavailable too.
bool lockedWithin(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) && !isLockedControl(w) && isWithinLockedWidget(w);
}
bool unavailableNow(const QWidget* w) { return lockedNow(w) || lockedWithin(w); }

// The locked control around w that says why it is locked (its description).
QString lockReasonAround(const QWidget* w) {
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (isLockedControl(p) && !p->accessibleDescription().isEmpty()) return p->accessibleDescription();
    return {};
}

// Holds what pressing a control does, for a control that is no button (a
// label that acts as one).
class PressHolder final : public QObject {
public:
    explicit PressHolder(QWidget* control) : QObject(control) { setObjectName(QStringLiteral("vistraPress")); }
    std::function<void()> press;
};

PressHolder* pressHolderOf(const QWidget* control) {
    return control->findChild<PressHolder*>(QStringLiteral("vistraPress"), Qt::FindDirectChildrenOnly);
}

// Holds a control's range next to it, so it goes with the control.
class RangeHolder final : public QObject {
public:
    explicit RangeHolder(QWidget* control) : QObject(control) { setObjectName(QStringLiteral("vistraRange")); }
    AccessibleRange range;
};

RangeHolder* rangeHolderOf(const QWidget* control) {
    return control->findChild<RangeHolder*>(QStringLiteral("vistraRange"), Qt::FindDirectChildrenOnly);
}

// Holds the links of a control's text next to it.
class LinksHolder final : public QObject {
public:
    explicit LinksHolder(QWidget* control) : QObject(control) { setObjectName(QStringLiteral("vistraLinks")); }
    std::vector<AccessibleLink> links;
};

LinksHolder* linksHolderOf(const QWidget* control) {
    return control->findChild<LinksHolder*>(QStringLiteral("vistraLinks"), Qt::FindDirectChildrenOnly);
}

// One link of a control's text, as assistive technology sees it: a child of
// the control, with no object of its own.
class AccessibleLinkChild final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    AccessibleLinkChild(QWidget* control, int index) : _control(control), _index(index) {}

    bool isValid() const override { return _control && link(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return parent() ? parent()->window() : nullptr; }
    QAccessibleInterface* parent() const override {
        return _control ? QAccessible::queryAccessibleInterface(_control.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        const AccessibleLink* l = link();
        return l && t == QAccessible::Name ? l->text : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!_control) return {};
        return QRect(_control->mapToGlobal(QPoint(0, 0)), _control->size());
    }
    QAccessible::Role role() const override { return QAccessible::Link; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!_control) {
            s.invalid = true;
            return s;
        }
        s.focusable = true;
        s.focused = _control->hasFocus();
        s.linked = true;
        s.disabled = !_control->isEnabled() || lockedNow(_control);
        s.invisible = !_control->isVisible();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        const AccessibleLink* l = link();
        if (name == pressAction() && l && l->activate && _control && _control->isEnabled() && !lockedNow(_control))
            l->activate();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    const AccessibleLink* link() const {
        const LinksHolder* holder = _control ? linksHolderOf(_control) : nullptr;
        return holder && _index < int(holder->links.size()) ? &holder->links[std::size_t(_index)] : nullptr;
    }
    QPointer<QWidget> _control;
    int _index;
};

enum TraitBit { HeaderBit = 1, ButtonBit = 2, StaticTextBit = 4, SelectedBit = 8 };

int bitsOf(const AccessibilityTraits& t) {
    return (t.isHeader ? HeaderBit : 0) | (t.isButton ? ButtonBit : 0) | (t.isStaticText ? StaticTextBit : 0) |
           (t.isSelected ? SelectedBit : 0);
}

// Controls whose whole accessible behaviour AccessibleElement reproduces.
// Text fields, pop-ups, spin boxes and item views keep Qt's own interfaces,
// which carry more (text, children) than a value or a trait would replace.
bool canAnswerFor(const QWidget* w) {
    const QMetaObject* mo = w->metaObject();
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w) ||
           qobject_cast<const QAbstractSlider*>(w) || (qobject_cast<const QAbstractSpinBox*>(w) && rangeHolderOf(w)) ||
           mo == &QWidget::staticMetaObject ||
           mo == &QFrame::staticMetaObject;
}

// A button title without its mnemonic marks ("&&" is a literal ampersand).
QString withoutMnemonics(QString text) {
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == QLatin1Char('&')) text.remove(i, 1);
    return text;
}

QString plainTextOf(const QLabel* label) {
    if (label->textFormat() == Qt::MarkdownText) {
        QTextDocument doc;
        doc.setMarkdown(label->text());
        return doc.toPlainText();
    }
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    if (rich) {
        QTextDocument doc;
        doc.setHtml(label->text());
        return doc.toPlainText();
    }
    return label->text();
}

// A control seen through its view's accessibility value and traits: the
// traits choose the role (header, button, static text) and add the selected
// state; the value is the text read as its value. Everything else answers
// as the control would on its own. A text field's text is read and edited
// through its text interfaces, whether locked or not.
class AccessibleElement final : public QAccessibleWidget,
                                public QAccessibleValueInterface,
                                public AccessibleLineEditText {
public:
    explicit AccessibleElement(QWidget* w) : QAccessibleWidget(w) {}
    using QAccessibleWidget::text;
    QLineEdit* lineEdit() const override { return qobject_cast<QLineEdit*>(widget()); }
    ~AccessibleElement() override {
        for (QAccessible::Id id : _linkIds) QAccessible::deleteAccessibleInterface(id);
    }

    // A menu button's open menu follows the control's own children, then the
    // links of its text.
    // An editable pop-up's list of choices comes first, then its field.
    int childCount() const override {
        if (QComboBox* popUp = popUpButton()) {
            markChoiceList(popUp);
            return popUp->view() ? 1 : 0;
        }
        return choiceListCount() + QAccessibleWidget::childCount() + openMenuCount() + linkCount();
    }
    QAccessibleInterface* child(int index) const override {
        if (QComboBox* popUp = popUpButton()) {
            markChoiceList(popUp);
            return index == 0 && popUp->view() ? QAccessible::queryAccessibleInterface(popUp->view()) : nullptr;
        }
        if (choiceListCount()) {
            auto* popUp = static_cast<QComboBox*>(widget());
            markChoiceList(popUp);
            if (index == 0) return QAccessible::queryAccessibleInterface(popUp->view());
            --index;
        }
        const int own = QAccessibleWidget::childCount();
        if (index < own) return QAccessibleWidget::child(index);
        if (index < own + openMenuCount()) {
            // The open menu is named as its button, unless it has a name of its own.
            QWidget* menu = popupMenu();
            if (menu->accessibleName().isEmpty()) menu->setAccessibleName(text(QAccessible::Name));
            return QAccessible::queryAccessibleInterface(menu);
        }
        const int link = index - own - openMenuCount();
        if (link >= linkCount()) return nullptr;
        auto* self = const_cast<AccessibleElement*>(this);
        while (int(self->_linkIds.size()) <= link) {
            auto* iface = new AccessibleLinkChild(widget(), int(self->_linkIds.size()));
            self->_linkIds.push_back(QAccessible::registerAccessibleInterface(iface));
        }
        return QAccessible::accessibleInterface(_linkIds[std::size_t(link)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (QComboBox* popUp = popUpButton()) return child && child->object() == popUp->view() ? 0 : -1;
        const int list = choiceListCount();
        if (list && child && child->object() == static_cast<QComboBox*>(widget())->view()) return 0;
        const int own = QAccessibleWidget::childCount();
        if (openMenuCount() && child && child->object() == popupMenu()) return list + own;
        for (std::size_t i = 0; i < _linkIds.size(); ++i)
            if (QAccessible::accessibleInterface(_linkIds[i]) == child) return list + own + openMenuCount() + int(i);
        const int index = QAccessibleWidget::indexOfChild(child);
        return index < 0 ? index : list + index;
    }

    // A label labels its buddy; a control is labelled by the label that named it.
    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override {
        auto rels = QAccessibleWidget::relations(match);
        auto addOnce = [&rels](QObject* other, QAccessible::Relation relation) {
            QAccessibleInterface* iface = other ? QAccessible::queryAccessibleInterface(other) : nullptr;
            if (!iface) return;
            for (const auto& known : rels)
                if (known.first == iface && known.second == relation) return;
            rels.append({iface, relation});
        };
        if (match & QAccessible::Labelled)
            if (auto* l = label()) addOnce(l->buddy(), QAccessible::Labelled);
        // The label that named the control, unless a label of its own (a
        // buddy) already labels it: a screen reader reads one label.
        if (match & QAccessible::Label) {
            const bool labelled = std::any_of(rels.cbegin(), rels.cend(), [](const auto& known) {
                return known.second & QAccessible::Label;
            });
            if (!labelled) addOnce(dynamicProperty(widget(), kLabelWidgetProperty).value<QObject*>(), QAccessible::Label);
        }
        return rels;
    }

    QAccessible::Role role() const override {
        const int bits = traits();
        if (bits & HeaderBit) return QAccessible::Heading;
        if (soleLink()) return QAccessible::Link;
        if (popupMenu()) return QAccessible::ButtonMenu;
        if (bits & ButtonBit) return QAccessible::Button;
        if (bits & StaticTextBit) return QAccessible::StaticText;
        if (auto* b = button()) {
            if (!b->isCheckable()) return QAccessible::Button;
            return b->autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
        }
        if (label()) return QAccessible::StaticText;
        if (slider()) return QAccessible::Slider;
        if (qobject_cast<QAbstractSpinBox*>(widget())) return QAccessible::SpinBox;
        if (qobject_cast<QComboBox*>(widget())) return QAccessible::ComboBox;
        if (capturesKeys()) return QAccessible::HotkeyField;
        if (qobject_cast<QLineEdit*>(widget())) return QAccessible::EditableText;
        return QAccessible::Client;
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (auto* b = button()) {
            s.checkable = b->isCheckable();
            s.checked = b->isChecked();
            s.pressed = b->isDown();
        }
        if (QWidget* menu = popupMenu()) {
            s.hasPopup = true;
            s.expandable = true;
            s.expanded = menu->isVisible();
        }
        if (QComboBox* popUp = popUpButton()) {
            s.hasPopup = true;
            s.expandable = true;
            s.expanded = popUp->view() && popUp->view()->isVisible();
        }
        if (soleLink()) s.linked = true;
        if (traits() & SelectedBit) {
            s.selectable = true;
            s.selected = true;
        }
        if (QLineEdit* field = lineEdit()) {
            s.readOnly = field->isReadOnly() || capturesKeys();
            s.editable = !s.readOnly;
            s.passwordEdit = field->echoMode() != QLineEdit::Normal;
            s.selectableText = true;
        }
        // Locked: unavailable, yet still a place the focus goes to.
        if (unavailableNow(widget())) {
            s.disabled = true;
            s.focusable = widget()->focusPolicy() != Qt::NoFocus;
            if (lineEdit()) {
                s.readOnly = true;
                s.editable = false;
            }
        }
        return s;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            // A text field's value is its text, never a value set for its view.
            if (QLineEdit* field = lineEdit()) return field->displayText();
            const QVariant value = dynamicProperty(widget(), kValueProperty);
            if (value.isValid()) return value.toString();
            if (const AccessibleRange* r = range()) return r->text;
            if (auto* s = slider()) return QString::number(s->value());
            if (auto* c = qobject_cast<QComboBox*>(widget())) return c->currentText();
            if (auto* e = qobject_cast<QLineEdit*>(widget())) return e->displayText();
            return QAccessibleWidget::text(t);
        }
        QString text = QAccessibleWidget::text(t);
        // A locked control says why, as the locked view around it does (a
        // pop-up inside a locked row, a radio button of a locked group).
        if (t == QAccessible::Description && unavailableNow(widget())) {
            const QString reason = lockReasonAround(widget());
            if (!reason.isEmpty() && !text.contains(reason)) text = withLockReason(text, reason);
            // In a row of a locked list, the list says why, once.
            text = withoutReasonOfListAround(widget(), text);
        }
        if (t == QAccessible::Name && text.isEmpty()) {
            if (auto* b = button()) text = withoutMnemonics(b->text());
            else if (auto* l = label()) text = plainTextOf(l);
            // Never by its current entry: that is its value.
            else if (popUpButton()) text = labelName();
        }
        // A field says what it is for while it is empty.
        if (t == QAccessible::Description && text.isEmpty())
            if (QLineEdit* field = lineEdit()) text = field->placeholderText();
        return text;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface && (slider() || range()))
            return static_cast<QAccessibleValueInterface*>(this);
        if (type == QAccessible::TextInterface && lineEdit()) return static_cast<QAccessibleTextInterface*>(this);
        // Locked or read-only, its text is read and never edited.
        if (type == QAccessible::EditableTextInterface && lineEdit() && !lineEdit()->isReadOnly() &&
            !capturesKeys() && !unavailableNow(widget()))
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // Buttons are pressed and toggled as a click would.
    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        // Locked, it offers no action that would change it: a screen reader
        // is told the action does not exist rather than that it was done.
        if (unavailableNow(widget())) return names;
        if (popUpButton()) names << showMenuAction() << pressAction();
        if (!button() && (pressHolderOf(widget()) || soleLink())) names << pressAction();
        if (auto* b = button()) {
            names << pressAction();
            if (b->isCheckable()) names << toggleAction();
            if (popupMenu()) names << showMenuAction();
        }
        return names;
    }
    void doAction(const QString& name) override {
        if (unavailableNow(widget()) && name != setFocusAction()) return;
        if (const PressHolder* holder = button() ? nullptr : pressHolderOf(widget());
            holder && name == pressAction()) {
            if (widget()->isEnabled() && holder->press) holder->press();
            return;
        }
        if (const AccessibleLink* link = soleLink(); link && name == pressAction()) {
            if (widget()->isEnabled() && link->activate) link->activate();
            return;
        }
        if (QComboBox* popUp = popUpButton(); popUp && (name == showMenuAction() || name == pressAction())) {
            if (!popUp->isEnabled()) return;
            if (popUp->view() && popUp->view()->isVisible()) popUp->hidePopup();
            else popUp->showPopup();
            return;
        }
        auto* b = button();
        const bool opensMenu = name == showMenuAction() && popupMenu();
        if (b && b->isEnabled() && (name == pressAction() || name == toggleAction() || opensMenu))
            b->click();
        else
            QAccessibleWidget::doAction(name);
    }

    // The value interface: the row's range where it has one, else the slider's
    // positions. A setting kept in single precision reads as the short number
    // it stands for (0.3, not 0.30000001192092896).
    QVariant currentValue() const override {
        if (const AccessibleRange* r = range()) return Platform::PropertyList::shownSingle(r->current);
        return slider()->value();
    }
    void setCurrentValue(const QVariant& value) override {
        if (!widget()->isEnabled() || unavailableNow(widget())) return;
        if (const AccessibleRange* r = range()) {
            if (r->set) r->set(std::clamp(value.toDouble(), r->minimum, r->maximum));
            return;
        }
        slider()->setValue(value.toInt());
    }
    QVariant maximumValue() const override {
        if (const AccessibleRange* r = range()) return Platform::PropertyList::shownSingle(r->maximum);
        return slider()->maximum();
    }
    QVariant minimumValue() const override {
        if (const AccessibleRange* r = range()) return Platform::PropertyList::shownSingle(r->minimum);
        return slider()->minimum();
    }
    QVariant minimumStepSize() const override {
        if (const AccessibleRange* r = range()) return Platform::PropertyList::shownSingle(r->step);
        return slider()->singleStep();
    }

private:
    int traits() const { return dynamicProperty(widget(), kTraitsProperty).toInt(); }
    bool capturesKeys() const { return dynamicProperty(widget(), kKeyCaptureProperty).toBool(); }
    QAbstractButton* button() const { return qobject_cast<QAbstractButton*>(widget()); }
    // 1 where the control is an editable pop-up answered here (its list
    // of choices is its first child), else 0.
    int choiceListCount() const {
        auto* popUp = qobject_cast<QComboBox*>(widget());
        return popUp && !popUpButton() && popUp->view() ? 1 : 0;
    }
    QComboBox* popUpButton() const {
        auto* popUp = qobject_cast<QComboBox*>(widget());
        return popUp && (!popUp->isEditable() || dynamicProperty(popUp, kPopUpButtonProperty).toBool()) ? popUp : nullptr;
    }
    // The name of the control's label, where it is not among its siblings.
    QString labelName() const {
        for (const auto& relation : relations(QAccessible::Label))
            if (relation.first)
                if (const QString name = relation.first->text(QAccessible::Name); !name.isEmpty()) return name;
        return {};
    }
    QLabel* label() const { return qobject_cast<QLabel*>(widget()); }
    QAbstractSlider* slider() const { return qobject_cast<QAbstractSlider*>(widget()); }
    const AccessibleRange* range() const {
        const RangeHolder* holder = rangeHolderOf(widget());
        return holder ? &holder->range : nullptr;
    }
    QWidget* popupMenu() const {
        return qobject_cast<QWidget*>(dynamicProperty(widget(), kPopupMenuProperty).value<QObject*>());
    }
    int openMenuCount() const {
        QWidget* menu = popupMenu();
        return menu && menu->isVisible() ? 1 : 0;
    }
    int linkCount() const {
        const LinksHolder* holder = linksHolderOf(widget());
        return holder && !soleLink() ? int(holder->links.size()) : 0;
    }
    // The link a text is made of alone, if so: the text reads as that link.
    const AccessibleLink* soleLink() const {
        const QLabel* l = label();
        const LinksHolder* holder = l ? linksHolderOf(l) : nullptr;
        if (!holder || holder->links.size() != 1) return nullptr;
        const AccessibleLink& link = holder->links.front();
        return plainTextOf(l).trimmed() == link.text.trimmed() ? &link : nullptr;
    }
    std::vector<QAccessible::Id> _linkIds;
};

// A pop-up button is answered here only while locked; unlocked, Qt's own
// interface (with its list) reads it.
bool isTakenOverWhileLocked(const QWidget* w) { return qobject_cast<const QComboBox*>(w); }
bool answeredWhileLocked(const QWidget* w) { return lockedNow(w) && isTakenOverWhileLocked(w); }

// A text field, wherever made, is answered here: its text is read whether
// it is locked or not, and edits through assistive technology are the
// user's own (TextAccessibility.h), which Qt's interface does not make.
bool isAnsweredAlways(const QObject* object) { return qobject_cast<const QLineEdit*>(object); }

// A pop-up button that is not editable, wherever it was made (a page's or
// a classic window's own): Qt's interface would name it by its entry.
bool isPlainPopUp(const QObject* object) {
    const auto* popUp = qobject_cast<const QComboBox*>(object);
    return popUp && !popUp->isEditable();
}

// The pop-up button whose list view is view (null: none).
QComboBox* popUpOwning(QObject* view) {
    auto* list = qobject_cast<QAbstractItemView*>(view);
    QWidget* container = list ? list->parentWidget() : nullptr;
    auto* popUp = container ? qobject_cast<QComboBox*>(container->parentWidget()) : nullptr;
    return popUp && popUp->view() == list ? popUp : nullptr;
}

// The text field of an editable pop-up, wherever made, is named as its
// pop-up (by the pop-up's own name, else its label) unless it was given a
// name of its own. Qt may ask for the field before the pop-up is named, so
// the name is taken again each time the field is shown.
constexpr char kNamedAsPopUpProperty[] = "vistraNamedAsPopUp";

void nameFieldOfEditablePopUp(QLineEdit* field) {
    auto* popUp = qobject_cast<QComboBox*>(field->parentWidget());
    if (!popUp || popUp->lineEdit() != field) return;
    if (!field->accessibleName().isEmpty() && !dynamicProperty(field, kNamedAsPopUpProperty).toBool()) return;
    QString name = popUp->accessibleName();
    if (name.isEmpty())
        if (QAccessibleInterface* box = QAccessible::queryAccessibleInterface(popUp))
            for (const auto& relation : box->relations(QAccessible::Label))
                if (relation.first && !(name = relation.first->text(QAccessible::Name)).isEmpty()) break;
    if (name.isEmpty() || name == field->accessibleName()) return;
    field->setAccessibleName(name);
    field->setProperty(kNamedAsPopUpProperty, true);
}

class NamesFieldWhenShown final : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) nameFieldOfEditablePopUp(static_cast<QLineEdit*>(watched));
        return false;
    }
};

void watchFieldOfEditablePopUp(QObject* object) {
    auto* field = qobject_cast<QLineEdit*>(object);
    if (!field) return;
    static NamesFieldWhenShown* whenShown = new NamesFieldWhenShown;   // lives as long as the process
    field->removeEventFilter(whenShown);
    field->installEventFilter(whenShown);
    nameFieldOfEditablePopUp(field);
}

// The clear button Qt puts in a text field (setClearButtonEnabled) has no
// name of its own: it is named by what it does, wherever the field is made.
void nameClearButtonOfField(QObject* object) {
    auto* button = qobject_cast<QToolButton*>(object);
    if (!button || !qobject_cast<QLineEdit*>(button->parentWidget()) || !button->accessibleName().isEmpty()) return;
    const QAction* action = button->defaultAction();
    if (!action || !action->text().isEmpty() || action->objectName() != QLatin1String("_q_qlineeditclearaction")) return;
    button->setAccessibleName(LocalizedString::inTable(QStringLiteral("Clear text"), QStringLiteral("Vistra")).resolved());
}

QAccessibleInterface* answerFor(const QString&, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    watchFieldOfEditablePopUp(object);
    nameClearButtonOfField(object);
    // The list of any pop-up, wherever made, reads as a list of choices.
    if (QComboBox* popUp = popUpOwning(object)) markChoiceList(popUp, /*dropCached=*/false);
    if (QAccessibleInterface* item = itemViewInterfaceFor(object)) return item;
    if (QAccessibleInterface* area = scrollAreaInterfaceFor(object)) return area;
    if (!dynamicProperty(object, kAnsweredProperty).toBool() && !answeredWhileLocked(static_cast<QWidget*>(object)) &&
        !isPlainPopUp(object) && !isAnsweredAlways(object) && !lockedWithin(static_cast<QWidget*>(object)))
        return nullptr;
    return new AccessibleElement(static_cast<QWidget*>(object));
}

void installFactoryOnce() {
    static const bool installed = [] {
        QAccessible::installFactory(answerFor);
        // A text field made before (the host window's own) may have an
        // interface Qt made: it is dropped, so the next question asks here.
        for (QWidget* w : QApplication::allWidgets()) {
            if (!isAnsweredAlways(w)) continue;
            QAccessibleInterface* cached = QAccessible::queryAccessibleInterface(w);
            if (cached && !dynamic_cast<AccessibleElement*>(cached))
                QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cached));
        }
        return true;
    }();
    (void)installed;
}

// From now on the control is answered by AccessibleElement. Interfaces are
// cached per object and Qt makes one as soon as a widget reports a change,
// so the one made before is dropped and the next query asks the factory.
void answerFromNowOn(QWidget* control) {
    installFactoryOnce();
    control->setProperty(kAnsweredProperty, true);
    QAccessibleInterface* cached = QAccessible::queryAccessibleInterface(control);
    if (cached && !dynamic_cast<AccessibleElement*>(cached))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cached));
}

} // namespace

bool exposeAccessibility(QWidget* control, const QVariant& value, const AccessibilityTraits* traits) {
    const QVariant bits = traits ? QVariant(bitsOf(*traits)) : QVariant();
    const bool valueChanged = dynamicProperty(control, kValueProperty) != value;
    const bool traitsChanged = dynamicProperty(control, kTraitsProperty) != bits;
    if (!valueChanged && !traitsChanged) return false;
    control->setProperty(kValueProperty, value);
    control->setProperty(kTraitsProperty, bits);
    const bool answered = dynamicProperty(control, kAnsweredProperty).toBool();
    if (!answered && (value.isValid() || traits) && canAnswerFor(control)) answerFromNowOn(control);
    if (dynamicProperty(control, kAnsweredProperty).toBool()) {
        if (valueChanged) {
            QAccessibleValueChangeEvent event(control, value);
            QAccessible::updateAccessibility(&event);
        }
        if (traitsChanged) {
            QAccessible::State changed;
            changed.selected = true;
            QAccessibleStateChangeEvent event(control, changed);
            QAccessible::updateAccessibility(&event);
        }
    }
    return true;
}

bool exposeLocked(QWidget* control, bool locked) {
    if (!control || lockedNow(control) == locked) return false;
    installFactoryOnce();
    control->setProperty(kLockedControlProperty, locked);
    if (isTakenOverWhileLocked(control) && !dynamicProperty(control, kAnsweredProperty).toBool()) {
        // Its interface changes hands: the next query asks the factory again.
        if (QAccessibleInterface* cached = QAccessible::queryAccessibleInterface(control))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cached));
    } else if (locked && !dynamicProperty(control, kAnsweredProperty).toBool() && canAnswerFor(control)) {
        answerFromNowOn(control);
    }
    QAccessible::State changed;
    changed.disabled = true;
    QAccessibleStateChangeEvent event(control, changed);
    QAccessible::updateAccessibility(&event);
    return true;
}

void exposeLockedParts(QWidget* control) {
    installFactoryOnce();
    for (QAbstractButton* part : control->findChildren<QAbstractButton*>()) {
        if (!lockedWithin(part)) continue;
        // An interface Qt made before the lock changes hands.
        QAccessibleInterface* cached = QAccessible::queryAccessibleInterface(part);
        if (cached && !dynamic_cast<AccessibleElement*>(cached))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cached));
    }
}

void exposePressAction(QWidget* control, std::function<void()> press) {
    PressHolder* holder = pressHolderOf(control);
    if (!holder) holder = new PressHolder(control);
    holder->press = std::move(press);
    if (!dynamicProperty(control, kAnsweredProperty).toBool() && canAnswerFor(control)) answerFromNowOn(control);
}

void answerAccessibility() { installFactoryOnce(); }

void exposePopUpButton(QComboBox* popUp) {
    if (dynamicProperty(popUp, kPopUpButtonProperty).toBool()) return;
    popUp->setProperty(kPopUpButtonProperty, true);
    markChoiceList(popUp);
    if (!dynamicProperty(popUp, kAnsweredProperty).toBool()) answerFromNowOn(popUp);
}

void exposeItemView(QAbstractItemView* view) {
    installFactoryOnce();
    if (!markItemView(view)) return;
    // An interface Qt made before changes hands: the next query asks the factory.
    if (QAccessibleInterface* cached = QAccessible::queryAccessibleInterface(view); cached && !isItemViewInterface(cached))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cached));
}

void exposeMenuButton(QAbstractButton* button, QWidget* menu) {
    if (dynamicProperty(button, kPopupMenuProperty).value<QObject*>() == menu) return;
    button->setProperty(kPopupMenuProperty, QVariant::fromValue<QObject*>(menu));
    if (!dynamicProperty(button, kAnsweredProperty).toBool()) answerFromNowOn(button);
}

void exposeKeyCapture(QLineEdit* field) {
    if (!field || dynamicProperty(field, kKeyCaptureProperty).toBool()) return;
    installFactoryOnce();
    field->setProperty(kKeyCaptureProperty, true);
}

void exposeLabelRelation(QLabel* label, QWidget* control, const QString& text) {
    if (!label || !control) return;
    control->setProperty(kLabelWidgetProperty, QVariant::fromValue<QObject*>(label));
    if (dynamicProperty(control, "vistraLabelledBy").toString() != text) {
        control->setProperty("vistraLabelledBy", text);
        if (control->accessibleName().isEmpty()) control->setAccessibleName(text);
    }
    QWidget* parent = control->parentWidget();
    if (!parent || parent == label->parentWidget()) return;   // Qt finds a sibling label itself
    const bool answeredHere = dynamicProperty(control, kAnsweredProperty).toBool() || answeredWhileLocked(control) ||
                              isAnsweredAlways(control);
    QLabel* standIn = nullptr;
    for (QLabel* sibling : parent->findChildren<QLabel*>(QLatin1String(kStandInLabelName), Qt::FindDirectChildrenOnly))
        if (sibling->buddy() == control) standIn = sibling;
    if (answeredHere && !isTakenOverWhileLocked(control)) {
        delete standIn;   // the relation is answered here
        return;
    }
    if (!standIn) {
        standIn = new QLabel(parent);
        standIn->setObjectName(QLatin1String(kStandInLabelName));
        standIn->hide();
        standIn->setBuddy(control);
    }
    // Named, not showing text: it is found by its relation, never by its text.
    if (standIn->accessibleName() != text) standIn->setAccessibleName(text);
}

void nameTextFieldOfPopUp(QWidget* control) {
    auto* popUp = qobject_cast<QComboBox*>(control);
    if (popUp && popUp->lineEdit()) watchFieldOfEditablePopUp(popUp->lineEdit());
}

QVariant accessibilityValueOf(const QWidget* control) { return dynamicProperty(control, kValueProperty); }

bool exposeRange(QWidget* control, const AccessibleRange& range) {
    RangeHolder* holder = rangeHolderOf(control);
    const bool fresh = !holder;
    if (fresh) holder = new RangeHolder(control);
    AccessibleRange& r = holder->range;
    const bool same = !fresh && r.minimum == range.minimum && r.maximum == range.maximum && r.step == range.step &&
                      r.current == range.current && r.text == range.text;
    r.set = range.set;
    r.textAt = range.textAt;
    if (same) return false;
    r = range;
    if (!dynamicProperty(control, kAnsweredProperty).toBool()) answerFromNowOn(control);
    if (!fresh) {
        QAccessibleValueChangeEvent event(control, range.current);
        QAccessible::updateAccessibility(&event);
    }
    return true;
}

bool exposeLinks(QWidget* control, const std::vector<AccessibleLink>& links) {
    LinksHolder* holder = linksHolderOf(control);
    if (!holder) {
        if (links.empty()) return false;
        holder = new LinksHolder(control);
    }
    const bool sameTexts = std::equal(holder->links.begin(), holder->links.end(), links.begin(), links.end(),
                                      [](const AccessibleLink& a, const AccessibleLink& b) { return a.text == b.text; });
    holder->links = links;
    if (sameTexts) return false;
    if (!dynamicProperty(control, kAnsweredProperty).toBool()) answerFromNowOn(control);
    QAccessibleEvent event(control, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&event);
    return true;
}

const AccessibleRange* accessibleRangeOf(const QWidget* control) {
    const RangeHolder* holder = rangeHolderOf(control);
    return holder ? &holder->range : nullptr;
}

} // namespace Vistra
