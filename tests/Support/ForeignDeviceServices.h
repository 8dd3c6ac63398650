/*
 * Stands in for the device services by wrapping one complete simulated set. Three getters hand out
 * forwarding objects, and the others return the simulated set's own services directly. A
 * forwarding object keeps no state: on each call it asks the wrapped set for the matching service
 * and passes the arguments and the result through. What a test scripts on the simulated side is
 * therefore what the code under test sees through the interfaces, and the reverse.
 */
#pragma once

#include "Platform/Bluetooth.h"
#include "Platform/DeviceServices.h"
#include "Platform/HearingAids.h"
#include "Platform/Simulated/SimulatedBluetoothPairing.h"
#include "Platform/Simulated/SimulatedDeviceServices.h"
#include "Platform/Simulated/SimulatedHearingAids.h"
#include "Platform/Simulated/SimulatedService.h"

// Device services of a back end of their own (Services::setDevices): the
// set is not the simulated set, and its hearing-aid server, hearing-aid
// settings and pairing agent are types of their own that pass each call to
// a simulated service behind them. Code that reached for a simulated type
// (Simulated…::shared(), a cast) would find none and stop the process.
// Tests script the simulated services behind the set through simulated().
class ForeignDeviceServices : public Platform::DeviceServices {
public:
    Platform::SimulatedDeviceServices& simulated() { return _inner; }
    // Starts from _inner rather than from this class's own hearingAidServer(), because that one
    // answers the forwarding Server, which is not a SimulatedHearingAidServer.
    Platform::SimulatedHearingAidServer& simulatedHearingAidServer() {
        return Platform::simulatedService<Platform::SimulatedHearingAidServer>(_inner.hearingAidServer());
    }
    // Reaches the agent behind _agent in the same way, so a test can script or inspect the calls
    // the forwarder has passed on.
    Platform::SimulatedBluetoothPairingAgent& simulatedPairingAgent() {
        return Platform::simulatedService<Platform::SimulatedBluetoothPairingAgent>(_inner.bluetoothPairingAgent());
    }

    // The three wrapped services: callers get a member of this object, so the reference stays
    // valid only as long as this set lives.
    Platform::HearingAidServer& hearingAidServer() override { return _server; }
    Platform::HearingAidSettings& hearingAidSettings() override { return _settings; }
    Platform::BluetoothPairingAgent& bluetoothPairingAgent() override { return _agent; }
    // From here down nothing is wrapped, so these references are the very objects that simulated()
    // gives access to.
    Platform::BluetoothManager& bluetooth() override { return _inner.bluetooth(); }
    Platform::BluetoothDiscovery& bluetoothDiscovery() override { return _inner.bluetoothDiscovery(); }
    Platform::AccessoryManager& accessories() override { return _inner.accessories(); }
    Platform::PersonalAudioSettings& personalAudio() override { return _inner.personalAudio(); }
    Platform::BackgroundSoundServer& backgroundSoundServer() override { return _inner.backgroundSoundServer(); }
    Platform::BackgroundSoundSettings& backgroundSoundSettings() override {
        return _inner.backgroundSoundSettings();
    }
    Platform::TunePipSettingManager& earbudSettings() override { return _inner.earbudSettings(); }

private:
    // Implements the server interface by delegation alone; a new pure virtual in HearingAidServer
    // needs a forwarder here too, or the class turns abstract and _server no longer compiles.
    class Server final : public Platform::HearingAidServer {
    public:
        explicit Server(Platform::DeviceServices& inner) : _inner(inner) {}
        // The handler arrives by value and is moved on, which spares a second copy of the
        // callable. The listener pointer goes through unchanged.
        void registerAvailableDevicesHandler(QObject* l, DevicesHandler h) override {
            s().registerAvailableDevicesHandler(l, std::move(h));
        }
        void registerPropertyUpdateHandler(QObject* l, MessageHandler h) override {
            s().registerPropertyUpdateHandler(l, std::move(h));
        }
        void registerControlMessageHandler(QObject* l, MessageHandler h) override {
            s().registerControlMessageHandler(l, std::move(h));
        }
        // Finds the right handlers because the register calls above hand over the same listener
        // pointer instead of substituting one of their own.
        void removeHandlers(QObject* l) override { s().removeHandlers(l); }
        // Read from the wrapped server each time, so a delegate set directly on the simulated
        // server shows up here as well.
        QObject* delegate() const override { return s().delegate(); }
        void setDelegate(QObject* d) override { s().setDelegate(d); }
        Priority messagePriority() const override { return s().messagePriority(); }
        void setMessagePriority(Priority p) override { s().setMessagePriority(p); }
        bool isHearingAidReachable() const override { return s().isHearingAidReachable(); }
        QString connectedDeviceName() const override { return s().connectedDeviceName(); }
        // Hands on the wrapped server's reference without copying the list, so its lifetime is
        // governed by that server and not by this forwarder.
        const Platform::HearingAidDevices& nearbyDevices() const override { return s().nearbyDevices(); }
        void reportPropertyUpdate(const QVariantMap& u) override { s().reportPropertyUpdate(u); }
        void loadRequiredProperties(Platform::HearingAidDevice& d) override { s().loadRequiredProperties(d); }
        bool writeValue(Platform::HearingAidDevice& d, const QVariant& v, quint64 p) override {
            return s().writeValue(d, v, p);
        }
        void selectProgram(Platform::HearingAidDevice& d, const Platform::HearingAidProgramPtr& p, int ear) override {
            s().selectProgram(d, p, ear);
        }

    private:
        // Can be const and still return a mutable service: _inner is a reference member, and
        // constness of the forwarder does not extend to what it refers to. Const and non-const
        // overrides can thus share this one lookup.
        Platform::HearingAidServer& s() const { return _inner.hearingAidServer(); }
        Platform::DeviceServices& _inner;
    };

    // Holds no setting itself: a value written through a setter goes to the wrapped settings, and
    // the matching getter asks those same settings.
    class Settings final : public Platform::HearingAidSettings {
    public:
        explicit Settings(Platform::DeviceServices& inner) : _inner(inner) {}
        QVariant pairedHearingAids() const override { return s().pairedHearingAids(); }
        // The setters return the wrapped service's own bool, so a refusal scripted there reaches
        // the caller unchanged.
        bool setPairedHearingAids(const QVariant& r) override { return s().setPairedHearingAids(r); }
        bool pairedThroughOmbrel() const override { return s().pairedThroughOmbrel(); }
        bool setPairedThroughOmbrel(bool v) override { return s().setPairedThroughOmbrel(v); }
        bool clearPartialPairing() const override { return s().clearPartialPairing(); }
        bool setClearPartialPairing(bool v) override { return s().setClearPartialPairing(v); }
        bool streamToLeftAid() const override { return s().streamToLeftAid(); }
        bool setStreamToLeftAid(bool v) override { return s().setStreamToLeftAid(v); }
        bool streamToRightAid() const override { return s().streamToRightAid(); }
        bool setStreamToRightAid(bool v) override { return s().setStreamToRightAid(v); }
        bool independentAdjustment() const override { return s().independentAdjustment(); }
        bool setIndependentAdjustment(bool v) override { return s().setIndependentAdjustment(v); }
        bool multideviceSettings() const override { return s().multideviceSettings(); }
        bool setMultideviceSettings(bool v) override { return s().setMultideviceSettings(v); }
        bool setValues(const QVariantMap& v) override { return s().setValues(v); }
        bool isForced(const char* name) const override { return s().isForced(name); }
        // Only the callback is moved; name and listener are passed as given, so the registration
        // lives in the wrapped settings.
        void registerUpdateBlock(std::function<void()> b, const QString& name, QObject* l) override {
            s().registerUpdateBlock(std::move(b), name, l);
        }

    private:
        Platform::HearingAidSettings& s() const { return _inner.hearingAidSettings(); }
        Platform::DeviceServices& _inner;
    };

    // Delegate and pairing calls both end at the wrapped agent, so it answers to the delegate the
    // code under test installed here.
    class Agent final : public Platform::BluetoothPairingAgent {
    public:
        explicit Agent(Platform::DeviceServices& inner) : _inner(inner) {}
        Platform::BluetoothPairingAgentDelegate* delegate() const override { return a().delegate(); }
        void setDelegate(Platform::BluetoothPairingAgentDelegate* d) override { a().setDelegate(d); }
        void respondToPairingRequest(const Platform::BluetoothPeer& peer, int type, bool accept,
                                     const QString& data) override {
            a().respondToPairingRequest(peer, type, accept, data);
        }
        void connectHearingDevice(const std::shared_ptr<Platform::HearingAidDevice>& d) override {
            a().connectHearingDevice(d);
        }

    private:
        Platform::BluetoothPairingAgent& a() const { return _inner.bluetoothPairingAgent(); }
        Platform::DeviceServices& _inner;
    };

    // Must stay declared before the three forwarders: members are built in this order and
    // destroyed in reverse, so the set they refer to exists before them and outlasts them.
    Platform::SimulatedDeviceServices _inner;
    Server _server{_inner};
    Settings _settings{_inner};
    Agent _agent{_inner};
};
