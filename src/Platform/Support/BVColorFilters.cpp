/*
 * Reads and writes colour filter settings in the preference store of the current services. Each
 * getter and setter first builds its key from a category or a filter type, and the forced checks
 * use the same key builders, so a lock refers to the key that is written. Setters share one write
 * path that carries the notification. Stored values are checked on reading: wrong types fall back
 * to a default, and reals pass through BVClampedStoredReal.
 */
#include "Platform/Support/BVColorFilters.h"

#include "Platform/Log.h"
#include "Platform/PropertyList.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Platform/ServicesBound.h"
#include "Platform/Support/BVClampedStoredReal.h"

#include <QVariant>
#include <cmath>
#include <map>
#include <utility>

namespace {

// Looked up on every call, not kept, so that reads and writes follow the services installed at
// that moment.
Platform::PreferenceStore& colorFiltersStore() { return Platform::Services::current().preferences(); }

QString colorFiltersDomain() { return QString::fromLatin1(BVColorFiltersDomain); }

// Category 1 gives "enabled-1" and "type-1".
QString colorFilterCategoryKey(const char* what, int category) {
    return QStringLiteral("%1-%2").arg(QString::fromLatin1(what)).arg(category);
}

// An empty key is the sign of an unknown type, and callers test for it. Types are matched as whole
// values, not as bits: 3 is unknown although 1 and 2 are known.
QString colorFilterIntensityKey(int type) {
    switch (type) {
    case kBVColorFilterGrayscale: return QStringLiteral("grayscaleIntensity");
    case kBVColorFilterRed: return QStringLiteral("redColorCorrectionIntensity");
    case kBVColorFilterGreen: return QStringLiteral("greenColorCorrectionIntensity");
    case kBVColorFilterBlue: return QStringLiteral("blueColorCorrectionIntensity");
    case kBVColorFilterSingleColor: return QStringLiteral("singleColorIntensity");
    default: return {};
    }
}

const QString kColorFilterHueKey = QStringLiteral("singleColorHue");

// Ranges replaced by tests, per installed services.
struct ColorFilterSimulatedRanges {
    std::map<int, std::pair<double, double>> ranges;
};

// User scope and the system-wide notification are fixed here, so every setter of these filters
// announces its change alike.
void colorFilterWrite(const QString& key, const QVariant& value) {
    colorFiltersStore().setValue(colorFiltersDomain(), key, value, Platform::PreferenceScope::User,
                                 QString::fromLatin1(BVColorFilterSettingsDidChangeNotification),
                                 Platform::PreferenceCenter::SystemWide);
}

// A stored real; none when absent or not a number.
std::optional<double> colorFilterStoredReal(const QString& key) {
    const QVariant v = colorFiltersStore().value(colorFiltersDomain(), key);
    if (!v.isValid()) return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    // The conversion succeeds for text such as "0.5" and for booleans, so ok alone would let them
    // pass as numbers.
    if (!ok || v.typeId() == QMetaType::QString || v.typeId() == QMetaType::Bool) {
        BVLOG_ERROR() << "BrivelPrefs: " << key << " of " << BVColorFiltersDomain << " is not a number; using the default";
        return std::nullopt;
    }
    return d;
}

} // namespace

bool BVColorFilterIsKnownType(int type) { return !colorFilterIntensityKey(type).isEmpty(); }

bool BVColorFilterCategoryIsEnabled(int category) {
    const QVariant v = colorFiltersStore().value(colorFiltersDomain(), colorFilterCategoryKey("enabled", category));
    // Without the type test, toBool would read most stored text as true. An absent value has
    // neither type and so reads as off.
    return (v.typeId() == QMetaType::Bool || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) &&
           v.toBool();
}

void BVColorFilterSetCategoryEnabled(int category, bool enabled) {
    colorFilterWrite(colorFilterCategoryKey("enabled", category), enabled);
}

int BVColorFilterType(int category) {
    const QVariant v = colorFiltersStore().value(colorFiltersDomain(), colorFilterCategoryKey("type", category));
    // An integer is returned as stored, even one that names no known filter; only a missing or
    // non-integer value gives the default.
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) return int(v.toLongLong());
    return kBVColorFilterDefaultType;
}

void BVColorFilterSetType(int category, int type) {
    // Stored as a 64-bit integer, one of the two types the getter accepts.
    colorFilterWrite(colorFilterCategoryKey("type", category), QVariant::fromValue<qlonglong>(type));
}

double BVColorFilterIntensityMinimum(int type) {
    const auto& ranges = Platform::perServices<ColorFilterSimulatedRanges>().ranges;
    if (const auto it = ranges.find(type); it != ranges.end()) return it->second.first;
    return 0.0;
}

double BVColorFilterIntensityMaximum(int type) {
    const auto& ranges = Platform::perServices<ColorFilterSimulatedRanges>().ranges;
    if (const auto it = ranges.find(type); it != ranges.end()) return it->second.second;
    return 1.0;
}

void BVColorFilterSimulateIntensityRange(int type, double minimum, double maximum) {
    // The bounds are taken as given, so minimum may exceed maximum; BVColorFilterIntensity has a
    // branch for that case.
    Platform::perServices<ColorFilterSimulatedRanges>().ranges[type] = {minimum, maximum};
}

double BVColorFilterIntensity(int type) {
    const QString key = colorFilterIntensityKey(type);
    if (key.isEmpty()) return 0.0;
    const double minimum = BVColorFilterIntensityMinimum(type);
    const double maximum = BVColorFilterIntensityMaximum(type);
    // An absent or non-numeric intensity reads as full strength: 1.0 unless the range was
    // replaced.
    const double stored = colorFilterStoredReal(key).value_or(maximum);
    // This must come before the clamp, since std::clamp has undefined behaviour when the lower
    // bound is above the upper.
    if (minimum > maximum) return stored;  // no range to keep it in; the page shows the row disabled
    return BVClampedStoredReal(key.toUtf8().constData(), stored, minimum, maximum, maximum);
}

void BVColorFilterSetIntensity(int type, double intensity) {
    const QString key = colorFilterIntensityKey(type);
    // Only finiteness is checked here. A value beyond the type's range is stored and brought into
    // range when it is read.
    if (key.isEmpty() || !std::isfinite(intensity)) return;
    // Set from a single-precision slider: stored as the slider shows it.
    colorFilterWrite(key, Platform::PropertyList::shownSingle(intensity));
}

double BVColorFilterSingleColorHue() {
    // 0.5 is given twice: here for an absent or non-numeric hue, and below as the fallback for a
    // non-finite one.
    const double stored = colorFilterStoredReal(kColorFilterHueKey).value_or(0.5);
    return BVClampedStoredReal("singleColorHue", stored, 0.0, 1.0, 0.5);
}

void BVColorFilterSetSingleColorHue(double fraction) {
    if (!std::isfinite(fraction)) return;
    colorFilterWrite(kColorFilterHueKey, fraction);
}

bool BVColorFilterCategoryEnabledIsForced(int category) {
    return colorFiltersStore().isForced(colorFiltersDomain(), colorFilterCategoryKey("enabled", category));
}

bool BVColorFilterTypeIsForced(int category) {
    return colorFiltersStore().isForced(colorFiltersDomain(), colorFilterCategoryKey("type", category));
}

bool BVColorFilterIntensityIsForced(int type) {
    const QString key = colorFilterIntensityKey(type);
    // An unknown type has no key that could be forced, so it answers false without asking the
    // store.
    return !key.isEmpty() && colorFiltersStore().isForced(colorFiltersDomain(), key);
}

bool BVColorFilterHueIsForced() { return colorFiltersStore().isForced(colorFiltersDomain(), kColorFilterHueKey); }
