#pragma once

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

// A personal-audio tuning: a level (1 slight, 2 moderate, 3 strong) and a
// shape (1 balanced tone, 2 vocal range, 3 brightness, 12 the audiogram).
struct PersonalAudioConfiguration {
    int level = 1;
    int shape = 1;
    // An audiogram's tuning may also serve transparency.
    bool validForTransparency = false;
    bool operator==(const PersonalAudioConfiguration&) const = default;

    // The factory: a tuning of level and shape, or none for a combination the
    // settings refuse (by default levels and shapes 1 to 3; tests script it).
    static std::optional<PersonalAudioConfiguration> make(int level, int shape);
};

// Accommodation kinds, as bits of the accommodation-type set.
inline constexpr int kPersonalAudioAccommodationPhoneCalls = 2;
inline constexpr int kPersonalAudioAccommodationMedia = 4;

// The personal-audio settings, simulated on the preference store (domain
// "com.orvelle.personalaudio"), so a change made by another process or by
// any writer here runs the update blocks registered for that value. Blocks
// run through updateDelivery: on another thread, as the platform does.
// Values per device address are the transparency values. Test switches
// answer only on an internal build (BVIsInternalBuild). The hearing-assist
// state per address is kept in memory and posted when it changes.
class SimulatedPersonalAudioSettings {
public:
    static constexpr char kDomain[] = "com.orvelle.personalaudio";

    // Names of the values an update block may watch.
    static constexpr char kPersonalMediaEnabled[] = "personalMediaEnabled";
    static constexpr char kPersonalMediaConfiguration[] = "personalMediaConfiguration";
    static constexpr char kPersonalMediaConfigurationPerRoute[] = "personalMediaConfigurationPerRoute";
    static constexpr char kTransparencyCustomConfiguration[] = "transparencyCustomConfiguration";
    static constexpr char kTransparencyCustomConfigurationPerRoute[] = "transparencyCustomConfigurationPerRoute";
    static constexpr char kAudiogramConfiguration[] = "audiogramConfiguration";
    static constexpr char kAudiogramConfigurationPerRoute[] = "audiogramConfigurationPerRoute";
    static constexpr char kAccommodationTypes[] = "accommodationTypes";
    // Per address (resetValue takes these too).
    static constexpr char kTransparencyCustomized[] = "transparencyCustomized";
    static constexpr char kTransparencyAmplification[] = "transparencyAmplification";
    static constexpr char kTransparencyBalance[] = "transparencyBalance";
    static constexpr char kTransparencyTone[] = "transparencyTone";
    static constexpr char kTransparencyNoiseSupressor[] = "transparencyNoiseSupressor";
    static constexpr char kTransparencyBeamforming[] = "transparencyBeamforming";
    static constexpr char kTransparencyOwnVoice[] = "transparencyOwnVoice";

    // Stored key of the flag that the tuning was chosen by hand.
    static constexpr char kConfigurationFromUser[] = "ConfigurationFromUser";

    // Test switches (stored; read only on internal builds).
    static constexpr char kMockAudiogramAvailable[] = "mockAudiogramAvailable";
    static constexpr char kMockTransparencyAvailable[] = "mockTransparencyAvailable";
    static constexpr char kMockTransparencyCustomized[] = "mockTransparencyCustomized";
    static constexpr char kMockNonQuorlRegion[] = "mockNonQuorlRegion";

    // The settings of the installed services (made on the main thread on first use).
    static SimulatedPersonalAudioSettings& shared();
    SimulatedPersonalAudioSettings();
    ~SimulatedPersonalAudioSettings();

    ScriptedDelivery updateDelivery;
    // Which level and shape the factory accepts.
    std::function<bool(int level, int shape)> acceptsConfiguration;

    bool personalMediaEnabled() const;
    void setPersonalMediaEnabled(bool enabled);
    std::optional<PersonalAudioConfiguration> personalMediaConfiguration() const;
    void setPersonalMediaConfiguration(const std::optional<PersonalAudioConfiguration>& configuration);
    std::optional<PersonalAudioConfiguration> transparencyCustomConfiguration() const;
    void setTransparencyCustomConfiguration(const std::optional<PersonalAudioConfiguration>& configuration);
    // Read only for pages; tests and scenarios store one.
    std::optional<PersonalAudioConfiguration> audiogramConfiguration() const;
    void setAudiogramConfiguration(const std::optional<PersonalAudioConfiguration>& configuration);
    int accommodationTypes() const;
    void setAccommodationTypes(int types);
    bool configurationFromUser() const;
    void setConfigurationFromUser(bool fromUser);
    bool configurationFromEnrollment() const;
    void setConfigurationFromEnrollment(bool fromEnrollment);
    int enrollmentProgress() const;
    void setEnrollmentProgress(int progress);

    // Transparency per device address (defaults: 0 and false).
    double transparencyValue(const char* name, const QString& address) const;
    void setTransparencyValue(const char* name, double value, const QString& address);
    bool transparencyCustomized(const QString& address) const;
    void setTransparencyCustomized(bool customized, const QString& address);
    bool transparencyBeamforming(const QString& address) const;
    void setTransparencyBeamforming(bool on, const QString& address);
    // Returns one value of address to its default.
    void resetValue(const char* name, const QString& address);

    // Whether management forces the value stored for name (a value name
    // above; the per-address names share one stored dictionary): a page
    // locks the control that would change it.
    bool isForced(const char* name) const;

    bool testSwitch(const char* name) const;
    void setTestSwitch(const char* name, bool on);

    // Runs block after each change of the named value while listener lives.
    void registerUpdateBlock(std::function<void()> block, const QString& valueName, QObject* listener);

    // Hearing assist per device address.
    bool hearingAssistEnabled(const QString& address) const;
    bool regionSupportsHearingAssist(const QString& address) const;
    bool regionSupportsHearingProtection(const QString& address) const;
    bool hearingProtectionEnrolled(const QString& address) const;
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
