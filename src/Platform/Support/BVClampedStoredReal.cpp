/*
 * Turns a stored real into a value that can be shown, and reports an unusable one. Both functions
 * add to one set of reported entries, kept per installed services, so repeated reads of the same
 * bad key log a single line.
 */
#include "Platform/Support/BVClampedStoredReal.h"

#include "Platform/Log.h"
#include "Platform/ServicesBound.h"

#include <QSet>
#include <QString>
#include <algorithm>
#include <cmath>

namespace {
// Keys already reported as out of range (and "key|type" of values that
// are no number) under the installed services.
struct DisplayClampReports {
    QSet<QString> reported;
};
} // namespace

double BVUnreadableStoredReal(const char* key, const QVariant& stored, double shown) {
    // The added type name keeps these entries apart from the bare keys that BVClampedStoredReal
    // inserts.
    const QString entry = QString::fromUtf8(key) + u'|' + QString::fromLatin1(stored.typeName());
    auto& reported = Platform::perServices<DisplayClampReports>().reported;
    if (!reported.contains(entry)) {
        reported.insert(entry);
        BVLOG_ERROR() << "BrivelPrefs: " << key << " holds a value of type " << stored.typeName()
                      << ", not a number; showing " << shown;
    }
    return shown;
}

double BVClampedStoredReal(const char* key, double value, double minimum, double maximum, double fallback) {
    double shown = value;
    // Tested before the clamp, because NaN compares false with both bounds and std::clamp would
    // return it unchanged.
    if (!std::isfinite(value)) shown = fallback;
    else shown = std::clamp(value, minimum, maximum);
    if (shown != value || !std::isfinite(value)) {
        const QString k = QString::fromUtf8(key);
        auto& reported = Platform::perServices<DisplayClampReports>().reported;
        if (!reported.contains(k)) {
            reported.insert(k);
            BVLOG_ERROR() << "BrivelPrefs: " << k << " holds " << value << ", outside " << minimum << " to "
                          << maximum << "; showing " << shown;
        }
    }
    return shown;
}
