#pragma once

#include "Platform/PersonalAudio.h"
#include "Platform/ScriptedDelivery.h"
#include "Platform/Simulated/UpdateBlocks.h"
#include "Platform/Subscription.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

namespace Platform {

// The personal-audio settings, simulated on the preference store (domain
// "com.orvelle.personalaudio"), so a change made by another process or by
// any writer here runs the update blocks registered for that value. Blocks
// run through updateDelivery: on another thread, as the platform does.
// Values per device address are the transparency values. Test switches
// answer only on an internal build (BVIsInternalBuild). The hearing-assist
// state per address is kept in memory and posted when it changes.
class SimulatedPersonalAudioSettings : public PersonalAudioSettings {
public:
    // Test switches (stored; read only on internal builds).
    static constexpr char kMockAudiogramAvailable[] = "mockAudiogramAvailable";
    static constexpr char kMockTransparencyAvailable[] = "mockTransparencyAvailable";
    static constexpr char kMockTransparencyCustomized[] = "mockTransparencyCustomized";
    static constexpr char kMockNonQuorlRegion[] = "mockNonQuorlRegion";

    // The settings of the installed services (made on the main thread on first use).
    static SimulatedPersonalAudioSettings& shared();
    SimulatedPersonalAudioSettings();
    ~SimulatedPersonalAudioSettings() override;

    ScriptedDelivery updateDelivery;
    // Which level and shape the factory accepts (by default levels and
    // shapes 1 to 3; tests script it).
    std::function<bool(int level, int shape)> acceptsConfiguration;
    bool allowsConfiguration(int level, int shape) const override;

    bool personalMediaEnabled() const override;
    void setPersonalMediaEnabled(bool enabled) override;
    std::optional<PersonalAudioConfiguration> personalMediaConfiguration() const override;
    void setPersonalMediaConfiguration(const std::optional<PersonalAudioConfiguration>& configuration) override;
    std::optional<PersonalAudioConfiguration> transparencyCustomConfiguration() const override;
    void setTransparencyCustomConfiguration(const std::optional<PersonalAudioConfiguration>& configuration) override;
    // Read only for pages; tests and scenarios store one.
    std::optional<PersonalAudioConfiguration> audiogramConfiguration() const override;
    void setAudiogramConfiguration(const std::optional<PersonalAudioConfiguration>& configuration);
    int accommodationTypes() const override;
    void setAccommodationTypes(int types) override;
    bool configurationFromUser() const override;
    void setConfigurationFromUser(bool fromUser) override;
    bool configurationFromEnrollment() const override;
    void setConfigurationFromEnrollment(bool fromEnrollment) override;
    int enrollmentProgress() const override;
    void setEnrollmentProgress(int progress) override;

    // Transparency per device address (defaults: 0 and false).
    double transparencyValue(const char* name, const QString& address) const override;
    void setTransparencyValue(const char* name, double value, const QString& address) override;
    bool transparencyCustomized(const QString& address) const override;
    void setTransparencyCustomized(bool customized, const QString& address) override;
    bool transparencyBeamforming(const QString& address) const override;
    void setTransparencyBeamforming(bool on, const QString& address) override;
    // Returns one value of address to its default.
    void resetValue(const char* name, const QString& address) override;

    // Whether management forces the value stored for name (a value name
    // above; the per-address names share one stored dictionary): a page
    // locks the control that would change it.
    bool isForced(const char* name) const override;

    bool testSwitch(const char* name) const;
    void setTestSwitch(const char* name, bool on);
    // The stand-ins answer the test switches.
    bool standInTransparencyAvailable() const override { return testSwitch(kMockTransparencyAvailable); }
    bool standInTransparencyCustomized() const override { return testSwitch(kMockTransparencyCustomized); }
    void setStandInTransparencyCustomized(bool customized) override {
        setTestSwitch(kMockTransparencyCustomized, customized);
    }
    bool standInAudiogramAvailable() const override { return testSwitch(kMockAudiogramAvailable); }
    bool standInNonQuorlRegion() const override { return testSwitch(kMockNonQuorlRegion); }

    // Runs block after each change of the named value while listener lives.
    void registerUpdateBlock(std::function<void()> block, const QString& valueName, QObject* listener) override;

    // Hearing assist per device address.
    bool hearingAssistEnabled(const QString& address) const override;
    bool regionSupportsHearingAssist(const QString& address) const override;
    bool regionSupportsHearingProtection(const QString& address) const override;
    bool hearingProtectionEnrolled(const QString& address) const override;
    // Posts kPersonalAudioHearingAssistConfigurationDidUpdateNotification in-process.
    void setHearingAssist(const QString& address, bool enabled, bool regionSupported);
    void setHearingProtection(const QString& address, bool regionSupported, bool enrolled);

private:
    QVariant stored(const char* key) const;
    void store(const char* key, const QVariant& value);
    QVariantMap transparencyOf(const QString& address) const;
    void changeTransparency(const QString& address, const std::function<void(QVariantMap&)>& change);
    void storedValuesChanged();
    void fire(const QString& valueName);

    QVariantMap _snapshot;
    Subscription _watch;
    mutable std::mutex _mutex;
    UpdateBlocks _blocks;
    std::map<QString, bool> _hearingAssist, _hearingAssistRegion, _protectionRegion, _protectionEnrolled;
};

} // namespace Platform
