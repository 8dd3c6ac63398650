#include "Vistra/ItemViewSupport.h"

#include "Vistra/Accessibility.h"
#include "Vistra/ItemViewAccessibility.h"
#include "Vistra/Layout.h"
#include "Vistra/Lock.h"
#include "Vistra/WidgetSupport.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <algorithm>
#include <initializer_list>

namespace Vistra {

QAbstractItemView::SelectionMode RowSelection::mode() const {
    if (multiple) return QAbstractItemView::ExtendedSelection;
    return single ? QAbstractItemView::SingleSelection : QAbstractItemView::NoSelection;
}

QStringList RowSelection::selectedIds() const {
    if (multiple) return multiple->get();
    if (single && !single->get().isEmpty()) return {single->get()};
    return {};
}

QVariant RowSelection::valueOf(const QStringList& ids) const {
    return multiple ? QVariant(ids) : QVariant(ids.value(0));
}

bool RowSelection::input(RenderNode& node, const QVariant& value) const {
    if (locked) return false;
    if (multiple)
        node.commit(*multiple, value.toStringList());
    else if (single)
        node.commit(*single, value.toString());
    else
        return false;
    return true;
}

void RowSelection::userSelected(RenderNode& node, const QStringList& ids) const {
    node.shownValue = valueOf(ids);
    input(node, node.shownValue);
}

QBoxLayout* makeItemViewFrame(RenderNode& node, QAbstractItemView* view) {
    QBoxLayout* outer = makeBoxWidget();
    outer->setSpacing(0);
    outer->addWidget(view, 1);
    node.control = view;
    exposeItemView(view);
    return outer;
}

QWidget* makeHolder(QBoxLayout::Direction direction, const QMargins& margins) {
    QBoxLayout* layout = makeBoxWidget(direction);
    layout->setContentsMargins(margins);
    markItemHolder(layout->parentWidget());
    return layout->parentWidget();
}

bool removeFromFrame(QBoxLayout* outer, QWidget* child) {
    if (outer->indexOf(child) < 0) return false;
    outer->removeWidget(child);
    return true;
}

namespace {

// Calls its check when the widget it watches changes size or shows.
class ShownRowsFilter final : public QObject {
public:
    ShownRowsFilter(std::function<void()> check, QObject* parent) : QObject(parent), _check(std::move(check)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show) _check();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> _check;
};

} // namespace

void watchShownRows(QAbstractItemView* view, std::function<void(int lastShownRow, bool scrolled)> shown) {
    auto check = [view, shown = std::move(shown)](bool scrolled) {
        QWidget* port = view->viewport();
        if (!view->isVisible() || port->height() <= 0) return;
        const int rows = view->model()->rowCount();
        if (rows == 0) return;
        const QModelIndex last = view->indexAt(QPoint(1, port->height() - 1));
        // Nothing under the bottom edge: the rows end above it.
        shown(last.isValid() ? last.row() : rows - 1, scrolled);
    };
    QObject::connect(view->verticalScrollBar(), &QScrollBar::valueChanged, view, [check] { check(true); });
    const auto fill = [check] { check(false); };
    QObject::connect(view->verticalScrollBar(), &QScrollBar::rangeChanged, view, fill);
    watchResizeAndShow(view->viewport(), view, fill);
}

std::size_t rowsToMake(std::size_t made, std::size_t lastShown, bool scrolled) {
    // Scrolling keeps a page or two made ahead, so the next page shows made
    // rows; showing or growing makes only what shows and what a Tab reaches.
    if (scrolled) return std::max(made, lastShown + 1 + kRowsMadeAhead);
    if (lastShown + 2 <= made) return made;
    return lastShown + 1 + kRowsMadeAheadAtFirst;
}

void watchResizeAndShow(QWidget* target, QObject* owner, std::function<void()> check) {
    target->installEventFilter(new ShownRowsFilter(std::move(check), owner));
}

View accessoryBarView(std::vector<View> buttons) {
    buttons.push_back(Spacer());
    // Known by a fixed id, so a row added above it does not make a new bar
    // (and a new Add button, losing the focus it held).
    return View(HStack(std::move(buttons)).spacing(0)).id(QStringLiteral("\x1f" "accessoryBar"));
}

namespace {

// A control of a row is read by its own name, apart from the row's.
bool isControlNode(const RenderNode& node) {
    for (const QWidget* w : {node.control.data(), node.widget.data()})
        if (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
            qobject_cast<const QComboBox*>(w) || qobject_cast<const QLineEdit*>(w) ||
            qobject_cast<const QAbstractSpinBox*>(w))
            return true;
    return false;
}

// The help of every view of the row that is locked or inside a locked one:
// it says why the view refuses changes.
void collectLockHelps(const RenderNode& node, bool insideLocked, QStringList& helps) {
    if (!node.isPresent()) return;
    insideLocked = insideLocked || node.mods().locked;
    if (insideLocked && node.mods().help)
        if (const QString help = node.mods().help->resolved(); !help.isEmpty()) helps << help;
    for (const auto& child : node.children) collectLockHelps(*child, insideLocked, helps);
}

// Whether text is (the last sentence of) why a view of the row is locked.
bool saysWhyLocked(const QString& text, const QStringList& lockHelps) {
    for (const QString& help : lockHelps)
        if (help == text || (help.endsWith(text) && withLockReason(help.chopped(text.size()), text) == help)) return true;
    return false;
}

void collectNames(const RenderNode& node, bool withControls, const QStringList& lockHelps, QStringList& parts) {
    if (!node.isPresent()) return;
    const bool control = isControlNode(node);
    if (control && !withControls) return;
    if (node.children.empty() || control) {
        QString text = node.element().text(node);
        // A text or control given a label of its own (a name shown cut) is
        // read by it; a picture's label is no text the row shows.
        if (const auto& label = node.mods().accessibilityLabel; label && (control || !text.isEmpty()))
            if (const QString name = label->resolved(); !name.isEmpty()) text = name;
        // A text (not a control's own title) saying why a control is locked.
        if (!text.isEmpty() && (control || !saysWhyLocked(text, lockHelps))) parts << text;
        return;
    }
    for (const auto& child : node.children) collectNames(*child, withControls, lockHelps, parts);
}

} // namespace

QString itemNameOf(const RenderNode& row) {
    QStringList lockHelps;
    collectLockHelps(row, false, lockHelps);
    QStringList parts;
    collectNames(row, false, lockHelps, parts);
    if (parts.isEmpty()) collectNames(row, true, lockHelps, parts);
    return parts.join(QLatin1Char(' '));
}

} // namespace Vistra
