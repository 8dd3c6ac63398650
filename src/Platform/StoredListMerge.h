#pragma once

#include "Platform/PreferenceStore.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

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

// A list of texts: each text is its own key (the second "Hello" told apart
// from the first by its rank); an entry that is no text has none.
std::optional<QString> storedTextKey(const QVariant& entry);

// mergeStoredListChange for an editor of texts: the texts as it read them
// (base) and as it holds them now (edited), merged into what is stored now,
// whose entries that are no text stay where they stand.
QVariantList mergeStoredTextListChange(const QStringList& base, const QStringList& edited, const QVariant& current);

// An open editor of a stored list of texts following another writer: its
// rows, rebased on the texts stored now, keep its own change since base
// (the texts it read or last stored). A row whose text stays keeps its
// identity (and so the focus and the selection), taken in order; a text no
// row shows comes as make(text).
template <class Row, class TextOf, class Make>
std::vector<Row> rebaseTextRows(const QStringList& base, const std::vector<Row>& shown, const QStringList& stored,
                                TextOf textOf, Make make) {
    QStringList edited;
    for (const Row& row : shown) edited << textOf(row);
    const QVariantList merged =
        mergeStoredTextListChange(base, edited, QVariant(QVariantList(stored.begin(), stored.end())));
    std::vector<bool> taken(shown.size(), false);
    std::vector<Row> rows;
    rows.reserve(std::size_t(merged.size()));
    for (const QVariant& item : merged) {
        const QString text = item.toString();
        std::size_t i = 0;
        while (i < shown.size() && (taken[i] || textOf(shown[i]) != text)) ++i;
        if (i < shown.size()) {
            taken[i] = true;
            rows.push_back(shown[i]);
        } else {
            rows.push_back(make(text));
        }
    }
    return rows;
}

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
