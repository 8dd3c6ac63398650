#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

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
// The setters write the file through the store; tests use them. A
// simulation scenario loads its values into this object only: they answer
// before the file, for this run, and are never written.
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

    void simulateEnabled(const QString& flagDomain, const QString& feature, bool enabled);
    void simulateCapability(const QString& capability, bool present);

private:
    bool read(const QString& topKey, const QStringList& path) const;

    PreferenceStore& _store;
    QMap<QStringList, bool> _simulated;  // top-level key, then the path below it
};

} // namespace Platform
