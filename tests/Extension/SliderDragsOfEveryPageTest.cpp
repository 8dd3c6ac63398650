#include "Platform/Scheduler.h"
#include "Platform/Services.h"
#include "Support/EveryPageAndSheet.h"
#include "Support/ForcedSweep.h"

#include <QAbstractSlider>
#include <QPointer>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <algorithm>

// A slider drag writes each value it passes through as it comes, so that
// the services follow the drag, not once it pauses or ends. Every slider of
// every page and sheet the registry builds is dragged three steps; one
// whose drag writes anything must have written at each step.

namespace {

using Platform::PreferenceStore;

// Longer than any page waits before it writes or reads again.
constexpr int kAfterDragMs = 1000;

int writesIn(const std::vector<PreferenceStore::Access>& accesses) {
    return int(std::count_if(accesses.begin(), accesses.end(),
                             [](const PreferenceStore::Access& a) { return a.kind == PreferenceStore::Access::Kind::Written; }));
}

} // namespace

TEST(SliderDragsOfEveryPageTest, EachValueADragPassesThroughIsWrittenAsItComes) {
    using namespace AccessibilityAuditDetail;
    QStringList faults;
    int written = 0;
    for (const SweptCase& swept : everyPageAndSheet()) {
        const AuditSubject subject = swept.make({});
        if (!subject.root) continue;
        for (const SweptControl& control : sweptControls(subject.root)) {
            auto* slider = qobject_cast<QAbstractSlider*>(control.widget.data());
            if (!slider || qobject_cast<QScrollBar*>(slider) || !slider->isVisible() || !slider->isEnabled()) continue;
            const QPointer<QAbstractSlider> alive(slider);
            StoreAccessRecorder accesses;
            const int step = std::max(1, slider->pageStep());
            const int direction = slider->value() + 3 * step <= slider->maximum() ? 1 : -1;
            QStringList unwritten;
            slider->setSliderDown(true);
            for (int i = 1; i <= 3 && alive; ++i) {
                slider->setValue(slider->value() + direction * step);
                if (writesIn(accesses.take()) == 0) unwritten << QString::number(slider->value());
            }
            const int stepsWritten = 3 - int(unwritten.size());
            if (alive) slider->setSliderDown(false);
            Platform::Services::current().virtualScheduler()->advance(kAfterDragMs);
            settleQueue();
            const int writtenLater = writesIn(accesses.take());
            if (stepsWritten == 0 && writtenLater == 0) continue;   // a slider that writes no preference
            ++written;
            if (!unwritten.isEmpty())
                faults << swept.name + QStringLiteral(": ") + control.what +
                              QStringLiteral(" wrote nothing at position %1 of the drag (%2 written after it)")
                                  .arg(unwritten.join(QStringLiteral(", ")))
                                  .arg(writtenLater);
        }
    }
    EXPECT_GT(written, 0);
    EXPECT_TRUE(everySweptCaseOpened());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}
