/*
 * Records what a sheet's writes did to a given list of stored keys, so that Cancel can undo just
 * those. open() sets the list, noteWrite() compares each key before and after a write, and
 * putBackWhere() restores old values where the sheet's own value is still stored. The list, the
 * open flag and a generation counter sit in one shared State. Functions from noter() hold that
 * State weakly, so they may outlive the take-back and then simply run the write.
 */
#include "Platform/Support/BVSheetTakeBack.h"

#include "Platform/PropertyList.h"
#include "Platform/Services.h"
#include "Platform/Support/BVPreferences.h"

#include <QVariantMap>
#include <optional>
#include <utility>

namespace {

Platform::PreferenceStore& takeBackStore() { return Platform::Services::current().preferences(); }

// What entry holds inside a stored value: invalid where a level is missing
// or is no dictionary.
QVariant takeBackEntryOf(QVariant value, const QStringList& entry) {
    // A missing name makes value invalid, which the type test of the next step catches. An empty
    // path hands value back as it came.
    for (const QString& name : entry) {
        if (value.typeId() != QMetaType::QVariantMap) return {};
        value = value.toMap().value(name);
    }
    return value;
}

// root with entry set to value (invalid: removed); none where a level above
// it holds something other than a dictionary.
std::optional<QVariant> takeBackWithEntry(const QVariant& root, const QStringList& entry, const QVariant& value) {
    // The recursion ends here: with the path used up, value replaces whatever was at this level.
    if (entry.isEmpty()) return value;
    // An absent level counts as an empty dictionary, so setting a/b to 1 on an invalid root gives
    // {a: {b: 1}}.
    if (root.isValid() && root.typeId() != QMetaType::QVariantMap) return std::nullopt;
    QVariantMap map = root.toMap();
    // Each level is changed in a copy and rebuilt from the inside out, so a failure further down
    // leaves root as it was.
    const std::optional<QVariant> below = takeBackWithEntry(map.value(entry.first()), entry.mid(1), value);
    if (!below) return std::nullopt;
    if (below->isValid()) map.insert(entry.first(), *below);
    else map.remove(entry.first());
    return map;
}

QVariant takeBackStored(const BVSheetTakeBack::Key& key) {
    return takeBackEntryOf(takeBackStore().storedValue(key.domain, key.key, key.scope), key.entry);
}

// The notification and centre are left out of the comparison: they say how a change is announced,
// not which value is meant.
bool takeBackSameKey(const BVSheetTakeBack::Key& a, const BVSheetTakeBack::Key& b) {
    return a.domain == b.domain && a.key == b.key && a.scope == b.scope && a.entry == b.entry;
}

} // namespace

struct BVSheetTakeBack::State {
    // before and stored carry meaning only while changed is true; open() and a put-back reset all
    // three together.
    struct Noted {
        Key key;
        bool changed = false;
        QVariant before;  // what Cancel puts back (invalid: absent)
        QVariant stored;  // what the sheet stored last
    };
    std::vector<Noted> keys;
    bool open = false;
    // Counts openings, closings and put-backs: a write that made one notes nothing.
    quint64 generation = 0;
};

BVSheetTakeBack::Key BVSheetTakeBack::accessibility(const char* key, const BVSettingsDomain& domain) {
    return {QString::fromLatin1(BVPreferencesDomain), QString::fromLatin1(key), Platform::PreferenceScope::User,
            QString::fromLatin1(domain.changedNotification),
            domain.center == BVSettingsCenter::systemWide ? Platform::PreferenceCenter::SystemWide
                                                          : Platform::PreferenceCenter::Distributed};
}

BVSheetTakeBack::Key BVSheetTakeBack::within(Key key, QStringList entry) {
    key.entry = std::move(entry);
    return key;
}

BVSheetTakeBack::BVSheetTakeBack() : _state(std::make_shared<State>()) {}

BVSheetTakeBack::~BVSheetTakeBack() = default;

void BVSheetTakeBack::open(std::vector<Key> keys) {
    // The State object is reused, not replaced, because functions already handed out by noter()
    // point to it.
    State& s = *_state;
    s.keys.clear();
    for (Key& key : keys) s.keys.push_back({std::move(key), false, {}, {}});
    s.open = true;
    ++s.generation;
}

void BVSheetTakeBack::close() {
    State& s = *_state;
    s.keys.clear();
    s.open = false;
    ++s.generation;
}

bool BVSheetTakeBack::isOpen() const { return _state->open; }

void BVSheetTakeBack::noting(const std::function<void()>& write) { noteWrite(_state, write); }

void BVSheetTakeBack::noteWrite(const std::shared_ptr<State>& state, const std::function<void()>& write) {
    if (!state->open) {
        write();
        return;
    }
    const quint64 generation = state->generation;
    std::vector<QVariant> before;
    before.reserve(state->keys.size());
    {
        const Platform::PreferenceStore::ReadPass pass;
        for (const State::Noted& noted : state->keys) before.push_back(takeBackStored(noted.key));
    }
    write();
    // The write may have closed, reopened or cancelled the sheet. The list could then differ from
    // the one before was read for, and before[i] would belong to another key.
    if (!state->open || state->generation != generation) return;
    const Platform::PreferenceStore::ReadPass pass;
    for (std::size_t i = 0; i < state->keys.size(); ++i) {
        State::Noted& noted = state->keys[i];
        const QVariant now = takeBackStored(noted.key);
        // Example: 1 is stored and the sheet writes 2, then 3; before stays 1, since the second
        // write found the sheet's own 2. If another writer stores 5 between the two, the second
        // write finds 5, and before becomes 5.
        if (Platform::PropertyList::equal(now, before[i])) continue;
        // What another writer stored after the sheet's own value is what
        // the key goes back to: the sheet takes back only its own change.
        if (!noted.changed || !Platform::PropertyList::equal(before[i], noted.stored)) noted.before = before[i];
        noted.changed = true;
        noted.stored = now;
    }
}

bool BVSheetTakeBack::changed(const Key& key) const {
    for (const State::Noted& noted : _state->keys)
        if (takeBackSameKey(noted.key, key)) return noted.changed;
    return false;
}

bool BVSheetTakeBack::putBack() { return putBackWhere([](const Key&) { return true; }); }

bool BVSheetTakeBack::putBack(const QStringList& keys) {
    return putBackWhere([&keys](const Key& key) { return keys.contains(key.key); });
}

bool BVSheetTakeBack::putBackWhere(const std::function<bool(const Key&)>& which) {
    State& s = *_state;
    // Raised before anything is written, so that a Cancel run inside noting() makes the
    // surrounding noteWrite() drop its comparison. Otherwise the restored values would be noted as
    // new changes of the sheet.
    ++s.generation;
    std::vector<State::Noted> noted;
    for (State::Noted& key : s.keys) {
        if (!which(key.key)) continue;
        // The note is copied out and then reset ahead of the writes, so a second put-back finds
        // nothing to do, even for a key whose write was refused.
        noted.push_back(key);
        key = {std::move(key.key), false, {}, {}};
    }
    Platform::PreferenceStore& store = takeBackStore();
    bool kept = true;
    Platform::PreferenceStore::WriteGroup group(store);
    for (const State::Noted& changed : noted) {
        const Key& key = changed.key;
        if (!changed.changed || store.isForced(key.domain, key.key)) continue;
        const QVariant root = store.storedValue(key.domain, key.key, key.scope);
        // Compares just the entry, not the whole dictionary, so a change elsewhere in the same
        // dictionary does not stop this one from going back.
        if (!Platform::PropertyList::equal(takeBackEntryOf(root, key.entry), changed.stored)) continue;
        const std::optional<QVariant> back = takeBackWithEntry(root, key.entry, changed.before);
        if (!back) continue;
        // setValue() stands before && so that it runs even after an earlier refusal; with kept
        // first, one failure would skip the remaining keys.
        kept = store.setValue(key.domain, key.key, *back, key.scope, key.notification, key.center) && kept;
    }
    // commit() comes first for the same reason: the group is committed even when a write in it was
    // refused.
    return group.commit().isEmpty() && kept;
}

std::function<void(const std::function<void()>&)> BVSheetTakeBack::noter() const {
    const std::weak_ptr<State> weak = _state;
    return [weak](const std::function<void()>& write) {
        // The locked pointer keeps the State alive through the write, even if the write destroys
        // the take-back.
        if (const std::shared_ptr<State> state = weak.lock()) noteWrite(state, write);
        else write();
    };
}
