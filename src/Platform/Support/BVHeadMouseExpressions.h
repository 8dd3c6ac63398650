#pragma once

#include "Platform/Log.h"
#include "Platform/MotionTracker.h"
#include "Platform/Support/BVPointerControlSettingsDomain.h"
#include "Platform/Support/BVSetting.h"

#include <QVariantMap>
#include <optional>

// The head pointer's expression configuration: one sensitivity per facial
// expression, stored as the motion tracker's dictionary form.
BV_SETTING(QVariantMap, BVHeadMouseExpressionConfigurationDictionary, BVHeadMouseSetExpressionConfigurationDictionary,
           "headMouseExpressionConfiguration", BVPointerControlSettingsDomain, QVariantMap())

// The stored configuration; none when nothing is stored or what is stored
// does not read as a configuration (logged by the store).
inline std::optional<Platform::BVExpressionConfiguration> BVHeadMouseExpressionConfiguration() {
    const std::optional<QVariantMap> stored = BVHeadMouseExpressionConfigurationDictionarySetting().stored();
    if (!stored) return std::nullopt;
    std::optional<Platform::BVExpressionConfiguration> configuration = Platform::BVExpressionConfiguration::fromVariant(*stored);
    if (configuration && configuration->sensitivities.size() != stored->size())
        BVLOG_ERROR() << "BrivelPrefs: headMouseExpressionConfiguration holds entries that are no expression and "
                         "sensitivity; they read as the default";
    return configuration;
}

inline void BVHeadMouseSetExpressionConfiguration(const Platform::BVExpressionConfiguration& configuration) {
    BVHeadMouseSetExpressionConfigurationDictionary(configuration.toVariant().toMap());
}
