#include "Platform/PreferenceStore.h"
#include "Platform/Scheduler.h"
#include "Platform/Services.h"
#include "Support/EveryPageAndSheet.h"
#include "Support/ForcedSweep.h"
#include "Support/ShownValues.h"

#include <QPointer>
#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <set>

// A change the store refuses (the disk full, the folder not writable) is not
// shown as if it were saved: every slider, stepper, picker, switch and check
// box of every page and sheet the registry builds shows the stored value
// again. Each is changed once while every write fails, and what the store
// tells of it names each setting as the control the user changed reads.

TEST(RefusedWritesOfEveryPageTest, AControlWhoseWriteIsRefusedShowsTheStoredValueAgain) {
    using namespace AccessibilityAuditDetail;
    QStringList faults;
    int refused = 0;
    std::map<QString, std::set<QString>> toldKeys;  // file -> the keys told refused
    for (const SweptCase& swept : everyPageAndSheet()) {
        const AuditSubject subject = swept.make({});
        if (!subject.root) continue;
        Platform::PreferenceStore& store = Platform::Services::current().preferences();
        for (const SweptControl& control : sweptControls(subject.root)) {
            if (!control.widget || !isValueControl(control.widget)) continue;
            const QPointer<QWidget> widget = control.widget;
            const QString before = shownBy(widget);
            std::vector<Platform::PreferenceStore::WriteFailure> told;
            store.setWriteFailureObserver(
                [&told](const Platform::PreferenceStore::WriteFailure& failure) { told.push_back(failure); });
            int attempts = 0;
            store.setWriteErrorForTesting([&attempts](const QString&) {
                ++attempts;
                return ENOSPC;
            });
            const Operation operation = operate(control.widget);
            // A page that reads the platform again a little later (as one
            // notified of a change does) has done so.
            Platform::Services::current().virtualScheduler()->advance(kRereadWithinMs);
            store.setWriteErrorForTesting({});
            store.setWriteFailureObserver({});
            // A key told before (not saved since) keeps the name it was told with.
            for (const auto& failure : told)
                for (const QString& key : failure.keys)
                    if (toldKeys[failure.file].insert(key).second && failure.shownNames.value(key).isEmpty())
                        faults << swept.name + QStringLiteral(": ") + control.what +
                                      QStringLiteral(" refused %1, told by no name the window shows").arg(key);
            if (attempts > 0) {
                ++refused;
                if (widget && shownBy(widget) != before)
                    faults << swept.name + QStringLiteral(": ") + control.what +
                                  QStringLiteral(" shows \"%1\", a change that was not saved, for \"%2\"")
                                      .arg(shownBy(widget), before);
            }
            // What the page took without writing (or showed wrongly) goes back.
            if (operation.putBack && widget && shownBy(widget) != before) operation.putBack();
            settleQueue();
        }
    }
    EXPECT_GT(refused, 0);
    EXPECT_TRUE(everySweptCaseOpened());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}
