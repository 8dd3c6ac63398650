#include "Platform/LiveCaptionsLocaleProvider.h"

#include "Platform/ServicesBound.h"

namespace Platform {

LiveCaptionsLocaleProvider& LiveCaptionsLocaleProvider::shared() { return perServices<LiveCaptionsLocaleProvider>(); }

QStringList LiveCaptionsLocaleProvider::supportedLocales() const {
    std::lock_guard lock(_mutex);
    return _supported;
}

QStringList LiveCaptionsLocaleProvider::installedLocales() const {
    std::lock_guard lock(_mutex);
    return _installed;
}

QString LiveCaptionsLocaleProvider::defaultLocale() const {
    std::lock_guard lock(_mutex);
    return _default;
}

void LiveCaptionsLocaleProvider::script(const QStringList& supported, const QStringList& installed,
                                        const QString& defaultLocale) {
    std::lock_guard lock(_mutex);
    _supported = supported;
    _installed = installed;
    _default = defaultLocale;
}

} // namespace Platform
