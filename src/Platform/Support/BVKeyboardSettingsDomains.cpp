/*
 * Reads a real setting so that a stored NaN falls back to the default; the getters made by
 * BV_REAL_SETTING go through it.
 */
#include "Platform/Support/BVKeyboardSettingsDomains.h"

#include <cmath>

namespace BVKeyboardSettingsSupport {

double finiteReal(const BVSetting<double>& setting) {
    const std::optional<double> value = setting.stored();
    if (!value) return setting.defaultValue;
    if (std::isnan(*value)) {
        BVSettingStore::reportUndecodable(setting.key, QVariant(*value));
        return setting.defaultValue;
    }
    // Only NaN is replaced: infinities and out-of-range numbers come back as stored.
    return *value;
}

} // namespace BVKeyboardSettingsSupport
