#pragma once

#include "Platform/HearingAids.h"
#include "Platform/ScriptedDelivery.h"
#include "Platform/Simulated/UpdateBlocks.h"
#include "Platform/Subscription.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

// The hearing library's hearing-aid services, simulated: no hearing aid is
// reachable from this machine, so devices, their programs, the server that
// reports them and the hearing-aid settings are what tests and scenarios
// script.
namespace Platform {

// The hearing-aid server: per listener, handlers for nearby-device lists,
// property updates (device identifier → property identifier, as text →
// value) and control messages. Handlers run through delivery (another thread
// by default); callers hop to the main queue. Scripting and registration on
// the main thread.
class SimulatedHearingAidServer : public HearingAidServer {
public:
    static SimulatedHearingAidServer& shared();

    ScriptedDelivery delivery;

    // A listener has one handler of each kind: registering again replaces it.
    // A new list handler is answered at once with the devices nearby now.
    void registerAvailableDevicesHandler(QObject* listener, DevicesHandler handler) override;
    void registerPropertyUpdateHandler(QObject* listener, MessageHandler handler) override;
    void registerControlMessageHandler(QObject* listener, MessageHandler handler) override;
    void removeHandlers(QObject* listener) override;
    int availableDevicesHandlerCount() const;
    int propertyUpdateHandlerCount() const;
    int controlMessageHandlerCount() const;

    QObject* delegate() const override { return _delegate; }
    void setDelegate(QObject* delegate) override { _delegate = delegate; }
    Priority messagePriority() const override { return _priority; }
    void setMessagePriority(Priority priority) override { _priority = priority; }

    bool isHearingAidReachable() const override { return _reachable; }
    void setHearingAidReachable(bool reachable) { _reachable = reachable; }
    QString connectedDeviceName() const override { return _connectedDeviceName; }
    void setConnectedDeviceName(const QString& name) { _connectedDeviceName = name; }

    // Scripting: the devices nearby (reported to every list handler), a
    // property update, a control message.
    const HearingAidDevices& nearbyDevices() const override { return _nearby; }
    void setNearbyDevices(const HearingAidDevices& devices);
    void reportPropertyUpdate(const QVariantMap& update) override;
    void sendControlMessage(const QVariantMap& message);

    // The listed devices are the simulated devices themselves: a command
    // changes the record it is given, and the device reports what changed.
    void loadRequiredProperties(HearingAidDevice& device) override;
    bool writeValue(HearingAidDevice& device, const QVariant& value, quint64 property) override;
    void selectProgram(HearingAidDevice& device, const HearingAidProgramPtr& program, int ear) override;
    // The programs the page sent to a device, with their ears, in order.
    using SelectCommand = std::pair<HearingAidProgramPtr, int>;
    std::vector<SelectCommand> selectCommands(const QString& deviceIdentifier) const;

private:
    template <class H>
    struct Registration {
        QPointer<QObject> listener;
        H handler;
    };
    template <class H>
    std::vector<H> handlersOf(std::vector<Registration<H>>& all);

    mutable std::mutex _mutex;
    std::vector<Registration<DevicesHandler>> _devicesHandlers;
    std::vector<Registration<MessageHandler>> _propertyHandlers;
    std::vector<Registration<MessageHandler>> _controlHandlers;
    HearingAidDevices _nearby;
    QPointer<QObject> _delegate;
    Priority _priority = Priority::normal;
    bool _reachable = false;
    QString _connectedDeviceName;
    std::map<QString, std::vector<SelectCommand>> _selectCommands;
};

// The hearing-aid settings, kept in the store domain
// "com.orvelle.hearingaids", so a write by another process runs the update
// blocks of the values it changed. Blocks run through updateDelivery.
class SimulatedHearingAidSettings : public HearingAidSettings {
public:
    static SimulatedHearingAidSettings& shared();
    SimulatedHearingAidSettings();
    ~SimulatedHearingAidSettings() override;

    ScriptedDelivery updateDelivery;

    // Each write answers whether the store now holds the value (false when
    // management forces it, or the write failed).

    // The record of paired hearing aids: a dictionary, or none.
    QVariant pairedHearingAids() const override;
    bool setPairedHearingAids(const QVariant& record) override;
    // A record for this run only (scenarios): answered before the store and
    // never written; any later write of the record replaces it.
    void simulatePairedHearingAids(const QVariant& record);
    bool pairedThroughOmbrel() const override;
    bool setPairedThroughOmbrel(bool value) override;
    bool clearPartialPairing() const override;
    bool setClearPartialPairing(bool value) override;
    bool streamToLeftAid() const override;
    bool setStreamToLeftAid(bool value) override;
    bool streamToRightAid() const override;
    bool setStreamToRightAid(bool value) override;
    bool independentAdjustment() const override;
    bool setIndependentAdjustment(bool value) override;
    bool multideviceSettings() const override;
    bool setMultideviceSettings(bool value) override;
    // Several values in one write: value names (kStreamToLeftAid…) to
    // values, an invalid value removing one. The store replaces its file
    // once and posts one change notification listing the changed keys; the
    // update blocks of each changed value run. A forced value keeps its own
    // while the others are written. Answers whether every value was kept; a
    // name that is not a setting's writes nothing and answers false.
    bool setValues(const QVariantMap& values) override;
    // Whether management forces the value of that name (kStreamToLeftAid…):
    // a write of it is refused, so its control is locked.
    bool isForced(const char* valueName) const override;
    // How many writes the page made (tests tell an unchanged write from none).
    int writeCount() const { return _writes; }

    // Runs block after each change of the named value while listener lives.
    void registerUpdateBlock(std::function<void()> block, const QString& valueName, QObject* listener) override;

private:
    QVariant stored(const char* key) const;
    bool storedBool(const char* key, bool fallback) const;
    bool store(const char* key, const QVariant& value);
    void storedValuesChanged();
    void fire(const QString& valueName);

    QVariantMap _snapshot;
    Subscription _watch;
    int _writes = 0;
    std::optional<QVariant> _simulatedPaired;
    UpdateBlocks _blocks;
};

} // namespace Platform
