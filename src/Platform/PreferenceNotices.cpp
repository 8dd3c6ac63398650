/*
 * Routes preference changes to notification centres. A write made through the store goes out by
 * post on one centre, while a change found from elsewhere goes through deliverOutsideChange, which
 * looks up the names announceChangesWith has collected by domain and key. Both pick the centre
 * through centerFor at the moment of sending, so a null centre follows whatever services are
 * current then.
 */
#include "Platform/PreferenceNotices.h"

#include "Platform/NotificationCenter.h"
#include "Platform/Services.h"

#include <algorithm>
#include <vector>

namespace Platform {

QString PreferenceNotices::defaultNotificationName(const QString& domain) {
    return domain + QStringLiteral(".changed");
}

NotificationCenter& PreferenceNotices::centerFor(PreferenceCenter which) const {
    NotificationCenter* center = which == PreferenceCenter::SystemWide ? _systemCenter : _center;
    if (center) return *center;
    return which == PreferenceCenter::SystemWide ? Services::current().systemCenter()
                                                 : Services::current().distributedCenter();
}

void PreferenceNotices::post(const QString& domain, const QString& notification, PreferenceCenter which,
                             const QVariantMap& userInfo) const {
    centerFor(which).post(notification.isEmpty() ? defaultNotificationName(domain) : notification, userInfo);
}

void PreferenceNotices::announceChangesWith(const QString& domain, const QString& key, const QString& notification,
                                            PreferenceCenter center) {
    // Neither case needs an entry, as deliverOutsideChange starts its list with the domain's own
    // notice. An empty name therefore leaves an earlier registration in place.
    if (notification.isEmpty() || notification == defaultNotificationName(domain)) return;
    std::lock_guard lock(_mutex);
    auto& entry = _announceWith[domain][key];
    if (entry.first != notification || entry.second != center) entry = {notification, center};
}

void PreferenceNotices::deliverOutsideChange(const QString& domain, const QStringList& keys) const {
    std::vector<std::pair<std::pair<QString, PreferenceCenter>, QStringList>> notices{
        {{defaultNotificationName(domain), PreferenceCenter::Distributed}, keys}};
    {
        std::lock_guard lock(_mutex);
        const auto registered = _announceWith.find(domain);
        for (const QString& key : keys) {
            if (registered == _announceWith.end()) break;
            auto it = registered->second.find(key);
            // The entry under the empty key is only a fallback: a key with its own entry is not
            // announced under the domain-wide one as well.
            if (it == registered->second.end()) it = registered->second.find(QString());
            if (it == registered->second.end()) continue;
            // Name and centre must both match for keys to share a notice. If a and b are
            // registered as N on one centre and c has no entry, the domain's notice carries a, b,
            // c and N carries a, b.
            auto notice = std::find_if(notices.begin(), notices.end(), [&](const auto& n) { return n.first == it->second; });
            if (notice == notices.end()) notices.push_back({it->second, {key}});
            else notice->second << key;
        }
    }
    // The lock is released by now, so code run by a delivery can call announceChangesWith without
    // deadlocking.
    for (const auto& [notice, noticeKeys] : notices)
        centerFor(notice.second).deliverFromElsewhere(notice.first,
                                                      {{QString::fromLatin1(changedKeysInfoKey), noticeKeys}});
}

} // namespace Platform
