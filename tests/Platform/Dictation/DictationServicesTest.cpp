/*
 * Tests dictation from language titles up to the saved command table. Commands are edited through
 * a manager, which holds changes until save() and then writes them to one map in the preference
 * store, keyed by command identifier. Several tests read that map directly to see what was really
 * written. Managers built on the same dictation services share the stored table, but each keeps
 * its own pending edits. The language notification and the application list arrive through the
 * scheduler, so those tests must run it until idle before checking the outcome.
 */
#include "Platform/Dictation/DictationCommandKeys.h"
#include "Platform/Dictation/DictationCommandManager.h"
#include "Platform/Dictation/DictationLanguageItem.h"
#include "Platform/Dictation/DictationServices.h"
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Support/ScopedLocale.h"
#include "Support/TestServices.h"

#include <QDateTime>
#include <QDir>
#include <QTimeZone>

namespace Dictation = Platform::Dictation;

namespace {

// The helpers check with EXPECT, so a failure inside one is recorded and the calling test carries
// on.
class DictationServicesTest : public ServicesTest {
protected:
    Dictation::DictationServices& dictation() { return services().dictation(); }
    // Reads the table from the store and not from a manager, so it shows saved state alone. A
    // missing table comes back as an empty map, since toMap() on an invalid QVariant gives one;
    // tests can therefore check isEmpty() before the first save.
    QVariantMap storedTable() {
        services().preferences().synchronize();
        return services().preferences().value(Dictation::DictationPreferences::domain,
                                              Dictation::DictationPreferences::commandTableKey).toMap();
    }
    // Adds a custom command with a single phrase, filed under the same locale the item is created
    // for. The command is only pending in the given manager; the caller must call save() to store
    // it. The returned pointer is the item the manager was given, so later edits through it count
    // as edits in that manager.
    Dictation::DictationCommandItemPtr addCustom(Dictation::DictationCommandManager& manager, const QString& phrase,
                                                 const QString& locale = "en_US") {
        auto item = Dictation::DictationCommandItem::newCustomItem(locale);
        item->setValueForKey(Dictation::kCommandCustomCommandsKey, locale, QStringList{phrase});
        item->setCustomProperty("customType", "URL");
        EXPECT_TRUE(manager.addCustomItem(item));
        return item;
    }
    // Writes a minimal desktop entry whose file name is the identifier, so "org.mail" becomes
    // applications/org.mail.desktop. The body supplies the remaining keys, each ending in a
    // newline. The QFile closes when it goes out of scope, so the contents are on disk by the time
    // the caller uses the returned path.
    QString writeApplication(const QString& folder, const QString& id, const QByteArray& body) {
        QDir().mkpath(folder + "/applications");
        QFile file(folder + "/applications/" + id + ".desktop");
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Entry]\nType=Application\n" + body);
        return file.fileName();
    }
};

} // namespace

TEST_F(DictationServicesTest, TheBundledCatalogueServesTwoLanguagesWithDescribedCommands) {
    const auto& catalogue = dictation().catalogue();
    EXPECT_EQ(catalogue.servedInstalledLocales(), (QStringList{"en_US", "fr_FR"}));
    ASSERT_GE(catalogue.groups().size(), 2u);
    const auto* spell = catalogue.command("Command.TarselSpell");
    ASSERT_TRUE(spell);
    EXPECT_TRUE(catalogue.isNewForDevice("Command.TarselSpell"));
    EXPECT_TRUE(catalogue.showsCodingGuideInSettings("Command.TarselSpell"));
    EXPECT_FALSE(catalogue.showsCodingGuideInSettings("Command.SelectAll"));
    const auto description = catalogue.description("Command.TarselSpell", "en_US");
    // Only runs with a paragraph role are collected, so separator runs without one do not upset
    // the expected list. The two Parameter roles at the end are separate runs.
    QStringList roles;
    for (const auto& run : description.runs)
        if (run.attributes.contains(Dictation::kParagraphPlaceholderAttribute))
            roles << run.attributes.value(Dictation::kParagraphPlaceholderAttribute).toString();
    EXPECT_EQ(roles, (QStringList{"SectionTitle", "Paragraph", "Parameter", "Parameter"}));
}

TEST_F(DictationServicesTest, EditsStayPendingUntilSaveWhichStoresThemInOneTableWrite) {
    Dictation::DictationCommandManager manager(dictation());
    manager.setLocale("en_US");
    auto item = addCustom(manager, "open mail");
    // Adding the command must leave the store untouched, while the manager already reports the
    // edit.
    EXPECT_TRUE(storedTable().isEmpty());
    EXPECT_TRUE(manager.hasUnsavedChanges());

    ASSERT_TRUE(manager.save());
    // The stored form uses its own key spelling: the item's "customType" property is saved as
    // "CustomType", and the phrases sit in a map from locale to list.
    const QVariantMap stored = storedTable().value(item->identifier()).toMap();
    EXPECT_EQ(stored.value("CustomType"), "URL");
    EXPECT_EQ(stored.value("CustomCommands").toMap().value("en_US").toStringList(), QStringList{"open mail"});
    // The date has to come back as a real date-time; a store that flattened it to text would fail
    // here even if the text looked right.
    EXPECT_EQ(stored.value("CustomModifyDate").typeId(), QMetaType::QDateTime);
    EXPECT_FALSE(manager.hasUnsavedChanges());
    // Another store on the same files (another process) reads it too.
    const auto& paths = services().paths();
    // This store is built from the same paths but shares no object with the first, so finding the
    // command here shows that save() reached the files and not just memory.
    Platform::PreferenceStore elsewhere({paths.preferenceHome, paths.managedRoot, paths.home, "testhost"});
    EXPECT_TRUE(elsewhere.value(Dictation::DictationPreferences::domain, Dictation::DictationPreferences::commandTableKey)
                    .toMap()
                    .contains(item->identifier()));

    // A second manager (another caller) reads the saved command; discarding
    // there drops only its own edits.
    Dictation::DictationCommandManager other(dictation());
    ASSERT_EQ(other.customItems().size(), 1u);
    // The deletion is pending in this manager alone. After discard() the command is back in its
    // list, and the stored table still has its one entry.
    other.deleteCustomItemAtIndex(0);
    other.discard();
    EXPECT_EQ(other.customItems().size(), 1u);
    EXPECT_EQ(storedTable().size(), 1);
}

TEST_F(DictationServicesTest, SaveAppliesOnlyItsOwnChangesSoAnotherWritersCommandsSurvive) {
    Dictation::DictationCommandManager first(dictation());
    Dictation::DictationCommandManager second(dictation());
    first.setLocale("en_US");
    second.setLocale("en_US");
    auto mine = addCustom(first, "first");
    auto theirs = addCustom(second, "second");
    // The later-built manager saves first, so by the time the other saves, the table holds a
    // command it never loaded or added. Writing its whole view of the table would drop that
    // command; merging just its own changes keeps both.
    ASSERT_TRUE(second.save());
    ASSERT_TRUE(first.save());
    EXPECT_TRUE(storedTable().contains(mine->identifier()));
    EXPECT_TRUE(storedTable().contains(theirs->identifier()));

    // Built-in switches are stored only while off.
    auto entries = first.flattenedGroupsAndItems();
    // The first flattened entry must belong to a group with at least one item, as both are used
    // without a check.
    auto builtIn = entries.front().group->items.front();
    builtIn->setEnabled(false);
    ASSERT_TRUE(first.save());
    // A built-in command keeps nothing but its switch in the table, with no locale, date or
    // phrases, so the whole stored map is compared.
    EXPECT_EQ(storedTable().value(builtIn->identifier()).toMap(), (QVariantMap{{"Enabled", false}}));
    builtIn->setEnabled(true);
    ASSERT_TRUE(first.save());
    // Turning the switch back on removes the entry instead of storing true, so the table goes back
    // to having no trace of the command.
    EXPECT_FALSE(storedTable().contains(builtIn->identifier()));
}

TEST_F(DictationServicesTest, SavingWithoutEditsRewritesNoCommandStoredInAnotherForm) {
    // A custom command whose switch is stored as text, and a built-in stored
    // as on: each reads as its item holds it, and is written back only once
    // edited here.
    const QDateTime modified(QDate(2024, 3, 1), QTime(8, 0), QTimeZone::utc());
    // The text "yes" matters: rewriting the command from its item could turn it into a boolean,
    // and the comparison after the save would then notice.
    const QVariantMap custom{{"Custom", true},
                             {"Locale", "en_US"},
                             {"Enabled", "yes"},
                             {"CustomType", "URL"},
                             {"CustomCommands", QVariantMap{{"en_US", QStringList{"open mail"}}}},
                             {"CustomModifyDate", modified}};
    const QVariantMap table{{"mine", custom}, {"Command.SelectAll", QVariantMap{{"Enabled", true}}}};
    ASSERT_TRUE(services().preferences().setValue(Dictation::DictationPreferences::domain,
                                                  Dictation::DictationPreferences::commandTableKey, table));
    // The baseline is read back from the store instead of reusing the map above, so both sides of
    // the comparison have made the same trip through it.
    const QVariantMap before = storedTable();
    Dictation::DictationCommandManager manager(dictation());
    manager.setLocale("en_US");
    EXPECT_FALSE(manager.hasUnsavedChanges());
    // Saving with no edits still succeeds. It must also leave the built-in's explicit true alone,
    // although switching a command on through a manager would remove such an entry.
    ASSERT_TRUE(manager.save());
    EXPECT_EQ(storedTable(), before);

    // An edit writes that command alone, with its new date.
    ASSERT_EQ(manager.customItems().size(), 1u);
    // The edit goes straight to the item, without telling the manager, and the following save()
    // must still pick it up.
    manager.customItems().front()->setValueForKey(Dictation::kCommandCustomCommandsKey, "en_US",
                                                  QStringList{"open post"});
    ASSERT_TRUE(manager.save());
    const QVariantMap after = storedTable();
    EXPECT_EQ(after.value("Command.SelectAll"), before.value("Command.SelectAll"));
    EXPECT_NE(after.value("mine").toMap().value("CustomModifyDate"), QVariant(modified));
}

TEST_F(DictationServicesTest, AStoredCommandThatIsNoDictionaryIsSkippedAndLogged) {
    // One entry is the number 3 and the other is a map with just two keys. The bad entry must not
    // stop the good one from loading, and a command without phrases or a type is still accepted.
    ASSERT_TRUE(services().preferences().setValue(Dictation::DictationPreferences::domain,
                                                  Dictation::DictationPreferences::commandTableKey,
                                                  QVariantMap{{"broken", 3},
                                                              {"good", QVariantMap{{"Custom", true}, {"Locale", "en_US"}}}}));
    // The capture starts before the manager exists, so a message logged while it loads the table
    // is not lost.
    Platform::LogCapture log;
    Dictation::DictationCommandManager manager(dictation());
    ASSERT_EQ(manager.customItems().size(), 1u);
    EXPECT_EQ(manager.customItems().front()->identifier(), "good");
    EXPECT_TRUE(log.containsPrefix("Dictation: skipping stored command broken: it is not a dictionary"));
}

TEST_F(DictationServicesTest, ConflictsAreSharedPhrasesOfEnabledCommandsInOverlappingScopes) {
    // Each row describes the second command and the scopes of both. The first command is otherwise
    // fixed: enabled, in en_US, with the phrase "open mail".
    struct Case {
        const char* name;
        QString otherPhrase;
        QString scope, otherScope;
        QString otherLocale;
        bool otherEnabled;
        bool conflict;
    };
    const QString anywhere = Dictation::kSystemWideScope;
    // In the first row "  OPEN Mail " becomes "open mail" once trimmed and compared without case,
    // so it clashes. Each row that expects no conflict differs from a clashing pair in one
    // respect: scope, switch, locale or phrase.
    const Case cases[] = {
        {"trimmed, case ignored", "  OPEN Mail ", anywhere, anywhere, "en_US", true, true},
        {"one anywhere, one in an app", "open mail", anywhere, "org.mail", "en_US", true, true},
        {"the same app", "open mail", "org.mail", "org.mail", "en_US", true, true},
        {"two other apps", "open mail", "org.mail", "org.web", "en_US", true, false},
        {"other one off", "open mail", anywhere, anywhere, "en_US", false, false},
        {"another locale", "open mail", anywhere, anywhere, "fr_FR", true, false},
        {"another phrase", "open web", anywhere, anywhere, "en_US", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new manager for each row, never saved, so commands from one row cannot clash with
        // those of the next.
        Dictation::DictationCommandManager manager(dictation());
        manager.setLocale("en_US");
        auto item = addCustom(manager, "open mail");
        item->setCustomProperty("customScope", c.scope);
        auto other = addCustom(manager, c.otherPhrase, c.otherLocale);
        other->setCustomProperty("customScope", c.otherScope);
        other->setEnabled(c.otherEnabled);
        // Scope and switch were changed on the items after they were added, so the conflicts are
        // worked out afresh before they are asked for.
        manager.resetConflicts();
        EXPECT_EQ(!manager.conflictsForItem(*item).empty(), c.conflict);
        EXPECT_EQ(manager.hasAnyConflict(), c.conflict);
    }
}

TEST_F(DictationServicesTest, TheMostCustomCommandsAreKeptAndMoreAreRefused) {
    dictation().setMaximumCustomCommands(2);
    Dictation::DictationCommandManager manager(dictation());
    manager.setLocale("en_US");
    addCustom(manager, "one");
    addCustom(manager, "two");
    // Two commands already fill the limit of 2, so a third is refused even though the item itself
    // is valid.
    EXPECT_FALSE(manager.addCustomItem(Dictation::DictationCommandItem::newCustomItem("en_US")));
    EXPECT_FALSE(manager.addCustomItem(manager.customItems().front()));  // already held
    // Without a locale no item is made at all; the result is null, so callers must check it before
    // use.
    EXPECT_FALSE(Dictation::DictationCommandItem::newCustomItem(QString()));
    EXPECT_EQ(manager.customItems().size(), 2u);
}

TEST_F(DictationServicesTest, ALanguageChangePostsTheInputMethodsNotificationOnALaterTurn) {
    int posts = 0;
    auto subscription = services().distributedCenter().observe(
        Dictation::DictationPreferences::languageChangedNotification, [&](const Platform::Notification&) { ++posts; });
    auto& preferences = dictation().preferences();
    ASSERT_TRUE(preferences.setLocaleIdentifier("fr_FR"));
    // Setting the locale returns before observers are told. The count moves only once the
    // scheduler has run.
    EXPECT_EQ(posts, 0);
    scheduler().runUntilIdle();
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(preferences.bestLocaleIdentifier(), "fr_FR");
    // Setting the same locale again still reports success; it is the notification that is left
    // out.
    ASSERT_TRUE(preferences.setLocaleIdentifier("fr_FR"));
    scheduler().runUntilIdle();
    EXPECT_EQ(posts, 1);  // unchanged: nothing posted
    // Storing a locale that is not installed succeeds too, so success does not mean the locale
    // will be the one used.
    ASSERT_TRUE(preferences.setLocaleIdentifier("de_DE"));  // not installed: not the best
    EXPECT_NE(preferences.bestLocaleIdentifier(), "de_DE");
}

TEST_F(DictationServicesTest, TargetApplicationsAreTheShownApplicationEntriesByName) {
    // The user's data home is searched ahead of the system data directories, so for an identifier
    // in both, the entry here decides. That gives "Mail" over "System Mail", and it keeps
    // "org.hidden" off the list although the system copy is visible.
    writeApplication(services().paths().dataHome, "org.mail", "Name=Mail\n");
    writeApplication(services().paths().dataHome, "org.hidden", "Name=Hidden\nNoDisplay=true\n");
    writeApplication(services().paths().dataDirs.first(), "org.hidden", "Name=Shown Elsewhere\n");  // the first id hides it
    writeApplication(services().paths().dataDirs.first(), "org.mail", "Name=System Mail\n");
    // Two identifiers share the name Atlas, to show that equal names are both kept and stay in a
    // steady order.
    writeApplication(services().paths().dataDirs.first(), "org.atlas", "Name=Atlas\n");
    writeApplication(services().paths().dataDirs.first(), "org.beta", "Name=Atlas\n");
    // This entry lies outside the data directories and is marked NoDisplay, yet it is expected in
    // the list because it is registered explicitly.
    const QString registered = writeApplication(root() + "/elsewhere", "org.zed", "Name=Zed\nNoDisplay=true\n");
    ASSERT_TRUE(dictation().addTargetApplication(registered));

    // Off the main thread: nothing is listed before the main queue turns.
    std::vector<Dictation::TargetApplication> applications;
    bool finished = false;
    QObject owner;
    // Results come in batches, and each is merged into the sorted list by name, so the final order
    // does not depend on how the batches were split. The second callback marks the end of
    // discovery.
    dictation().discoverTargetApplications(
        &owner, [&](std::vector<Dictation::TargetApplication> batch) {
            Dictation::TargetApplication::insertByName(applications, std::move(batch));
        },
        [&] { finished = true; });
    EXPECT_TRUE(applications.empty());
    scheduler().runUntilIdle();
    EXPECT_TRUE(finished);
    QStringList names;
    for (const auto& application : applications) names << application.name;
    EXPECT_EQ(names, (QStringList{"Atlas", "Atlas", "Mail", "Zed"}));
    EXPECT_EQ(applications[1].identifier, "org.beta");  // one name: in the order found
    EXPECT_EQ(applications[2].identifier, "org.mail");
    EXPECT_TRUE(applications[2].path.startsWith(services().paths().dataHome));
    // The dictionary carries the path exactly as it was registered.
    EXPECT_EQ(applications[3].dictionary(), (QVariantMap{{"TargetAppName", "Zed"},
                                                         {"TargetAppIdentifier", "org.zed"},
                                                         {"TargetAppPath", registered}}));
}

TEST(DictationLanguageItemTest, TitlesAreInTheUsersLanguage) {
    // Titles follow Qt's default locale, so the test pins it; otherwise the result would depend on
    // the machine.
    const ScopedDefaultLocale english(QLocale(QStringLiteral("en_US")));
    auto item = Dictation::DictationLanguageItem::forLocale("fr_FR");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->title(), "French");
    item->setShowsCountry(true);
    EXPECT_EQ(item->title(), "French (France)");
    {
        // The same item now gives German titles, so a title must be worked out when asked for and
        // not fixed when the item is made. The inner scope ends with the block.
        const ScopedDefaultLocale german(QLocale(QStringLiteral("de_DE")));
        EXPECT_EQ(item->title(), QString::fromUtf8("Französisch (Frankreich)"));
        item->setShowsCountry(false);
        EXPECT_EQ(item->title(), QString::fromUtf8("Französisch"));
        // Arranged by the titles the user reads.
        std::vector<Dictation::DictationLanguageItem> items;
        for (const char* locale : {"de_DE", "en_US", "fr_FR"}) items.push_back(*Dictation::DictationLanguageItem::forLocale(locale));
        QStringList titles;
        for (const auto& arranged : Dictation::DictationLanguageItem::arranged(items)) titles << arranged.title();
        EXPECT_EQ(titles, (QStringList{"Deutsch", "Englisch", QString::fromUtf8("Französisch")}));
    }
    // An empty identifier yields no item, and a hyphen counts the same as an underscore when
    // locales are compared.
    EXPECT_FALSE(Dictation::DictationLanguageItem::forLocale(""));
    EXPECT_TRUE(Dictation::DictationLanguageItem::isSameLocale("en-US", "en_US"));
}
