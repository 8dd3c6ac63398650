#include "Vistra/WindowFocus.h"

#include "Platform/Scheduler.h"
#include "Vistra/Lock.h"
#include "Vistra/ReadingOrder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>

namespace Vistra {

namespace {

// Kept with a dialog: the control that had the focus when it opened.
class OpenerHolder final : public QObject {
public:
    explicit OpenerHolder(QWidget* dialog) : QObject(dialog) { setObjectName(QStringLiteral("vistraFocusOpener")); }
    QPointer<QWidget> opener;
};

OpenerHolder* openerHolderOf(QWidget* dialog) {
    return dialog->findChild<OpenerHolder*>(QStringLiteral("vistraFocusOpener"), Qt::FindDirectChildrenOnly);
}

// A dialog shown over a window of ours: a sheet, an alert, a classic sheet.
QWidget* windowBeneath(QObject* object) {
    auto* dialog = qobject_cast<QDialog*>(object);
    if (!dialog || !dialog->isWindow() || !dialog->parentWidget()) return nullptr;
    return dialog->parentWidget()->window();
}

bool usable(const QWidget* w, const QWidget* window) {
    return w && w->window() == window && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
}

class WindowFocusWatcher final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress: return pressOnReturn(watched, static_cast<QKeyEvent*>(event));
        case QEvent::Show:
            if (QWidget* beneath = windowBeneath(watched)) opened(static_cast<QWidget*>(watched), beneath);
            return false;
        case QEvent::Hide:
            if (QWidget* beneath = windowBeneath(watched); beneath && !event->spontaneous())
                closed(static_cast<QWidget*>(watched), beneath);
            return false;
        default: return false;
        }
    }

private:
    static bool pressOnReturn(QObject* watched, QKeyEvent* key) {
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        if (key->modifiers() & ~Qt::KeypadModifier) return false;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!button || button->isCheckable() || !button->isEnabled()) return false;
        // A locked button presses by no key (Lock.h).
        if (isWithinLockedWidget(button)) return false;
        // Not a key a control inside the button left to it.
        if (QWidget* focus = button->window()->focusWidget(); focus && focus != button && button->isAncestorOf(focus))
            return false;
        button->click();
        return true;
    }

    static void opened(QWidget* dialog, QWidget* beneath) {
        OpenerHolder* holder = openerHolderOf(dialog);
        if (!holder) holder = new OpenerHolder(dialog);
        QWidget* focus = QApplication::focusWidget();
        holder->opener = focus && focus->window() == beneath ? focus : beneath->focusWidget();
        // The keyboard follows it at once where the window beneath had it,
        // with or without a window manager.
        if (QApplication::activeWindow() != beneath) return;
        Platform::Scheduler::main().post([dialog = QPointer<QWidget>(dialog), beneath = QPointer<QWidget>(beneath)] {
            if (dialog && dialog->isVisible() && QApplication::activeWindow() == beneath) activateNow(dialog);
        });
    }

    static void closed(QWidget* dialog, QWidget* beneath) {
        if (!beneath->isVisible()) return;
        QWidget* active = QApplication::activeWindow();
        if (active && active != dialog && active != beneath) return;   // another window has the keyboard
        activateNow(beneath);
        const OpenerHolder* holder = openerHolderOf(dialog);
        QWidget* opener = holder ? holder->opener.data() : nullptr;
        if (usable(opener, beneath)) opener->setFocus(Qt::OtherFocusReason);
        else if (QWidget* kept = beneath->focusWidget(); usable(kept, beneath)) kept->setFocus(Qt::OtherFocusReason);
        else focusFirstControl(beneath);
    }
};

} // namespace

void watchWindowFocus() {
    static const bool installed = [] {
        qApp->installEventFilter(new WindowFocusWatcher(qApp));
        return true;
    }();
    (void)installed;
}

QWidget* focusOpenerOf(const QWidget* dialog) {
    const OpenerHolder* holder = dialog ? openerHolderOf(const_cast<QWidget*>(dialog)) : nullptr;
    return holder ? holder->opener.data() : nullptr;
}

void activateNow(QWidget* window) {
    if (!window || !window->isVisible()) return;
    window->activateWindow();
    QApplication::setActiveWindow(window);
}

void showAlertBox(QMessageBox* box) {
    watchWindowFocus();
    // Given before it shows too, so the focus the dialog announces as it
    // shows is the button's, never the alert's own panel.
    // With no default button (its only button destroys), the alert itself
    // has it, and Return presses nothing until the user moves the focus.
    QWidget* focus = box->defaultButton() ? static_cast<QWidget*>(box->defaultButton()) : box;
    focus->setFocus(Qt::OtherFocusReason);
    box->open();
    focus->setFocus(Qt::OtherFocusReason);
}

} // namespace Vistra
