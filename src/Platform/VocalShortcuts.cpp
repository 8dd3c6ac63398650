/*
 * Reads and edits a list of dictionaries in the preference store, converting between entries and
 * records on the way. Listing decodes a snapshot of the list, while both kinds of deletion share
 * one rewrite that filters the current list inside a store update. Adding goes through a wider
 * update of the whole domain, because a stored value of another type may have to move to a second
 * key first.
 */
#include "Platform/VocalShortcuts.h"

#include "Platform/Log.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Scheduler.h"
#include "Platform/Services.h"
#include "Platform/ServicesBound.h"
#include "Platform/StoredListMerge.h"

#include <QUuid>
#include <QVariantList>
#include <utility>

namespace Platform {
namespace {
const QString kVocalIdentifierKey = QStringLiteral("Identifier");
const QString kVocalNameKey = QStringLiteral("Name");
const QString kVocalAssociatedKey = QStringLiteral("AssociatedShortcutName");

// Name and associated name must both be strings, though they may be empty. The identifier may be
// absent, but one of another type rejects the whole entry.
std::optional<VocalShortcutRecord> decodeVocalShortcut(const QVariant& entry) {
    if (entry.typeId() != QMetaType::QVariantMap) return std::nullopt;
    const QVariantMap map = entry.toMap();
    const QVariant name = map.value(kVocalNameKey);
    const QVariant associated = map.value(kVocalAssociatedKey);
    if (name.typeId() != QMetaType::QString || associated.typeId() != QMetaType::QString) return std::nullopt;
    VocalShortcutRecord record{std::nullopt, name.toString(), associated.toString()};
    const QVariant identifier = map.value(kVocalIdentifierKey);
    if (identifier.isValid()) {
        if (identifier.typeId() != QMetaType::QString) return std::nullopt;
        record.identifier = identifier.toString();
    }
    return record;
}

QVariantMap encodeVocalShortcut(const VocalShortcutRecord& record) {
    QVariantMap map{{kVocalNameKey, record.name}, {kVocalAssociatedKey, record.associatedShortcutName}};
    // Without an identifier the key is left out, so decoding gives back an equal record.
    if (record.identifier) map.insert(kVocalIdentifierKey, *record.identifier);
    return map;
}

// Whether the stored list was already logged as being of another type, under these services.
struct VocalShortcutsOtherTypeLogged {
    bool logged = false;
};

QVariantList storedVocalShortcuts() {
    const QVariant stored = Services::current().preferences().value(VocalShortcutStore::domain, VocalShortcutStore::key);
    if (!stored.isValid()) return {};
    if (stored.typeId() != QMetaType::QVariantList) {
        // The exchange sets the flag and answers its old value, so repeated listings log this only
        // once.
        if (!std::exchange(perServices<VocalShortcutsOtherTypeLogged>().logged, true))
            BVLOG_ERROR() << "Vocal shortcuts: the stored list is not a list; none are shown, and the next shortcut "
                             "taught keeps it under a key of its own";
        return {};
    }
    return stored.toList();
}

// Rewrites the list, keeping what keep() accepts; entries that do not decode
// are always kept, and so is a stored value that is no list.
bool rewriteVocalShortcuts(const std::function<bool(const VocalShortcutRecord&)>& keep) {
    return Services::current().preferences().update(
        VocalShortcutStore::domain, VocalShortcutStore::key, [&keep](const QVariant& current) -> QVariant {
            // Handing the value back unchanged keeps it from being replaced by an empty list. An
            // absent value passes this test and yields an empty list.
            if (current.isValid() && current.typeId() != QMetaType::QVariantList) return current;
            QVariantList kept;
            for (const QVariant& entry : current.toList()) {
                const std::optional<VocalShortcutRecord> record = decodeVocalShortcut(entry);
                // Appends the stored entry itself, not a re-encoded record, so extra keys in its
                // dictionary survive.
                if (!record || keep(*record)) kept.append(entry);
            }
            return kept;
        });
}
} // namespace

std::vector<VocalShortcutRecord> VocalShortcutStore::shortcuts() {
    std::vector<VocalShortcutRecord> records;
    const QVariantList stored = storedVocalShortcuts();
    for (qsizetype i = 0; i < stored.size(); ++i) {
        if (std::optional<VocalShortcutRecord> record = decodeVocalShortcut(stored.at(i)))
            records.push_back(std::move(*record));
        else
            BVLOG_ERROR() << "Vocal shortcuts: entry " << i << " does not decode; it is skipped";
    }
    return records;
}

// The result is that of the store update: a record that matches nothing does not by itself give
// false.
bool VocalShortcutStore::deleteShortcut(const VocalShortcutRecord& record) {
    // The first entry that reads as the record: one of two alike is the other's
    // twin; entries without an identifier are told apart by the rest.
    bool found = false;
    return rewriteVocalShortcuts([&record, &found](const VocalShortcutRecord& stored) {
        // Once one entry is dropped, the rest are kept without comparing: deleting A from A, A, B
        // leaves A, B.
        if (found || stored != record) return true;
        found = true;
        return false;
    });
}

bool VocalShortcutStore::deleteAllShortcuts() {
    return rewriteVocalShortcuts([](const VocalShortcutRecord&) { return false; });
}

bool VocalShortcutStore::addShortcut(VocalShortcutRecord record) {
    // Only a missing identifier is filled in; an empty string counts as present and stays.
    if (!record.identifier) record.identifier = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return Services::current().preferences().update(domain, [&record](QVariantMap& values) {
        // Must come before the list is read: toList() on a number, for example, gives an empty
        // list, and the insert below would then overwrite the stored value.
        setStoredValueOfAnotherTypeAside(values, key, QMetaType::QVariantList, QStringLiteral("Vocal shortcuts"));
        QVariantList list = values.value(key).toList();
        list.append(encodeVocalShortcut(record));
        values.insert(key, list);
    });
}

} // namespace Platform
