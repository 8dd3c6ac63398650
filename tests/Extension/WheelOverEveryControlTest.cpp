#include "Extension/BrivelPrefClass.h"
#include "Extension/BrivelPrefRootView.h"
#include "Extension/BrivelPrefSettings.h"
#include "Framework/BrivelPrefClassExtend.h"
#include "Framework/NavKeys/SearchKeys.h"
#include "Platform/Services.h"
#include "Platform/Support/BVPreferences.h"
#include "Support/EveryPageAndSheet.h"
#include "Support/PageTestSupport.h"
#include "Support/PostedEvents.h"
#include "Support/TestServices.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Inspector.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QScrollBar>
#include <QTabBar>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>
#include <memory>

// The focus the pane places as a page or sheet opens is never in a key
// recorder. The wheel turned over a picker, slider, stepper or segmented control that
// does not have the keyboard focus the user gave it changes neither the
// control nor any file: the page around it scrolls instead. Every such
// control of every page and sheet the registry builds, turned three notches
// as the mouse turns it; and the control the pane itself focused as a page
// or sheet opened, as a reveal or a search result showed its row.

namespace {

// Controls whose value the wheel may change; a scroll bar's is the page's
// own position.
bool takesTheWheel(const QWidget* w) {
    if (qobject_cast<const QScrollBar*>(w)) return false;
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QTabBar*>(w);
}

QString valueOf(const QWidget* w) {
    if (auto* c = qobject_cast<const QComboBox*>(w)) return QString::number(c->currentIndex()) + u' ' + c->currentText();
    if (auto* s = qobject_cast<const QAbstractSlider*>(w)) return QString::number(s->value());
    if (auto* s = qobject_cast<const QAbstractSpinBox*>(w)) return s->text();
    if (auto* t = qobject_cast<const QTabBar*>(w)) return QString::number(t->currentIndex());
    return {};
}

// Every file the pane may write (below the installed services' folders), by
// path, with a digest of its bytes.
QMap<QString, QByteArray> writtenFiles() {
    const Platform::ServicePaths& paths = Platform::Services::current().paths();
    QMap<QString, QByteArray> files;
    for (const QString& root : {paths.preferenceHome, paths.containerHome, paths.systemRoot}) {
        QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                files.insert(path, QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1));
        }
    }
    return files;
}

// The vertical scroll bar of the nearest scroll area around w that can scroll.
QScrollBar* pageScrollBarAround(QWidget* w) {
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* area = qobject_cast<QAbstractScrollArea*>(p))
            if (QScrollBar* bar = area->verticalScrollBar(); bar && bar->maximum() > bar->minimum()) return bar;
    return nullptr;
}

// Turns the wheel over w as the mouse does (a spontaneous event, offered
// to the widgets around when w leaves it).
void turnWheel(QWidget* w, int notches) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    for (int i = 0; i < std::abs(notches); ++i) {
        QWheelEvent wheel(at, w->mapToGlobal(at), QPoint(), QPoint(0, notches < 0 ? -120 : 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        qApp->notify(w, &wheel);
        settle();
    }
}

bool isKeyRecorder(QWidget* w) {
    const QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a && a->role() == QAccessible::HotkeyField;
}

QString wheelControlNamed(const QWidget* w) {
    return QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(" \"") + w->accessibleName() + u'"';
}

QString described(const QString& where, const QWidget* w) { return where + QStringLiteral(": ") + wheelControlNamed(w); }

// The control that takes the wheel holding the focus of window (the
// focus widget, or the control it is part of), null when none.
QWidget* focusedWheelControl(QWidget* window) {
    for (QWidget* w = window ? window->focusWidget() : nullptr; w && w != window; w = w->parentWidget())
        if (takesTheWheel(w)) return w;
    return nullptr;
}

// Turns the wheel three notches over the control the pane gave the focus
// in window (made the active window, as the user sees it) and names what
// changed: nothing may, for the user never chose it.
QStringList wheelOverPlacedFocus(QWidget* window, const QString& where, int& turned) {
    window->activateWindow();
    QApplication::setActiveWindow(window);
    settle();
    QWidget* w = focusedWheelControl(window);
    if (!w || !w->isVisible() || !w->isEnabled()) return {};
    const QString before = valueOf(w);
    const auto files = writtenFiles();
    turnWheel(w, -3);
    ++turned;
    QStringList faults;
    const QString what = described(where + QStringLiteral(" (focused by the pane)"), w);
    if (valueOf(w) != before) faults << what + QStringLiteral(" changed from \"%1\" to \"%2\"").arg(before, valueOf(w));
    const auto after = writtenFiles();
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (files.value(it.key()) != it.value() && !it.key().endsWith(QLatin1String(".lock")))
            faults << what + QStringLiteral(" wrote ") + it.key();
    return faults;
}

} // namespace

TEST(WheelOverEveryControlTest, AnUnfocusedControlNeverChangesWithTheWheelAndThePageScrolls) {
    QStringList faults;
    QStringList recorders;
    int turned = 0, scrolled = 0, placed = 0;
    for (const SweptCase& swept : everyPageAndSheet()) {
        const AuditSubject subject = swept.make({});
        if (!subject.root) continue;
        QWidget* window = subject.root->window();
        // First as it opened: the pane's own focus, never in a key
        // recorder (Escape and Return would be recorded), and not one the
        // wheel changes.
        faults << wheelOverPlacedFocus(window, swept.name, placed);
        if (QWidget* focus = window->focusWidget(); focus && isKeyRecorder(focus))
            recorders << swept.name + QStringLiteral(": opens with the focus in the key recorder ") + wheelControlNamed(focus);
        for (QWidget* w : subject.root->findChildren<QWidget*>()) {
            if (!takesTheWheel(w) || !w->isVisible() || !w->isEnabled()) continue;
            // The focus anywhere but on the control.
            window->setFocus();
            if (w->hasFocus()) w->clearFocus();
            const QString before = valueOf(w);
            const auto files = writtenFiles();
            QScrollBar* bar = pageScrollBarAround(w);
            const int down = bar && bar->value() >= bar->maximum() ? 3 : -3;
            const int position = bar ? bar->value() : 0;
            turnWheel(w, down);
            ++turned;
            const QString what = described(swept.name, w);
            if (valueOf(w) != before) faults << what + QStringLiteral(" changed from \"%1\" to \"%2\"").arg(before, valueOf(w));
            const auto after = writtenFiles();
            for (auto it = after.cbegin(); it != after.cend(); ++it)
                if (files.value(it.key()) != it.value() && !it.key().endsWith(QLatin1String(".lock")))
                    faults << what + QStringLiteral(" wrote ") + it.key();
            if (bar && bar->value() == position) faults << what + QStringLiteral(": the page did not scroll");
            else if (bar) ++scrolled;
        }
    }
    EXPECT_GT(turned, 100);
    EXPECT_GT(scrolled, 20);
    EXPECT_GT(placed, 5);
    EXPECT_TRUE(recorders.isEmpty()) << recorders.join(u'\n').toStdString();
    EXPECT_TRUE(everySweptCaseOpened());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// A reveal (a search result chosen, a deep link) gives the revealed row's
// control the focus, or the first control of the sheet it opens: the wheel
// over it changes nothing until the user chooses it. Every search key of
// every page the registry builds, revealed in the root view as the host
// shows it, with the debug switch on.
TEST(WheelOverEveryControlTest, TheWheelLeavesTheControlARevealFocused) {
    ScopedTestServices services;
    BVSetShowAllPrefPaneUIForDebugging(true);
    std::unique_ptr<Vistra::HostingWidget> root(BrivelPrefRootView::mainView());
    root->resize(700, 800);
    root->show();
    settle();
    QStringList faults;
    int turned = 0;
    for (const BVPPanel panel : BVPPanel::allCases()) {
        for (const AnyNavKey& key : BVPPanel::searchKeys(panel)) {
            BrivelPrefSettings::shared().revealElementForKey(key.text());
            settle();
            auto* page = qobject_cast<Vistra::HostingWidget*>(BrivelPrefClass::getView(panel));
            const Vistra::Inspector sheet = Vistra::Inspector(*page).sheet();
            QWidget* window = sheet.isOpen() ? sheet.window() : root->window();
            faults << wheelOverPlacedFocus(window, panel.rawValue() + QStringLiteral(" revealed at ") + key.text(), turned);
            for (int open = Vistra::Inspector(*page).openSheetCount(); open > 0; --open) {
                Vistra::Inspector(*page).sheet().cancel();
                settle();
            }
            resetNavigation();
            settle();
            deliverPostedEvents();
        }
    }
    closeRootView(root);
    EXPECT_GT(turned, 10);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}
