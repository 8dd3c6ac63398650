/*
 * Checks the switches table and its add, remove and options buttons against a view model with a
 * recording controller as its delegate. The table lives in a hosting widget that observes the
 * model: the test changes the entries, settles, and reads the rows back as accessible text.
 * Selection runs the other way, from the table into the model, and presses run through the model
 * to the delegate, which notes their names.
 */
#include "Framework/BVPUtilities.h"
#include "Pages/SwitchControl/BVPSwitchControlViewModel.h"
#include "Pages/SwitchControl/BVPSwitchesTable.h"
#include "Pages/SwitchControl/RecordingSwitchController.h"
#include "Support/AccessibilityAudit.h"
#include "Support/PageTestSupport.h"
#include "Support/TestServices.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Inspector.h"

#include <QTableWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The pointer comes back unowned, and the test passes it straight on to replaceSwitchEntries. The
// id is the number by which the table and the model name a selection.
BVPSwitchListEntry* tableEntry(qint64 id, const QString& name, bool required, std::optional<QString> remote = std::nullopt) {
    auto* entry = new BVPSwitchListEntry;
    entry->id = id;
    entry->localizedName = name;
    entry->localizedAction = "Act " + name;
    entry->required = required;
    entry->localizedRemoteDeviceName = remote;
    return entry;
}

// Section headings are rows too and appear among the lines. A row without an item gives an empty
// line, so line numbers stay equal to row numbers.
QStringList switchesTableLines(QTableWidget* table) {
    QStringList lines;
    for (int r = 0; r < table->rowCount(); ++r) {
        const QTableWidgetItem* item = table->item(r, 0);
        lines << (item ? item->data(Qt::AccessibleTextRole).toString() : QString());
    }
    return lines;
}

class SwitchesTableTest : public ServicesTest {
protected:
    void SetUp() override {
        model = std::make_unique<BVPSwitchControlViewModel>();
        controller = std::make_unique<RecordingSwitchController>();
        model->setDelegate(controller.get());
        // The view builder captures this raw pointer, so the model must live at least as long as
        // the host.
        BVPSwitchControlViewModel* m = model.get();
        host = std::make_unique<Vistra::HostingWidget>([m] { return BVPSwitchesTable(*m); },
                                                       std::vector<Platform::ObservableObject*>{m});
        host->resize(500, 400);
        host->show();
        settle();
    }
    // The host goes first because its view still refers to the model.
    void TearDown() override {
        host.reset();
        model.reset();
    }
    // Made anew on each call, so that a lookup starts from the widgets as they are now.
    Vistra::Inspector inspect() { return Vistra::Inspector(*host); }
    QTableWidget* table() { return qobject_cast<QTableWidget*>(inspect().row("AX_SWITCH_TABLE").control()); }

    std::unique_ptr<RecordingSwitchController> controller;
    std::unique_ptr<BVPSwitchControlViewModel> model;
    std::unique_ptr<Vistra::HostingWidget> host;
};

} // namespace

TEST_F(SwitchesTableTest, SectionsAndButtonsFollowTheEntriesAndTheSelection) {
    ASSERT_NE(table(), nullptr);
    const QString required = BVPLOCSTR("switchControl.required"), optional = BVPLOCSTR("switchControl.optional");
    // The required section is there also when empty; the optional one is not.
    EXPECT_EQ(switchesTableLines(table()), QStringList{required});
    EXPECT_FALSE(inspect().row("AX_SWITCH_ADD").isDisabled());
    EXPECT_TRUE(inspect().row("AX_SWITCH_REMOVE").isDisabled());
    EXPECT_TRUE(inspect().row("AX_SWITCH_OPTIONS").isDisabled());
    EXPECT_TRUE(passesAccessibilityAudit(host.get(), inspect()));

    // An optional entry listed first still shows after the required rows.
    model->replaceSwitchEntries({tableEntry(3, "Pedal", false, "Phone"), tableEntry(1, "Space", true), tableEntry(2, "Tab", true)});
    settle();
    const QStringList lines = switchesTableLines(table());
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines.mid(0, 4), (QStringList{required, "Space", "Tab", optional}));
    // Only the beginning is compared, since this entry also has a remote device name.
    EXPECT_TRUE(lines[4].startsWith("Pedal"));

    ASSERT_TRUE(inspect().row("AX_SWITCH_TABLE").set(QStringLiteral("1")));
    settle();
    EXPECT_EQ(model->selectedSwitchID.get(), 1);
    EXPECT_TRUE(inspect().row("AX_SWITCH_REMOVE").isDisabled());  // required
    EXPECT_FALSE(inspect().row("AX_SWITCH_OPTIONS").isDisabled());
    // The value is the entry's number, not its row: entry 3 sits in row 4, below the optional
    // heading in row 3.
    ASSERT_TRUE(inspect().row("AX_SWITCH_TABLE").set(QStringLiteral("3")));
    settle();
    EXPECT_FALSE(inspect().row("AX_SWITCH_REMOVE").isDisabled());
    ASSERT_TRUE(inspect().row("AX_SWITCH_REMOVE").press());
    ASSERT_TRUE(inspect().row("AX_SWITCH_OPTIONS").press());
    ASSERT_TRUE(inspect().row("AX_SWITCH_ADD").press());
    // The order is that of the presses above, not that of the buttons on the page.
    EXPECT_EQ(controller->calls, (QStringList{"pressSwitchRemove", "pressSwitchOptions", "pressSwitchAdd"}));

    // The selected number gone: no selection for the buttons, the number kept.
    model->replaceSwitchEntries({tableEntry(1, "Space", true)});
    settle();
    EXPECT_EQ(switchesTableLines(table()), (QStringList{required, "Space"}));
    model->replaceSwitchEntries({tableEntry(4, "Pedal", false)});
    settle();
    EXPECT_EQ(switchesTableLines(table()), (QStringList{required, optional, "Pedal"}));
    EXPECT_TRUE(inspect().row("AX_SWITCH_OPTIONS").isDisabled());
    // Entry 3 is in neither of the new lists, yet its number stays in the model; Options is
    // disabled because no entry matches it.
    EXPECT_EQ(model->selectedSwitchID.get(), 3);

    // The controller gone: presses do nothing.
    controller.reset();
    // Add needs no selection, so it stays enabled and the press succeeds, though no delegate is
    // left to receive it.
    EXPECT_TRUE(inspect().row("AX_SWITCH_ADD").press());
}

