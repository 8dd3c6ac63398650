/*
 * Keeps the listed commands in step with the locale, search text, what's-new filter and stored
 * preferences. Each of these changes ends in listGroups, which rebuilds the groups, looks the
 * selection up again, sets the conflict flags and reconnects to the items. A locale or filter
 * change goes through reloadGroups first, which drops the item wrappers, while a search or an
 * outside change keeps those still in use. Edits travel the other way: a changed phrase in an item
 * starts a delayed conflict check. Applications for the editor's picker arrive separately in
 * batches.
 */
#include "Pages/VoiceControl/VoiceControlCommandsModel.h"

#include "Platform/DesktopEntry.h"
#include "Platform/Dictation/DictationLanguageItem.h"
#include "Platform/Dictation/DictationPreferences.h"
#include "Platform/Dictation/DictationServices.h"
#include "Platform/Localization.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Platform/Support/BVShortcutWorkflow.h"
#include "Framework/BVPUtilities.h"

#include <QHash>
#include <QSet>
#include <QPointer>
#include <algorithm>

namespace Dictation = Platform::Dictation;

// The initializers read earlier members: hasMultipleActiveLanguages needs activeLanguages, and
// _selectedItem needs emptyItem. Their declaration order in the header must keep it so.
VoiceControlCommandsModel::VoiceControlCommandsModel(QObject* parent)
    : Platform::ObservableObject(parent),
      commandManager(std::make_unique<Dictation::DictationCommandManager>(Platform::Services::current().dictation())),
      activeLanguages(languageEntries()),
      hasMultipleActiveLanguages(activeLanguages.size() > 1),
      emptyItem(std::make_shared<Item>(Dictation::DictationCommandItem::placeholderItem(emptyItemIdentifier))),
      _selectedItem(emptyItem),
      _scheduler(Platform::Services::current().scheduler()) {
    const QString best = Platform::Services::current().dictation().preferences().bestLocaleIdentifier();
    commandManager->setUsedByPreferences(true);
    commandManager->setSearchText(QString());

    // These handlers are connected before locale gets its first value, since that assignment does
    // the first load.
    selectedIdentifier.onChange(this, [this](const std::optional<QString>&) { findSelectedItem(); });
    locale.onChange(this, [this](const std::optional<QString>&) { localeChanged(); });
    searchString.onChange(this, [this](const QString& text) {
        // Text the manager already has needs no new listing.
        if (commandManager->searchText() == text) return;
        commandManager->setSearchText(text);
        listGroups();
    });

    // With no best locale the property stays unset and no change would fire, so the first load is
    // called directly.
    if (best.isEmpty()) localeChanged();
    else locale = best;  // reloads through the change
    // Until applications are listed, the picker holds three entries: any application, the
    // separator and the one for another. This matches _applicationsListed starting as true.
    applicationEntries = makeApplicationEntries({});
    readApplications();
    // Commands another window or program stored come and go while the sheet
    // shows; the changes made here and not saved yet stay.
    _storedCommands = Platform::Services::current().distributedCenter().observe(
        Platform::PreferenceStore::defaultNotificationName(Dictation::DictationPreferences::domain),
        [this](const Platform::Notification&) { followStoredCommands(); });
}

void VoiceControlCommandsModel::followStoredCommands() {
    commandManager->reloadKeepingChanges();
    // Items of commands the manager still holds stay (an editor showing one
    // keeps it); those of commands it let go go with them.
    QSet<const Dictation::DictationCommandItem*> held;
    for (const auto& item : commandManager->customItems()) held.insert(item.get());
    for (const auto& item : commandManager->builtInItems()) held.insert(item.get());
    // Wrappers are matched by the address of the raw command, so a command the manager replaced
    // with another object gets a new wrapper in listGroups. erase returns the next position, so
    // only the kept branch advances by itself.
    for (auto it = _madeItems.begin(); it != _madeItems.end();)
        it = held.contains(it.key()) ? std::next(it) : _madeItems.erase(it);
    listGroups();
    // Restarts the delay even when nothing is listed, a case in which observeDisplayStrings
    // schedules no check.
    scheduleConflictCheck();
}

VoiceControlCommandsModel::~VoiceControlCommandsModel() {
    if (_conflictTimer) _scheduler.cancel(*_conflictTimer);
}

void VoiceControlCommandsModel::localeChanged() {
    commandManager->setLocale(locale->value_or(QString()));
    reloadGroups();
}

// The selection is never null: no identifier, or one the list does not hold, gives emptyItem.
// selectedIdentifier itself is left alone, so a command hidden by a search is selected again once
// the search is cleared.
void VoiceControlCommandsModel::findSelectedItem() {
    const std::optional<QString> identifier = selectedIdentifier.get();
    ItemPtr found = identifier ? itemWithIdentifier(*identifier) : nullptr;
    _selectedItem = found ? found : emptyItem;
}

void VoiceControlCommandsModel::setShowOnlyNew(bool on) {
    // Must be set before the reload, because listGroups reads it for every group.
    showOnlyNew = on;
    reloadGroups();
}

void VoiceControlCommandsModel::reloadGroups() {
    // Without this, listGroups would find the old wrappers and hand them out again.
    _madeItems.clear();
    listGroups();
}

void VoiceControlCommandsModel::listGroups() {
    groups = std::vector<GroupPtr>{};
    // Looking up an unknown raw command inserts an empty entry, which is filled at once. The group
    // calls this only for commands that pass its filter, so a wrapper is made when a command is
    // first listed and reused by later searches.
    const auto itemFor = [this](const Dictation::DictationCommandItemPtr& raw) {
        ItemPtr& made = _madeItems[raw.get()];
        if (!made) made = std::make_shared<Item>(raw);
        return made;
    };
    std::vector<GroupPtr> built;
    for (const auto& entry : commandManager->flattenedGroupsAndItems()) {
        if (!entry.group) continue;  // commands outside a group are not listed
        // Groups are built anew at each listing, unlike their items. One left without commands by
        // the filter is dropped, so no empty heading appears.
        auto group = std::make_shared<Group>(entry.group, showOnlyNew, itemFor);
        if (!group->commands->empty()) built.push_back(std::move(group));
    }
    groups = std::move(built);
    // The items may be new: the selection's is looked up again, so edits
    // reach the item the list shows (or none, while the list does not hold it).
    findSelectedItem();
    // This and the next step walk groups, so they must come after its assignment.
    recheckConflicts();
    observeDisplayStrings();
}

// Works in two passes, because a command's conflicts depend on the phrases of others. The custom
// commands' phrases are reset and read again first, then the manager's conflicts are reset, and
// only then is each item asked about. Merging the loops would judge the first items against old
// phrases of later ones. Commands hidden by a search keep their last flag until they are listed
// again, when listGroups comes back here.
void VoiceControlCommandsModel::recheckConflicts() {
    for (const auto& group : *groups)
        for (const auto& item : *group->commands)
            if (item->isCustom) {
                item->rawItem->resetPhrases();
                item->rawItem->phrases();
            }
    commandManager->resetConflicts();
    for (const auto& group : *groups)
        for (const auto& item : *group->commands) {
            item->hasConflict = false;
            item->hasConflict = !commandManager->conflictsForItem(*item->rawItem).empty();
        }
}

// Each call cancels the waiting check and starts the delay again, so a burst of typing costs one
// check. With the delay of 1000 ms, changes at 0, 400 and 900 ms lead to a single check at about
// 1900 ms.
void VoiceControlCommandsModel::scheduleConflictCheck() {
    if (_conflictTimer) _scheduler.cancel(*_conflictTimer);
    QPointer<VoiceControlCommandsModel> self(this);
    _conflictTimer = _scheduler.postAfter(kConflictCheckDelayMs, [self] {
        if (!self) return;
        // Cleared before the check runs, so a check scheduled meanwhile would keep its own timer
        // id.
        self->_conflictTimer.reset();
        self->recheckConflicts();
    });
}

void VoiceControlCommandsModel::observeDisplayStrings() {
    // Items outlive a search, so a connection left from the previous listing would announce each
    // of their changes twice.
    for (const auto& connection : _observers) QObject::disconnect(connection);
    _observers.clear();
    bool any = false;
    for (const auto& group : *groups)
        for (const auto& item : *group->commands) {
            // One connection per item: a phrase change schedules the check, and
            // every change of an item is one of the model for the list that shows it.
            const void* displayString = &item->displayString;
            // The signal passes the address of the changed field, which is only compared with the
            // captured one, never read through. Other fields are announced without scheduling, so
            // the flags recheckConflicts sets do not start another check and repeat it endlessly.
            _observers.push_back(connect(item.get(), &Platform::ObservableObject::fieldDidChange, this,
                                         [this, displayString](const void* field) {
                                             if (field == displayString) scheduleConflictCheck();
                                             announceChange();
                                         }));
            any = true;
        }
    // As a subscription that gives its current value: one more check after each reload.
    if (any) scheduleConflictCheck();
}

Platform::Dictation::AttributedText VoiceControlCommandsModel::commandDescription(const Item& item) const {
    return Platform::Services::current().dictation().catalogue().description(item.identifier,
                                                                             locale->value_or(QString()));
}

// Searches the listed commands only, so one filtered out gives null, as does an unknown
// identifier. If two share an identifier, the first in list order is returned.
VoiceControlCommandsModel::ItemPtr VoiceControlCommandsModel::itemWithIdentifier(const QString& identifier) const {
    for (const auto& group : *groups)
        for (const auto& item : *group->commands)
            if (item->identifier == identifier) return item;
    return nullptr;
}

std::vector<VoiceControlCommandsModel::ShortcutEntry> VoiceControlCommandsModel::shortcutEntries() const {
    auto shortcuts = BVShortcutWorkflow::availableShortcuts();
    // The picker always has a row: without shortcuts it is a single entry marked unavailable,
    // whose title also serves as its identifier.
    if (shortcuts.empty()) {
        const QString none = Platform::localized("CommandManager.noShortcutsAvailable.menuItemTitle");
        return {{none, none, false}};
    }
    std::stable_sort(shortcuts.begin(), shortcuts.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    std::vector<ShortcutEntry> entries;
    // The prefix makes the identifier a command's action: a shortcut "abc" becomes
    // "RunShortcutsWorkflow.abc".
    for (const auto& shortcut : shortcuts)
        entries.push_back({shortcut.name, QStringLiteral("RunShortcutsWorkflow.") + shortcut.identifier, true});
    return entries;
}

// Static and free of the model's members, since the constructor calls it while they are still
// being initialized. Locales without a language item are left out, as are items lacking a title or
// locale.
std::vector<VoiceControlCommandsModel::LanguageEntry> VoiceControlCommandsModel::languageEntries() {
    std::vector<Dictation::DictationLanguageItem> items;
    for (const QString& locale : Platform::Services::current().dictation().preferences().activeLocales())
        if (auto item = Dictation::DictationLanguageItem::forLocale(locale)) items.push_back(*item);
    std::vector<LanguageEntry> entries;
    for (auto item : Dictation::DictationLanguageItem::arranged(std::move(items))) {
        item.setShowsCountry(true);
        if (item.title().isEmpty() || item.localeIdentifier().isEmpty()) continue;
        entries.push_back({item.title(), item.localeIdentifier()});
    }
    return entries;
}

void VoiceControlCommandsModel::readApplications() {
    Platform::Services::current().dictation().discoverTargetApplications(
        this,
        [this](std::vector<Dictation::TargetApplication> batch) {
            // Each application's image is made once, as it comes.
            std::vector<Dictation::TargetApplication> found;
            for (Dictation::TargetApplication& application : batch) {
                // The image table doubles as the record of what has been read, so an application
                // reported twice, in one batch or in two, is taken once.
                if (application.identifier.isEmpty() || _applicationImages.contains(application.identifier)) continue;
                // Identifier and icon are used here before the application is moved into found.
                _applicationImages.insert(application.identifier, Platform::DesktopEntry::iconImage(application.icon));
                found.push_back(std::move(application));
            }
            if (found.empty()) return;
            Dictation::TargetApplication::insertByName(_applications, std::move(found));
            // Marks the entries as out of date. Without it listApplications would return early,
            // both here and when reading ends.
            _applicationsListed = false;
            // While no picker shows them, the entries are listed once, when
            // every application has been read: a batch would only make the
            // sheet again.
            if (_applicationsShown) listApplications();
        },
        [this] { listApplications(); });
}

void VoiceControlCommandsModel::showApplicationsAsTheyCome() {
    _applicationsShown = true;
    listApplications();
}

// Rebuilds the entries only if applications came since the last listing, so the call at the end of
// reading costs nothing when every batch was already listed.
void VoiceControlCommandsModel::listApplications() {
    if (_applicationsListed) return;
    _applicationsListed = true;
    applicationEntries = makeApplicationEntries(_applications, _applicationImages);
}

std::vector<VoiceControlApplicationEntry> VoiceControlCommandsModel::makeApplicationEntries(
    const std::vector<Dictation::TargetApplication>& applications, const QHash<QString, QIcon>& images) {
    using Type = VoiceControlApplicationEntryType;
    std::vector<ApplicationEntry> entries;
    entries.push_back(ApplicationEntry::make(Platform::localized("CommandManager.anyApp"),
                                             QString::fromLatin1(Dictation::kSystemWideScope), std::nullopt,
                                             Type::global));
    // Names are counted first, so that every application sharing a name gets its path, the first
    // one too. Two called "Editor" both show a path, shortened in the middle to 60, while a single
    // "Mail" shows its name alone.
    QHash<QString, int> nameCounts;
    for (const auto& application : applications)
        if (!application.name.isEmpty()) ++nameCounts[application.name];
    for (const auto& application : applications) {
        if (application.name.isEmpty() || application.identifier.isEmpty()) continue;
        ApplicationEntry entry;
        entry.bundleID = application.identifier;
        entry.type = Type::app;
        entry.image = images.value(application.identifier, Platform::DesktopEntry::genericFileIcon());
        entry.displayString = nameCounts.value(application.name) > 1
                                  ? Platform::localized("CommandManager.appNameWithPath.%@.%@")
                                        .arg(application.name, stringByMiddleTruncatingToLen(application.path, 60))
                                  : application.name;
        entries.push_back(std::move(entry));
    }
    entries.push_back(ApplicationEntry::make(QStringLiteral("-"), QString::fromLatin1(Dictation::kSeparatorScope),
                                             std::nullopt, Type::separator));
    entries.push_back(ApplicationEntry::make(Platform::localized("CommandManager.other"),
                                             QString::fromLatin1(Dictation::kOtherApplicationScope), std::nullopt,
                                             Type::other));
    return entries;
}

#include "moc_VoiceControlCommandsModel.cpp"
