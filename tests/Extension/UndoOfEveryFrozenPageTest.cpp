#include "Platform/Observable.h"
#include "Support/EveryPageAndSheet.h"
#include "Support/ForcedSweep.h"
#include "Vistra/HostingWidget.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QScrollBar>
#include <QUndoStack>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

// A page freezes when a model it shows has gone; the undo steps its
// controls made before must then write nothing, since the objects they
// reach may have gone with it. Every switch, slider and picker of every page
// and sheet the registry builds is changed with an undo stack installed;
// the page is frozen, and undoing and redoing every step writes no file.

namespace {

using Platform::PreferenceStore;

bool changesAValue(const QWidget* w) {
    if (qobject_cast<const QScrollBar*>(w)) return false;
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->isCheckable();
    return qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QComboBox*>(w);
}

QList<Vistra::HostingWidget*> hostsIn(QWidget* root) {
    QList<Vistra::HostingWidget*> hosts = root->findChildren<Vistra::HostingWidget*>();
    if (auto* host = qobject_cast<Vistra::HostingWidget*>(root)) hosts.prepend(host);
    return hosts;
}

} // namespace

TEST(UndoOfEveryFrozenPageTest, AFrozenPagesUndoStepsWriteNothing) {
    using namespace AccessibilityAuditDetail;
    QStringList faults;
    int recorded = 0;
    for (const SweptCase& swept : everyPageAndSheet()) {
        QUndoStack undo;   // outlives the subject
        const AuditSubject subject = swept.make({});
        if (!subject.root) continue;
        for (Vistra::HostingWidget* host : hostsIn(subject.root)) host->setUndoStack(&undo);
        settleQueue();
        for (const SweptControl& control : sweptControls(subject.root)) {
            QWidget* w = currentControl(subject.root, control);
            if (!w || !changesAValue(w)) continue;
            const QList<QWidget*> before = shownDialogs();
            operate(w);
            settleQueue();
            if (QWidget* dialog = dialogShownSince(before)) closeDialog(dialog);
            settleQueue();
        }
        if (undo.count() == 0) continue;
        ++recorded;

        auto shown = std::make_unique<Platform::ObservableObject>();
        for (Vistra::HostingWidget* host : hostsIn(subject.root)) host->observe(shown.get());
        shown.reset();   // the page's model goes: the page freezes
        settleQueue();
        StoreAccessRecorder accesses;
        for (int i = 0; i < 1000 && undo.canUndo(); ++i) undo.undo();
        for (int i = 0; i < 1000 && undo.canRedo(); ++i) undo.redo();
        settleQueue();
        const auto taken = accesses.take();
        if (const auto written = std::count_if(taken.begin(), taken.end(), [](const PreferenceStore::Access& a) {
                return a.kind == PreferenceStore::Access::Kind::Written;
            }))
            faults << swept.name + QStringLiteral(": %1 writes undoing and redoing after the page froze").arg(written);
    }
    EXPECT_GT(recorded, 0);
    EXPECT_TRUE(everySweptCaseOpened());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}
