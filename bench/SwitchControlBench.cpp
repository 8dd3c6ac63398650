// Switch-control figures with 1,000 stored switches, on test services:
//  - the switch-list rebuild: the stored table read, its rows and list
//    entries made and handed to the page model (target: one frame, 16 ms);
//  - a capture's check: secure input, then conflicts with every stored
//    switch and with pointer control's switches (target: 16 ms);
//  - the switches table's redraw after the model gets new entries, on
//    screen (target: 100 ms).
// Figures are read from a Release build.

#include "BenchSupport.h"
#include "Pages/SwitchControl/BVPSwitch.h"
#include "Pages/SwitchControl/BVPSwitchControlInputEntity.h"
#include "Pages/SwitchControl/BVPSwitchControlViewModel.h"
#include "Pages/SwitchControl/BVPSwitchListEntry.h"
#include "Pages/SwitchControl/BVPSwitchesTable.h"
#include "Platform/Support/BVSwitchControl.h"
#include "Vistra/HostingWidget.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTableWidget>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

// The table builder and the checks after the loops both use this count, so they change together.
constexpr int kSwitchBenchCount = 1000;

// switchBenchRows names these two keys again to decide what is required; a key added here must be
// added there too.
const char* const kSwitchBenchRequiredKeys[] = {BVSwitchControlActionSelectKey, BVSwitchControlActionStepKey};
// Indexed by i % 4, so the array must keep at least four keys.
const char* const kSwitchBenchOptionalKeys[] = {BVSwitchControlActionRunKey, BVSwitchControlActionStopKey,
                                                BVSwitchControlActionOpenApplicationKey,
                                                BVSwitchControlActionRunShortcutKey};

// 1,000 switches of every kind, spread over the action keys.
QVariantMap switchBenchTable() {
    QVariantMap table;
    for (int i = 0; i < kSwitchBenchCount; ++i) {
        BVSwitchDescription d;
        // The remainder picks the kind: 334 single keys, 333 key combinations and 333 HID buttons
        // in a table of 1,000.
        switch (i % 3) {
        case 0:
            bvSwitch_setTriggerType(d, BVSwitchTriggerSingleKey);
            // Here i is a multiple of three, and so is 120, so the codes stay multiples of three
            // from 0 to 117. They repeat every 120 switches: i = 3 and i = 123 both give 3.
            bvSwitch_setSwitchValue(d, qlonglong(i % 120));
            break;
        case 1:
            bvSwitch_setTriggerType(d, BVSwitchTriggerKeyCombination);
            // These codes leave remainder 1 when divided by three, so 49 occurs among them, for
            // example at i = 49 and i = 169. BM_SwitchCaptureCheck captures a plain key 49 and
            // relies on a combination with a modifier not counting as a conflict with it.
            bvSwitch_setSwitchValue(d, QVariantMap{{BVSwitchValueKeyCodeKey, qlonglong(i % 120)},
                                                   {BVSwitchValueModifiersKey, qulonglong(0x20000)}});
            break;
        default:
            bvSwitch_setTriggerType(d, BVSwitchTriggerHIDButton);
            // The button number is i itself, so no two buttons share one, while the name and
            // product ID both come from i % 7 and give seven products.
            bvSwitch_setSwitchValue(d, QVariantMap{{BVSwitchValueHIDButtonNumberKey, qulonglong(i)}});
            bvSwitch_setProductName(d, QStringLiteral("Pedal %1").arg(i % 7));
            bvSwitch_setVendorID(d, 0x1234);
            bvSwitch_setProductID(d, i % 7);
        }
        bvSwitch_setUUID(d, QStringLiteral("bench-%1").arg(i));
        if (i % 4 == 0) bvSwitch_setNickname(d, QStringLiteral("Switch %1").arg(i));
        // Multiples of ten get a required key and the others an optional one. For example, i = 7
        // takes optional entry 3, the run-shortcut key.
        const QString key = QString::fromLatin1(i % 10 == 0 ? kSwitchBenchRequiredKeys[i % 2]
                                                            : kSwitchBenchOptionalKeys[i % 4]);
        // The action number comes from the same key the switch is filed under below, so the
        // description and its place in the table agree.
        bvSwitch_setSwitchActions(d, {BVSwitchControlActionNumberForKey(key)});
        // toList() gives a copy, so the longer list has to be inserted again. For a key not yet in
        // the table it gives an empty list, which starts that key's entry.
        QVariantList list = table.value(key).toList();
        list.append(d);
        table.insert(key, list);
    }
    return table;
}

// The base class sets up the test services first, and only then is the table stored. Create this
// before any model or read of the stored switches.
class SwitchBenchEnvironment : public BenchServices {
public:
    SwitchBenchEnvironment() : BenchServices(kOwnWarningsOnly) { BVSwitchControlSetDeviceInputs(switchBenchTable()); }
};

// The rows of the stored table as the page lists them: the required
// heading and switches, then the optional ones.
std::vector<BVPSwitchControlInputEntity> switchBenchRows(const QVariantMap& table) {
    std::vector<BVPSwitchControlInputEntity> rows;
    // One counter numbers headings and switches alike, so indexes run on without a gap across both
    // passes.
    std::int64_t index = 0;
    for (bool required : {true, false}) {
        // A heading belongs to no action key, hence the empty optional.
        BVPSwitchControlInputEntity header(index++, std::nullopt);
        header.setIsHeader(true);
        header.setIsRequired(required);
        rows.push_back(header);
        // A QVariantMap lists its keys in ascending order, so the rows come out in the same order
        // on each call.
        for (const QString& key : table.keys()) {
            const bool keyRequired = key == QLatin1String(BVSwitchControlActionSelectKey) ||
                                     key == QLatin1String(BVSwitchControlActionStepKey);
            if (keyRequired != required) continue;
            for (const BVSwitchDescription& d : BVSwitchControlDescriptionsForActionKey(table, key)) {
                BVPSwitchControlInputEntity row(index++, key);
                row.setIsRequired(required);
                row.setDeviceSettings(d);
                rows.push_back(row);
            }
        }
    }
    return rows;
}

// Headings are left out: the 1,002 rows of the full table give 1,000 entries. The entries are raw
// pointers meant to be handed to the model with replaceSwitchEntries.
QList<BVPSwitchListEntry*> switchBenchEntries(std::vector<BVPSwitchControlInputEntity>& rows) {
    QList<BVPSwitchListEntry*> entries;
    for (BVPSwitchControlInputEntity& row : rows)
        if (!row.isHeader()) entries.append(BVPSwitchListEntry::fromEntity(row));
    return entries;
}

void BM_SwitchListRebuild(benchmark::State& state) {
    SwitchBenchEnvironment environment;
    BVPSwitchControlViewModel model;
    for (auto _ : state) {
        std::vector<BVPSwitchControlInputEntity> rows = switchBenchRows(BVSwitchControlCopyDeviceInputs());
        model.replaceSwitchEntries(switchBenchEntries(rows));
        benchmark::DoNotOptimize(model.switchEntries.get().size());
        state.PauseTiming();
        // No event loop runs between iterations, so deferred deletions would pile up. They are
        // sent by hand while the clock is stopped.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the replaced entries
        state.ResumeTiming();
    }
    // Checked once after the loop, so the check costs the figure nothing.
    if (model.switchEntries.get().size() != kSwitchBenchCount) state.SkipWithError("not every switch listed");
}
BENCHMARK(BM_SwitchListRebuild)->Unit(benchmark::kMillisecond);

void BM_SwitchCaptureCheck(benchmark::State& state) {
    SwitchBenchEnvironment environment;
    // Used only for the count after the loop. The loop reads the dictionaries afresh, so that read
    // is part of the figure.
    const QList<BVSwitchDescription> others = BVSwitchControlSwitchDictionaries();
    // Space, allowed under secure input and used by no stored switch (their
    // single keys are multiples of three): every switch is looked at.
    BVSwitchDescription capture;
    bvSwitch_setTriggerType(capture, BVSwitchTriggerSingleKey);
    bvSwitch_setSwitchValue(capture, qlonglong(49));
    bool conflict = false;
    for (auto _ : state) {
        // The checks are chained with ||, so a true value would skip the later ones and shorten
        // the figure. The run is valid only while conflict stays false to the end.
        conflict = !BVPSwitchUtilities::switchHIDDictionaryIsValid(capture, true);
        int index = -1;
        conflict = conflict || BVSwitchUtilities::switchHIDDictionaryConflicts(capture, BVSwitchControlSwitchDictionaries(), true, &index);
        for (unsigned type : {0u, 1u})
            for (const BVUserSwitch& user : BVUserSwitchesForActionType(type))
                if (user.hidDictionary)
                    conflict = conflict || BVSwitchUtilities::switchHIDDictionaryConflicts(capture, {*user.hidDictionary}, false);
        benchmark::DoNotOptimize(conflict);
    }
    if (others.size() != kSwitchBenchCount || conflict) state.SkipWithError("unexpected table or conflict");
}
BENCHMARK(BM_SwitchCaptureCheck)->Unit(benchmark::kMillisecond);

void BM_SwitchesTableRedraw(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    SwitchBenchEnvironment environment;
    BVPSwitchControlViewModel model;
    // The host's builder holds the model by reference, so the model is declared first and outlives
    // the host.
    Vistra::HostingWidget host([&model] { return BVPSwitchesTable(model); },
                               std::vector<Platform::ObservableObject*>{&model});
    host.resize(640, 720);
    host.show();
    // The rows are made once and serve all iterations. The table is filled before the loop, so the
    // first timed pass also replaces a full list.
    std::vector<BVPSwitchControlInputEntity> rows = switchBenchRows(BVSwitchControlCopyDeviceInputs());
    model.replaceSwitchEntries(switchBenchEntries(rows));
    environment.settle();
    for (auto _ : state) {
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // New entries are made with the clock stopped, so the figure covers only the handover to
        // the model, the settle and the painting.
        QList<BVPSwitchListEntry*> entries = switchBenchEntries(rows);
        state.ResumeTiming();
        model.replaceSwitchEntries(entries);
        environment.settle();
        // repaint() paints at once, where update() would only queue the painting and could leave
        // it out of the timing.
        host.repaint();
    }
    const auto* table = host.findChild<QTableWidget*>();
    // The table must have 1,002 rows, the same total as switchBenchRows makes from 1,000 switches
    // and two headings.
    if (!table || table->rowCount() != kSwitchBenchCount + 2) state.SkipWithError("the table does not list every switch");
}
BENCHMARK(BM_SwitchesTableRedraw)->Unit(benchmark::kMillisecond);

} // namespace
