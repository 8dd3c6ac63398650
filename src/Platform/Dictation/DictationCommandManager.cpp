/*
 * Holds the built-in and custom commands of one caller and carries edits between them and the
 * stored command table. Loading fills the items and takes two snapshots: the raw table, and what
 * the items themselves would store. Edits touch only the items; the difference from the second
 * snapshot is what a save writes, or what a reload puts back on top of a newer table. Conflicts
 * are looked up in a phrase index of raw item pointers, which has to be marked stale whenever the
 * items behind it change.
 */
#include "Platform/Dictation/DictationCommandManager.h"

#include "Platform/Dictation/DictationCommandCatalogue.h"
#include "Platform/Dictation/DictationCommandKeys.h"
#include "Platform/Dictation/DictationPreferences.h"
#include "Platform/Dictation/DictationServices.h"
#include "Platform/Localization.h"
#include "Platform/Log.h"

#include <QDateTime>
#include <algorithm>

namespace Platform::Dictation {

// Built-in items are created once, here; load() only resets them, so pointers to them stay valid
// across reloads. They must exist before load() runs, because it looks up stored switches among
// them.
DictationCommandManager::DictationCommandManager(DictationServices& services) : _services(services) {
    for (const auto& group : _services.catalogue().groups())
        for (const auto& command : group.commands) {
            auto item = DictationCommandItem::builtInItem(command.identifier, true);
            item->setBuiltInPhrases(command.phrases);
            _builtIns.insert(command.identifier, item);
        }
    load();
}

void DictationCommandManager::load() {
    _loaded = _services.preferences().commandTable();
    _customItems.clear();
    // A built-in command needs a stored entry only while it is off, so no entry means on. Without
    // this reset, a command switched off and then discarded would stay off.
    for (auto& item : _builtIns) item->setEnabled(true);
    for (auto it = _loaded.begin(); it != _loaded.end(); ++it) {
        if (it.value().typeId() != QMetaType::QVariantMap) {
            BVLOG_ERROR() << "Dictation: skipping stored command " << it.key() << ": it is not a dictionary";
            continue;
        }
        const QVariantMap stored = it.value().toMap();
        if (stored.value(QString::fromLatin1(kCommandIsCustomKey)).toBool()) {
            _customItems.push_back(DictationCommandItem::storedCustomItem(it.key(), stored));
        } else if (auto builtIn = _builtIns.value(it.key())) {
            // An entry that is neither custom nor a known built-in gets no item. It stays in
            // _loaded only, and pendingChanges() leaves it alone.
            builtIn->setEnabled(stored.value(QString::fromLatin1(kCommandEnabledKey), true).toBool());
        }
    }
    sortCustomItems();
    for (auto& item : _builtIns) item->setLocale(_locale);
    // The index may still point at custom items that were just released; marking it stale forces a
    // rebuild before the next lookup reads it.
    _indexBuilt = false;
    // Taken last, once the items stand exactly as loaded. An earlier snapshot would make untouched
    // commands look edited.
    _asLoaded = heldTable();
}

// Built-in commands follow the manager's locale, while custom ones keep their own. The index
// covers one locale only, so it goes stale here.
void DictationCommandManager::setLocale(const QString& locale) {
    _locale = locale;
    for (auto& item : _builtIns) item->setLocale(locale);
    _indexBuilt = false;
}

// Blank search text matches everything. The display string is tested apart from the phrases
// because setDisplayString() can make it differ from them.
bool DictationCommandManager::matchesSearch(const DictationCommandItem& item) const {
    const QString text = _searchText.trimmed();
    if (text.isEmpty()) return true;
    if (item.displayString().contains(text, Qt::CaseInsensitive)) return true;
    for (const QString& phrase : item.phrases())
        if (phrase.contains(text, Qt::CaseInsensitive)) return true;
    for (const QString& alternate : item.searchAlternates())
        if (alternate.contains(text, Qt::CaseInsensitive)) return true;
    return false;
}

// The groups are new objects on each call, but the items in them are the manager's own, so an edit
// made through this list is a pending change. Each entry here is a group; its item pointer is
// null.
std::vector<DictationCommandManager::Entry> DictationCommandManager::flattenedGroupsAndItems() const {
    std::vector<Entry> entries;
    const DictationCommandCatalogue& catalogue = _services.catalogue();
    for (const auto& catalogueGroup : catalogue.groups()) {
        auto group = std::make_shared<DictationCommandGroup>();
        group->identifier = catalogueGroup.identifier;
        group->name = catalogue.groupName(catalogueGroup, _locale);
        for (const auto& command : catalogueGroup.commands) {
            const auto& item = _builtIns.value(command.identifier);
            if (item && matchesSearch(*item)) group->items.push_back(item);
        }
        entries.push_back({group, nullptr});
    }
    auto custom = std::make_shared<DictationCommandGroup>();
    custom->identifier = customGroupIdentifier;
    custom->name = localized("CommandManager.customCommandsGroup");
    // Custom commands of other locales are left out of the list but are still held and saved.
    for (const auto& item : _customItems)
        if (item->locale() == _locale && matchesSearch(*item)) custom->items.push_back(item);
    entries.push_back({custom, nullptr});
    return entries;
}

std::vector<DictationCommandItemPtr> DictationCommandManager::builtInItems() const {
    std::vector<DictationCommandItemPtr> items;
    for (const auto& group : _services.catalogue().groups())
        for (const auto& command : group.commands)
            if (const auto& item = _builtIns.value(command.identifier)) items.push_back(item);
    return items;
}

// Makes the key under which phrases are compared: " Open Mail " and "open mail" both give "open
// mail". Spaces inside the phrase count.
QString DictationCommandManager::normalizedPhrase(const QString& phrase) { return phrase.trimmed().toCaseFolded(); }

// Built-in commands, and custom ones without a scope, count as system-wide.
QString DictationCommandManager::scopeOf(const DictationCommandItem& item) {
    const QString scope = item.isCustom() ? item.customProperty(QStringLiteral("customScope")).toString() : QString();
    return scope.isEmpty() ? QString::fromLatin1(kSystemWideScope) : scope;
}

// Needed after an item's phrases, locale or enabled state is edited directly, since the manager
// does not notice such edits. Scope is read at lookup time and is not part of the index.
void DictationCommandManager::resetConflicts() {
    _indexBuilt = false;
    _phraseIndex.clear();
}

void DictationCommandManager::buildPhraseIndex() {
    _phraseIndex.clear();
    auto index = [&](DictationCommandItem* item) {
        if (!item->isEnabled() || item->locale() != _locale) return;
        // A command whose phrases fold to the same key is entered once under it. Otherwise a
        // single command could fill two places and look like a shared phrase to hasAnyConflict().
        QSet<QString> seen;
        for (const QString& phrase : item->phrases()) {
            const QString key = normalizedPhrase(phrase);
            if (key.isEmpty() || seen.contains(key)) continue;
            seen.insert(key);
            _phraseIndex[key].push_back(item);
        }
    };
    for (auto& item : _builtIns) index(item.get());
    for (auto& item : _customItems) index(item.get());
    _indexBuilt = true;
}

// The item is told apart by its address, so one that is not held here is compared with all indexed
// commands, even one with the same identifier. A disabled item or one of another locale has no
// conflicts.
std::vector<DictationCommandItemPtr> DictationCommandManager::conflictsForItem(const DictationCommandItem& item) {
    if (!_indexBuilt) buildPhraseIndex();
    std::vector<DictationCommandItemPtr> found;
    if (!item.isEnabled() || item.locale() != _locale) return found;
    const QString scope = scopeOf(item);
    const QString anywhere = QString::fromLatin1(kSystemWideScope);
    // Two commands that share several phrases are reported once.
    QSet<const DictationCommandItem*> added;
    for (const QString& phrase : item.phrases()) {
        const auto it = _phraseIndex.constFind(normalizedPhrase(phrase));
        if (it == _phraseIndex.constEnd()) continue;
        for (DictationCommandItem* other : *it) {
            if (other == &item || added.contains(other)) continue;
            const QString otherScope = scopeOf(*other);
            // Two different applications do not overlap, so the same phrase may serve both. If
            // either side is system-wide, the phrase clashes.
            if (scope != anywhere && otherScope != anywhere && scope != otherScope) continue;
            added.insert(other);
            const QString id = other->identifier();
            // The index holds raw pointers, so the owning pointer is fetched from where the
            // command is held: built-ins by identifier, custom ones by address.
            DictationCommandItemPtr held = other->isCustom() ? nullptr : _builtIns.value(id);
            if (!held)
                for (const auto& custom : _customItems)
                    if (custom.get() == other) held = custom;
            if (held) found.push_back(held);
        }
    }
    return found;
}

// A shared phrase alone is not enough, since the scopes may be apart, so conflictsForItem()
// decides. Building the index first also keeps that call from rebuilding it during this iteration.
bool DictationCommandManager::hasAnyConflict() {
    if (!_indexBuilt) buildPhraseIndex();
    for (auto it = _phraseIndex.begin(); it != _phraseIndex.end(); ++it) {
        if (it->size() < 2) continue;
        for (DictationCommandItem* item : *it)
            if (!conflictsForItem(*item).empty()) return true;
    }
    return false;
}

qsizetype DictationCommandManager::indexOfCustomItemWithIdentifier(const QString& identifier) const {
    for (size_t i = 0; i < _customItems.size(); ++i)
        if (_customItems[i]->identifier() == identifier) return qsizetype(i);
    return kNotFound;
}

// The manager keeps the caller's object itself, so later edits through that pointer are pending
// changes too. It goes to the end of the list until sortCustomItems() is called.
bool DictationCommandManager::addCustomItem(const DictationCommandItemPtr& item) {
    if (!item || !item->isCustom()) return false;
    if (indexOfCustomItemWithIdentifier(item->identifier()) != kNotFound) {
        BVLOG_ERROR() << "Dictation: command " << item->identifier() << " is already listed";
        return false;
    }
    // With a maximum of 1000, the 1000th command is accepted and the next one refused. load() does
    // not apply this limit.
    if (qsizetype(_customItems.size()) >= _services.maximumCustomCommands()) {
        BVLOG_ERROR() << "Dictation: not adding a command: " << _services.maximumCustomCommands()
                      << " custom commands are the most kept";
        return false;
    }
    _customItems.push_back(item);
    _indexBuilt = false;
    return true;
}

// The index counts within customItems(), not within the filtered group that
// flattenedGroupsAndItems() returns. The stored entry stays until save().
bool DictationCommandManager::deleteCustomItemAtIndex(qsizetype index) {
    if (index < 0 || index >= qsizetype(_customItems.size())) return false;
    _customItems.erase(_customItems.begin() + index);
    _indexBuilt = false;
    return true;
}

void DictationCommandManager::sortCustomItems() {
    std::stable_sort(_customItems.begin(), _customItems.end(), [](const auto& a, const auto& b) {
        const int byText = a->displayString().compare(b->displayString(), Qt::CaseInsensitive);
        // The identifier settles equal texts, so commands shown alike keep the same order after
        // each reload.
        return byText != 0 ? byText < 0 : a->identifier() < b->identifier();
    });
}

void DictationCommandManager::setGroupCollapsed(const QString& groupIdentifier, bool collapsed) {
    if (collapsed) _collapsed.insert(groupIdentifier);
    else _collapsed.remove(groupIdentifier);
}

namespace {

// What the table should hold for the held commands: each custom command's
// dictionary and the switch of each built-in command that is off.
QVariantMap commandManagerWantedTable(const QHash<QString, DictationCommandItemPtr>& builtIns,
                                      const std::vector<DictationCommandItemPtr>& customItems) {
    QVariantMap wanted;
    for (const auto& item : builtIns)
        if (!item->isEnabled()) wanted.insert(item->identifier(), item->storedDictionary());
    for (const auto& item : customItems) wanted.insert(item->identifier(), item->storedDictionary());
    return wanted;
}

// The date is left out of comparisons, so a command that differs only in its modification date
// counts as unchanged.
QVariantMap commandManagerWithoutDate(QVariantMap stored) {
    stored.remove(QString::fromLatin1(kCommandCustomModifyDateKey));
    return stored;
}

} // namespace

QVariantMap DictationCommandManager::heldTable() const { return commandManagerWantedTable(_builtIns, _customItems); }

// Changes are measured against what the commands held when loaded (or last
// saved), not against the stored table: a command stored in a form its item
// writes otherwise (an "Enabled" of "yes", a built-in stored as on) is not
// rewritten unless it was edited here.
DictationCommandManager::PendingChanges DictationCommandManager::pendingChanges() const {
    const QVariantMap wanted = heldTable();
    PendingChanges changes;
    // An entry is removed only if it was held at load and no longer is. A built-in stored as off
    // and switched on here qualifies; one stored as on was not in _asLoaded, so its entry stays.
    for (auto it = _loaded.begin(); it != _loaded.end(); ++it) {
        if (wanted.contains(it.key()) || !_asLoaded.contains(it.key()) || it.value().typeId() != QMetaType::QVariantMap)
            continue;
        if (it.value().toMap().value(QString::fromLatin1(kCommandIsCustomKey)).toBool() || _builtIns.contains(it.key()))
            changes.removed << it.key();
    }
    for (auto it = wanted.begin(); it != wanted.end(); ++it) {
        const QVariantMap entry = it.value().toMap();
        // A command added since the load has no entry in _asLoaded and is compared with an empty
        // dictionary, so what it stores counts as a change.
        if (commandManagerWithoutDate(_asLoaded.value(it.key()).toMap()) != commandManagerWithoutDate(entry))
            changes.changed.insert(it.key(), entry);
    }
    return changes;
}

bool DictationCommandManager::hasUnsavedChanges() const {
    const PendingChanges changes = pendingChanges();
    return !changes.removed.isEmpty() || !changes.changed.isEmpty();
}

bool DictationCommandManager::save() {
    const PendingChanges changes = pendingChanges();
    // Nothing edited: nothing written (a stored table of another type stays).
    if (changes.removed.isEmpty() && changes.changed.isEmpty()) return true;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QVariantMap saved;
    // Only what changed here since the load is applied, so another writer's
    // commands survive.
    const bool written = _services.preferences().updateCommandTable([&](QVariantMap table) {
        for (const QString& identifier : changes.removed) table.remove(identifier);
        for (auto it = changes.changed.begin(); it != changes.changed.end(); ++it) {
            QVariantMap entry = it.value().toMap();
            // Only custom commands get a date, and all those written by one save share the same
            // one.
            if (entry.value(QString::fromLatin1(kCommandIsCustomKey)).toBool())
                entry.insert(QString::fromLatin1(kCommandCustomModifyDateKey), now);
            table.insert(it.key(), entry);
        }
        // Keeps the merged table for _loaded. Entries from another writer get no item until the
        // next load; being absent from _asLoaded, they are not mistaken for deletions.
        saved = table;
        return table;
    });
    // Returning before the snapshots move is what keeps the changes pending for another attempt.
    if (!written) {
        BVLOG_ERROR() << "Dictation: the commands could not be saved";
        return false;
    }
    _loaded = saved;
    // The held items take the same date that went into the table, before the new baseline is read
    // from them.
    for (const auto& item : _customItems)
        if (changes.changed.contains(item->identifier()))
            item->setCustomProperty(QStringLiteral("customModifyDate"), now);
    _asLoaded = heldTable();
    return true;
}

// Custom items are replaced by new objects, so an item pointer kept from before no longer belongs
// to the manager.
void DictationCommandManager::discard() { load(); }

void DictationCommandManager::reloadKeepingChanges() {
    // The changes and the held items must be collected first, because load() overwrites both the
    // items and the baseline. Afterwards the baseline is the newly read table, and the changes put
    // back below are pending against it.
    const PendingChanges changes = pendingChanges();
    QHash<QString, DictationCommandItemPtr> held;
    for (const auto& item : _customItems) held.insert(item->identifier(), item);
    load();
    // The items of commands that read as they did (and those changed here)
    // stay, so an editor showing one keeps it.
    for (auto& item : _customItems) {
        const DictationCommandItemPtr before = held.value(item->identifier());
        if (before && commandManagerWithoutDate(before->storedDictionary()) ==
                          commandManagerWithoutDate(item->storedDictionary()))
            item = before;
    }
    const QString customKey = QString::fromLatin1(kCommandIsCustomKey);
    // A removed identifier is either a deleted custom command or a built-in switched back on, so
    // both are handled.
    for (const QString& identifier : changes.removed) {
        std::erase_if(_customItems, [&identifier](const auto& item) { return item->identifier() == identifier; });
        if (const auto builtIn = _builtIns.value(identifier)) builtIn->setEnabled(true);
    }
    for (auto it = changes.changed.begin(); it != changes.changed.end(); ++it) {
        const QVariantMap entry = it.value().toMap();
        if (entry.value(customKey).toBool()) {
            // The copy just read is dropped first, so the command is not held twice. If another
            // writer deleted it, there is nothing to drop, and the edited command is held again
            // and stored by the next save.
            std::erase_if(_customItems, [&it](const auto& item) { return item->identifier() == it.key(); });
            const DictationCommandItemPtr own = held.value(it.key());
            _customItems.push_back(own ? own : DictationCommandItem::storedCustomItem(it.key(), entry));
        } else if (const auto builtIn = _builtIns.value(it.key())) {
            builtIn->setEnabled(entry.value(QString::fromLatin1(kCommandEnabledKey), true).toBool());
        }
    }
    // Commands put back above were appended at the end, so the order has to be restored.
    sortCustomItems();
    for (auto& item : _builtIns) item->setLocale(_locale);
    _indexBuilt = false;
}

} // namespace Platform::Dictation
