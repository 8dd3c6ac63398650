#include "Platform/Services.h"
#include "Support/EveryPageAndSheet.h"
#include "Support/PageTestSupport.h"

#include <QAbstractScrollArea>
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

// The wheel turned over a picker, slider, stepper or segmented control that
// does not have the keyboard focus changes neither the control nor any file:
// the page around it scrolls instead. Every such control of every page and
// sheet the registry builds, turned three notches as the mouse turns it.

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

} // namespace

TEST(WheelOverEveryControlTest, AnUnfocusedControlNeverChangesWithTheWheelAndThePageScrolls) {
    QStringList faults;
    int turned = 0, scrolled = 0;
    for (const SweptCase& swept : everyPageAndSheet()) {
        const AuditSubject subject = swept.make({});
        if (!subject.root) continue;
        QWidget* window = subject.root->window();
        window->activateWindow();
        QApplication::setActiveWindow(window);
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
            const QString what = swept.name + QStringLiteral(": ") + QString::fromLatin1(w->metaObject()->className()) +
                                 QStringLiteral(" \"") + w->accessibleName() + u'"';
            if (valueOf(w) != before) faults << what + QStringLiteral(" changed from \"%1\" to \"%2\"").arg(before, valueOf(w));
            const auto after = writtenFiles();
            for (auto it = after.cbegin(); it != after.cend(); ++it)
                if (files.value(it.key()) != it.value() && !it.key().endsWith(QLatin1String(".lock")))
                    faults << what + QStringLiteral(" wrote ") + it.key();
            if (bar && bar->value() == position) faults << what + QStringLiteral(": the page did not scroll");
            else if (bar) ++scrolled;
        }
    }
    EXPECT_GT(turned, 0);
    EXPECT_GT(scrolled, 0);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}
