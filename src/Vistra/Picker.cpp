#include "Vistra/Picker.h"

#include "Vistra/Accessibility.h"
#include "Vistra/DynamicProperty.h"
#include "Vistra/MeasuredComboBox.h"
#include "Vistra/PlainNumber.h"
#include "Vistra/WidgetSupport.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QButtonGroup>
#include <QComboBox>
#include <QListWidget>
#include <QLocale>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QToolButton>
#include <QUuid>

#include <algorithm>
#include <cmath>
#include <utility>

namespace Vistra {

namespace {

// A pop-up button that never asks for more than maximumTextWidth for its
// entries: its current entry is drawn elided where it does not fit, with
// the whole entry in its tooltip then; its menu shows every entry whole.
// Up to that cap it keeps the width its entries ask for, entries that came
// after it was laid out included: beside it the title gives way instead.
class FittedComboBox final : public MeasuredComboBox {
public:
    QSize sizeHint() const override { return cappedForText(MeasuredComboBox::sizeHint(), this); }
    QSize minimumSizeHint() const override {
        // The base class keeps the minimum it measured first, before any entry came.
        const QSize base = QComboBox::minimumSizeHint();
        return QSize(sizeHint().width(), base.height());
    }

protected:
    void initStyleOption(QStyleOptionComboBox* option) const override {
        QComboBox::initStyleOption(option);
        option->currentText = fittedText(option->fontMetrics, option->currentText, textWidth(*option));
    }
    bool event(QEvent* event) override {
        if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
            QStyleOptionComboBox option;
            QComboBox::initStyleOption(&option);
            if (showWholeTextTip(this, event, option.currentText, textWidth(option))) return true;
        }
        return QComboBox::event(event);
    }

private:
    int textWidth(const QStyleOptionComboBox& option) const {
        int width = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this).width();
        if (!option.currentIcon.isNull()) width -= option.iconSize.width() + 4;
        return std::max(0, width - 2);
    }
};

// The buttons of a radio group or segmented control act as one control:
// Tab stops once, on the chosen button (the first that can be chosen when
// none is), and the arrow keys choose the next or previous button, moving
// the focus with the choice.
class ChoiceButtonKeys final : public QObject {
public:
    explicit ChoiceButtonKeys(QButtonGroup* group) : QObject(group), _group(group) {}

    // Gives the Tab stop of the group to the chosen button.
    static void placeTabStop(QButtonGroup* group) {
        QAbstractButton* stop = group->checkedButton();
        if (!stop || !stop->isEnabled())
            for (QAbstractButton* b : ordered(group))
                if (b->isEnabled()) {
                    stop = b;
                    break;
                }
        for (QAbstractButton* b : group->buttons()) {
            const Qt::FocusPolicy policy = b == stop ? Qt::StrongFocus : Qt::ClickFocus;
            if (b->focusPolicy() != policy) b->setFocusPolicy(policy);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!button) return false;
        if (event->type() == QEvent::FocusOut) {
            // Focus that leaves the group comes back to its choice.
            placeTabStop(_group);
            return false;
        }
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
        const bool mirrored = button->isRightToLeft();
        int direction = 0;
        switch (key->key()) {
        case Qt::Key_Up: direction = -1; break;
        case Qt::Key_Down: direction = 1; break;
        case Qt::Key_Left: direction = mirrored ? 1 : -1; break;
        case Qt::Key_Right: direction = mirrored ? -1 : 1; break;
        default: return false;
        }
        const QList<QAbstractButton*> buttons = ordered(_group);
        const int at = int(buttons.indexOf(button));
        if (at < 0) return false;
        for (int step = 1; step < buttons.size(); ++step) {
            QAbstractButton* next = buttons[(at + direction * step + buttons.size() * step) % buttons.size()];
            if (!next->isEnabled() || !next->isVisible()) continue;
            next->setFocus(direction < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            if (!next->isChecked()) next->click();
            break;
        }
        event->accept();
        return true;
    }

private:
    // The buttons in the order they show (the order they were made in).
    static QList<QAbstractButton*> ordered(QButtonGroup* group) {
        QList<QAbstractButton*> buttons = group->buttons();
        std::sort(buttons.begin(), buttons.end(),
                  [group](QAbstractButton* a, QAbstractButton* b) { return group->id(a) < group->id(b); });
        return buttons;
    }
    QButtonGroup* _group;
};

PickerStyle resolvedStyle(const Environment& env) {
    return env.pickerStyle == PickerStyle::Automatic ? PickerStyle::Menu : env.pickerStyle;
}

struct PickerState : NodeState {
    PickerStyle style = PickerStyle::Menu;
    QLabel* title = nullptr;
    QComboBox* combo = nullptr;
    QListWidget* list = nullptr;
    QButtonGroup* group = nullptr;
    ChoiceButtonKeys* keys = nullptr;
    QBoxLayout* buttons = nullptr;
    std::vector<PickerItem> shown;   // the entries shown: the items, after the entry of a selection none holds
    QVariant unheld;                 // the tag of that entry; invalid when there is none
    std::vector<int> optionRow;   // widget row (combo, list) or button id of each shown entry; -1: none
};

// The text a selection no option holds shows as: itself, where it has a
// text (a font or language name, a number written plainly); "Other" for a
// value that cannot be (a number too long to read, not a number, a value
// of a type with no text); none for no selection (an empty text, a null
// identifier, nothing).
QString unheldSelectionText(const QVariant& selection) {
    if (!selection.isValid()) return {};
    const auto other = [] { return LocalizedString::inTable(QStringLiteral("Other"), QStringLiteral("Vistra")).resolved(); };
    switch (selection.typeId()) {
    case QMetaType::Bool: return {};
    case QMetaType::QString: return selection.toString().trimmed().isEmpty() ? QString() : selection.toString();
    case QMetaType::QUuid: return selection.toUuid().isNull() ? QString() : selection.toString();
    default: break;
    }
    bool number = false;
    const double value = selection.toDouble(&number);
    if (number) {
        // As the other controls: a number of ten digits or more, or none at
        // all, is not shown as it is stored.
        if (!isPlainNumber(value)) return other();
        return QLocale::c().toString(value, 'g', 12);
    }
    const QString text = selection.toString();
    return text.trimmed().isEmpty() ? other() : text;
}

// A radio option's own explanation, kept apart from what else its description says.
constexpr char kOwnDescriptionProperty[] = "vistraOwnDescription";

class PickerElement : public TitledControlElement<PickerElement> {
public:
    Binding<QVariant> selection;
    std::vector<PickerItem> items;
    bool unknownShowsNone = false;

    const char* typeName() const override { return "Picker"; }
    bool canUpdate(const RenderNode& node, const Environment& env) const override {
        return Element::canUpdate(node, env) &&
               static_cast<const PickerState&>(*node.state).style == resolvedStyle(env);
    }
    QWidget* create(RenderNode& node) const override {
        auto& s = node.stateAs<PickerState>();
        s.style = resolvedStyle(*node.env);
        const bool column = s.style == PickerStyle::RadioGroup || s.style == PickerStyle::Inline;
        s.title = makeTitleLabel();
        QBoxLayout* row = makeTitledRow(node, s.title);
        RenderNode* n = &node;
        switch (s.style) {
        case PickerStyle::Automatic:
        case PickerStyle::Menu:
            s.combo = new FittedComboBox;
            exposePopUpButton(s.combo);
            QObject::connect(s.combo, &QComboBox::activated, s.combo, [n](int row) { choose(*n, row); });
            row->addWidget(s.combo);
            node.control = s.combo;
            break;
        case PickerStyle::Inline:
            s.list = new QListWidget;
            s.list->setSelectionMode(QAbstractItemView::SingleSelection);
            QObject::connect(s.list, &QListWidget::currentRowChanged, s.list, [n](int row) { choose(*n, row); });
            row->addWidget(s.list, 1);
            node.control = s.list;
            break;
        case PickerStyle::RadioGroup:
        case PickerStyle::Segmented: {
            auto* box = new QWidget;
            s.buttons = new QBoxLayout(column ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, box);
            s.buttons->setContentsMargins(0, 0, 0, 0);
            s.buttons->setSpacing(column ? 4 : 0);
            s.group = new QButtonGroup(box);
            s.group->setExclusive(true);
            s.keys = new ChoiceButtonKeys(s.group);
            // A choice is made when a button becomes checked, however that
            // comes about: a click, the arrow keys, or an assistive
            // technology's toggle action (which checks it without a click).
            QObject::connect(s.group, &QButtonGroup::idToggled, s.group, [n](int id, bool checked) {
                if (checked) choose(*n, id);
            });
            row->addWidget(box);
            node.control = box;
            break;
        }
        }
        // The title stays at the top beside a column of choices. A stretch
        // under it rather than the column's alignment: an aligned layout is
        // given the height of its one-line hint, which cuts a wrapped title.
        if (column) node.childLayout->addStretch(1);
        row->addStretch(1);
        return row->parentWidget();
    }
    void update(RenderNode& node, const Element* previous) const override {
        auto& s = node.stateAs<PickerState>();
        updateTitleLabel(node, s.title, title.resolved(), node.control);
        auto* prev = static_cast<const PickerElement*>(previous);
        // A stored choice no option holds (written by another program, a
        // font or language this machine lacks) shows as itself, first, as
        // an entry of its own, never as an empty picker; it goes once
        // another option is chosen.
        const QVariant current = selection.get();
        const bool held = holds(current);
        const QString unheldText = held || unknownShowsNone ? QString() : unheldSelectionText(current);
        const QVariant unheld = unheldText.isEmpty() ? QVariant() : current;
        if (!prev || prev->items != items || s.unheld != unheld) {
            s.unheld = unheld;
            std::vector<PickerItem> previous = std::exchange(s.shown, {});
            if (unheld.isValid()) {
                s.shown.push_back(Option(verbatim(unheldText), unheld));
                if (s.combo) s.shown.push_back(PickerSeparator());
            }
            s.shown.insert(s.shown.end(), items.begin(), items.end());
            if (!s.combo || !insertNewRows(node, s, previous)) {
                std::vector<QVariant> previousTags;
                for (const PickerItem& item : previous) previousTags.push_back(item.tag);
                rebuildItems(node, s, previousTags);
            }
        }
        showSelection(node, s);
    }
    QStringList options(const RenderNode&) const override {
        QStringList out;
        for (const auto& item : items)
            if (item.kind == PickerItem::Option) out << item.title.resolved();
        return out;
    }
    // Said of a picker that shows a selection no option holds as none.
    QString accessibleDescription(const RenderNode&) const override {
        if (!unknownShowsNone) return {};
        if (holds(selection.get())) return {};
        return LocalizedString::inTable(QStringLiteral("No option chosen"), QStringLiteral("Vistra")).resolved();
    }
    bool input(RenderNode& node, const QVariant& value) const override {
        const auto& s = node.stateAs<PickerState>();
        for (std::size_t i = 0; i < s.shown.size(); ++i) {
            if (s.shown[i].kind != PickerItem::Option || s.shown[i].tag != value) continue;
            if (s.shown[i].disabled) return false;
            choose(node, s.optionRow[i]);
            return true;
        }
        return false;
    }

private:
    bool holds(const QVariant& tag) const {
        return std::any_of(items.begin(), items.end(),
                           [&tag](const PickerItem& item) { return item.kind == PickerItem::Option && item.tag == tag; });
    }

    static void choose(RenderNode& node, int row) {
        const auto& e = node.elementAs<PickerElement>();
        auto& s = node.stateAs<PickerState>();
        // A locked or disabled picker takes no choice, whatever made it (an
        // assistive technology's action reaches a radio button inside a
        // locked group directly): it shows its selection again.
        if (!node.acceptsInput()) {
            e.showSelection(node, s);
            return;
        }
        for (std::size_t i = 0; i < s.shown.size(); ++i) {
            if (s.optionRow[i] != row) continue;
            if (s.shown[i].kind != PickerItem::Option || s.shown[i].disabled) return;
            const QVariant tag = s.shown[i].tag;
            showRow(node, row);
            node.shownValue = tag;
            node.commit(e.selection, tag);
            return;
        }
    }

    static void showRow(RenderNode& node, int row) {
        auto& s = node.stateAs<PickerState>();
        if (s.combo && s.combo->currentIndex() != row) {
            QSignalBlocker b(s.combo);
            s.combo->setCurrentIndex(row);
            node.touch(s.combo);
        } else if (s.list && s.list->currentRow() != row) {
            QSignalBlocker b(s.list);
            s.list->setCurrentRow(row);
            node.touch(s.list);
        } else if (s.group) {
            QAbstractButton* button = s.group->button(row);
            if (button && !button->isChecked()) {
                QSignalBlocker b(s.group);
                button->setChecked(true);
                node.touch(button);
            } else if (!button && s.group->checkedButton()) {
                // No option matches: nothing is chosen.
                s.group->setExclusive(false);
                s.group->checkedButton()->setChecked(false);
                s.group->setExclusive(true);
            }
            // Tab comes back to the choice, unless the focus is in the group now.
            const QWidget* focus = QApplication::focusWidget();
            if (!focus || !s.group->buttons().contains(const_cast<QWidget*>(focus)))
                ChoiceButtonKeys::placeTabStop(s.group);
        }
    }

    void showSelection(RenderNode& node, PickerState& s) const {
        const QVariant current = selection.get();
        node.shownValue = current;
        int row = -1;
        for (std::size_t i = 0; i < s.shown.size(); ++i)
            if (s.shown[i].kind == PickerItem::Option && s.shown[i].tag == current) {
                row = s.optionRow[i];
                break;
            }
        showRow(node, row);
        // Tab stops on a choice of a group showing none: that choice, not
        // the group alone, says no option is chosen.
        if (s.group)
            for (QAbstractButton* button : s.group->buttons()) {
                const QString own = dynamicProperty(button, kOwnDescriptionProperty).toString();
                const QString none = row < 0 && unknownShowsNone ? accessibleDescription(node) : QString();
                const QString text = none.isEmpty() ? own : own.isEmpty() ? none : own + QStringLiteral(". ") + none;
                if (button->accessibleDescription() != text) {
                    button->setAccessibleDescription(text);
                    node.touch(button);
                }
            }
    }

    static void decorate(const PickerItem& item, int row, QComboBox* combo) {
        if (item.swatch.isValid()) {
            combo->setItemIcon(row, swatchIcon(item.swatch));
            combo->setIconSize(QSize(24, 12));
        } else if (!item.icon.isNull()) {
            combo->setItemIcon(row, item.icon);
        }
        if (!item.identifier.isEmpty()) combo->setItemData(row, item.identifier, kPickerItemIdentifierRole);
    }
    // The image shown before an entry's title: its swatch, else its icon.
    static QIcon imageOf(const PickerItem& item) { return item.swatch.isValid() ? swatchIcon(item.swatch) : item.icon; }

    // A radio option's explanation: secondary text under its title, indented
    // to the title, and the button's accessible description.
    static void addExplanation(PickerState& s, QAbstractButton* button, const QString& text) {
        if (text.isEmpty()) return;
        auto* label = new QLabel(text);
        label->setWordWrap(true);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeading | Qt::AlignTop);
        QStyleOptionButton option;
        option.initFrom(button);
        const int indent = button->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &option, button) +
                           button->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &option, button);
        label->setContentsMargins(indent, 0, 0, 0);
        QFont font = label->font();
        font.setPointSizeF(font.pointSizeF() - 1);
        label->setFont(font);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, secondaryTextColor(palette));
        label->setPalette(palette);
        button->setAccessibleDescription(text);
        button->setProperty(kOwnDescriptionProperty, text);
        s.buttons->addWidget(label);
    }

    // One pop-up row per shown entry, separators included: entry i at row i.
    static void insertComboRow(PickerState& s, std::size_t i) {
        const auto& item = s.shown[i];
        const int row = int(i);
        if (item.kind == PickerItem::Separator) {
            s.combo->insertSeparator(row);
            return;
        }
        s.combo->insertItem(row, item.title.resolved());
        decorate(item, row, s.combo);
        auto* model = qobject_cast<QStandardItemModel*>(s.combo->model());
        if (model && (item.disabled || item.kind == PickerItem::SectionTitle)) {
            QStandardItem* it = model->item(row);
            it->setEnabled(false);
            // Not a choice: read as unavailable and never as selected.
            it->setSelectable(false);
            if (item.kind == PickerItem::SectionTitle) {
                QFont f = it->font();
                f.setBold(true);
                it->setFont(f);
            }
        }
    }
    static void numberComboRows(PickerState& s) {
        s.optionRow.assign(s.shown.size(), -1);
        for (std::size_t i = 0; i < s.shown.size(); ++i)
            if (s.shown[i].kind == PickerItem::Option) s.optionRow[i] = int(i);
    }

    // Where the entries shown before are all still shown, in their order
    // (a list that grew), only the new entries' rows are made. False, and
    // nothing changed, otherwise.
    static bool insertNewRows(RenderNode& node, PickerState& s, const std::vector<PickerItem>& previous) {
        if (previous.empty() || previous.size() > s.shown.size()) return false;
        std::vector<std::size_t> added;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < s.shown.size(); ++i) {
            if (kept < previous.size() && s.shown[i] == previous[kept]) ++kept;
            else added.push_back(i);
        }
        if (kept != previous.size()) return false;
        node.touch(node.control);
        {
            QSignalBlocker b(s.combo);
            for (const std::size_t i : added) insertComboRow(s, i);  // rising, so each lands on its row
        }
        numberComboRows(s);
        s.combo->updateGeometry();
        return true;
    }

    // previousTags: the tags of the entries shown before, by widget row or button id.
    void rebuildItems(RenderNode& node, PickerState& s, const std::vector<QVariant>& previousTags) const {
        s.optionRow.assign(s.shown.size(), -1);
        node.touch(node.control);
        if (s.combo) {
            {
                QSignalBlocker b(s.combo);
                s.combo->clear();
                for (std::size_t i = 0; i < s.shown.size(); ++i) insertComboRow(s, i);
            }
            numberComboRows(s);
            s.combo->updateGeometry();   // the row makes room for the new entries
            return;
        }
        if (s.list) {
            QSignalBlocker b(s.list);
            s.list->clear();
            for (std::size_t i = 0; i < s.shown.size(); ++i) {
                const auto& item = s.shown[i];
                auto* it = new QListWidgetItem(item.kind == PickerItem::Separator ? QString() : item.title.resolved(), s.list);
                if (item.kind != PickerItem::Option || item.disabled) it->setFlags(it->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
                if (item.kind == PickerItem::Option) s.optionRow[i] = s.list->count() - 1;
                it->setIcon(imageOf(item));
                if (!item.identifier.isEmpty()) it->setData(kPickerItemIdentifierRole, item.identifier);
            }
            return;
        }
        // The focus stays on the choice it was on (the entry of a choice no
        // option held goes once another is chosen, and the buttons with it).
        QVariant focusedTag;
        for (QAbstractButton* b : s.group->buttons())
            if (b->hasFocus() && std::size_t(s.group->id(b)) < previousTags.size())
                focusedTag = previousTags[std::size_t(s.group->id(b))];
        for (QAbstractButton* b : s.group->buttons()) delete b;
        while (QLayoutItem* item = s.buttons->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        const bool radio = s.style == PickerStyle::RadioGroup;
        for (std::size_t i = 0; i < s.shown.size(); ++i) {
            const auto& item = s.shown[i];
            if (item.kind == PickerItem::Separator) {
                if (radio) s.buttons->addSpacing(6);
                continue;
            }
            if (item.kind == PickerItem::SectionTitle) {
                s.buttons->addWidget(new QLabel(item.title.resolved()));
                continue;
            }
            QAbstractButton* button;
            if (radio) {
                button = new FittedTextButton<QRadioButton>(item.title.resolved());
            } else {
                auto* tool = new QToolButton;
                tool->setText(item.title.resolved());
                tool->setCheckable(true);
                tool->setFocusPolicy(Qt::StrongFocus);
                button = tool;
            }
            button->setEnabled(!item.disabled);
            button->setIcon(imageOf(item));
            button->setObjectName(item.identifier);
            s.group->addButton(button, int(i));
            button->installEventFilter(s.keys);
            s.optionRow[i] = int(i);
            s.buttons->addWidget(button);
            if (radio) addExplanation(s, button, item.explanation.resolved());
        }
        showNewButtons(node, s);
        if (focusedTag.isValid())
            for (std::size_t i = 0; i < s.shown.size(); ++i)
                if (s.shown[i].kind == PickerItem::Option && s.shown[i].tag == focusedTag)
                    if (QAbstractButton* button = s.group->button(int(i))) button->setFocus(Qt::OtherFocusReason);
    }

    // Qt shows a widget added to a shown box only on a later turn of its
    // event loop; until then the group has no width in its row. The new
    // buttons and explanations show now, and the row makes room for them.
    static void showNewButtons(RenderNode& node, PickerState& s) {
        QWidget* box = s.buttons->parentWidget();
        if (!box || !box->isVisible()) return;   // they show with the box
        for (int i = 0; i < s.buttons->count(); ++i)
            if (QWidget* w = s.buttons->itemAt(i)->widget(); w && !w->testAttribute(Qt::WA_WState_ExplicitShowHide))
                w->show();
        box->updateGeometry();
        node.touch(box);
    }
};

} // namespace

Picker::Picker(LocalizedString title, Binding<QVariant> selection, std::vector<PickerItem> items)
    : View(std::make_shared<PickerElement>()) {
    auto& e = editElement<PickerElement>();
    e.title = std::move(title);
    e.selection = std::move(selection);
    e.items = std::move(items);
}

PickerItem PickerItem::withSwatch(const QColor& color) const {
    PickerItem item = *this;
    item.swatch = color;
    return item;
}

PickerItem PickerItem::withIcon(const QIcon& image) const {
    PickerItem item = *this;
    item.icon = image;
    return item;
}

bool PickerItem::operator==(const PickerItem& other) const {
    return kind == other.kind && title == other.title && tag == other.tag && disabled == other.disabled &&
           swatch == other.swatch && identifier == other.identifier && explanation == other.explanation &&
           icon.cacheKey() == other.icon.cacheKey();
}

PickerItem PickerItem::withIdentifier(const QString& id) const {
    PickerItem item = *this;
    item.identifier = id;
    return item;
}

PickerItem PickerItem::withExplanation(LocalizedString text) const {
    PickerItem item = *this;
    item.explanation = std::move(text);
    return item;
}

Picker Picker::details(std::vector<View> views) const {
    Picker p = *this;
    p.editElement<PickerElement>().details = std::move(views);
    return p;
}

Picker Picker::unknownShowsNone() const {
    Picker p = *this;
    p.editElement<PickerElement>().unknownShowsNone = true;
    return p;
}

} // namespace Vistra
