/*
 * Runs the page's controller against stored settings and compares the model's entries, or what is
 * stored afterwards, with what each table should give. A table maps action keys to lists of switch
 * descriptions; the controller turns it into rows and the rows into entries, either through a
 * direct readPreferences() call or through a shown page that has settled. An entry's id leads back
 * to its row, which is how a selection reaches the removal code. Removing and saving go the other
 * way and write the table, so those tests read it back from the settings.
 */
#include "SwitchControlPageFixture.h"

#include "Framework/BVPUtilities.h"
#include "Pages/SwitchControl/BVPSwitchListEntry.h"
#include "Platform/Support/BVSwitchControl.h"
#include "Platform/Support/BVSwitchControlSettings.h"
#include "Support/PreferenceWriters.h"

#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

using Vistra::Inspector;

// The switch list: the stored switch table as the page's entries, the
// required select and step switches, automatic scanning following the step
// switch, removal and saving.

namespace {

// The stored table is a QVariantMap, so its action keys are needed as QString rather than as C
// strings.
const QString kSwitchListSelect = QString::fromLatin1(BVSwitchControlActionSelectKey);
const QString kSwitchListStep = QString::fromLatin1(BVSwitchControlActionStepKey);
const QString kSwitchListStop = QString::fromLatin1(BVSwitchControlActionStopKey);

class SwitchListTest : public SwitchControlPageTest {
protected:
    // A failed ASSERT_TRUE leaves only this helper: the failure is reported, but the calling test
    // goes on.
    void storeTable(const QVariantMap& table, bool autoScan) {
        ASSERT_TRUE(BVSwitchControlSetDeviceInputs(table));
        BVSwitchControlAutoScanSetEnabled(autoScan);
    }
    // "name (required)" or "name" per entry, in list order.
    QStringList entries() {
        QStringList lines;
        for (BVPSwitchListEntry* entry : model().switchEntries.get())
            lines << entry->localizedName.get() + (entry->required.get() ? " (required)" : "");
        return lines;
    }
    // Asks the settings rather than the controller, so it shows what a save or a removal really
    // wrote.
    QList<BVSwitchDescription> storedUnder(const QString& key) {
        return BVSwitchControlDescriptionsForActionKey(BVSwitchControlCopyDeviceInputs(), key);
    }
};

} // namespace

TEST_F(SwitchListTest, RequiredSwitchesComeFirstAndAutomaticScanningFollowsTheStepSwitch) {
    const BVSwitchDescription a = switchControlKeySwitch("A", 0), b = switchControlKeySwitch("B", 11), s1 = switchControlKeySwitch("S1", 1),
                              s2 = switchControlKeySwitch("S2", 2), x = switchControlKeySwitch("X", 7);
    // entries is the expected list in the format of entries(), and scanningAllowed the expected
    // state of the model's flag after the read.
    struct Case {
        const char* name;
        QVariantMap table;
        bool autoScan;
        QStringList entries;
        bool scanningAllowed;
    };
    // With scanning off, the first step switch is required: S1 is marked and S2 is not. With
    // scanning on, the same two switches carry no mark. In the last case a QVariantMap sorts its
    // keys, so the order they are written in here has no effect; the list puts A and B first, then
    // S1, then X. The flag is true in the three cases that have a step switch and false for the
    // empty table.
    const Case cases[] = {
        {"empty, scanning", {}, true, {}, false},
        {"two steps, no scanning",
         {{kSwitchListStep, QVariantList{s1, s2}}},
         false,
         {"S1 (required)", "S2"},
         true},
        {"two steps, scanning", {{kSwitchListStep, QVariantList{s1, s2}}}, true, {"S1", "S2"}, true},
        {"selects before steps before other keys",
         {{kSwitchListStop, QVariantList{x}}, {kSwitchListStep, QVariantList{s1}}, {kSwitchListSelect, QVariantList{a, b}}},
         true,
         {"A (required)", "B", "S1", "X"},
         true},
    };
    for (const Case& c : cases) {
        storeTable(c.table, c.autoScan);
        // The direct call fills the entries at once, so no settle() is needed before the checks.
        controller().readPreferences(nullptr);
        EXPECT_EQ(entries(), c.entries) << c.name;
        EXPECT_EQ(model().automaticScanningAllowed.get(), c.scanningAllowed) << c.name;
        // Reading leaves the stored setting alone in these cases. The only table without a step
        // switch already has scanning on, so there is nothing to turn back on.
        EXPECT_EQ(BVSwitchControlAutoScanEnabled(), c.autoScan) << c.name;
        // Ids are the rows' positions, headers included.
        const auto& rows = controller().switchInputEntities();
        // An id counted without the headers would lead to the wrong row, and landing on a header
        // gives that away.
        for (BVPSwitchListEntry* entry : model().switchEntries.get())
            EXPECT_FALSE(rows.at(entry->id.get())->isHeader()) << c.name;
    }
}

TEST_F(SwitchListTest, WithoutAStepSwitchAutomaticScanningGoesBackOn) {
    // Scanning is stored as off with no step switch in the table. Showing the page is enough to
    // turn it on, as the check before settle() tells.
    storeTable({{kSwitchListSelect, QVariantList{switchControlKeySwitch("A", 0)}}}, false);
    Inspector page = showPage();
    EXPECT_TRUE(BVSwitchControlAutoScanEnabled());
    // The page first shows what was read; the switch domain's post brings the rest.
    settle();
    // The row is on and locked, so scanning cannot be turned off from the page while no step
    // switch exists.
    EXPECT_TRUE(page.row("AX_SWITCH_AUTOSCAN").isOn());
    EXPECT_TRUE(page.row("AX_SWITCH_AUTOSCAN").isDisabled());
    EXPECT_EQ(entries(), QStringList{"A (required)"});

    // With a step switch stored scanning may go off; the step switch is then required.
    storeTable({{kSwitchListSelect, QVariantList{switchControlKeySwitch("A", 0)}}, {kSwitchListStep, QVariantList{switchControlKeySwitch("S", 1)}}},
               true);
    settle();
    // The settle() above brings the new table to the page, and the one below lets the row's change
    // arrive before the checks. While scanning is on S has no mark; turning it off adds one.
    ASSERT_TRUE(page.row("AX_SWITCH_AUTOSCAN").set(false));
    settle();
    EXPECT_FALSE(BVSwitchControlAutoScanEnabled());
    EXPECT_EQ(entries(), (QStringList{"A (required)", "S (required)"}));
}

TEST_F(SwitchListTest, RemovingAsksFirstAndDropsTheSwitchOrItsWholeKey) {
    // A string among the switch descriptions. It gets no entry of its own: after X is removed the
    // list shows only A, B and S.
    const QVariant junk = QStringLiteral("not a switch");
    storeTable({{kSwitchListSelect, QVariantList{switchControlKeySwitch("A", 0), switchControlKeySwitch("B", 11)}},
                {kSwitchListStop, QVariantList{switchControlKeySwitch("X", 7)}},
                {kSwitchListStep, QVariantList{switchControlKeySwitch("S", 1), junk}}},
               true);
    showPage();
    // Looked up again before each use, because an id is a row position and a removal can shift it.
    // A name that is not listed gives -1.
    const auto idOf = [this](const QString& name) -> qint64 {
        for (BVPSwitchListEntry* entry : model().switchEntries.get())
            if (entry->localizedName.get() == name) return entry->id.get();
        return -1;
    };

    // A required switch is never removed.
    model().selectedSwitchID = idOf("A");
    // The refusal is checked twice: no entity is offered for deletion, and a direct call to the
    // removal leaves both A and B stored.
    EXPECT_EQ(controller()._entityToDelete(), nullptr);
    controller()._removeSwitchEntity(controller()._selectedInputEntity());
    EXPECT_EQ(storedUnder(kSwitchListSelect).size(), 2);

    model().selectedSwitchID = idOf("X");
    // The press only brings up the alert. The table changes when Delete is pressed, so Cancel
    // leaves X in the stop list.
    controller().pressSwitchRemove(nullptr);
    settle();
    ASSERT_NE(controller().shownAlert(), nullptr);
    EXPECT_EQ(controller().shownAlert()->text(), "Delete this switch?");
    // A classic alert: its first button, Delete, is the default; Escape cancels.
    ASSERT_NE(controller().shownAlert()->defaultButton(), nullptr);
    EXPECT_EQ(controller().shownAlert()->defaultButton()->text(), "Delete");
    ASSERT_NE(controller().shownAlert()->escapeButton(), nullptr);
    EXPECT_EQ(controller().shownAlert()->escapeButton()->text(), "Cancel");
    ASSERT_TRUE(pressAlertButton("Cancel"));
    EXPECT_EQ(storedUnder(kSwitchListStop).size(), 1);
    // The selection survives the cancel, so the second press asks about X again without setting
    // selectedSwitchID.
    controller().pressSwitchRemove(nullptr);
    settle();
    ASSERT_TRUE(pressAlertButton("Delete"));
    // X was the only switch under the stop key, so the key goes too instead of staying with an
    // empty list.
    EXPECT_FALSE(BVSwitchControlCopyDeviceInputs().contains(kSwitchListStop));
    EXPECT_EQ(entries(), (QStringList{"A (required)", "B", "S"}));

    // What is not a switch stays stored under its key.
    model().selectedSwitchID = idOf("S");
    // The direct call removes at once; asking belongs to pressSwitchRemove. The stored list of S
    // and the string shrinks to the string alone, which is enough to keep the step key in the
    // table.
    controller()._removeSwitchEntity(controller()._selectedInputEntity());
    EXPECT_EQ(BVSwitchControlCopyDeviceInputs().value(kSwitchListStep).toList(), QVariantList{junk});
    EXPECT_EQ(entries(), (QStringList{"A (required)", "B"}));
}

TEST_F(SwitchListTest, SavingReplacesInPlaceOrMovesTheSwitchToItsNewKey) {
    const BVSwitchDescription a = switchControlKeySwitch("A", 0), b = switchControlKeySwitch("B", 11);
    storeTable({{kSwitchListSelect, QVariantList{a, b}}, {kSwitchListStop, QVariantList{switchControlKeySwitch("X", 7)}}}, true);
    controller().readPreferences(nullptr);
    // Headers are passed over before names are compared. An unlisted name gives an empty pointer,
    // and the callers below dereference the result, so they must ask for a name that is in the
    // rows at that moment.
    const auto rowOf = [this](const QString& name) {
        for (const auto& row : controller().switchInputEntities())
            if (!row->isHeader() && row->switchName() == name) return row;
        return std::shared_ptr<BVPSwitchControlInputEntity>();
    };

    // A new nickname under the same key replaces the switch where it stood.
    BVPSwitchControlInputEntity edit;
    // The edit is made on a separate entity filled from the row, which is then handed to the save.
    edit.setWithEntity(*rowOf("B"));
    bvSwitch_setNickname(edit.deviceSettings(), "Bee");
    controller()._saveChangesForEntity(edit);
    QList<BVSwitchDescription> selects = storedUnder(kSwitchListSelect);
    ASSERT_EQ(selects.size(), 2);
    EXPECT_EQ(bvSwitch_nickname(selects[1]), "Bee");
    // A saved switch carries the action number of its key: 2 for select here, then 4 for stop and
    // 1 for run further down.
    EXPECT_EQ(bvSwitch_actions(selects[1]), QList<int>{2});

    // A select switch given the stop action leaves the select list for the
    // end of the stop list.
    controller()._updateSwitchesTableModel();
    BVPSwitchControlInputEntity moved;
    // The new name can be found because the rows were just rebuilt from the saved table.
    moved.setWithEntity(*rowOf("Bee"));
    moved.setActionKey(kSwitchListStop);
    // Only the key differs. The save takes the switch out of the select list, which drops from two
    // to one, and appends it after X, at index 1 of the stop list.
    controller()._saveChangesForEntity(moved);
    EXPECT_EQ(storedUnder(kSwitchListSelect).size(), 1);
    const QList<BVSwitchDescription> stops = storedUnder(kSwitchListStop);
    ASSERT_EQ(stops.size(), 2);
    EXPECT_EQ(bvSwitch_nickname(stops[1]), "Bee");
    EXPECT_EQ(bvSwitch_actions(stops[1]), QList<int>{4});

    // A new switch (no row) under a key with no list starts it.
    BVPSwitchControlInputEntity added(-1, QString::fromLatin1(BVSwitchControlActionRunKey));
    added.setDeviceSettings(switchControlKeySwitch("R", 3));
    controller()._saveChangesForEntity(added);
    const QList<BVSwitchDescription> runs = storedUnder(QString::fromLatin1(BVSwitchControlActionRunKey));
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(bvSwitch_actions(runs[0]), QList<int>{1});
}

TEST_F(SwitchListTest, ActionKeysMapToOneActionNumberEach) {
    // A key outside the six known ones gives an empty list, not a default number. The numbers are
    // the same as the tags of the action items in the options view.
    const std::pair<const char*, QList<int>> cases[] = {
        {BVSwitchControlActionRunKey, {1}},  {BVSwitchControlActionSelectKey, {2}},
        {BVSwitchControlActionStepKey, {3}}, {BVSwitchControlActionStopKey, {4}},
        {BVSwitchControlActionOpenApplicationKey, {5}}, {BVSwitchControlActionRunShortcutKey, {6}},
        {"SomethingElse", {}}};
    for (const auto& [key, actions] : cases)
        EXPECT_EQ(BVPSwitchControlViewController::_switchActionsForActionKey(QString::fromLatin1(key)), actions) << key;
}

TEST_F(SwitchListTest, AStoredTableThatIsNoDictionaryReadsAsNoSwitches) {
    // Written as another process would do it, because storeTable takes a map and so cannot store a
    // plain string under the key. The notification goes along with the write.
    writeAsAnotherProcess(services(), {{QString::fromLatin1(BVSwitchControlDeviceInputsKey), QStringLiteral("junk")}},
                          BVDomainSwitchSettingsDidChangeNotification);
    controller().readPreferences(nullptr);
    EXPECT_TRUE(entries().isEmpty());
    // The controller's own table is empty as well, not just the list made from it.
    EXPECT_TRUE(controller().switchInputs().isEmpty());
}

// A key switch stored elsewhere without its key, or with one no key has, and
// no name of its own: the list names it an unknown key, never the key of code 0.
TEST_F(SwitchListTest, AStoredKeySwitchWithoutItsKeyIsListedAsAnUnknownKey) {
    // The unknown key's name is put into the format for any device, so the expected text is built
    // from two localized strings.
    const QString unknown = BVPLOCSTR("switch.button.format.anyDevice").arg(BVPLOCSTR("switch.button.key.unknown"));
    BVSwitchDescription keyless, none, combination;
    // Three ways to have no usable key: no value at all, a value no key has, and a combination
    // that holds modifiers but no key. An invalid QVariant reads as 0 when turned into a number,
    // so a missing key has to be told apart from key code 0.
    bvSwitch_setTriggerType(keyless, BVSwitchTriggerSingleKey);
    bvSwitch_setTriggerType(none, BVSwitchTriggerSingleKey);
    bvSwitch_setSwitchValue(none, 0xFFFF);
    bvSwitch_setTriggerType(combination, BVSwitchTriggerKeyCombination);
    bvSwitch_setSwitchValue(combination, QVariantMap{{BVSwitchValueModifiersKey, 0x40000}});
    // Sel has a name and is the first select switch, so it leads the list as required. The other
    // three follow in the order they are stored.
    storeTable({{kSwitchListSelect, QVariantList{switchControlKeySwitch("Sel", 36)}},
                {kSwitchListStop, QVariantList{keyless, none, combination}}},
               true);
    controller().readPreferences(nullptr);
    EXPECT_EQ(entries(), QStringList({"Sel (required)", unknown, unknown, unknown}));
}
