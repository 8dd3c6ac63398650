#pragma once

#include "Platform/PreferenceStore.h"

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

// In a grouped update of a domain (values): a value stored under key that is
// not of the container type expected (a dictionary where a list belongs, a
// text, a number) is moved to "<key>.setAside-<UTC time>" of the same domain
// and logged, naming the list (what) and where it is kept, so the editor's
// write starts the list anew and loses nothing. Nothing stored, or a value
// of the type expected, is left as it is. Answers whether it set one aside.
bool setStoredValueOfAnotherTypeAside(QVariantMap& values, const QString& key, QMetaType::Type expected,
                                      const QString& what);

// A list editor's write of key, as store.update of that one key (change
// gets what is stored, and answers what to store: an invalid value removes
// the key), but a stored value not of the container type expected is not
// handed to change as if nothing were stored: change gets nothing, and when
// it answers a value holding entries, the stored one is set aside (above) in
// the same write (an empty list or dictionary writes nothing).
bool updateStoredList(PreferenceStore& store, const QString& domain, const QString& key, QMetaType::Type expected,
                      const QString& what, const std::function<QVariant(const QVariant& current)>& change,
                      PreferenceScope scope, const QString& notification = {},
                      PreferenceCenter center = PreferenceCenter::Distributed);
bool updateStoredList(PreferenceStore& store, const QString& domain, const QString& key, QMetaType::Type expected,
                      const QString& what, const std::function<QVariant(const QVariant& current)>& change);

} // namespace Platform
