#pragma once

#include "Platform/PreferenceStore.h"
#include "Platform/Support/BVPreferences.h"
#include "Platform/Support/BVSetting.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <vector>

// What an options sheet may change, as the files held it when the sheet
// opened: a key that was absent is kept as absent, a value as it was (also
// one out of range or of another type), so Cancel puts back exactly that and
// never a default in its place.
class PointerStoredValues {
public:
    struct Key {
        QString domain;
        QString key;
        Platform::PreferenceScope scope = Platform::PreferenceScope::User;
        QString notification;  // posted when putting it back changes the file; empty: the domain's own
    };
    // A key of the accessibility domain, announced as its settings domain is.
    static Key accessibility(const char* key, const BVSettingsDomain& domain) {
        return {QString::fromLatin1(BVPreferencesDomain), QString::fromLatin1(key), Platform::PreferenceScope::User,
                QString::fromLatin1(domain.changedNotification)};
    }
    // A setting of the support library.
    template <class T>
    static Key setting(const BVSetting<T>& setting) {
        return accessibility(setting.key, setting.domain);
    }
    // A machine setting (user or host scope), announced as a mouse setting.
    static Key machine(const char* key, Platform::PreferenceScope scope = Platform::PreferenceScope::User);
    // A property of the HID system (host scope, announced by nobody).
    static Key hid(const char* property);

    // Remembers the keys as stored now (forced values count as stored).
    void take(const std::vector<Key>& keys);
    // Puts the keys taken back as they were; a key not taken, a forced key
    // and one already as it was are left alone. Answers false when a write
    // was refused.
    bool restore(const std::vector<Key>& keys) const;
    bool has(const Key& key) const { return _values.contains(id(key)); }

private:
    static QString id(const Key& key);
    QHash<QString, QVariant> _values;  // invalid: absent
};
