#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <map>
#include <mutex>
#include <utility>

namespace Platform {

class NotificationCenter;

// Which centre a write's change notification goes to.
enum class PreferenceCenter {
    Distributed,  // the distributed centre (name and user info)
    SystemWide,   // the system-wide centre (a plain name)
};

// The change notifications of a preference store. Safe on any thread.
//
// - A write that changes a value posts (post) on the distributed centre or,
//   when the caller asks, the system-wide one: the name the caller gives,
//   or defaultNotificationName(domain).
// - A change another writer made (another process, a tool replacing the
//   file or the whole folder) is delivered in this process only, never sent
//   on to other processes (deliverOutsideChange):
//   defaultNotificationName(domain), and the notification each changed key
//   is written with (or announceChangesWith names), each once, with the
//   changed keys under changedKeysInfoKey.
class PreferenceNotices {
public:
    static constexpr char changedKeysInfoKey[] = "ChangedKeys";

    // center, systemCenter: null means the distributed (system-wide) centre
    // of the services current at the time of the post.
    PreferenceNotices(NotificationCenter* center, NotificationCenter* systemCenter)
        : _center(center), _systemCenter(systemCenter) {}

    static QString defaultNotificationName(const QString& domain);

    // Posts notification (empty: the domain's own) on which centre.
    void post(const QString& domain, const QString& notification, PreferenceCenter which,
              const QVariantMap& userInfo = {}) const;
    // A change of key (every key of domain when key is empty) made by
    // another writer is also announced as notification on center.
    void announceChangesWith(const QString& domain, const QString& key, const QString& notification,
                             PreferenceCenter center);
    // Delivers another writer's change of keys of domain in this process:
    // the domain's own notice, then each notice its changed keys listen
    // for, once.
    void deliverOutsideChange(const QString& domain, const QStringList& keys) const;

private:
    NotificationCenter& centerFor(PreferenceCenter which) const;

    NotificationCenter* _center;
    NotificationCenter* _systemCenter;
    mutable std::mutex _mutex;  // guards _announceWith
    // domain -> key ("" for the whole domain) -> the notification a change
    // of it made elsewhere is announced with, besides the domain's own.
    std::map<QString, std::map<QString, std::pair<QString, PreferenceCenter>>> _announceWith;
};

} // namespace Platform
