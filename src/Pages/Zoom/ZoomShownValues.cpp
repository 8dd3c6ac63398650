#include "Pages/Zoom/ZoomShownValues.h"

#include "Platform/Log.h"
#include "Platform/ServicesBound.h"
#include "Platform/Support/BVClampedStoredReal.h"

#include <QSet>
#include <QString>
#include <algorithm>

namespace {
// Keys already reported under the installed services.
struct ZoomChoiceReports {
    QSet<QString> reported;
};
} // namespace

int zoomShownChoice(const char* key, long long value, const std::vector<int>& choices, int fallback) {
    if (std::find(choices.begin(), choices.end(), value) != choices.end()) return int(value);
    const QString k = QString::fromUtf8(key);
    if (auto& reported = Platform::perServices<ZoomChoiceReports>().reported; !reported.contains(k)) {
        reported.insert(k);
        BVLOG_ERROR() << "BrivelPrefs: " << k << " holds " << value << ", none of the choices offered; showing "
                      << fallback;
    }
    return fallback;
}

double zoomShownFactor(const BVField<double>& field, double minimum, double maximum) {
    return BVClampedStoredReal(field.key(), field.get(), minimum, maximum, field.defaultValue());
}
