#pragma once

// The accessibility audit every page family runs on its built page and on
// each of its sheets: it walks the tree assistive technology reads (through
// QAccessible, in-process) and fails, naming the widget, on
//   - an interactive control without a name;
//   - a heading without text, or read after content shown below it;
//   - a value exposed in other units than the row shows;
//   - a control Tab cannot reach;
//   - controls drawn over each other (a squeezed row whose controls overlap);
//   - a control inside a locked view (a radio button of a forced group) that
//     reads as available, offers an action that would change it, or does
//     not say why as its row does;
//   - a slider whose page shows its value in a label of its own beside it
//     and that reads another value;
//   - a pop-up button whose value is not the choice it shows, or whose list
//     does not read that choice as selected (before it was ever opened); an
//     editable one whose text field has no name;
//   - a forced row (its key given by the test) that is not locked: refusing
//     changes and read as unavailable, still a Tab stop, and saying why in
//     its accessible description, its tooltip and under it on screen.
//
//   EXPECT_TRUE(passesAccessibilityAudit(page, Vistra::Inspector(*page), {"AX_ZOOM_STYLE_POPUP"}));
//   EXPECT_TRUE(passesAccessibilityAudit(inspect().sheet().window(), inspect().sheet()));
//
// The page or sheet must be shown (offscreen), so that geometry and the
// Tab chain are in place.
//
// Two further audits operate the controls, so a test runs them last (or on
// a page of their own):
//   - passesControlsAudit(root): check boxes in lists and tables expose their
//     checked state; every menu button opens its menu through its show-menu
//     action, read as its child with named items; every toggle, press and
//     set-value action does what a click or a key does.
//   - auditForcedSweep(make): finds every key the page reads while it is
//     built and shown (no list written by hand), forces each in the managed
//     folder (one at a time, or all at once), builds the page afresh and
//     operates every control that is not locked: none may try a write the
//     store refuses as forced, none may silently not take a change it takes
//     while nothing is forced, and every locked row shows why. It runs the
//     controls audit on the page as first built. Under a forced key it
//     operates the controls that wrote that key while nothing was forced,
//     and those it could not operate or find then: a control that changes
//     other keys alone meets no refusal of this one.

#include "Platform/Localization.h"
#include "Platform/PreferenceStore.h"
#include "Platform/PropertyList.h"
#include "Platform/Scheduler.h"
#include "Platform/Services.h"
#include "Support/PostedEvents.h"
#include "Vistra/Accessibility.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Inspector.h"
#include "Vistra/Lock.h"
#include "Vistra/PendingLayout.h"
#include "Vistra/Slider.h"
#include "Vistra/Text.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QSet>
#include <QStringList>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace AccessibilityAuditDetail {

struct AuditEntry {
    QAccessibleInterface* iface = nullptr;
    QWidget* widget = nullptr;
    int parent = -1;   // index of the parent entry
    int end = 0;       // one past the last entry of its subtree
};

inline bool isInteractiveRole(QAccessible::Role role) {
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::EditableText:
    case QAccessible::Link:
    case QAccessible::PageTab:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ButtonDropGrid:
    case QAccessible::Dial:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::HotkeyField: return true;
    default: return false;
    }
}

inline QString describe(const QWidget* w, QAccessibleInterface* iface = nullptr) {
    if (!w) return QStringLiteral("(no widget)");
    QString text = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty()) text += QStringLiteral(" '") + w->objectName() + u'\'';
    const QString name = iface ? iface->text(QAccessible::Name) : w->accessibleName();
    if (!name.isEmpty()) text += QStringLiteral(" \"") + name + u'"';
    // The nearest named ancestor, so an unnamed control can be found.
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_"))) {
            text += QStringLiteral(" in '") + p->objectName() + u'\'';
            break;
        }
    return text;
}

inline void walk(QAccessibleInterface* iface, int parent, std::vector<AuditEntry>& out) {
    if (!iface || !iface->isValid() || iface->state().invisible) return;
    const int index = int(out.size());
    QObject* object = iface->object();
    out.push_back({iface, object && object->isWidgetType() ? static_cast<QWidget*>(object) : nullptr, parent, 0});
    // A control's insides (a spin box's field, a list's cells) are its own business.
    if (!isInteractiveRole(iface->role()))
        for (int i = 0; i < iface->childCount(); ++i) walk(iface->child(i), index, out);
    out[std::size_t(index)].end = int(out.size());
}

inline bool hasName(QAccessibleInterface* iface) {
    if (!iface->text(QAccessible::Name).trimmed().isEmpty()) return true;
    for (const auto& relation : iface->relations(QAccessible::Label))
        if (relation.first && !relation.first->text(QAccessible::Name).trimmed().isEmpty()) return true;
    return false;
}

// The widgets Tab stops at in the window of root, going round once.
inline std::set<const QWidget*> tabStops(QWidget* root) {
    std::set<const QWidget*> stops;
    QWidget* start = root->window();
    QWidget* w = start;
    for (int guard = 0; guard < 100000; ++guard) {
        w = w->nextInFocusChain();
        if (w == start) break;
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) stops.insert(w);
    }
    return stops;
}

// What a forced row says on screen and to assistive technology.
inline QString setByAdministratorText() { return Platform::localized(QStringLiteral("global.setByAdministrator")); }

// A locked row says why where sighted users look: in the tooltip shown over
// its control (the control's own, else that of the nearest widget around it
// that has one), and in a label shown with the row (within the widgets
// around it).
inline bool showsWhyItIsLocked(const QWidget* control) {
    const QString reason = setByAdministratorText();
    const QWidget* tipped = control;
    while (tipped && tipped->toolTip().isEmpty()) tipped = tipped->parentWidget();
    if (!tipped || !tipped->toolTip().contains(reason)) return false;
    const QWidget* around = control;
    for (int level = 0; level < 6 && around; ++level, around = around->parentWidget())
        for (const QLabel* label : around->findChildren<QLabel*>())
            if (label->isVisible() && label->text() == reason) return true;
    return false;
}

inline bool reachable(const QWidget* control, const std::set<const QWidget*>& stops) {
    if (stops.count(control)) return true;
    // A radio button of a group: the group is one Tab stop, the arrows reach the rest.
    if (auto* choice = qobject_cast<const QAbstractButton*>(control); choice && choice->isCheckable()) {
        QList<QAbstractButton*> group;
        if (choice->group()) group = choice->group()->buttons();
        else if (choice->autoExclusive() && choice->parentWidget())
            for (QAbstractButton* sibling :
                 choice->parentWidget()->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly))
                if (sibling->autoExclusive()) group << sibling;
        for (const QAbstractButton* member : group)
            if (stops.count(member)) return true;
    }
    if (control->focusProxy() && stops.count(control->focusProxy())) return true;
    for (const QWidget* stop : stops)
        if (control->isAncestorOf(stop)) return true;   // a group of radio buttons
    return false;
}

// The reason a locked control around w gives (its description); empty when none does.
inline QString lockReasonAround(const QWidget* w) {
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (Vistra::isLockedControl(p) && !p->accessibleDescription().isEmpty()) return p->accessibleDescription();
    return {};
}

// The actions that change a control (as opposed to moving the focus to it).
inline QStringList changingActionsOf(QAccessibleInterface* iface) {
    QStringList changing;
    if (QAccessibleActionInterface* actions = iface->actionInterface())
        for (const QString& name : actions->actionNames())
            if (name == QAccessibleActionInterface::toggleAction() || name == QAccessibleActionInterface::pressAction() ||
                name == QAccessibleActionInterface::increaseAction() ||
                name == QAccessibleActionInterface::decreaseAction())
                changing << name;
    return changing;
}

// What a control inside a locked view must read: unavailable, no action
// that would change it, and why, as the row around it says (empty: fine).
inline QStringList lockedPartFaults(QAccessibleInterface* iface, const QWidget* w) {
    QStringList faults;
    if (!iface->state().disabled) faults << QStringLiteral("reads as available");
    if (const QStringList changing = changingActionsOf(iface); !changing.isEmpty())
        faults << QStringLiteral("offers %1").arg(changing.join(QStringLiteral(", ")));
    const QString reason = lockReasonAround(w);
    if (!reason.isEmpty() && !iface->text(QAccessible::Description).contains(reason))
        faults << QStringLiteral("does not say why (\"%1\")").arg(reason);
    return faults;
}

// The text a page shows beside a slider as its value, apart from the slider
// (a label on the slider's line, after it, outside the slider's own row of
// end views); empty when there is none.
inline QString valueTextShownBeside(const QWidget* slider) {
    const QWidget* own = slider->parentWidget();
    if (!own || !slider->isVisible()) return {};
    const QRect s(slider->mapToGlobal(QPoint(0, 0)), slider->size());
    const QWidget* window = slider->window();
    const QLabel* nearest = nullptr;
    int nearestGap = 0;
    const auto others = window->findChildren<QSlider*>();
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisible() || own->isAncestorOf(label) || label->text().trimmed().isEmpty()) continue;
        if (!label->pixmap().isNull()) continue;
        const QRect l(label->mapToGlobal(QPoint(0, 0)), label->size());
        const int gap = l.left() - s.right();
        if (gap < 0 || gap > 48) continue;
        // On the slider's line: within a slider's height of it, its title above included.
        if (l.bottom() < s.top() - s.height() || l.top() > s.bottom() + s.height()) continue;
        // A label over or under another slider (its title, its end label) is no value of this one.
        if (std::any_of(others.cbegin(), others.cend(), [&](const QSlider* other) {
                if (other == slider || !other->isVisible()) return false;
                const QRect o(other->mapToGlobal(QPoint(0, 0)), other->size());
                return l.left() >= o.left() - 4 && l.left() <= o.right();
            }))
            continue;
        if (!nearest || gap < nearestGap) {
            nearest = label;
            nearestGap = gap;
        }
    }
    if (!nearest) return {};
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(const_cast<QLabel*>(nearest));
    return read ? read->text(QAccessible::Name).trimmed() : nearest->text().trimmed();
}

// Sliders whose page shows their value in a label of its own beside them
// (not through the slider's value text): each must read that text as its
// value (empty: fine).
inline QStringList sliderValueTextFaults(const std::vector<AuditEntry>& entries) {
    QStringList faults;
    for (const AuditEntry& e : entries) {
        if (e.iface->role() != QAccessible::Slider || !e.widget || !Vistra::shownValueText(e.widget).isEmpty()) continue;
        const QString beside = valueTextShownBeside(e.widget);
        const QString read = e.iface->text(QAccessible::Value).trimmed();
        if (!beside.isEmpty() && read != beside)
            faults << QStringLiteral("slider value read as \"%1\" while \"%2\" shows beside it: ").arg(read, beside) +
                          describe(e.widget, e.iface);
    }
    return faults;
}

// What a pop-up button reads against what it shows (empty: fine).
inline QStringList popUpFaults(QAccessibleInterface* iface, const QComboBox* popUp) {
    QStringList faults;
    if (popUp->isEditable()) {
        // Its field is read on its own: it says which pop-up it is.
        QAccessibleInterface* field = popUp->lineEdit() ? QAccessible::queryAccessibleInterface(popUp->lineEdit()) : nullptr;
        if (field && !hasName(field)) faults << QStringLiteral("its text field has no name");
        return faults;
    }
    const QString shown = popUp->currentText();
    if (iface->text(QAccessible::Value) != shown)
        faults << QStringLiteral("value read as \"%1\" while \"%2\" shows").arg(iface->text(QAccessible::Value), shown);
    if (popUp->currentIndex() < 0) return faults;
    QAccessibleInterface* list = iface->childCount() > 0 ? iface->child(0) : nullptr;
    QAccessibleTableInterface* table = list ? list->tableInterface() : nullptr;
    QAccessibleInterface* chosen = table ? table->cellAt(popUp->currentIndex(), 0) : nullptr;
    if (!chosen || !chosen->state().selected) faults << QStringLiteral("its list does not read \"%1\" as selected").arg(shown);
    return faults;
}

} // namespace AccessibilityAuditDetail

inline ::testing::AssertionResult passesAccessibilityAudit(QWidget* root, const Vistra::Inspector& inspector,
                                                           const QStringList& forcedKeys = {}) {
    using namespace AccessibilityAuditDetail;
    if (!root) return ::testing::AssertionFailure() << "accessibility audit: nothing to audit";
    // Geometry as the user sees it: what the last changes asked to be laid
    // out is laid out first.
    Vistra::layOutPending();
    QStringList faults;
    std::vector<AuditEntry> entries;
    walk(QAccessible::queryAccessibleInterface(root), -1, entries);
    const std::set<const QWidget*> stops = tabStops(root);

    for (std::size_t i = 0; i < entries.size(); ++i) {
        const AuditEntry& e = entries[i];
        const QAccessible::Role role = e.iface->role();
        const QString what = describe(e.widget, e.iface);

        if (isInteractiveRole(role)) {
            if (!hasName(e.iface)) faults << QStringLiteral("control without a name: ") + what;
            if (e.widget && e.widget->isEnabled() && !reachable(e.widget, stops))
                faults << QStringLiteral("control Tab cannot reach: ") + what;
        }

        if (role == QAccessible::Heading) {
            if (e.iface->text(QAccessible::Name).trimmed().isEmpty())
                faults << QStringLiteral("heading without text: ") + describe(e.widget);
            // Its section: the nearest ancestor holding more than the heading.
            int section = e.parent;
            while (section >= 0 && entries[std::size_t(section)].end - section <= e.end - int(i) + 1)
                section = entries[std::size_t(section)].parent;
            const QRect heading = e.iface->rect();
            if (section >= 0 && heading.isValid()) {
                for (int j = section + 1; j < int(i); ++j) {
                    const AuditEntry& before = entries[std::size_t(j)];
                    if (before.end > int(i)) continue;   // an ancestor of the heading
                    const QRect r = before.iface->rect();
                    if (r.isValid() && !r.isEmpty() && r.top() >= heading.bottom()) {
                        faults << QStringLiteral("heading read after its content: ") + what +
                                      QStringLiteral(" after ") + describe(before.widget, before.iface);
                        break;
                    }
                }
            }
        }

        // A control locked with the view around it reads as its row does.
        if (isInteractiveRole(role) && e.widget && Vistra::isWithinLockedWidget(e.widget))
            for (const QString& fault : lockedPartFaults(e.iface, e.widget))
                faults << QStringLiteral("locked control %1: ").arg(fault) + what;
        if (auto* popUp = qobject_cast<QComboBox*>(e.widget); popUp && role == QAccessible::ComboBox)
            for (const QString& fault : popUpFaults(e.iface, popUp))
                faults << QStringLiteral("pop-up %1: ").arg(fault) + what;
        // A slider that shows its value beside it is read as it shows it.
        if (e.widget && !Vistra::shownValueText(e.widget).isEmpty()) {
            const QString shown = Vistra::shownValueText(e.widget);
            const QString read = e.iface->text(QAccessible::Value);
            if (read != shown)
                faults << QStringLiteral("value read as \"%1\" while \"%2\" shows: ").arg(read, shown) + what;
        }
        // A number: read in the row's own units, as the row shows it.
        else if (QAccessibleValueInterface* value = e.iface->valueInterface(); value && e.widget) {
            const Vistra::Row row = inspector.rowForControl(e.widget);
            bool numeric = false;
            const double shown = row.exists() ? row.value().toDouble(&numeric) : 0;
            if (numeric) {
                const double current = value->currentValue().toDouble();
                const double step = value->minimumStepSize().toDouble();
                const double tolerance = std::max(1e-6, step > 0 ? step / 2 : 1e-6);
                if (std::abs(current - shown) > tolerance)
                    faults << QStringLiteral("value %1 exposed for %2 shown: ").arg(current).arg(shown) + what;
                else if (current < value->minimumValue().toDouble() || current > value->maximumValue().toDouble())
                    faults << QStringLiteral("value %1 outside its exposed range: ").arg(current) + what;
                static const QRegularExpression number(QStringLiteral(R"([-−]?\d[\d.,\s]*)"));
                const QString text = e.iface->text(QAccessible::Value);
                const auto match = number.match(text);
                bool parsed = false;
                const double read = match.hasMatch() ? QLocale().toDouble(match.captured(0).trimmed(), &parsed) : 0;
                // A page may give the control a spoken value of its own in
                // words (a side and a distance, a named level): that text
                // stands. A bare number must still be the one shown.
                static const QRegularExpression word(QStringLiteral(R"(\p{L})"));
                const bool spokenByThePage =
                    Vistra::accessibilityValueOf(e.widget).isValid() && text.contains(word);
                if (!spokenByThePage && (!parsed || std::abs(read - shown) > tolerance))
                    faults << QStringLiteral("value text \"%1\" for %2 shown: ").arg(text).arg(shown) + what;
            }
        }
    }

    // Controls drawn over each other: neither can be read or hit where it
    // shows. Nested controls (a check box in a group box) are one inside
    // the other, not over it.
    std::vector<std::pair<const AuditEntry*, QRect>> shown;
    for (const AuditEntry& e : entries) {
        if (!e.widget || !e.widget->isVisible() || !isInteractiveRole(e.iface->role())) continue;
        // Where it shows: its own rectangle clipped by every widget around
        // it (a row scrolled under a sheet's buttons is hidden, not over them).
        QRect r(e.widget->mapToGlobal(QPoint(0, 0)), e.widget->size());
        for (const QWidget* p = e.widget->parentWidget(); p && !r.isEmpty(); p = p->parentWidget())
            r &= QRect(p->mapToGlobal(QPoint(0, 0)), p->size());
        if (r.isEmpty()) continue;
        for (const auto& [other, otherRect] : shown) {
            const QRect both = r.intersected(otherRect);
            if (both.width() < 3 || both.height() < 3) continue;
            if (e.widget->isAncestorOf(other->widget) || other->widget->isAncestorOf(e.widget)) continue;
            faults << QStringLiteral("controls drawn over each other: ") + describe(e.widget, e.iface) + QStringLiteral(" and ") +
                          describe(other->widget, other->iface);
        }
        shown.emplace_back(&e, r);
    }

    faults << sliderValueTextFaults(entries);
    for (const QString& key : forcedKeys) {
        const Vistra::Row row = inspector.row(key);
        if (!row.exists()) {
            faults << QStringLiteral("forced row not found: ") + key;
            continue;
        }
        QWidget* control = row.control();
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
        const QString what = describe(control, iface);
        if (!row.isDisabled()) faults << QStringLiteral("forced row not locked (takes changes): ") + what;
        if (!iface || !iface->state().disabled)
            faults << QStringLiteral("forced row not read as unavailable: ") + what;
        if (!control->isVisibleTo(root) || !reachable(control, stops))
            faults << QStringLiteral("forced row not a Tab stop: ") + what;
        if (!iface || iface->text(QAccessible::Description).trimmed().isEmpty())
            faults << QStringLiteral("forced row does not say why it is locked: ") + what;
        else if (!showsWhyItIsLocked(control))
            faults << QStringLiteral("forced row does not show why it is locked (tooltip and text under it): ") + what;
    }

    if (faults.isEmpty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "accessibility audit of " << describe(root).toStdString() << ":\n  "
                                         << faults.join(QStringLiteral("\n  ")).toStdString();
}

// The slider value text check of passesAccessibilityAudit on its own.
inline ::testing::AssertionResult passesSliderValueTextAudit(QWidget* root) {
    using namespace AccessibilityAuditDetail;
    if (!root) return ::testing::AssertionFailure() << "slider value text audit: nothing to audit";
    Vistra::layOutPending();
    std::vector<AuditEntry> entries;
    walk(QAccessible::queryAccessibleInterface(root), -1, entries);
    const QStringList faults = sliderValueTextFaults(entries);
    if (faults.isEmpty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "slider value text audit of " << describe(root).toStdString() << ":\n  "
                                         << faults.join(QStringLiteral("\n  ")).toStdString();
}

// The audit of a classic window or widget: it has no declarative rows, so
// no row is looked up and no key is forced.
inline ::testing::AssertionResult passesClassicAccessibilityAudit(QWidget* root) {
    Vistra::HostingWidget noRows([] { return Vistra::View(Vistra::Text(Vistra::verbatim(QString()))); });
    return passesAccessibilityAudit(root, Vistra::Inspector(noRows));
}

// --- The controls audit and the forced sweep -------------------------------

namespace AccessibilityAuditDetail {

inline void settleQueue() {
    if (Platform::VirtualScheduler* scheduler = Platform::Services::current().virtualScheduler()) scheduler->runUntilIdle();
}

// Every interface under iface that shows, also inside controls, the cells
// of lists and tables and open menus.
inline void walkAll(QAccessibleInterface* iface, std::vector<QAccessibleInterface*>& out, int depth = 0) {
    if (!iface || !iface->isValid() || iface->state().invisible || depth > 64) return;
    out.push_back(iface);
    for (int i = 0; i < iface->childCount(); ++i) walkAll(iface->child(i), out, depth + 1);
}

inline QWidget* widgetOf(QAccessibleInterface* iface) {
    QObject* object = iface ? iface->object() : nullptr;
    return object && object->isWidgetType() ? static_cast<QWidget*>(object) : nullptr;
}

// Whether the user can change the control now: shown, enabled, not locked.
inline bool isOperable(QAccessibleInterface* iface) {
    QWidget* w = widgetOf(iface);
    if (!w || !w->isVisible() || !w->isEnabled()) return false;
    const QAccessible::State state = iface->state();
    return !state.disabled && !state.invisible && !Vistra::isWithinLockedWidget(w) && !Vistra::isLockedControl(w);
}

inline bool hasAction(QAccessibleInterface* iface, const QString& action) {
    QAccessibleActionInterface* actions = iface ? iface->actionInterface() : nullptr;
    return actions && actions->actionNames().contains(action);
}

// A menu a button shows itself, in a nested event loop (QToolButton::setMenu,
// QPushButton::setMenu): the show-menu action of assistive technology waits
// for it to close, and its items never appear in the tree.
inline QMenu* nestedLoopMenuOf(const QWidget* w) {
    if (auto* tool = qobject_cast<const QToolButton*>(w)) return tool->menu();
    if (auto* push = qobject_cast<const QPushButton*>(w)) return push->menu();
    return nullptr;
}

// The check box or switch a row of a list or table holds, when it holds one.
inline QAbstractButton* checkBoxInRow(const QWidget* holder) {
    QAbstractButton* found = nullptr;
    for (QAbstractButton* b : holder->findChildren<QAbstractButton*>()) {
        if (!b->isCheckable() || b->autoExclusive() || !b->isVisibleTo(holder)) continue;
        if (found) return nullptr;
        found = b;
    }
    return found;
}

inline void auditItemViewCheckBoxes(QWidget* root, QStringList& faults) {
    QList<QAbstractItemView*> views = root->findChildren<QAbstractItemView*>();
    if (auto* self = qobject_cast<QAbstractItemView*>(root)) views << self;
    for (QAbstractItemView* view : views) {
        if (!view->isVisible() || !view->model()) continue;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(view);
        QAccessibleTableInterface* table = iface ? iface->tableInterface() : nullptr;
        QAbstractItemModel* model = view->model();
        for (int r = 0; r < model->rowCount(view->rootIndex()); ++r)
            for (int c = 0; c < model->columnCount(view->rootIndex()); ++c) {
                QWidget* holder = view->indexWidget(model->index(r, c, view->rootIndex()));
                QAbstractButton* box = holder ? checkBoxInRow(holder) : nullptr;
                if (!box) continue;
                QAccessibleInterface* cell = table ? table->cellAt(r, c) : nullptr;
                const QAccessible::State state = cell ? cell->state() : QAccessible::State();
                if (!cell || !state.checkable || bool(state.checked) != box->isChecked())
                    faults << QStringLiteral("check box in row %1 of a list or table does not expose its checked state: ")
                                      .arg(r) +
                                  describe(view) + (cell ? QStringLiteral(" \"") + cell->text(QAccessible::Name) + u'"' : QString());
                else if (hasAction(cell, QAccessibleActionInterface::toggleAction()) == false)
                    faults << QStringLiteral("check box in row %1 of a list or table has no toggle action: ").arg(r) +
                                  describe(view);
            }
    }
}

// The open menu among the children of a menu button's interface.
inline QAccessibleInterface* openMenuChild(QAccessibleInterface* button) {
    for (int i = 0; i < button->childCount(); ++i)
        if (QAccessibleInterface* child = button->child(i); child && child->role() == QAccessible::PopupMenu) return child;
    return nullptr;
}

inline void auditMenus(const std::vector<QAccessibleInterface*>& all, QStringList& faults) {
    for (QAccessibleInterface* iface : all) {
        QWidget* w = widgetOf(iface);
        if (!w || !w->isVisible()) continue;
        if (nestedLoopMenuOf(w)) {
            faults << QStringLiteral("menu opened in a nested event loop, out of reach of its show-menu action: ") +
                          describe(w, iface);
            continue;
        }
        if (iface->role() != QAccessible::ButtonMenu || !isOperable(iface)) continue;
        if (!hasAction(iface, QAccessibleActionInterface::showMenuAction())) {
            faults << QStringLiteral("menu button without a show-menu action: ") + describe(w, iface);
            continue;
        }
        iface->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
        QAccessibleInterface* menu = openMenuChild(iface);
        if (!menu) {
            faults << QStringLiteral("menu not read as the child of its button once shown: ") + describe(w, iface);
            if (QWidget* popup = QApplication::activePopupWidget()) popup->hide();
            continue;
        }
        if (menu->text(QAccessible::Name).trimmed().isEmpty())
            faults << QStringLiteral("menu without a name: ") + describe(w, iface);
        int items = 0;
        for (int i = 0; i < menu->childCount(); ++i) {
            QAccessibleInterface* item = menu->child(i);
            if (!item || item->role() != QAccessible::MenuItem) continue;
            ++items;
            if (item->text(QAccessible::Name).trimmed().isEmpty())
                faults << QStringLiteral("menu item without a name in: ") + describe(w, iface);
        }
        if (items == 0) faults << QStringLiteral("menu without items: ") + describe(w, iface);
        if (QWidget* popup = widgetOf(menu)) popup->hide();
        settleQueue();
    }
}

inline bool isRadio(QAccessibleInterface* iface) { return iface->role() == QAccessible::RadioButton; }
inline bool isCheckBoxLike(QAccessibleInterface* iface) {
    auto* b = qobject_cast<QAbstractButton*>(widgetOf(iface));
    return b && b->isCheckable() && !isRadio(iface);
}

// Whether the control's interface is the view layer's own (its press clicks
// at once): Qt's own button interface presses with an animated click that
// ends only on a later turn of the Qt event loop.
inline bool pressesAtOnce(const QWidget* w) { return w->property("vistraAccessible").toBool(); }

// A toggle, press or set-value action, against what a click or a key does.
inline void auditActions(const std::vector<QAccessibleInterface*>& all, QStringList& faults) {
    std::vector<std::pair<QPointer<QWidget>, QString>> controls;
    for (QAccessibleInterface* iface : all)
        if (QWidget* w = widgetOf(iface); w && isOperable(iface)) controls.emplace_back(w, describe(w, iface));
    for (const auto& [control, what] : controls) {
        if (!control || !control->isVisible()) continue;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control.data());
        if (!iface || !isOperable(iface)) continue;
        auto* button = qobject_cast<QAbstractButton*>(control.data());
        if (button && (isCheckBoxLike(iface) || isRadio(iface))) {
            if (isRadio(iface) && button->isChecked()) continue;   // a chosen radio button toggles nothing
            if (!hasAction(iface, QAccessibleActionInterface::toggleAction())) {
                faults << QStringLiteral("check box or radio button without a toggle action: ") + what;
                continue;
            }
            QAbstractButton* chosenBefore = nullptr;
            if (isRadio(iface) && button->group()) chosenBefore = button->group()->checkedButton();
            if (isRadio(iface) && !chosenBefore && button->parentWidget())
                for (QAbstractButton* sibling : button->parentWidget()->findChildren<QAbstractButton*>(
                         QString(), Qt::FindDirectChildrenOnly))
                    if (sibling->isChecked()) chosenBefore = sibling;
            const bool before = button->isChecked();
            iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
            settleQueue();
            if (!control) continue;
            const bool tookAction = button->isChecked() != before;
            if (!tookAction) {
                button->click();   // what a click does
                settleQueue();
                if (control && button->isChecked() != before) {
                    faults << QStringLiteral("the toggle action does not do what a click does (not kept): ") + what;
                    if (isCheckBoxLike(iface)) button->click();
                }
            } else if (isCheckBoxLike(iface)) {
                iface = QAccessible::queryAccessibleInterface(control.data());
                iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
            }
            if (isRadio(iface) && chosenBefore && chosenBefore != button) chosenBefore->click();
            settleQueue();
            continue;
        }
        if (button && !button->isCheckable() && iface->role() != QAccessible::ButtonMenu) {
            if (!hasAction(iface, QAccessibleActionInterface::pressAction()))
                faults << QStringLiteral("button without a press action: ") + what;
            continue;   // pressing every button is left to the page's own tests
        }
        if (QAccessibleValueInterface* value = iface->valueInterface()) {
            const double before = value->currentValue().toDouble();
            const double minimum = value->minimumValue().toDouble();
            const double maximum = value->maximumValue().toDouble();
            const double step = std::max(1e-9, value->minimumStepSize().toDouble());
            if (maximum <= minimum) continue;
            const double target = before > minimum ? minimum : maximum;
            value->setCurrentValue(target);
            settleQueue();
            if (!control) continue;
            iface = QAccessible::queryAccessibleInterface(control.data());
            value = iface->valueInterface();
            if (!value) continue;
            if (std::abs(value->currentValue().toDouble() - target) > step / 2) {
                faults << QStringLiteral("the set-value action does not take the value %1 (reads %2): ")
                                  .arg(target)
                                  .arg(value->currentValue().toDouble()) +
                              what;
                continue;
            }
            value->setCurrentValue(before);
            settleQueue();
        }
    }
}

} // namespace AccessibilityAuditDetail

// The audit of what assistive technology can do with the controls of a page
// or sheet (shown): check boxes in lists and tables expose their checked
// state and can be toggled; menus open through their show-menu action and
// are read with their items; toggle and set-value actions do what a click or
// a key does, and buttons offer their press action. It operates controls
// and puts them back: run it last, or on a page of its own.
inline ::testing::AssertionResult passesControlsAudit(QWidget* root) {
    using namespace AccessibilityAuditDetail;
    if (!root) return ::testing::AssertionFailure() << "controls audit: nothing to audit";
    QStringList faults;
    auditItemViewCheckBoxes(root, faults);
    std::vector<QAccessibleInterface*> all;
    walkAll(QAccessible::queryAccessibleInterface(root), all);
    auditMenus(all, faults);
    all.clear();
    walkAll(QAccessible::queryAccessibleInterface(root), all);
    auditActions(all, faults);
    if (faults.isEmpty()) return ::testing::AssertionSuccess();
    faults.removeDuplicates();
    return ::testing::AssertionFailure() << "controls audit of " << describe(root).toStdString() << ":\n  "
                                         << faults.join(QStringLiteral("\n  ")).toStdString();
}

// --- The forced sweep ------------------------------------------------------

// Values management forces: domain → key → value.
using ForcedValues = std::map<QString, QVariantMap>;

// Writes exactly these forced values in the managed folder of the installed
// services: the files an earlier call wrote go first.
inline void writeForcedValues(const ForcedValues& forced) {
    static QStringList written;
    for (const QString& path : std::exchange(written, {})) QFile::remove(path);
    Platform::PreferenceStore& store = Platform::Services::current().preferences();
    QDir().mkpath(Platform::Services::current().paths().managedRoot);
    for (const auto& [domain, values] : forced) {
        const QString path = store.managedFilePath(domain);
        if (path.isEmpty()) continue;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) continue;
        file.write(*Platform::PropertyList::write(values));
        written << path;
    }
    store.synchronize();
}

// What the sweep audits, made afresh for each set of forced values: a page,
// or a sheet shown over it. The subject is shown and settled when made.
struct AuditSubject {
    std::shared_ptr<void> owner;   // keeps the page (and what it needs) while audited
    QWidget* root = nullptr;       // the page, or the sheet's window
};
// Makes the subject under forced values already written in the installed
// services' managed folder. A maker that installs services of its own
// writes them there with writeForcedValues(forced) before building.
using AuditSubjectMaker = std::function<AuditSubject(const ForcedValues& forced)>;

struct ForcedSweepOptions {
    enum class Mode { OneAtATime, AllAtOnce } mode = Mode::OneAtATime;
    // Keys never forced ("key", or "domain/key").
    QStringList skippedKeys{};
    // Whether the controls audit runs on the subject as first made.
    bool controlsAudit = true;
};

namespace AccessibilityAuditDetail {

// Records what the stores of the process are asked while it lives.
class StoreAccessRecorder {
public:
    StoreAccessRecorder() {
        Platform::PreferenceStore::setAccessObserver([this](const Platform::PreferenceStore::Access& access) {
            std::lock_guard lock(_mutex);
            _accesses.push_back(access);
        });
    }
    ~StoreAccessRecorder() { Platform::PreferenceStore::setAccessObserver(nullptr); }
    std::vector<Platform::PreferenceStore::Access> take() {
        std::lock_guard lock(_mutex);
        return std::exchange(_accesses, {});
    }

private:
    std::mutex _mutex;
    std::vector<Platform::PreferenceStore::Access> _accesses;
};

// A control found in the tree, by an identity that survives a rebuild of
// the page: its nearest identifier, role, name and rank among the same.
struct SweptControl {
    QPointer<QWidget> widget;
    QString id;
    QString what;
};

inline std::vector<SweptControl> sweptControls(QWidget* root) {
    std::vector<QAccessibleInterface*> all;
    walkAll(QAccessible::queryAccessibleInterface(root), all);
    std::vector<SweptControl> values, buttons, closing;
    std::map<QString, int> seen;
    std::set<const QWidget*> taken;
    for (QAccessibleInterface* iface : all) {
        QWidget* w = widgetOf(iface);
        if (!w || taken.count(w) || !isInteractiveRole(iface->role())) continue;
        const QAccessible::Role role = iface->role();
        if (role == QAccessible::List || role == QAccessible::Table || role == QAccessible::Tree) continue;
        taken.insert(w);
        QString base;
        for (const QWidget* p = w; p; p = p->parentWidget())
            if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_")) &&
                !p->objectName().startsWith(QLatin1String("vistra"))) {
                base = p->objectName();
                break;
            }
        base += QStringLiteral("|%1|").arg(int(role)) + iface->text(QAccessible::Name);
        SweptControl control{w, base + QStringLiteral("#%1").arg(seen[base]++), describe(w, iface)};
        const QString name = w->objectName();
        if (name == QLatin1String("AX_HELP_BUTTON")) continue;
        if (name == QLatin1String("AX_OK") || name == QLatin1String("AX_CANCEL")) closing.push_back(control);
        else if (role == QAccessible::Button || role == QAccessible::ButtonMenu || role == QAccessible::Link)
            buttons.push_back(control);
        else values.push_back(control);
    }
    values.insert(values.end(), buttons.begin(), buttons.end());
    values.insert(values.end(), closing.begin(), closing.end());
    return values;
}

// What operating a control came to, and how to put it back as it was.
enum class Operated {
    NotOperable,   // locked, disabled or gone: nothing done
    Acted,         // a button pressed, a menu's items chosen
    Took,          // a value changed and stayed
    DidNotTake,    // a value was given and did not stay
};
struct Operation {
    Operated outcome = Operated::NotOperable;
    std::function<void()> putBack{};   // set where a value changed
};

// Operates one control as the user would, through its accessibility action
// where that acts at once; a changed value can be put back the same way, so
// the next control meets the page as it was.
inline Operation operate(QWidget* w) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    if (!iface || !isOperable(iface)) return {};
    QPointer<QWidget> alive(w);
    const auto outcome = [](bool took, std::function<void()> putBack) {
        return took ? Operation{Operated::Took, std::move(putBack)} : Operation{Operated::DidNotTake, {}};
    };
    auto* button = qobject_cast<QAbstractButton*>(w);
    if (button && button->isCheckable()) {
        const bool radio = isRadio(iface);
        if (radio && button->isChecked()) return {Operated::Acted};
        // The radio of the same choice that was chosen before, to choose again.
        QPointer<QAbstractButton> chosenBefore;
        if (radio && button->parentWidget())
            for (QAbstractButton* sibling : button->parentWidget()->findChildren<QAbstractButton*>())
                if (sibling != button && sibling->isChecked() && sibling->group() == button->group() &&
                    sibling->autoExclusive() == button->autoExclusive())
                    if (QAccessibleInterface* s = QAccessible::queryAccessibleInterface(sibling); s && isRadio(s))
                        chosenBefore = sibling;
        const bool before = button->isChecked();
        const auto toggle = [alive, button] {
            if (!alive) return;
            QAccessibleInterface* now = QAccessible::queryAccessibleInterface(alive.data());
            if (hasAction(now, QAccessibleActionInterface::toggleAction()))
                now->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
            else
                button->click();
        };
        toggle();
        settleQueue();
        return outcome(alive && button->isChecked() != before, [=] {
            if (chosenBefore) chosenBefore->click();
            else if (!radio) toggle();
        });
    }
    if (iface->role() == QAccessible::ButtonMenu && hasAction(iface, QAccessibleActionInterface::showMenuAction()) &&
        !nestedLoopMenuOf(w)) {
        iface->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
        QAccessibleInterface* menuIface = openMenuChild(iface);
        auto* menu = qobject_cast<QMenu*>(widgetOf(menuIface));
        if (!menu) return {Operated::Acted};
        QList<QPointer<QAction>> actions;
        for (QAction* action : menu->actions())
            if (!action->isSeparator() && action->isEnabled() && action->isVisible() &&
                !action->property("vistraDestructive").toBool())
                actions << action;
        menu->hide();
        for (const QPointer<QAction>& action : actions)
            if (action) {
                action->trigger();
                settleQueue();
            }
        return {Operated::Acted};
    }
    if (button) {
        if (nestedLoopMenuOf(w)) return {};
        if (pressesAtOnce(w) && hasAction(iface, QAccessibleActionInterface::pressAction()))
            iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        else
            button->click();
        settleQueue();
        return {Operated::Acted};
    }
    if (QAccessibleValueInterface* value = iface->valueInterface()) {
        const double before = value->currentValue().toDouble();
        const double minimum = value->minimumValue().toDouble();
        const double maximum = value->maximumValue().toDouble();
        if (maximum <= minimum) return {Operated::Acted};
        const double step = std::max(1e-9, value->minimumStepSize().toDouble());
        const double target = before > minimum ? minimum : maximum;
        value->setCurrentValue(target);
        settleQueue();
        if (!alive) return {Operated::Acted};
        QAccessibleValueInterface* after = QAccessible::queryAccessibleInterface(w)->valueInterface();
        return outcome(after && std::abs(after->currentValue().toDouble() - target) <= step / 2, [alive, before] {
            if (!alive) return;
            if (QAccessibleValueInterface* now = QAccessible::queryAccessibleInterface(alive.data())->valueInterface())
                now->setCurrentValue(before);
        });
    }
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        const int before = combo->currentIndex();
        for (int i = 0; i < combo->count(); ++i) {
            if (i == before || !(combo->model()->flags(combo->model()->index(i, 0)) & Qt::ItemIsEnabled)) continue;
            if (combo->itemText(i).isEmpty()) continue;
            combo->setCurrentIndex(i);
            Q_EMIT combo->activated(i);
            settleQueue();
            QPointer<QComboBox> kept(combo);
            return outcome(alive && combo->currentIndex() == i, [kept, before] {
                if (!kept || before < 0) return;
                kept->setCurrentIndex(before);
                Q_EMIT kept->activated(before);
            });
        }
        return {Operated::Acted};
    }
    if (auto* line = qobject_cast<QLineEdit*>(w); line && !line->isReadOnly()) {
        const QString before = line->text();
        line->end(false);
        line->insert(QStringLiteral("1"));
        Q_EMIT line->editingFinished();
        settleQueue();
        QPointer<QLineEdit> kept(line);
        return outcome(alive && line->text() != before, [kept] {
            if (!kept) return;
            kept->end(false);
            kept->backspace();
            Q_EMIT kept->editingFinished();
        });
    }
    return {Operated::Acted};
}

// Whether a locked control is locked with the row around it (a check box
// in a locked list): that row says why, once.
inline bool isLockedWithItsRow(const QWidget* w) {
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (Vistra::isLockedControl(p)) return true;
    return false;
}

} // namespace AccessibilityAuditDetail

// The forced sweep of a page or sheet (see the note at the top). make builds
// the subject afresh each time it is called; the sweep runs under the
// installed test services and leaves their managed folder empty.
//
//   EXPECT_TRUE(auditForcedSweep([&](const ForcedValues&) { return showMyPage(); }));
inline ::testing::AssertionResult auditForcedSweep(const AuditSubjectMaker& make, ForcedSweepOptions options = {}) {
    using namespace AccessibilityAuditDetail;
    using Access = Platform::PreferenceStore::Access;
    QStringList faults;

    // The page as first made: the keys it reads, and what each control does.
    ForcedValues read;
    struct Unforced {
        bool took = false;      // took a change
        QSet<QString> wrote;    // "domain/key" it wrote, with its put-back ("domain/" for a whole domain)
    };
    std::map<QString, Unforced> unforced;   // control id → what operating it did, for operable controls
    const auto writesOf = [](const std::vector<Access>& accesses, QSet<QString>& into) {
        for (const Access& access : accesses)
            if (access.kind != Access::Kind::Read) into.insert(access.domain + u'/' + access.key);
    };
    {
        writeForcedValues({});
        StoreAccessRecorder recorder;
        AuditSubject subject = make({});
        if (!subject.root) return ::testing::AssertionFailure() << "forced sweep: nothing to audit";
        settleQueue();
        const auto accesses = recorder.take();
        Platform::PreferenceStore& store = Platform::Services::current().preferences();
        for (const Access& access : accesses) {
            if (access.kind != Access::Kind::Read || access.key.isEmpty()) continue;
            if (options.skippedKeys.contains(access.key) ||
                options.skippedKeys.contains(access.domain + u'/' + access.key))
                continue;
            if (store.managedFilePath(access.domain).isEmpty()) continue;
            QVariant value = store.value(access.domain, access.key, access.scope);
            if (!value.isValid()) value = QVariant::fromValue<qlonglong>(0);
            read[access.domain].insert(access.key, value);
        }
        if (options.controlsAudit)
            if (auto controls = passesControlsAudit(subject.root); !controls) faults << QString::fromStdString(controls.message());
        for (const SweptControl& control : sweptControls(subject.root)) {
            if (!control.widget) continue;
            recorder.take();
            Operation operation = operate(control.widget);
            Unforced what{operation.outcome == Operated::Took, {}};
            writesOf(recorder.take(), what.wrote);
            if (operation.putBack) {
                operation.putBack();
                settleQueue();
                writesOf(recorder.take(), what.wrote);
            }
            if (operation.outcome != Operated::NotOperable) unforced[control.id] = std::move(what);
        }
    }
    settleQueue();
    deliverPostedEvents();

    // Each key forced in turn (or all at once): nothing operable writes it.
    std::vector<ForcedValues> rounds;
    if (options.mode == ForcedSweepOptions::Mode::AllAtOnce) {
        rounds.push_back(read);
    } else {
        for (const auto& [domain, values] : read)
            for (auto it = values.begin(); it != values.end(); ++it) rounds.push_back({{domain, {{it.key(), it.value()}}}});
    }
    for (const ForcedValues& forced : rounds) {
        QStringList forcedNames;
        for (const auto& [domain, values] : forced)
            for (const QString& key : values.keys()) forcedNames << domain + u'/' + key;
        // Whether operating the control unforced wrote a key forced now.
        const auto mayMeetRefusal = [&](const SweptControl& control) {
            const auto known = unforced.find(control.id);
            if (known == unforced.end()) return true;
            for (const QString& written : known->second.wrote) {
                if (written.endsWith(u'/')) {
                    for (const QString& name : forcedNames)
                        if (name.startsWith(written)) return true;
                } else if (forcedNames.contains(written)) {
                    return true;
                }
            }
            return false;
        };
        const QString which = forcedNames.size() == 1 ? forcedNames.front()
                                                      : QStringLiteral("%1 keys").arg(forcedNames.size());
        writeForcedValues(forced);
        {
            AuditSubject subject = make(forced);
            if (!subject.root) {
                faults << QStringLiteral("with %1 forced: nothing to audit").arg(which);
                continue;
            }
            settleQueue();
            // Every locked row says why where sighted users look.
            std::vector<QAccessibleInterface*> all;
            walkAll(QAccessible::queryAccessibleInterface(subject.root), all);
            for (QAccessibleInterface* iface : all) {
                QWidget* w = widgetOf(iface);
                if (w && Vistra::isLockedControl(w) && !isLockedWithItsRow(w) && isInteractiveRole(iface->role()) &&
                    !showsWhyItIsLocked(w))
                    faults << QStringLiteral("with %1 forced: locked row does not show why: ").arg(which) + describe(w, iface);
            }
            // Each radio button (or segment) of a locked group reads as its
            // group does, and the focus it still takes chooses nothing.
            for (QAccessibleInterface* iface : all) {
                QWidget* w = widgetOf(iface);
                auto* choice = qobject_cast<QAbstractButton*>(w);
                if (!choice || !choice->isVisible() || !choice->isCheckable() || (!choice->autoExclusive() && !choice->group()))
                    continue;
                if (!Vistra::isWithinLockedWidget(w)) continue;
                QStringList wrong = lockedPartFaults(iface, w);
                if (lockReasonAround(w).isEmpty() && iface->text(QAccessible::Description).trimmed().isEmpty())
                    wrong << QStringLiteral("does not say why");
                const bool before = choice->isChecked();
                if (QAccessibleActionInterface* actions = iface->actionInterface()) {
                    actions->doAction(QAccessibleActionInterface::setFocusAction());
                    actions->doAction(QAccessibleActionInterface::toggleAction());
                    actions->doAction(QAccessibleActionInterface::pressAction());
                }
                settleQueue();
                if (choice->isChecked() != before) wrong << QStringLiteral("changes when focused or toggled");
                for (const QString& fault : wrong)
                    faults << QStringLiteral("with %1 forced: choice of a locked group %2: ").arg(which, fault) +
                                  describe(w, iface);
            }
            StoreAccessRecorder recorder;
            for (const SweptControl& control : sweptControls(subject.root)) {
                if (!control.widget || !mayMeetRefusal(control)) continue;
                recorder.take();
                Operation operation = operate(control.widget);
                if (operation.outcome == Operated::NotOperable) continue;
                QStringList refused;
                for (const Access& access : recorder.take())
                    if (access.kind == Access::Kind::RefusedForced) refused << access.domain + u'/' + access.key;
                if (operation.putBack) {
                    operation.putBack();
                    settleQueue();
                    recorder.take();
                }
                refused.removeDuplicates();
                if (!refused.isEmpty())
                    faults << QStringLiteral("with %1 forced: operable, and its change is refused (%2): ")
                                      .arg(which, refused.join(QStringLiteral(", "))) +
                                  control.what;
                else if (unforced[control.id].took && operation.outcome == Operated::DidNotTake)
                    faults << QStringLiteral("with %1 forced: operable, but its change snaps back: ").arg(which) +
                                  control.what;
            }
        }
        settleQueue();
        deliverPostedEvents();
    }
    writeForcedValues({});
    settleQueue();
    if (faults.isEmpty()) return ::testing::AssertionSuccess();
    faults.removeDuplicates();
    return ::testing::AssertionFailure() << "forced sweep:\n  " << faults.join(QStringLiteral("\n  ")).toStdString();
}
