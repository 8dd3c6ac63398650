#pragma once

#include <QString>

namespace Platform {

class PreferenceStore;

// Feature flags, system feature switches and device-capability tests, all
// answered from the property list <preferenceHome>/Preferences/FeatureFlags.plist
// (the store's domain "FeatureFlags"); anything not in the file is off.
//
//   <dict>
//     <key>Accessibility</key>            feature flags: domain, then feature
//     <dict><key>LiveSpeech</key><true/></dict>
//     <key>SystemFeatures</key>           system feature switches: domain, then feature
//     <dict><key>Accessibility</key><dict><key>WXJPlus</key><true/></dict></dict>
//     <key>DeviceCapabilities</key>       named capabilities
//     <dict><key>VoiceBankingSpeech</key><true/></dict>
//   </dict>
//
// The setters write the file through the store; tests and the host's
// simulation use them.
class FeatureFlagService {
public:
    static inline const QString domain = QStringLiteral("FeatureFlags");
    static inline const QString systemFeaturesKey = QStringLiteral("SystemFeatures");
    static inline const QString capabilitiesKey = QStringLiteral("DeviceCapabilities");

    explicit FeatureFlagService(PreferenceStore& store) : _store(store) {}

    bool isEnabled(const QString& flagDomain, const QString& feature) const;
    bool setEnabled(const QString& flagDomain, const QString& feature, bool enabled);

    bool isSystemFeatureEnabled(const QString& featureDomain, const QString& feature) const;
    bool setSystemFeatureEnabled(const QString& featureDomain, const QString& feature, bool enabled);

    bool hasCapability(const QString& capability) const;
    bool setCapability(const QString& capability, bool present);

private:
    PreferenceStore& _store;
};

} // namespace Platform
