/*
 * Gives tests lazy views of a rendered tree and of the dialogs it presents. An Inspector holds a
 * function that yields the current root nodes, and the Rows and AlertInspectors it hands out hold
 * functions built on it, so a read or an input looks its target up afresh and stores no result.
 * Input goes through the node's element or a real widget event, after a check that the node
 * accepts it where a value or an action is involved. Sheets are reached by wrapping the same
 * lookups around the roots of an open presentation.
 */
#include "Vistra/DynamicProperty.h"
#include "Vistra/Inspector.h"

#include "Vistra/HighlightRing.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/ItemViewAccessibility.h"
#include "Vistra/MenuSupport.h"
#include "Vistra/Renderer.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>

namespace Vistra {

namespace {

// Roots are searched in list order and the first present match wins, so with duplicates the later
// ones can't be reached this way. Null roots are skipped, which lets callers pass optional parts
// such as a sheet's toolbar.
RenderNode* findIn(const std::vector<RenderNode*>& roots, const std::function<bool(RenderNode&)>& match) {
    RenderNode* found = nullptr;
    for (RenderNode* root : roots) {
        if (!root) continue;
        Renderer::forEachNode(*root, [&](RenderNode& n) {
            // Keeps the first match even if the walk calls again after a false.
            if (found) return false;
            if (n.isPresent() && match(n)) found = &n;
            return !found;
        });
        if (found) break;
    }
    return found;
}

// A weak handle on one node.
std::function<RenderNode*()> handleOn(RenderNode& node) {
    // The node pointer is only compared with the addresses met in a fresh walk and is not
    // dereferenced itself, so a node that has left the tree resolves to null. The renderer is
    // dereferenced on each call and must outlive the handle.
    struct Finder {
        Renderer* renderer;
        RenderNode* node;
    };
    Finder f{node.renderer, &node};
    return [f]() -> RenderNode* {
        RenderNode* found = nullptr;
        f.renderer->forEachNode([&](RenderNode& n) {
            if (&n == f.node) found = &n;
            return !found;
        });
        return found && found->isPresent() ? found : nullptr;
    };
}

} // namespace

// ---- Row ----

bool Row::exists() const { return node() != nullptr; }

// Hiding an ancestor hides the row, so the whole parent chain is checked, starting with the node
// itself.
bool Row::isShown() const {
    RenderNode* n = node();
    if (!n) return false;
    for (; n; n = n->parent)
        if (!n->isPresent() || n->mods().hidden) return false;
    return true;
}

// A missing row answers false here, so a test that expects an enabled row should check exists() as
// well.
bool Row::isDisabled() const {
    RenderNode* n = node();
    if (!n) return false;
    // A list whose selection alone is locked takes no value either.
    const auto* view = qobject_cast<const QAbstractItemView*>(n->control.data());
    // The selection lock is a property on the view that leaves its enabled flag alone, hence the
    // separate test.
    return n->isLocked() || (view && isSelectionLocked(view)) || !(n->control->isEnabled() && n->widget->isEnabled());
}

QVariant Row::value() const {
    RenderNode* n = node();
    return n ? n->element().value(*n) : QVariant();
}

QString Row::text() const {
    RenderNode* n = node();
    return n ? n->element().text(*n) : QString();
}

QString Row::typeName() const {
    RenderNode* n = node();
    return n ? QString::fromLatin1(n->element().typeName()) : QString();
}

QString Row::navigationKey() const {
    RenderNode* n = node();
    return n ? n->mods().navigationKey : QString();
}

QStringList Row::options() const {
    RenderNode* n = node();
    return n ? n->element().options(*n) : QStringList();
}

// Child rows are tied to node identity, not to a key: if a rebuild replaces the child node, its
// Row stops existing, whereas one from Inspector::row() finds the replacement.
std::vector<Row> Row::children() const {
    std::vector<Row> out;
    if (RenderNode* n = node())
        for (auto& child : n->children)
            if (child->isPresent()) out.emplace_back(handleOn(*child));
    return out;
}

bool Row::set(const QVariant& value) {
    RenderNode* n = node();
    if (!n || !n->acceptsInput()) return false;
    return n->element().input(*n, value);
}

bool Row::press() {
    RenderNode* n = node();
    if (!n || !n->acceptsInput()) return false;
    return n->element().press(*n);
}

// True means that the row has a hover handler, not that the event was accepted. Unlike set() and
// press(), this doesn't ask acceptsInput().
bool Row::hover(bool inside) {
    RenderNode* n = node();
    if (!n || !n->mods().onHover) return false;
    QEvent event(inside ? QEvent::Enter : QEvent::Leave);
    QCoreApplication::sendEvent(n->widget, &event);
    return true;
}

// Separators are left out, so positions here differ from those in the modifier's list: for Copy,
// separator, Delete this gives Delete position 1, while its index there is 2. Choose by title, not
// by position.
QStringList Row::contextMenu() const {
    QStringList out;
    if (RenderNode* n = node())
        for (const auto& item : n->mods().contextMenu)
            if (!item.separator) out << item.title.resolved();
    return out;
}

bool Row::chooseContextMenuItem(const QString& title) {
    RenderNode* n = node();
    if (!n || !n->acceptsInput()) return false;
    const int index = choosableMenuItem(n->mods().contextMenu, title);
    if (index < 0) return false;
    n->perform(n->mods().contextMenu[std::size_t(index)].action);
    return true;
}

// The type check comes first so that set() can't change some other kind of row that would accept
// the same string.
bool Row::chooseMenuItem(const QString& titleOrIdentifier) {
    return typeName() == QLatin1String("Menu") && set(titleOrIdentifier);
}

QWidget* Row::widget() const {
    RenderNode* n = node();
    return n ? n->widget.data() : nullptr;
}

QWidget* Row::control() const {
    RenderNode* n = node();
    return n ? n->control.data() : nullptr;
}

QString Row::accessibleName() const {
    QWidget* c = control();
    QAccessibleInterface* iface = c ? QAccessible::queryAccessibleInterface(c) : nullptr;
    return iface ? iface->text(QAccessible::Name) : QString();
}

QString Row::accessibleValue() const {
    QWidget* c = control();
    QAccessibleInterface* iface = c ? QAccessible::queryAccessibleInterface(c) : nullptr;
    return iface ? iface->text(QAccessible::Value) : QString();
}

int Row::accessibleRole() const {
    QWidget* c = control();
    QAccessibleInterface* iface = c ? QAccessible::queryAccessibleInterface(c) : nullptr;
    return iface ? int(iface->role()) : int(QAccessible::NoRole);
}

double Row::highlightOpacity() const {
    RenderNode* n = node();
    return n && n->ring ? static_cast<HighlightRing*>(n->ring)->opacity() : 0.0;
}

// ---- AlertInspector ----

namespace {
// Null when nothing is presented or when the presentation's window isn't a message box; the
// callers then answer false or empty.
QMessageBox* boxOf(PresentationState* p) { return p ? qobject_cast<QMessageBox*>(p->window.data()) : nullptr; }
} // namespace

bool AlertInspector::isOpen() const {
    QMessageBox* box = boxOf(_resolve());
    return box && box->isVisible();
}

QString AlertInspector::title() const {
    QMessageBox* box = boxOf(_resolve());
    return box ? box->text() : QString();
}

QString AlertInspector::message() const {
    QMessageBox* box = boxOf(_resolve());
    return box ? box->informativeText() : QString();
}

QStringList AlertInspector::buttons() const {
    QStringList out;
    if (QMessageBox* box = boxOf(_resolve())) {
        auto list = box->buttons();
        // Sorts by the index stored on the buttons instead of relying on the order the box
        // returns: C, A, B with indexes 2, 0, 1 come out as A, B, C. A button without the property
        // counts as 0.
        std::sort(list.begin(), list.end(), [](QAbstractButton* a, QAbstractButton* b) {
            return dynamicProperty(a, "vistraButtonIndex").toInt() < dynamicProperty(b, "vistraButtonIndex").toInt();
        });
        for (auto* b : list) out << b->text();
    }
    return out;
}

bool AlertInspector::press(const QString& buttonTitle) {
    QMessageBox* box = boxOf(_resolve());
    if (!box || !box->isVisible()) return false;
    for (auto* b : box->buttons())
        if (b->text() == buttonTitle) {
            // Titles are compared exactly, including a mnemonic ampersand. It returns right after
            // the click, since the click may close the box and take its buttons with it.
            b->click();
            return true;
        }
    return false;
}

// ---- Inspector ----

Inspector::Inspector(HostingWidget& host)
    : _roots([h = QPointer<HostingWidget>(&host)]() -> std::vector<RenderNode*> {
          // The weak pointer turns a destroyed host into an empty root list, so rows found through
          // it read as absent.
          if (!h) return {};
          return {&h->renderer().root()};
      }),
      _host(&host) {
    // Tests read every row, made on screen or not.
    if (!host.renderer().makesEveryRow()) {
        // The flag must be set before the rebuild, which is what creates the deferred rows. It
        // stays set on the host's renderer, so a second Inspector on that host skips this block.
        host.renderer().setMakesEveryRow(true);
        if (host.renderer().hasDeferredRows()) host.rebuildNow();
    }
}

Row Inspector::row(const QString& navigationKey) const {
    // The lookup is copied into the Row, which can therefore outlive this Inspector.
    Roots roots = _roots;
    return Row([roots, navigationKey] {
        return findIn(roots(), [&](RenderNode& n) { return n.mods().navigationKey == navigationKey; });
    });
}

// The text is matched on each lookup, so a Row found by its text stops existing once that text
// changes.
Row Inspector::rowWithText(const QString& text) const {
    Roots roots = _roots;
    return Row([roots, text] { return findIn(roots(), [&](RenderNode& n) { return n.element().text(n) == text; }); });
}

Row Inspector::rowForControl(const QWidget* control) const {
    Roots roots = _roots;
    QPointer<const QWidget> target = control;
    return Row([roots, target]() -> RenderNode* {
        // Without this test, a null or deleted target would equal the null control of a node that
        // has none and match the wrong row.
        if (!target) return nullptr;
        return findIn(roots(), [&](RenderNode& n) { return n.control.data() == target.data(); });
    });
}

// Uses the first root alone; for a sheet that is its content, not its toolbar.
Row Inspector::root() const {
    Roots roots = _roots;
    return Row([roots]() -> RenderNode* {
        auto list = roots();
        return list.empty() || !list.front() || !list.front()->isPresent() ? nullptr : list.front();
    });
}

// Collects presentations with a visible window in walk order, split into alerts (confirmations
// included) and the rest. It returns true throughout to visit the whole tree, where findIn stops
// at a match.
std::vector<PresentationState*> Inspector::openPresentations(bool alerts) const {
    std::vector<PresentationState*> out;
    for (RenderNode* root : _roots()) {
        if (!root) continue;
        Renderer::forEachNode(*root, [&](RenderNode& n) {
            for (auto& p : n.presentations) {
                if (!p || !p->window || !p->window->isVisible()) continue;
                const bool isAlert = p->kind == Modifiers::Presentation::Alert ||
                                     p->kind == Modifiers::Presentation::Confirmation;
                if (isAlert == alerts) out.push_back(p.get());
            }
            return true;
        });
    }
    return out;
}

Inspector Inspector::sheet() const {
    Inspector self = *this;
    // Resolved on each use, so the returned Inspector follows whichever sheet is last in the list
    // at that moment: with A and B open in that order it reads B, and after B closes, A.
    auto top = [self]() -> PresentationState* {
        auto open = self.openPresentations(false);
        return open.empty() ? nullptr : open.back();
    };
    Roots roots = [top]() -> std::vector<RenderNode*> {
        PresentationState* p = top();
        if (!p) return {};
        // Content comes before the toolbar, so it wins when both hold a matching row.
        return {p->root.get(), p->toolbar.get()};
    };
    return Inspector(roots, top, _host);
}

AlertInspector Inspector::alert() const {
    Inspector self = *this;
    return AlertInspector([self]() -> PresentationState* {
        auto open = self.openPresentations(true);
        return open.empty() ? nullptr : open.back();
    });
}

int Inspector::openSheetCount() const { return int(openPresentations(false).size()); }

bool Inspector::isOpen() const {
    // An Inspector made from a host has no presentation function, and calling an empty
    // std::function throws; the test makes such an Inspector answer false here.
    PresentationState* p = _presentation ? _presentation() : nullptr;
    return p && p->window && p->window->isVisible();
}

bool Inspector::pressDefault() {
    PresentationState* p = _presentation ? _presentation() : nullptr;
    return p && pressSheetDefault(*p);
}

QWidget* Inspector::defaultButton() const {
    PresentationState* p = _presentation ? _presentation() : nullptr;
    return p ? sheetDefaultButton(*p) : nullptr;
}

void Inspector::cancel() {
    // Does nothing when no sheet is open.
    if (PresentationState* p = _presentation ? _presentation() : nullptr) cancelSheet(*p);
}

QWidget* Inspector::window() const {
    PresentationState* p = _presentation ? _presentation() : nullptr;
    return p ? p->window.data() : nullptr;
}

} // namespace Vistra
