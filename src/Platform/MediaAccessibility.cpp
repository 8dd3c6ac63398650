/*
 * Reads and writes a single boolean preference through the store of the current services, keeping
 * "nothing stored" distinct from a stored false.
 */
#include "Platform/MediaAccessibility.h"

#include "Platform/Log.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Platform/ServicesBound.h"

#include <QVariant>
#include <atomic>

namespace Platform::MediaAccessibility {

namespace {
struct MediaAccessibilityReports {
    std::atomic<bool> undecodableReported{false};
};
} // namespace

std::optional<bool> copyPrefersDescriptiveVideo() {
    const QVariant stored = Services::current().preferences().value(domain, preferDescriptiveVideoKey);
    if (!stored.isValid()) return std::nullopt;
    // Tests the exact type because QVariant would also convert numbers and strings: a stored
    // integer 1 reads as none, not as true.
    if (stored.typeId() == QMetaType::Bool) return stored.toBool();
    // exchange hands back the old flag while setting it, so when several threads meet the bad
    // value together just one of them logs it.
    if (!perServices<MediaAccessibilityReports>().undecodableReported.exchange(true))
        BVLOG_ERROR() << "BrivelPrefs: " << preferDescriptiveVideoKey << " of " << domain << " holds a value of type "
                      << stored.typeName() << ", not a boolean; read as off";
    return std::nullopt;
}

bool setPrefersDescriptiveVideo(bool prefers) {
    return Services::current().preferences().setValue(domain, preferDescriptiveVideoKey, prefers);
}

bool prefersDescriptiveVideoIsForced() {
    return Services::current().preferences().isForced(QString::fromLatin1(domain),
                                                      QString::fromLatin1(preferDescriptiveVideoKey));
}

} // namespace Platform::MediaAccessibility
