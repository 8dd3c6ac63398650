/*
 * Exercises the command list model behind the voice-control sheets: grouping by language, search,
 * the filter for new commands, selection, conflict checks, and the application and shortcut
 * entries. Tests assign to the model's observable properties and read the result back, mostly at
 * once, because filtering and selection need no turn of the queue. Conflict checks and the reading
 * of applications do run on the queue, so those tests drive the fixture's virtual scheduler by
 * hand. Whatever a test stores before it makes a model is what that model starts from.
 */
#include "Pages/VoiceControl/VoiceControlCommandsModel.h"
#include "Framework/BVPUtilities.h"
#include "Platform/Dictation/DictationCommandCatalogue.h"
#include "Platform/Localization.h"
#include "Platform/Support/BVShortcutWorkflow.h"
#include "VoiceControlFixture.h"

namespace Dictation = Platform::Dictation;

namespace {

class VoiceControlCommandsModelTest : public VoiceControlTest {
protected:
    static QStringList groupNames(const VoiceControlCommandsModel& model) {
        QStringList names;
        for (const auto& group : *model.groups) names << group->displayString;
        return names;
    }
    // Flattens the groups in list order, so a comparison checks the order of the commands as well
    // as which of them are listed.
    static QStringList itemIds(const VoiceControlCommandsModel& model) {
        QStringList ids;
        for (const auto& group : *model.groups)
            for (const auto& item : *group->commands) ids << item->identifier;
        return ids;
    }
    // Adds a saved custom command with a phrase.
    QString addSavedCustom(const QString& phrase) {
        // This model lives only for the length of the helper. The command reaches later models
        // through the store, which is why save() must succeed before the identifier is handed
        // back.
        VoiceControlCommandsModel model;
        auto raw = Dictation::DictationCommandItem::newCustomItem(*model.locale.get());
        // The phrase is filed under the item's own locale, the one the model had when it was made.
        // A test that changes the language between the two would not find the phrase listed.
        raw->setValueForKey(Dictation::kCommandCustomCommandsKey, raw->locale(), QStringList{phrase});
        EXPECT_TRUE(model.commandManager->addCustomItem(raw));
        EXPECT_TRUE(model.commandManager->save());
        return raw->identifier();
    }
};

} // namespace

TEST_F(VoiceControlCommandsModelTest, ListsTheBestLocalesGroupsAndFollowsALocaleChange) {
    // Set before the model is made, since the model takes its first locale from the preferences at
    // that point.
    ASSERT_TRUE(dictation().preferences().setLocaleIdentifier("en_US"));
    VoiceControlCommandsModel model;
    EXPECT_EQ(model.locale.get(), QString("en_US"));
    EXPECT_TRUE(model.hasMultipleActiveLanguages);
    ASSERT_EQ(model.activeLanguages.size(), 2u);
    EXPECT_EQ(model.activeLanguages[0], (VoiceControlCommandsModel::LanguageEntry{"English (United States)", "en_US"}));
    EXPECT_EQ(groupNames(model), (QStringList{"Basic Navigation", "Text Editing", "Coding"}));  // no empty custom group
    // With nothing selected the model answers with its shared empty item rather than null, so
    // callers can read the selection without a check.
    EXPECT_EQ(model.selectedItem(), model.emptyItem);
    EXPECT_EQ(model.emptyItem->identifier, "_EMPTY_");

    // Assigning the property is enough: the groups are rebuilt and the command manager moves to
    // the same locale without a call to reloadGroups().
    model.locale = QString("fr_FR");
    EXPECT_EQ(groupNames(model), (QStringList{"Navigation de base", "Modification du texte", "Programmation"}));
    EXPECT_EQ(model.commandManager->locale(), "fr_FR");
}

TEST_F(VoiceControlCommandsModelTest, SearchFiltersAndAnEqualSearchDoesNotReload) {
    VoiceControlCommandsModel model;
    model.searchString = QString("grid");
    EXPECT_EQ(itemIds(model), QStringList{"Command.ShowGrid"});
    const auto groups = model.groups.get();
    model.searchString = QString("grid");
    EXPECT_EQ(model.groups.get(), groups);  // the same group objects
}

// A search only filters: a command listed again keeps its item (and what
// the editor holds of it); a reload makes every item anew.
TEST_F(VoiceControlCommandsModelTest, ASearchKeepsTheItemsOfTheCommandsListedAgain) {
    VoiceControlCommandsModel model;
    const auto grid = model.itemWithIdentifier("Command.ShowGrid");
    ASSERT_NE(grid, nullptr);
    model.searchString = QString("grid");
    EXPECT_EQ(model.itemWithIdentifier("Command.ShowGrid"), grid);
    model.searchString = QString("select");
    // The item is looked up among the listed commands only, so one that the search hides is not
    // found even though the model still keeps it for the next search.
    EXPECT_EQ(model.itemWithIdentifier("Command.ShowGrid"), nullptr);
    model.searchString = QString();
    EXPECT_EQ(model.itemWithIdentifier("Command.ShowGrid"), grid);
    model.reloadGroups();
    const auto reloaded = model.itemWithIdentifier("Command.ShowGrid");
    ASSERT_NE(reloaded, nullptr);
    // Code that holds an item across a reload therefore holds an outdated one, and must look it up
    // again by its identifier.
    EXPECT_NE(reloaded, grid);
}

TEST_F(VoiceControlCommandsModelTest, OnlyNewListsEveryNewCommandAndDropsGroupsLeftEmpty) {
    VoiceControlCommandsModel model;
    model.setShowOnlyNew(true);
    EXPECT_EQ(itemIds(model), (QStringList{"Command.ShowGrid", "Command.GoHome", "Command.UndoThat", "Command.TarselSpell"}));
    // The search narrows the new commands further. None of the four matches "select", so each
    // group would be empty and the list has no groups at all, rather than bare headings.
    model.searchString = QString("select");
    EXPECT_TRUE(model.groups->empty());
}

TEST_F(VoiceControlCommandsModelTest, SelectionFollowsTheIdentifierOrFallsBackToTheEmptyItem) {
    VoiceControlCommandsModel model;
    model.selectedIdentifier = QString("Command.SelectAll");
    EXPECT_EQ(model.selectedItem()->identifier, "Command.SelectAll");
    model.selectedIdentifier = QString("nothing has this");
    EXPECT_EQ(model.selectedItem(), model.emptyItem);
    // A real command is chosen again first. Otherwise the empty item would still be selected from
    // the unknown identifier, and clearing the selection would prove nothing.
    model.selectedIdentifier = QString("Command.SelectAll");
    model.selectedIdentifier = std::nullopt;
    EXPECT_EQ(model.selectedItem(), model.emptyItem);
}

TEST_F(VoiceControlCommandsModelTest, PhraseEditsStartOneConflictCheckASecondAfterTheLast) {
    // Its phrase is the one Command.ShowGrid answers to, so that built-in command is in conflict
    // from the model's first load. The second command starts with a phrase of its own.
    addSavedCustom("show grid");
    const QString id = addSavedCustom("open mail");
    VoiceControlCommandsModel model;
    auto grid = model.itemWithIdentifier("Command.ShowGrid");
    EXPECT_TRUE(grid->hasConflict.get());  // checked on reload
    // Lets any check left over from the making of the model run out, so that the times below count
    // from the edits alone.
    scheduler().advance(VoiceControlCommandsModel::kConflictCheckDelayMs);
    ASSERT_FALSE(model.isConflictCheckPending());

    auto custom = model.itemWithIdentifier(id);
    custom->customCommands = "show";
    // The edits fall at 0, 400 and 800 ms, each inside the delay of the one before. Each must
    // restart the wait, which moves the single check to 1800 ms.
    scheduler().advance(400);
    custom->customCommands = "show gr";
    scheduler().advance(400);
    // Capitals and the trailing space differ from "show grid" on purpose: the check must still see
    // the two phrases as equal.
    custom->customCommands = "Show Grid ";
    EXPECT_FALSE(custom->hasConflict.get());
    // This reaches 1799 ms, well past 1000 and 1400 ms, where checks counted from the first two
    // edits would have run.
    scheduler().advance(999);
    EXPECT_FALSE(custom->hasConflict.get());  // 1.0 s after the third edit, not the first
    scheduler().advance(1);
    EXPECT_TRUE(custom->hasConflict.get());
    EXPECT_FALSE(model.isConflictCheckPending());

    custom->isEnabled = false;
    // The recheck runs at once, without the delay. A disabled command cannot be triggered by its
    // phrase, so it no longer counts as being in conflict.
    model.recheckConflicts();
    EXPECT_FALSE(custom->hasConflict.get());
}

TEST_F(VoiceControlCommandsModelTest, TheConflictTimerDoesNothingOnceTheModelIsGone) {
    {
        // The inner scope destroys the model while its check is still waiting. The callback comes
        // due afterwards and must not touch the dead object, nor leave another task behind.
        VoiceControlCommandsModel model;
        model.scheduleConflictCheck();
    }
    scheduler().advance(VoiceControlCommandsModel::kConflictCheckDelayMs);
    EXPECT_FALSE(scheduler().hasPending());
}

TEST_F(VoiceControlCommandsModelTest, ApplicationEntriesRunFromAnyApplicationToOther) {
    // Two applications share the name Mail, so the name alone cannot tell them apart and each gets
    // its path in brackets. Atlas is unique once its second copy is dropped, and shows its plain
    // name.
    writeApplication("org.mail", "Name=Mail\n");
    writeApplication("org.mail.beta", "Name=Mail\n");
    writeApplication("org.atlas", "Name=Atlas\n");
    writeApplication("org.atlas", "Name=Atlas Old\n", services().paths().dataDirs.first());  // same id: once
    const auto textsOf = [](const VoiceControlCommandsModel& model) {
        QStringList texts;
        for (const auto& entry : *model.applicationEntries) texts << entry.displayString;
        return texts;
    };
    VoiceControlCommandsModel model;
    // The applications are read off the main thread from the model's
    // making, and come on its queue.
    EXPECT_EQ(textsOf(model), (QStringList{Platform::localized("CommandManager.anyApp"), "-",
                                           Platform::localized("CommandManager.other")}));
    scheduler().runUntilIdle();
    const auto& entries = *model.applicationEntries;
    const QString dir = services().paths().dataHome + "/applications/";
    // The copy of org.atlas in the user's data home wins over the one in the system folder, so
    // "Atlas Old" does not appear. Paths are shortened in the middle to 60 characters, which keeps
    // both the folder and the file name recognisable.
    EXPECT_EQ(textsOf(model), (QStringList{Platform::localized("CommandManager.anyApp"), "Atlas",
                                           "Mail (" + stringByMiddleTruncatingToLen(dir + "org.mail.beta.desktop", 60) + ")",
                                           "Mail (" + stringByMiddleTruncatingToLen(dir + "org.mail.desktop", 60) + ")",
                                           "-", Platform::localized("CommandManager.other")}));
    EXPECT_EQ(entries.front().type, VoiceControlApplicationEntryType::global);
    EXPECT_EQ(entries[1].bundleID, "org.atlas");
    EXPECT_EQ(entries[1].type, VoiceControlApplicationEntryType::app);
    // The desktop entry names no icon, yet the entry must still have an image to show.
    EXPECT_FALSE(entries[1].image.isNull());
    EXPECT_EQ(entries[entries.size() - 2].bundleID, Dictation::kSeparatorScope);
    EXPECT_EQ(entries.back().type, VoiceControlApplicationEntryType::other);
}

// Unseen, the applications are listed once, when all are read; once a
// picker shows them, each batch joins as it comes.
TEST_F(VoiceControlCommandsModelTest, ApplicationsAreListedWhenAllAreReadOrAsTheyComeOnceShown) {
    // Forty applications are more than one batch holds, so a list that grows in steps can be told
    // from one filled in a single step. The number is padded to two digits, so 7 gives
    // org.example.App07.
    for (int i = 0; i < 40; ++i)
        writeApplication(QStringLiteral("org.example.App%1").arg(i, 2, 10, QLatin1Char('0')),
                         "Name=App " + QByteArray::number(i) + "\n");
    // Runs one due task at a time until the list changes size, then stops, so the count is taken
    // right after a batch joins. It also ends when nothing is due, and then returns the old count.
    const auto countWhenABatchIsTaken = [this](VoiceControlCommandsModel& model) {
        const std::size_t before = model.applicationEntries->size();
        while (model.applicationEntries->size() == before && scheduler().runOneDueNow()) {}
        return model.applicationEntries->size() - 3;  // the any, separator and other entries
    };
    VoiceControlCommandsModel unseen;
    EXPECT_EQ(countWhenABatchIsTaken(unseen), 40u);
    VoiceControlCommandsModel shown;
    shown.showApplicationsAsTheyCome();
    // The first batch brings 32 applications and the next the remaining 8, which makes 40.
    EXPECT_EQ(countWhenABatchIsTaken(shown), 32u);
    EXPECT_EQ(countWhenABatchIsTaken(shown), 40u);
}

TEST_F(VoiceControlCommandsModelTest, ShortcutEntriesAreSortedByNameOrOneUnavailablePlaceholder) {
    VoiceControlCommandsModel model;
    const QString none = Platform::localized("CommandManager.noShortcutsAvailable.menuItemTitle");
    // The placeholder uses its text as its identifier too, and its last field is false where a
    // real shortcut has true, so it can be told from something to run.
    EXPECT_EQ(model.shortcutEntries(), (std::vector<VoiceControlCommandsModel::ShortcutEntry>{{none, none, false}}));
    // Added in reverse order of name, so the sorted result cannot come from the order of adding.
    // The same model sees both without a reload.
    BVShortcutWorkflow::simulateAdd({"z1", "Zebra"});
    BVShortcutWorkflow::simulateAdd({"a1", "Alpha"});
    EXPECT_EQ(model.shortcutEntries(),
              (std::vector<VoiceControlCommandsModel::ShortcutEntry>{{"Alpha", "RunShortcutsWorkflow.a1", true},
                                                                      {"Zebra", "RunShortcutsWorkflow.z1", true}}));
}

TEST_F(VoiceControlCommandsModelTest, ADescriptionIsTheCataloguesForTheModelsLocale) {
    VoiceControlCommandsModel model;
    model.locale = QString("en_US");
    EXPECT_TRUE(model.commandDescription(*model.itemWithIdentifier("Command.ShowGrid")).plainText().contains("grid"));
    // The empty item stands for no command, so its description is empty rather than an error text.
    EXPECT_TRUE(model.commandDescription(*model.emptyItem).isEmpty());
}
