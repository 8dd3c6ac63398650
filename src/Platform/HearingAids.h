#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <memory>

// Hearing aids as the pages reach them through Services: the devices and
// their programs, the server that reports them (Services::hearingAidServer())
// and the hearing-aid settings (Services::hearingAidSettings()).
namespace Platform {

// Ear codes.
inline constexpr int kHearingEarLeft = 2;
inline constexpr int kHearingEarRight = 4;
inline constexpr int kHearingEarBoth = 6;

// Property identifiers: 64-bit masks with one bit set. Where a property has
// one identifier per ear, the left one also names the property as a whole
// (availability, combined support).
namespace HearingProperty {
inline constexpr quint64 battery = 4ull;
inline constexpr quint64 leftMicrophoneVolume = 64ull;
inline constexpr quint64 leftStreamVolume = 128ull;
inline constexpr quint64 programs = 256ull;
inline constexpr quint64 selectedProgram = 1024ull;
inline constexpr quint64 name = 262144ull;
inline constexpr quint64 connection = 2097152ull;
inline constexpr quint64 pairingSetup = 67108864ull;
inline constexpr quint64 leftSensitivity = 2147483648ull;
inline constexpr quint64 rightMicrophoneVolume = 4294967296ull;
inline constexpr quint64 rightStreamVolume = 8589934592ull;
inline constexpr quint64 rightSensitivity = 17179869184ull;
inline constexpr quint64 streamingPrograms = 34359738368ull;
inline constexpr quint64 bass = 68719476736ull;
inline constexpr quint64 treble = 137438953472ull;
inline constexpr quint64 leftMixedVolume = 274877906944ull;
inline constexpr quint64 rightMixedVolume = 549755813888ull;
} // namespace HearingProperty

// The hearing library's log channel of hearing aids.
inline constexpr char kHearingAidsLogArea[] = "hearingAids";

// One program (listening preset) of a device. Selecting changes this object
// itself: the device's lists hand out the same objects. Programs are equal
// only to themselves.
class HearingAidProgram {
public:
    QString name;
    int category = 0;
    quint8 index = 0;
    bool selected = false;
    int ear = kHearingEarBoth;
    int syncAttempts = 0;
    bool isMixingStream = false;
    bool isStreamOrMixingStream = false;

    static std::shared_ptr<HearingAidProgram> blank() { return std::make_shared<HearingAidProgram>(); }
};
using HearingAidProgramPtr = std::shared_ptr<HearingAidProgram>;
using HearingAidPrograms = QList<HearingAidProgramPtr>;

// The volume-like values a device keeps per ear.
enum class HearingVolume { microphone, mixed, sensitivity, stream };

// One hearing device as the server lists it (both ears): a plain record of
// what the device reported. Commands go through the services: writes,
// program choices and loading through the server, connecting through the
// pairing agent (Bluetooth.h); how the settings' independent adjustment
// shapes the controls, through the settings. Main thread only.
class HearingAidDevice {
public:
    struct Ear {
        double microphone = 0, mixed = 0, sensitivity = 0, stream = 0;
        qint16 microphoneSteps = 0, mixedSteps = 0, sensitivitySteps = 0, streamSteps = 0;
        qint8 treble = 0, bass = 0;
        double battery = 0;
        int leaProtocolVersion = 2;
        QString peripheral;  // empty: this ear has no hearing aid
        bool connected = false;
        bool available = false;
        HearingAidProgramPtr selectedProgram;
        HearingAidProgramPtr selectedStreamingProgram;
        QSet<quint64> availableProperties;
    };

    QString identifier;
    QString name;
    bool paired = false;
    bool connected = false;
    bool connecting = false;
    Ear left, right;
    QStringList manufacturers;  // first: the left hearing aid, last: the right one
    QStringList models;
    QSet<quint64> combinedSupport;       // properties that have a combined control
    QSet<quint64> individualOnly;        // properties shown per ear
    bool supportsCombinedVolumes = false;
    bool supportsCombinedPresets = false;
    HearingAidPrograms leftPrograms, rightPrograms, combinedPrograms, allPrograms;
    bool showsCombinedPrograms = false;
    // A device that, while the user adjusts the ears independently (the
    // settings' switch), asks for per-ear controls of every property and
    // shows per-ear programs instead of combined ones.
    bool perEarWhileAdjustedIndependently = false;
    bool isSimulatedDevice = false;  // the hearing library's own stand-in device
    bool keepInSync = false;
    bool requiredPropertiesLoaded = false;
    QMap<quint64, QVariant> otherProperties;

    // A connected pair offering every control: both ears' volumes with 10
    // steps, tone, ordinary and streaming programs (combined), half-full
    // batteries. For tests, benchmarks and demonstrations.
    static std::shared_ptr<HearingAidDevice> examplePair(const QString& identifier, const QString& name);

    bool hasLeftHearingAid() const { return !left.peripheral.isEmpty(); }
    bool hasRightHearingAid() const { return !right.peripheral.isEmpty(); }
    bool containsPeripheral(const QString& identifier) const;
    // Ear 2, 4, or 6 (either ear).
    bool isPropertyAvailable(quint64 property, int ear) const;
    bool supportsCombinedVolumesFor(quint64 property) const { return combinedSupport.contains(property); }

    double volume(HearingVolume kind, int ear) const;
    qint16 steps(HearingVolume kind, int ear) const;

    // What taking a value did to the record.
    enum class Taken { refused, unchanged, changed };
    // Takes the value of one property into the record (as the server
    // reported it, or as a back end wrote it); refused (logged) for a value
    // of the wrong type for a property the device knows. Reports nothing.
    Taken takeValue(const QVariant& value, quint64 property);
    // The order the device takes a property update's identifiers in.
    static QList<quint64> dependencyOrder(QList<quint64> properties);
    // The identifier of the per-ear property of kind.
    static quint64 propertyOf(HearingVolume kind, int ear);

private:
    Ear& ear(int code) { return code == kHearingEarRight ? right : left; }
    const Ear& ear(int code) const { return code == kHearingEarRight ? right : left; }
};
using HearingAidDevicePtr = std::shared_ptr<HearingAidDevice>;
using HearingAidDevices = QList<HearingAidDevicePtr>;

// The hearing-aid server: per listener, handlers for nearby-device lists,
// property updates (device identifier → property identifier, as text →
// value) and control messages. Handlers may run on another thread: callers
// hop to the main queue. Registration on the main thread.
class HearingAidServer {
public:
    using DevicesHandler = std::function<void(const HearingAidDevices&)>;
    using MessageHandler = std::function<void(const QVariantMap&)>;
    enum class Priority { normal, high };

    // The payload key of a control message; 1 asks for a repair.
    static constexpr char kControlMessagePayloadKey[] = "HearingAidControlPayload";

    virtual ~HearingAidServer() = default;

    // A listener has one handler of each kind: registering again replaces it.
    // A new list handler is answered at once with the devices nearby now.
    virtual void registerAvailableDevicesHandler(QObject* listener, DevicesHandler handler) = 0;
    virtual void registerPropertyUpdateHandler(QObject* listener, MessageHandler handler) = 0;
    virtual void registerControlMessageHandler(QObject* listener, MessageHandler handler) = 0;
    virtual void removeHandlers(QObject* listener) = 0;

    virtual QObject* delegate() const = 0;
    virtual void setDelegate(QObject* delegate) = 0;
    virtual Priority messagePriority() const = 0;
    virtual void setMessagePriority(Priority priority) = 0;

    virtual bool isHearingAidReachable() const = 0;
    virtual QString connectedDeviceName() const = 0;
    virtual const HearingAidDevices& nearbyDevices() const = 0;
    // Reports a property update to the listeners (devices report their
    // changes through it).
    virtual void reportPropertyUpdate(const QVariantMap& update) = 0;

    // Commands to a device the server listed; the device reports what they
    // changed as property updates.

    // Loads the device's properties: it reports its program lists and
    // selections.
    virtual void loadRequiredProperties(HearingAidDevice& device) = 0;
    // Writes one property's value to the device; false (logged) for a value
    // of the wrong type for a property the device knows.
    virtual bool writeValue(HearingAidDevice& device, const QVariant& value, quint64 property) = 0;
    // Sends program to the device for ear: a selected program becomes the
    // ear's selection (streaming or not), one no longer selected stops being it.
    virtual void selectProgram(HearingAidDevice& device, const HearingAidProgramPtr& program, int ear) = 0;

    // One ear's volume-like value, treble or bass level, through writeValue.
    void setVolume(HearingAidDevice& device, HearingVolume kind, int ear, double value);
    void setTreble(HearingAidDevice& device, int ear, qint8 level);
    void setBass(HearingAidDevice& device, int ear, qint8 level);
};

// The hearing-aid settings: a write by another process runs the update
// blocks of the values it changed, possibly on another thread.
class HearingAidSettings {
public:
    // The settings domain the values are kept in.
    static constexpr char kDomain[] = "com.orvelle.hearingaids";

    // Names of the values an update block may watch.
    static constexpr char kPairedHearingAids[] = "pairedHearingAids";
    static constexpr char kPairedThroughOmbrel[] = "pairedThroughOmbrel";
    static constexpr char kClearPartialPairing[] = "clearPartialPairing";
    static constexpr char kStreamToLeftAid[] = "streamToLeftAid";
    static constexpr char kStreamToRightAid[] = "streamToRightAid";
    static constexpr char kIndependentAdjustment[] = "independentAdjustment";
    static constexpr char kMultideviceSettings[] = "multideviceSettings";

    virtual ~HearingAidSettings() = default;

    // Each write answers whether the store now holds the value (false when
    // management forces it, or the write failed).

    // The record of paired hearing aids: a dictionary, or none.
    virtual QVariant pairedHearingAids() const = 0;
    bool hasPairedHearingAids() const { return pairedHearingAids().isValid(); }
    virtual bool setPairedHearingAids(const QVariant& record) = 0;
    virtual bool pairedThroughOmbrel() const = 0;
    virtual bool setPairedThroughOmbrel(bool value) = 0;
    virtual bool clearPartialPairing() const = 0;
    virtual bool setClearPartialPairing(bool value) = 0;
    virtual bool streamToLeftAid() const = 0;
    virtual bool setStreamToLeftAid(bool value) = 0;
    virtual bool streamToRightAid() const = 0;
    virtual bool setStreamToRightAid(bool value) = 0;
    virtual bool independentAdjustment() const = 0;
    virtual bool setIndependentAdjustment(bool value) = 0;
    virtual bool multideviceSettings() const = 0;
    virtual bool setMultideviceSettings(bool value) = 0;
    // Several values in one write: value names (kStreamToLeftAid…) to
    // values, an invalid value removing one; one change notification lists
    // the changed keys and the update blocks of each changed value run. A
    // forced value keeps its own while the others are written. Answers
    // whether every value was kept; a name that is not a setting's writes
    // nothing and answers false.
    virtual bool setValues(const QVariantMap& values) = 0;
    // Whether management forces the value of that name (kStreamToLeftAid…):
    // a write of it is refused, so its control is locked.
    virtual bool isForced(const char* valueName) const = 0;

    // Runs block after each change of the named value while listener lives.
    virtual void registerUpdateBlock(std::function<void()> block, const QString& valueName, QObject* listener) = 0;

    // How independent adjustment shapes a device's controls: whether the
    // device shows property per ear only (always, or while the user adjusts
    // the ears independently and the device asks for per-ear controls
    // then), and whether it shows its programs combined (both ears) now.
    bool onlyShowIndividualVolume(const HearingAidDevice& device, quint64 property) const;
    bool showsCombinedPrograms(const HearingAidDevice& device) const;
};

} // namespace Platform
