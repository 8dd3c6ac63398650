#pragma once

// The accessibility audit every page family runs on its built page and on
// each of its sheets: it walks the tree assistive technology reads (through
// QAccessible, in-process) and fails, naming the widget, on
//   - an interactive control without a name;
//   - a heading without text, or read after content shown below it;
//   - a value exposed in other units than the row shows;
//   - a control Tab cannot reach;
//   - a forced row (its key given by the test) that is not locked: refusing
//     changes and read as unavailable, still a Tab stop, and saying why in
//     its accessible description.
//
//   EXPECT_TRUE(passesAccessibilityAudit(page, Vistra::Inspector(*page), {"AX_ZOOM_STYLE_POPUP"}));
//   EXPECT_TRUE(passesAccessibilityAudit(inspect().sheet().window(), inspect().sheet()));
//
// The page or sheet must be shown (offscreen), so that geometry and the
// Tab chain are in place.

#include "Vistra/Accessibility.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Inspector.h"
#include "Vistra/Text.h"

#include <QAccessible>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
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

inline bool reachable(const QWidget* control, const std::set<const QWidget*>& stops) {
    if (stops.count(control)) return true;
    if (control->focusProxy() && stops.count(control->focusProxy())) return true;
    for (const QWidget* stop : stops)
        if (control->isAncestorOf(stop)) return true;   // a group of radio buttons
    return false;
}

} // namespace AccessibilityAuditDetail

inline ::testing::AssertionResult passesAccessibilityAudit(QWidget* root, const Vistra::Inspector& inspector,
                                                           const QStringList& forcedKeys = {}) {
    using namespace AccessibilityAuditDetail;
    if (!root) return ::testing::AssertionFailure() << "accessibility audit: nothing to audit";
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

        // A number: read in the row's own units, as the row shows it.
        if (QAccessibleValueInterface* value = e.iface->valueInterface(); value && e.widget) {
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
    }

    if (faults.isEmpty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "accessibility audit of " << describe(root).toStdString() << ":\n  "
                                         << faults.join(QStringLiteral("\n  ")).toStdString();
}

// The audit of a classic window or widget: it has no declarative rows, so
// no row is looked up and no key is forced.
inline ::testing::AssertionResult passesClassicAccessibilityAudit(QWidget* root) {
    Vistra::HostingWidget noRows([] { return Vistra::View(Vistra::Text(Vistra::verbatim(QString()))); });
    return passesAccessibilityAudit(root, Vistra::Inspector(noRows));
}
