#include "Vistra/WindowFocus.h"

#include "Platform/Scheduler.h"
#include "Vistra/ReadingOrder.h"
#include "Vistra/WidgetSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>

#include <algorithm>
#include <vector>

namespace Vistra {

namespace {

// Kept with a dialog: the control that opened it (the button pressed, else
// the control that had the focus), and the widgets around that control, so
// that the nearest one left can take the focus when the control is gone.
class OpenerHolder final : public QObject {
public:
    explicit OpenerHolder(QWidget* dialog) : QObject(dialog) { setObjectName(QStringLiteral("vistraFocusOpener")); }
    QPointer<QWidget> opener;
    std::vector<QPointer<QWidget>> around;   // nearest first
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

// Whether lower is window or one of the windows beneath it (a sheet's
// window, the window under a sheet over a sheet).
bool isOrBeneath(const QWidget* lower, QWidget* window) {
    for (QWidget* w = window; w; w = windowBeneath(w))
        if (w == lower) return true;
    return false;
}

// The control of window nearest to where the opener stood: a Tab stop
// inside the closest widget that was around it and still is in window,
// nearest to the opener in Tab order where the opener is still there.
QWidget* nearestToOpener(const OpenerHolder& holder, QWidget* window) {
    std::vector<QWidget*> chain;
    QWidget* w = window;
    for (int guard = 0; guard < 100000; ++guard) {
        w = w->nextInFocusChain();
        if (!w || w == window) break;
        chain.push_back(w);
    }
    const auto at = std::find(chain.begin(), chain.end(), holder.opener.data());
    const std::ptrdiff_t position = holder.opener && at != chain.end() ? at - chain.begin() : -1;
    for (const QPointer<QWidget>& around : holder.around) {
        if (!around || around->window() != window) continue;
        QWidget* best = nullptr;
        std::ptrdiff_t bestDistance = 0;
        for (std::size_t i = 0; i < chain.size(); ++i) {
            QWidget* candidate = chain[i];
            if (!usable(candidate, window) || !(candidate->focusPolicy() & Qt::TabFocus) ||
                !around->isAncestorOf(candidate))
                continue;
            const std::ptrdiff_t distance = position < 0 ? std::ptrdiff_t(i) : std::abs(std::ptrdiff_t(i) - position);
            if (!best || distance < bestDistance) best = candidate, bestDistance = distance;
        }
        if (best) return best;
    }
    return nullptr;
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
        // Not a key a control inside the button left to it.
        if (QWidget* focus = button->window()->focusWidget(); focus && focus != button && button->isAncestorOf(focus))
            return false;
        button->click();
        return true;
    }

    static void opened(QWidget* dialog, QWidget* beneath) {
        OpenerHolder* holder = openerHolderOf(dialog);
        if (!holder) holder = new OpenerHolder(dialog);
        // The button whose press opened it, else the control with the focus.
        QWidget* focus = QApplication::focusWidget();
        QWidget* opener = widgetPressedWithin(beneath);
        if (!opener) opener = focus && focus->window() == beneath ? focus : beneath->focusWidget();
        holder->opener = opener;
        holder->around.clear();
        for (QWidget* around = opener ? opener->parentWidget() : nullptr; around; around = around->parentWidget()) {
            holder->around.emplace_back(around);
            if (around == beneath) break;
        }
        if (holder->around.empty() || holder->around.back() != beneath) holder->around.emplace_back(beneath);
        // The keyboard follows it at once where the window beneath had it
        // (or a window under that one, as under a sheet opened over a sheet
        // in the same turn), with or without a window manager.
        if (!keyboardIsBeneath(beneath)) return;
        Platform::Scheduler::main().post([dialog = QPointer<QWidget>(dialog), beneath = QPointer<QWidget>(beneath)] {
            if (dialog && beneath && dialog->isVisible() && keyboardIsBeneath(beneath)) activateNow(dialog);
        });
    }

    // Whether the keyboard is with beneath or a window under it, or with
    // no window of the process.
    static bool keyboardIsBeneath(QWidget* beneath) {
        QWidget* active = QApplication::activeWindow();
        return !active || isOrBeneath(active, beneath);
    }

    static void closed(QWidget* dialog, QWidget* beneath) {
        if (!beneath->isVisible()) return;
        QWidget* active = QApplication::activeWindow();
        // Another window has the keyboard (not this one, one under it, or
        // one it opened over itself).
        if (active && active != dialog && !isOrBeneath(active, beneath) && !isOrBeneath(dialog, active)) return;
        activateNow(beneath);
        const OpenerHolder* holder = openerHolderOf(dialog);
        QWidget* opener = holder ? holder->opener.data() : nullptr;
        if (usable(opener, beneath)) opener->setFocus(Qt::OtherFocusReason);
        else if (QWidget* nearest = holder ? nearestToOpener(*holder, beneath) : nullptr)
            nearest->setFocus(Qt::OtherFocusReason);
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
