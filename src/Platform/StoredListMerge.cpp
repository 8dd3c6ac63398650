/*
 * Merges an editor's changes into stored lists that others may have changed meanwhile. It compares
 * base, the list the editor started from, with edited, the list it has now, and applies only those
 * differences to the value currently stored. Entries are matched by a key the caller's function
 * reads from them; tables are merged list by list under their names. updateStoredList runs such a
 * change inside a store update and moves a stored value of an unexpected type to another key
 * before it writes a new one.
 */
#include "Platform/StoredListMerge.h"

#include "Platform/Log.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <vector>

namespace Platform {
namespace {

// Each entry's key with its rank among the entries of that key ("Hello#1"
// is the second "Hello"); none where no key reads the entry.
std::vector<std::optional<QString>> rankedKeys(const QVariantList& list, const StoredListKey& key) {
    std::vector<std::optional<QString>> keys;
    keys.reserve(std::size_t(list.size()));
    QHash<QString, int> seen;
    for (const QVariant& entry : list) {
        std::optional<QString> k = key(entry);
        // Ranks keep repeats apart and are counted per list: with two "A" in base and one in
        // edited, the second "A" reads as removed.
        if (k) k = *k + QLatin1Char('\x1f') + QString::number(seen[*k]++);
        keys.push_back(std::move(k));
    }
    return keys;
}

struct MergedEntry {
    std::optional<QString> key;
    QVariant value;
    bool edited = false;  // the editor's list holds it
};

} // namespace

std::optional<QString> storedTextKey(const QVariant& entry) {
    if (entry.typeId() != QMetaType::QString) return std::nullopt;
    return entry.toString();
}

// Each text is its own key, so changing "A" to "B" reads as removing "A" and adding "B".
QVariantList mergeStoredTextListChange(const QStringList& base, const QStringList& edited, const QVariant& current) {
    return mergeStoredListChange(QVariantList(base.begin(), base.end()), QVariantList(edited.begin(), edited.end()),
                                 current, storedTextKey);
}

// With base [A, B], edited [A, C, B] and stored [A, X, B], C goes behind A and past X, which gives
// [A, X, C, B]. An entry merely moved in edited stays where the store has it.
QVariantList mergeStoredListChange(const QVariantList& base, const QVariantList& edited, const QVariant& current,
                                   const StoredListKey& key) {
    // A missing value or one that is no list counts as empty. Entries the editor left alone are
    // then not brought back: base [A] and edited [A, B] give [B].
    const QVariantList stored = current.typeId() == QMetaType::QVariantList ? current.toList() : QVariantList();
    const auto baseKeys = rankedKeys(base, key);
    const auto editedKeys = rankedKeys(edited, key);
    const auto storedKeys = rankedKeys(stored, key);

    QHash<QString, QVariant> baseByKey;
    for (qsizetype i = 0; i < base.size(); ++i)
        if (const auto& k = baseKeys[std::size_t(i)]) baseByKey.insert(*k, base.at(i));
    QHash<QString, QVariant> editedByKey;
    for (qsizetype i = 0; i < edited.size(); ++i)
        if (const auto& k = editedKeys[std::size_t(i)]) editedByKey.insert(*k, edited.at(i));

    std::vector<MergedEntry> merged;
    merged.reserve(std::size_t(stored.size() + edited.size()));
    QSet<QString> storedKeySet;
    for (const auto& k : storedKeys)
        if (k) storedKeySet.insert(*k);
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const auto& k = storedKeys[std::size_t(i)];
        if (!k) {
            // Without a key the entry cannot be compared, so it stays in place as stored.
            merged.push_back({std::nullopt, stored.at(i), false});
            continue;
        }
        const bool inBase = baseByKey.contains(*k);
        const bool inEdited = editedByKey.contains(*k);
        if (inBase && !inEdited) continue;  // removed here
        // With base 1, edited 2 and stored 3 under one key, the editor's 2 wins; with edited still
        // 1, the stored 3 stays.
        const bool changedHere = inBase && inEdited && editedByKey.value(*k) != baseByKey.value(*k);
        merged.push_back({k, changedHere ? editedByKey.value(*k) : stored.at(i), inEdited});
    }

    // The editor's additions, each after the entry it follows in edited.
    for (qsizetype i = 0; i < edited.size(); ++i) {
        const auto& k = editedKeys[std::size_t(i)];
        if (!k) continue;  // unreadable: never added
        // Not added here; or changed here where another removed it: kept.
        if (baseByKey.contains(*k) &&
            (storedKeySet.contains(*k) || editedByKey.value(*k) == baseByKey.value(*k)))
            continue;
        std::size_t at = merged.size();
        bool placed = false;
        // Goes back to the nearest earlier entry still in merged, since others may have removed
        // the direct neighbour. Additions already inserted count too, so a run of new entries
        // keeps its order.
        for (qsizetype before = i - 1; before >= 0 && !placed; --before) {
            const auto& previous = editedKeys[std::size_t(before)];
            if (!previous) continue;
            for (std::size_t m = 0; m < merged.size(); ++m)
                if (merged[m].edited && merged[m].key == previous) {
                    at = m + 1;
                    while (at < merged.size() && !merged[at].edited) ++at;  // after what others added there
                    placed = true;
                    break;
                }
        }
        if (!placed) at = 0;  // first in edited: first stored
        merged.insert(merged.begin() + std::ptrdiff_t(at), MergedEntry{k, edited.at(i), true});
    }

    QVariantList out;
    out.reserve(qsizetype(merged.size()));
    for (const MergedEntry& entry : merged) out.append(entry.value);
    return out;
}

QVariantMap mergeStoredTableChange(const QVariantMap& base, const QVariantMap& edited, const QVariant& current,
                                   const StoredListKey& key) {
    const QVariantMap stored = current.typeId() == QMetaType::QVariantMap ? current.toMap() : QVariantMap();
    // The set has no order, which does not matter: out sorts by name.
    QSet<QString> names;
    for (const QVariantMap* map : {&base, &edited, &stored})
        for (auto it = map->cbegin(); it != map->cend(); ++it) names.insert(it.key());
    QVariantMap out;
    for (const QString& name : names) {
        const QVariant storedValue = stored.value(name);
        // A name missing from both compares equal, but one missing from base with an empty list in
        // edited counts as changed.
        const bool changedHere = base.value(name) != edited.value(name);
        if (storedValue.isValid() && storedValue.typeId() != QMetaType::QVariantList && !changedHere) {
            out.insert(name, storedValue);  // not a list: not ours to change
            continue;
        }
        const QVariantList list =
            mergeStoredListChange(base.value(name).toList(), edited.value(name).toList(), storedValue, key);
        // A name whose merged list is empty is left out of the table.
        if (!list.isEmpty()) out.insert(name, list);
    }
    return out;
}

// Answers true only when a value was moved; a missing value or one of the expected type leaves the
// table untouched.
bool setStoredValueOfAnotherTypeAside(QVariantMap& values, const QString& key, QMetaType::Type expected,
                                      const QString& what) {
    const auto stored = values.constFind(key);
    if (stored == values.cend() || stored->typeId() == int(expected)) return false;
    const QString stamp = key + QStringLiteral(".setAside-") +
                          QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddTHHmmss"));
    QString aside = stamp;
    // The stamp is exact to the second, so another move within that second ends in "-2", then
    // "-3", and overwrites no earlier copy.
    for (int n = 2; values.contains(aside); ++n) aside = stamp + QStringLiteral("-%1").arg(n);
    BVLOG_ERROR() << what << ": the stored list is of another type (" << stored->typeName() << "); kept under "
                  << aside << " and a new list started";
    // The copy comes before the removal, because stored points at the entry that remove()
    // destroys.
    values.insert(aside, *stored);
    values.remove(key);
    return true;
}

bool updateStoredList(PreferenceStore& store, const QString& domain, const QString& key, QMetaType::Type expected,
                      const QString& what, const std::function<QVariant(const QVariant&)>& change,
                      PreferenceScope scope, const QString& notification, PreferenceCenter center) {
    return store.update(
        domain,
        [&](QVariantMap& values) {
            const QVariant stored = values.value(key);
            const bool otherType = stored.isValid() && stored.typeId() != int(expected);
            // A value of another type is shown to change as if nothing were stored. This runs
            // before anything is moved, so a change that yields nothing leaves the old value under
            // its own key.
            const QVariant changed = change(otherType ? QVariant() : stored);
            if (otherType) {
                // Nothing to write (no entry added): the stored value stays.
                const bool empty = (changed.typeId() == QMetaType::QVariantList && changed.toList().isEmpty()) ||
                                   (changed.typeId() == QMetaType::QVariantMap && changed.toMap().isEmpty());
                if (!changed.isValid() || empty) return;
                // Has to come before the insert below, which would otherwise overwrite the old
                // value.
                setStoredValueOfAnotherTypeAside(values, key, expected, what);
            }
            // An invalid result removes the key, whereas an empty list replacing a stored list is
            // written as an empty list.
            if (changed.isValid()) values.insert(key, changed);
            else values.remove(key);
        },
        scope, notification, center);
}

// Uses the user scope and leaves notification and centre at their declared defaults.
bool updateStoredList(PreferenceStore& store, const QString& domain, const QString& key, QMetaType::Type expected,
                      const QString& what, const std::function<QVariant(const QVariant&)>& change) {
    return updateStoredList(store, domain, key, expected, what, change, PreferenceScope::User);
}

} // namespace Platform
