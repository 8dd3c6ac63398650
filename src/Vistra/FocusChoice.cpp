#include "Vistra/FocusChoice.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QVariant>
#include <QWidget>

namespace Vistra {

namespace {

// Set on the widget that has the focus: whether the user chose it.
constexpr char kChosenProperty[] = "vistraFocusChosenByUser";

// Nonzero while the pane places the focus itself (placeFocus).
int placingFocus = 0;

void noteChosen(QWidget* w, bool chosen) {
    if (w->property(kChosenProperty).toBool() != chosen) w->setProperty(kChosenProperty, chosen);
}

// The focus comes or goes: the user's reasons (a click; Tab and Backtab,
// which Qt gives the arrows moving along a group too; a mnemonic) choose
// the control unless the pane is placing the focus; a window or a pop-up
// handing the keyboard back and forth keeps what was chosen; anything else
// is no choice.
void noteFocusChange(QWidget* w, const QFocusEvent* focus) {
    const Qt::FocusReason reason = focus->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason)
        return;
    if (focus->type() == QEvent::FocusOut) {
        noteChosen(w, false);
        return;
    }
    // A dialog tells its focus widget of the focus before it has it.
    if (!w->hasFocus()) return;
    const bool usersReason = reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
                             reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
    noteChosen(w, usersReason && placingFocus == 0);
}

// A press of the mouse on the control that has the focus (inside it, or on
// the control holding it) chooses it: the focus does not move, so no focus
// event tells.
void notePress(QWidget* pressed) {
    QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == pressed || focus->isAncestorOf(pressed) || pressed->isAncestorOf(focus)))
        noteChosen(focus, true);
}

class FocusChoiceWatcher final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType()) return false;
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            noteFocusChange(static_cast<QWidget*>(watched), static_cast<QFocusEvent*>(event));
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: notePress(static_cast<QWidget*>(watched)); return false;
        default: return false;
        }
    }
};

} // namespace

void watchFocusChoice() {
    static const bool installed = [] {
        if (!qApp) return false;
        qApp->installEventFilter(new FocusChoiceWatcher(qApp));
        return true;
    }();
    (void)installed;
}

void placeFocus(QWidget* w) {
    if (!w) return;
    watchFocusChoice();
    ++placingFocus;
    w->setFocus(Qt::TabFocusReason);
    --placingFocus;
    // Focused already, or in a window without the keyboard (no focus event
    // either way): placing it there is no choice either.
    if (QWidget* placed = w->window()->focusWidget()) noteChosen(placed, false);
}

bool focusChosenByUser(const QWidget* w) {
    const QWidget* focus = QApplication::focusWidget();
    if (!w || !focus || !(focus == w || w->hasFocus())) return false;
    return focus->property(kChosenProperty).toBool();
}

} // namespace Vistra
