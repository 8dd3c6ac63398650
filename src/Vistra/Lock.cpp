/*
 * Makes a widget tree refuse input while it stays enabled, and joins a help text with the reason
 * for a lock. lockWidgets keeps the state on the outer widget alone, as a flag, a saved palette
 * and a child LockFilter. The filter watches outer and its descendants and swallows or redirects
 * their events. Unlocking takes these apart again and restores the palette. isWithinLockedWidget
 * finds the flag by walking up the parents, since inner widgets don't carry it.
 */
#include "Vistra/DynamicProperty.h"
#include "Vistra/Lock.h"

#include <QChildEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QPalette>
#include <QPointer>
#include <QWidget>

namespace Vistra {

namespace {

constexpr char kLockedWidgetProperty[] = "vistraLockedWidget";
constexpr char kLockFilterName[] = "vistraLockFilter";
// Holds an invalid value when the widget had no palette of its own, which unlocking tells apart
// from a saved one.
constexpr char kOwnPaletteProperty[] = "vistraPaletteBeforeLock";

// Refuses input to the widgets it watches: everything under one locked outer widget.
class LockFilter final : public QObject {
public:
    // Owned by outer. The class has no Q_OBJECT, so lockFilterOf needs this name to tell the
    // filter from other child objects.
    explicit LockFilter(QWidget* outer) : QObject(outer) { setObjectName(QLatin1String(kLockFilterName)); }

    void watchTree(QWidget* w) {
        watch(w);
        for (QWidget* child : w->findChildren<QWidget*>()) watch(child);
    }
    void unwatchAll() {
        for (const auto& w : _watched)
            if (w) w->removeEventFilter(this);
        _watched.clear();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::ChildAdded: {
            // A child can arrive with widgets already inside it, so its whole tree is watched.
            // Returning false lets the parent handle the event too.
            QObject* child = static_cast<QChildEvent*>(event)->child();
            if (child->isWidgetType()) watchTree(static_cast<QWidget*>(child));
            return false;
        }
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Let through so that focus can move on from a locked widget.
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab) return false;
            // The keys that press a control press nothing: not the control,
            // nor what the window around would press in its place (a sheet
            // presses the focused button as its default).
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
                event->accept();
                return true;
            }
            // Not taken here: it goes on to the widgets around (Escape to the sheet).
            event->ignore();
            // True keeps the key from this widget, while the ignored state makes Qt offer it to
            // the parent. Watched parents do the same, so the key climbs until it is outside
            // outer.
            return true;
        }
        case QEvent::Wheel:
            event->ignore();
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::ContextMenu:
        case QEvent::Shortcut:
        case QEvent::InputMethod:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
            // Accepted as well as filtered: an ignored mouse event would be passed to the parent
            // widget.
            event->accept();
            return true;
        default:
            return false;
        }
    }

private:
    void watch(QWidget* w) {
        // A widget moved within the tree is announced by ChildAdded again; it must not be listed
        // twice. Entries of destroyed widgets are null and match nothing.
        for (const auto& known : _watched)
            if (known == w) return;
        _watched.push_back(w);
        w->installEventFilter(this);
    }
    std::vector<QPointer<QWidget>> _watched;
};

LockFilter* lockFilterOf(const QWidget* outer) {
    return outer->findChild<LockFilter*>(QLatin1String(kLockFilterName), Qt::FindDirectChildrenOnly);
}

// The disabled colours in every group, so the widgets look disabled while enabled.
QPalette lockedPalette(QPalette palette) {
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = QPalette::ColorRole(role);
        if (r == QPalette::NoRole) continue;
        // The Disabled group is only read, so locking a palette that is already locked gives the
        // same colours.
        const QBrush disabled = palette.brush(QPalette::Disabled, r);
        palette.setBrush(QPalette::Active, r, disabled);
        palette.setBrush(QPalette::Inactive, r, disabled);
    }
    return palette;
}

} // namespace

bool lockWidgets(QWidget* outer, bool locked) {
    // The check for an unchanged state also protects the saved palette: a second lock would store
    // the disabled colours as the widget's own, and unlocking would then bring those back.
    if (!outer || dynamicProperty(outer, kLockedWidgetProperty).toBool() == locked) return false;
    outer->setProperty(kLockedWidgetProperty, locked);
    if (locked) {
        // What the widget had set of its own comes back when it is unlocked.
        outer->setProperty(kOwnPaletteProperty,
                           outer->testAttribute(Qt::WA_SetPalette) ? QVariant(outer->palette()) : QVariant());
        // Must follow the save above, because setPalette itself sets WA_SetPalette and changes
        // what palette() returns.
        outer->setPalette(lockedPalette(outer->palette()));
        LockFilter* filter = lockFilterOf(outer);
        if (!filter) filter = new LockFilter(outer);
        filter->watchTree(outer);
    } else {
        if (LockFilter* filter = lockFilterOf(outer)) {
            filter->unwatchAll();
            delete filter;
        }
        const QVariant own = dynamicProperty(outer, kOwnPaletteProperty);
        // An empty palette sets no role, so the widget inherits its colours again. WA_SetPalette
        // has to end up clear, as the next lock reads it to decide whether there is a palette to
        // keep.
        outer->setPalette(own.isValid() ? own.value<QPalette>() : QPalette());
        if (!own.isValid()) outer->setAttribute(Qt::WA_SetPalette, false);
        outer->setProperty(kOwnPaletteProperty, QVariant());
    }
    outer->update();
    return true;
}

bool isWithinLockedWidget(const QWidget* w) {
    // parentWidget also leads from a dialog to the widget that owns it, so a dialog owned by a
    // locked widget counts as locked. Null gives false.
    for (; w; w = w->parentWidget())
        if (dynamicProperty(w, kLockedWidgetProperty).toBool()) return true;
    return false;
}

QString withLockReason(const QString& text, const QString& reason) {
    const QString said = text.trimmed();
    if (said.isEmpty()) return reason;
    if (reason.isEmpty()) return text;
    static const QString sentenceEnds = QStringLiteral(".!?\u2026");
    // "Own help" gets ". " before the reason and "Sure?" just a space. The text is trimmed first,
    // so a trailing blank doesn't hide its full stop; back() needs the check for empty text above.
    return said + (sentenceEnds.contains(said.back()) ? QStringLiteral(" ") : QStringLiteral(". ")) + reason;
}

} // namespace Vistra
