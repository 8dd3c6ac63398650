#pragma once

#include "Platform/Dictation/DictationCommandGroup.h"
#include "Platform/Dictation/DictationCommandItem.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QString>
#include <QVariantMap>
#include <vector>

namespace Platform::Dictation {

class DictationServices;

// The commands of one caller: the catalogue's built-in commands and the
// stored custom ones, listed for one locale and search text. Edits (item
// changes, additions, deletions) stay here until save(), which stores them
// in one write of the command table; discard() drops them.
//
// A conflict is two enabled commands of one locale that share a phrase
// (trimmed, case ignored) in overlapping scopes (the same application, or
// either one anywhere). They are found through a phrase index built after
// resetConflicts(), not by comparing every pair.
class DictationCommandManager {
public:
    static constexpr qsizetype kNotFound = -1;
    // One entry of the flattened list: a group, or a command outside any group.
    struct Entry {
        DictationCommandGroupPtr group;
        DictationCommandItemPtr item;
    };

    explicit DictationCommandManager(DictationServices& services);

    QString locale() const { return _locale; }
    void setLocale(const QString& locale);
    QString searchText() const { return _searchText; }
    void setSearchText(const QString& text) { _searchText = text; }
    bool isUsedByPreferences() const { return _usedByPreferences; }
    void setUsedByPreferences(bool used) { _usedByPreferences = used; }

    // The groups of the locale with the commands that match the search text
    // (every group, also one left empty), then the custom commands' group.
    std::vector<Entry> flattenedGroupsAndItems() const;

    // Every built-in command in catalogue order, whatever the search text.
    std::vector<DictationCommandItemPtr> builtInItems() const;

    void resetConflicts();
    // The other commands that conflict with item; empty when none.
    std::vector<DictationCommandItemPtr> conflictsForItem(const DictationCommandItem& item);
    bool hasAnyConflict();

    // The index of the custom command with that identifier, or kNotFound.
    qsizetype indexOfCustomItemWithIdentifier(const QString& identifier) const;
    // False (nothing added, logged) for a null item, one already held, or
    // when the most custom commands are held already.
    bool addCustomItem(const DictationCommandItemPtr& item);
    bool deleteCustomItemAtIndex(qsizetype index);
    // Custom commands ordered by their text (case ignored), then identifier.
    void sortCustomItems();
    const std::vector<DictationCommandItemPtr>& customItems() const { return _customItems; }

    void setGroupCollapsed(const QString& groupIdentifier, bool collapsed);
    bool isGroupCollapsed(const QString& groupIdentifier) const { return _collapsed.contains(groupIdentifier); }
    // Rebuilds what the item shows from what it holds.
    void refreshItem(DictationCommandItem& item) const { item.resetPhrases(); }

    // Stores every change since the last save or load in one write; false
    // when the store refused it (the changes stay pending).
    bool save();
    // Drops the changes and reads the stored commands again.
    void discard();
    // Reads the stored commands again (another window or program changed
    // them), keeping the changes made here and not saved yet; a command that
    // reads as before keeps its item.
    void reloadKeepingChanges();
    bool hasUnsavedChanges() const;

    static inline const QString customGroupIdentifier = QStringLiteral("com.orvelle.speech.group.Custom");

private:
    struct PendingChanges {
        QStringList removed;
        QVariantMap changed;  // identifier -> what to store
    };
    PendingChanges pendingChanges() const;
    // Each held command's stored form: custom commands, and built-ins while off.
    QVariantMap heldTable() const;
    void load();
    bool matchesSearch(const DictationCommandItem& item) const;
    static QString normalizedPhrase(const QString& phrase);
    static QString scopeOf(const DictationCommandItem& item);
    void buildPhraseIndex();
    std::vector<DictationCommandItemPtr> builtInItemsOf(const QString& groupIdentifier) const;

    DictationServices& _services;
    QString _locale;
    QString _searchText;
    bool _usedByPreferences = false;
    QHash<QString, DictationCommandItemPtr> _builtIns;   // by identifier
    std::vector<DictationCommandItemPtr> _customItems;
    QVariantMap _loaded;  // the table as last loaded or saved
    QVariantMap _asLoaded;  // heldTable() then: what the commands held before any edit
    QSet<QString> _collapsed;
    bool _indexBuilt = false;
    QHash<QString, std::vector<DictationCommandItem*>> _phraseIndex;
};

} // namespace Platform::Dictation
