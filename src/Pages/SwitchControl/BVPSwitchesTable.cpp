/*
 * Builds the switches table from the model's entries, split into a required and an optional
 * section, with a bar of add, remove and options buttons. Rows and button states are read from the
 * model while the view is built; selection changes and button presses go back later through
 * closures, the first into selectedSwitchID and the second to the model's delegate.
 */
#include "Pages/SwitchControl/BVPSwitchesTable.h"

#include "Controls/BVPRowControls.h"
#include "Controls/BVPSettingRows.h"
#include "Pages/SwitchControl/BVPSwitchControlViewModel.h"
#include "Platform/Support/BVSwitchControl.h"
#include "Vistra/Layout.h"
#include "Vistra/Table.h"
#include "Vistra/Text.h"

using namespace Vistra;

namespace {

// The row's identity is the entry's id in decimal, the same form the selection binding below reads
// and writes. A remote switch shows its device name beside its own in the secondary style.
TableRow switchesTableRow(const BVPSwitchListEntry& entry) {
    View name = Text(verbatim(entry.localizedName.get()));
    if (const auto& remote = entry.localizedRemoteDeviceName.get())
        name = HStack{Text(verbatim(entry.localizedName.get())),
                      Text(verbatim(*remote)).foregroundStyle(Foreground::Secondary)}
                   .alignment(Alignment::Center);
    return TableRow{QString::number(entry.id.get()), {name, Text(verbatim(entry.localizedAction.get()))}};
}

} // namespace

View BVPSwitchesTable(BVPSwitchControlViewModel& model) {
    // The closures keep this pointer beyond the call, so the model must outlive the returned view.
    BVPSwitchControlViewModel* m = &model;
    TableSection required{"switchControl.required", {}};
    TableSection optional{"switchControl.optional", {}};
    // Entries keep their list order within each section, and null entries are skipped.
    for (const BVPSwitchListEntry* entry : model.switchEntries.get()) {
        if (!entry) continue;
        (entry->required.get() ? required : optional).rows.push_back(switchesTableRow(*entry));
    }
    // The required section is always there, also empty; the optional one
    // only with switches in it.
    std::vector<TableSection> sections;
    sections.push_back(std::move(required));
    if (!optional.rows.empty()) sections.push_back(std::move(optional));

    // An empty string stands for no selection. Row "12" stores 12, while an empty or non-numeric
    // id fails the conversion and clears the selection.
    Binding<QString> selection(
        m, [m] { return m->selectedSwitchID.get() ? QString::number(*m->selectedSwitchID.get()) : QString(); },
        [m](const QString& id) {
            bool ok = false;
            const qint64 number = id.toLongLong(&ok);
            m->selectedSwitchID = ok ? std::optional<qint64>(number) : std::nullopt;
        });
    const BVPSwitchListEntry* selected = model.selectedProfileObject();
    // The delegate is looked up at each press rather than captured, so a button pressed after it
    // has gone does nothing. The actions take a sender, and null is passed for it.
    auto relay = [m](void (BVPSwitchControlViewModelDelegate::*action)(QObject*)) {
        return [m, action] {
            if (BVPSwitchControlViewModelDelegate* delegate = m->delegate()) (delegate->*action)(nullptr);
        };
    };
    // Add needs no selection, options needs a selected switch, and remove also needs that switch
    // not to be required.
    std::vector<View> bar{
        BVPAccessoryBarButton("global.button.add", relay(&BVPSwitchControlViewModelDelegate::pressSwitchAdd),
                              QStringLiteral("AX_SWITCH_ADD"), QStringLiteral("plus")),
        View(BVPAccessoryBarButton("global.button.remove", relay(&BVPSwitchControlViewModelDelegate::pressSwitchRemove),
                                   QStringLiteral("AX_SWITCH_REMOVE"), QStringLiteral("minus")))
            .disabled(!selected || selected->required.get()),
        View(BVPAccessoryBarButton("global.button.options", relay(&BVPSwitchControlViewModelDelegate::pressSwitchOptions),
                                   QStringLiteral("AX_SWITCH_OPTIONS"), QStringLiteral("ellipsis.circle")))
            .disabled(!selected),
    };
    // The switches are one stored table: while management forces it, the
    // list and its buttons are locked (the switch sheet could not keep a
    // change) and say why.
    return BVPLockedWhenForced(
        Table({TableColumn{"switchControl.switches.columnHeader.switch"}, TableColumn{"switchControl.switches.columnHeader.action"}},
              std::move(sections))
            .headersHidden()
            .alternatingRows()
            .bordered()
            .selection(selection)
            .accessoryBar(std::move(bar))
            .navigationKey(QStringLiteral("AX_SWITCH_TABLE"))
            .accessibilityLabel("switchControl.switches"),
        BVSwitchControlDeviceInputsIsForced());
}
