/*
 * Checks a stored number against the choices a row offers and gives the fallback when it is not
 * among them, logging the mismatch.
 */
#include "Pages/Display/DisplayShownChoice.h"

#include "Platform/Log.h"
#include "Platform/ServicesBound.h"

#include <QSet>
#include <QString>
#include <algorithm>

namespace {
// Keys already reported under the installed services.
struct DisplayChoiceReports {
    QSet<QString> reported;
};
} // namespace

int displayShownChoice(const char* key, long long value, const std::vector<int>& choices, int fallback) {
    if (std::find(choices.begin(), choices.end(), value) != choices.end()) return int(value);
    // The record is by key alone, so a second unoffered value under the same key still gives the
    // fallback but is not logged.
    if (auto& reported = Platform::perServices<DisplayChoiceReports>().reported; !reported.contains(QString::fromUtf8(key))) {
        reported.insert(QString::fromUtf8(key));
        BVLOG_ERROR() << "BrivelPrefs: " << key << " holds " << value << ", none of the choices offered; showing "
                      << fallback;
    }
    return fallback;
}
