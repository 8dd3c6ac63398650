#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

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
    // installed personal-audio settings refuse.
    static std::optional<PersonalAudioConfiguration> make(int level, int shape);
};

// Accommodation kinds, as bits of the accommodation-type set.
inline constexpr int kPersonalAudioAccommodationPhoneCalls = 2;
inline constexpr int kPersonalAudioAccommodationMedia = 4;

// The personal-audio settings of the hearing library (Services::personalAudio()):
// the media and transparency tunings, the transparency values per device
// address and the hearing-assist state. A change by any writer runs the
// update blocks registered for that value, possibly on another thread.
class PersonalAudioSettings {
public:
    // The settings domain the values are kept in.
    static constexpr char kDomain[] = "com.orvelle.personalaudio";

    virtual ~PersonalAudioSettings() = default;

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
    // Stored keys (in kDomain) of the media switch, the media tuning and the
    // accommodation types: what a set-up's Cancel puts back.
    static constexpr char kStoredPersonalMediaEnabled[] = "PersonalMediaEnabled";
    static constexpr char kStoredPersonalMediaConfiguration[] = "PersonalMediaConfiguration";
    static constexpr char kStoredAccommodationTypes[] = "AccommodationTypes";

    // Whether the settings accept a tuning of level and shape.
    virtual bool allowsConfiguration(int level, int shape) const = 0;

    virtual bool personalMediaEnabled() const = 0;
    virtual void setPersonalMediaEnabled(bool enabled) = 0;
    virtual std::optional<PersonalAudioConfiguration> personalMediaConfiguration() const = 0;
    virtual void setPersonalMediaConfiguration(const std::optional<PersonalAudioConfiguration>& configuration) = 0;
    virtual std::optional<PersonalAudioConfiguration> transparencyCustomConfiguration() const = 0;
    virtual void setTransparencyCustomConfiguration(const std::optional<PersonalAudioConfiguration>& configuration) = 0;
    // The audiogram's tuning (read only for pages).
    virtual std::optional<PersonalAudioConfiguration> audiogramConfiguration() const = 0;
    virtual int accommodationTypes() const = 0;
    virtual void setAccommodationTypes(int types) = 0;
    virtual bool configurationFromUser() const = 0;
    virtual void setConfigurationFromUser(bool fromUser) = 0;
    virtual bool configurationFromEnrollment() const = 0;
    virtual void setConfigurationFromEnrollment(bool fromEnrollment) = 0;
    virtual int enrollmentProgress() const = 0;
    virtual void setEnrollmentProgress(int progress) = 0;

    // Transparency per device address (defaults: 0 and false).
    virtual double transparencyValue(const char* name, const QString& address) const = 0;
    virtual void setTransparencyValue(const char* name, double value, const QString& address) = 0;
    virtual bool transparencyCustomized(const QString& address) const = 0;
    virtual void setTransparencyCustomized(bool customized, const QString& address) = 0;
    virtual bool transparencyBeamforming(const QString& address) const = 0;
    virtual void setTransparencyBeamforming(bool on, const QString& address) = 0;
    // Returns one value of address to its default.
    virtual void resetValue(const char* name, const QString& address) = 0;

    // Whether management forces the value stored for name (a value name
    // above; the per-address names share one stored dictionary): a page
    // locks the control that would change it.
    virtual bool isForced(const char* name) const = 0;

    // What the library reports in place of headphones, so its clients can
    // be tried without them (a back end without such stand-ins answers
    // false): transparency offered on any route, whether that stand-in is
    // customised, an audiogram on file, and a region without Quorl.
    virtual bool standInTransparencyAvailable() const = 0;
    virtual bool standInTransparencyCustomized() const = 0;
    virtual void setStandInTransparencyCustomized(bool customized) = 0;
    virtual bool standInAudiogramAvailable() const = 0;
    virtual bool standInNonQuorlRegion() const = 0;

    // Runs block after each change of the named value while listener lives.
    virtual void registerUpdateBlock(std::function<void()> block, const QString& valueName, QObject* listener) = 0;

    // Hearing assist and hearing protection per device address.
    virtual bool hearingAssistEnabled(const QString& address) const = 0;
    virtual bool regionSupportsHearingAssist(const QString& address) const = 0;
    virtual bool regionSupportsHearingProtection(const QString& address) const = 0;
    virtual bool hearingProtectionEnrolled(const QString& address) const = 0;
};

} // namespace Platform
