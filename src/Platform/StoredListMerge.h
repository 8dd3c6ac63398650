#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace Platform {

// An entry's identity within a stored list (a record's identifier, a
// phrase's text); none for an entry the editor cannot read, which every
// merge keeps where it stands.
using StoredListKey = std::function<std::optional<QString>(const QVariant& entry)>;

// An editor's change of a stored list, merged entry by entry into the list
// stored now, so that what another window or process stored since the
// editor read the list is kept:
//
// - base is the list as the editor read (or last wrote) it, edited the list
//   it shows now, current what is stored now (a value that is no list reads
//   as an empty one);
// - an entry the editor removed since base goes; one it changed is
//   replaced; one it added is placed after the entry it follows in edited
//   (after entries others added there), or first when it is first there;
// - entries others added or changed since base, and entries no key reads,
//   stay as they are stored, in their order; one others removed stays
//   removed unless the editor changed it.
//
// Entries with the same key are told apart by their rank among them (the
// second "Hello" is another entry than the first); an entry the editor
// added is always added, even where one with its key is stored already;
// an entry of edited that no key reads is never added.
QVariantList mergeStoredListChange(const QVariantList& base, const QVariantList& edited, const QVariant& current,
                                   const StoredListKey& key);

// The same for a dictionary of such lists (one list per name): each list
// merged as above. A name the editor removed goes unless others filled its
// list since; a name whose stored value is no list is kept as it is unless
// the editor changed that list. Names whose merged list is empty are left
// out.
QVariantMap mergeStoredTableChange(const QVariantMap& base, const QVariantMap& edited, const QVariant& current,
                                   const StoredListKey& key);

// What a list editor last read or wrote, so that each write merges only its
// own change into what is stored now (mergeStoredListChange).
class StoredListBase {
public:
    explicit StoredListBase(StoredListKey key) : _key(std::move(key)) {}

    // The value read from the store becomes what later writes start from.
    void take(const QVariant& stored) { _base = stored.toList(); }
    const QVariantList& list() const { return _base; }

    // Runs update with a change that merges edited into what is stored now
    // (update answers whether the store took it). On success edited becomes
    // the base (what others stored stays theirs: a later write of an editor
    // that does not show it leaves it alone) and the merged list is
    // answered, for an editor that shows it to take(); none when refused.
    using Update = std::function<bool(const std::function<QVariant(const QVariant&)>& change)>;
    std::optional<QVariantList> write(const QVariantList& edited, const Update& update);

private:
    StoredListKey _key;
    QVariantList _base;
};

} // namespace Platform
