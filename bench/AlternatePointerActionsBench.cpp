// The alternate-pointer-actions sheet's first build: from the page asking
// for the sheet to the sheet open with its list, switches and buttons laid
// out and painted once, on a pointer-control page already on screen, with a
// few rows (three switches and the two unassigned actions) and with 50
// switches. The target is under one frame (16 ms).

#include "BenchSupport.h"
#include "Pages/PointerControl/BVPAlternateMouseButtonsTableViewEntry.h"
#include "Pages/PointerControl/BVPPointerControlViewModel.h"
#include "Pages/PointerControl/BVPPointerControlViewVistra.h"
#include "Platform/Support/BVSwitchControl.h"
#include "Vistra/HostingWidget.h"

#include <QApplication>
#include <QDialog>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

class AltActionsSheetEnvironment : public BenchServices {
public:
    AltActionsSheetEnvironment() : BenchServices(kOwnWarningsOnly) {}
    void settle() {
        BenchServices::settle();
        QCoreApplication::processEvents();
    }
};

// count switches on mouse buttons, each for one of the five actions, then
// the unassigned right and double click.
BVPAlternateMouseButtonsEntryList altActionsBenchRows(int count) {
    BVPAlternateMouseButtonsEntryList rows;
    for (int i = 0; i < count; ++i) {
        BVUserSwitch s;
        s.kind = BVUserSwitch::Kind::hid;
        s.uuid = QStringLiteral("bench-%1").arg(i);
        s.action = unsigned(i % 5);
        s.hidDictionary = BVSwitchDescription{{BVSwitchTriggerTypeKey, BVSwitchTriggerMouseButton},
                                              {BVSwitchValueKey, 3 + i}};
        rows << BVPAlternateMouseButtonsTableViewEntry::initWithSwitch(s);
    }
    rows << BVPAlternateMouseButtonsTableViewEntry::initWithAction(1)
         << BVPAlternateMouseButtonsTableViewEntry::initWithAction(2);
    return rows;
}

QDialog* altActionsOpenSheet(QWidget* page) {
    for (QDialog* dialog : page->window()->findChildren<QDialog*>())
        if (dialog->isVisible() && dialog->findChild<QWidget*>(QStringLiteral("AX_MOUSE_SWITCH_LIST"))) return dialog;
    return nullptr;
}

void BM_AlternatePointerActionsSheetFirstBuild(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    AltActionsSheetEnvironment environment;
    BVPPointerControlViewModel model;
    model.altPointerActionSwitches = altActionsBenchRows(int(state.range(0)));
    std::unique_ptr<Vistra::HostingWidget> page(BVPPointerControlViewVistra::make(model));
    page->resize(640, 720);
    page->show();
    environment.settle();

    for (auto _ : state) {
        BVPPointerControlSheets::openAlternatePointerActions(model);
        environment.settle();
        QDialog* sheet = altActionsOpenSheet(page.get());
        if (!sheet) {
            state.SkipWithError("the sheet did not open");
            break;
        }
        benchmark::DoNotOptimize(sheet->grab());
        state.PauseTiming();
        model.altPointerActionsOptionsSheetVisible = false;
        environment.settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AlternatePointerActionsSheetFirstBuild)->Arg(3)->Arg(50)->Unit(benchmark::kMillisecond);

} // namespace
