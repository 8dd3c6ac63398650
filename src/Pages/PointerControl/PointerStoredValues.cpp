/*
 * Snapshots stored preference values by key and later writes back those that have changed. The key
 * builders set a domain, scope and notification, take files each value under the string from id,
 * and restore looks it up by the same string, so only keys passed to take beforehand can be put
 * back.
 */
#include "Pages/PointerControl/PointerStoredValues.h"

#include "Platform/Services.h"
#include "Platform/Support/BVMouseSettings.h"
#include "Platform/Support/BVSettingsDomain.h"

namespace {
// Where the HID system keeps its properties (host scope).
constexpr char kPointerHIDDomain[] = "com.orvelle.hidSystem";

Platform::PreferenceStore& pointerStore() { return Platform::Services::current().preferences(); }
} // namespace

PointerStoredValues::Key PointerStoredValues::machine(const char* key, Platform::PreferenceScope scope) {
    return {QString::fromLatin1(BVMachineSettingsDomain), QString::fromLatin1(key), scope,
            QString::fromLatin1(BVDomainMouseSettingsDidChangeNotification)};
}

PointerStoredValues::Key PointerStoredValues::hid(const char* property) {
    return {QString::fromLatin1(kPointerHIDDomain), QString::fromLatin1(property), Platform::PreferenceScope::Host, {}};
}

// The notification is left out, so keys that differ in that alone share one snapshot; the scope's
// number keeps user and host values of one name apart.
QString PointerStoredValues::id(const Key& key) {
    return key.domain + u'|' + QString::number(int(key.scope)) + u'|' + key.key;
}

void PointerStoredValues::take(const std::vector<Key>& keys) {
    Platform::PreferenceStore& store = pointerStore();
    for (const Key& key : keys) _values.insert(id(key), store.storedValue(key.domain, key.key, key.scope));
}

bool PointerStoredValues::restore(const std::vector<Key>& keys) const {
    Platform::PreferenceStore& store = pointerStore();
    bool kept = true;
    for (const Key& key : keys) {
        const auto taken = _values.constFind(id(key));
        if (taken == _values.cend() || store.isForced(key.domain, key.key)) continue;
        if (store.storedValue(key.domain, key.key, key.scope) == *taken) continue;
        // The write stands left of && so that it still runs after an earlier refusal; swapped, one
        // refused key would leave all later ones unrestored.
        kept = store.setValue(key.domain, key.key, *taken, key.scope, key.notification) && kept;
    }
    return kept;
}
