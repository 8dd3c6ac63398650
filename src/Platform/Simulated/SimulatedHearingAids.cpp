#include "Platform/Simulated/SimulatedHearingAids.h"

#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Platform/Scheduler.h"
#include "Platform/Simulated/SimulatedBluetoothPairing.h"
#include "Platform/Simulated/SimulatedService.h"

#include <QMetaType>
#include <algorithm>
#include <cmath>
#include <utility>

namespace Platform {

namespace {

#define BV_HEARING_SIM_LOG() BVLOG_AREA_INFO(kHearingAidsLogArea)

bool hearingSimIsNumber(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float: return std::isfinite(value.toDouble());
    default: return false;
    }
}

// A number for both ears, or a list of two numbers (left, right).
bool hearingSimReadPair(const QVariant& value, double& left, double& right) {
    if (hearingSimIsNumber(value)) {
        left = right = value.toDouble();
        return true;
    }
    if (value.typeId() != QMetaType::QVariantList) return false;
    const QVariantList list = value.toList();
    if (list.size() != 2 || !hearingSimIsNumber(list[0]) || !hearingSimIsNumber(list[1])) return false;
    left = list[0].toDouble();
    right = list[1].toDouble();
    return true;
}

qint8 hearingSimToneLevel(double value) { return qint8(std::clamp(std::trunc(value), -128.0, 127.0)); }

// The order the device applies an update in: the program lists before the
// selections made from them, then everything else by identifier.
int hearingSimDependencyRank(quint64 property) {
    if (property == HearingProperty::programs) return 0;
    if (property == HearingProperty::selectedProgram || property == HearingProperty::streamingPrograms) return 1;
    return 2;
}

PreferenceStore& hearingSimStore() { return Services::current().preferences(); }

struct HearingSimWatched {
    const char* valueName;
    const char* key;
};
constexpr HearingSimWatched kHearingSimWatched[] = {
    {SimulatedHearingAidSettings::kPairedHearingAids, "PairedHearingAids"},
    {SimulatedHearingAidSettings::kPairedThroughOmbrel, "PairedThroughOmbrel"},
    {SimulatedHearingAidSettings::kClearPartialPairing, "ClearPartialPairing"},
    {SimulatedHearingAidSettings::kStreamToLeftAid, "StreamToLeftAid"},
    {SimulatedHearingAidSettings::kStreamToRightAid, "StreamToRightAid"},
    {SimulatedHearingAidSettings::kIndependentAdjustment, "IndependentAdjustment"},
    {SimulatedHearingAidSettings::kMultideviceSettings, "MultideviceSettings"},
};

} // namespace

// Device ---------------------------------------------------------------------

std::shared_ptr<HearingAidDevice> HearingAidDevice::examplePair(const QString& id, const QString& deviceName) {
    auto d = std::make_shared<HearingAidDevice>();
    d->identifier = id;
    d->name = deviceName;
    d->paired = d->connected = true;
    d->left.peripheral = id + QStringLiteral("-L");
    d->right.peripheral = id + QStringLiteral("-R");
    d->manufacturers = {QStringLiteral("Orvelle"), QStringLiteral("Orvelle")};
    d->models = {QStringLiteral("Sample"), QStringLiteral("Sample")};
    auto program = [](quint8 index, const QString& programName, bool mixing, int ear) {
        auto p = HearingAidProgram::blank();
        p->index = index;
        p->name = programName;
        p->isMixingStream = p->isStreamOrMixingStream = mixing;
        p->ear = ear;
        return p;
    };
    const HearingAidProgramPtr everyday = program(1, QStringLiteral("Everyday"), false, kHearingEarBoth);
    const HearingAidProgramPtr restaurant = program(2, QStringLiteral("Restaurant"), false, kHearingEarBoth);
    const HearingAidProgramPtr media = program(3, QStringLiteral("Media"), true, kHearingEarBoth);
    everyday->selected = media->selected = true;
    d->combinedPrograms = d->allPrograms = {everyday, restaurant, media};
    d->leftPrograms = d->rightPrograms = d->allPrograms;
    d->showsCombinedPrograms = true;
    for (Ear* ear : {&d->left, &d->right}) {
        ear->connected = ear->available = true;
        ear->battery = 0.5;
        ear->microphone = ear->mixed = ear->sensitivity = ear->stream = 0.5;
        ear->microphoneSteps = ear->mixedSteps = ear->sensitivitySteps = ear->streamSteps = 10;
        ear->selectedProgram = everyday;
        ear->selectedStreamingProgram = media;
        ear->availableProperties = {HearingProperty::leftMixedVolume, HearingProperty::leftMicrophoneVolume,
                                    HearingProperty::leftSensitivity, HearingProperty::leftStreamVolume,
                                    HearingProperty::treble,          HearingProperty::bass};
    }
    d->combinedSupport = {HearingProperty::leftMixedVolume, HearingProperty::leftMicrophoneVolume,
                          HearingProperty::leftSensitivity, HearingProperty::leftStreamVolume};
    d->supportsCombinedVolumes = d->supportsCombinedPresets = true;
    d->perEarWhileAdjustedIndependently = true;
    return d;
}

bool HearingAidDevice::onlyShowIndividualVolume(quint64 property) const {
    if (individualOnly.contains(property)) return true;
    return perEarWhileAdjustedIndependently && SimulatedHearingAidSettings::shared().independentAdjustment();
}

bool HearingAidDevice::showsCombinedProgramsNow() const {
    if (!showsCombinedPrograms) return false;
    return !(perEarWhileAdjustedIndependently && SimulatedHearingAidSettings::shared().independentAdjustment());
}

void HearingAidDevice::connect() {
    ++connectRequests;
    if (paired) return;
    connecting = true;
    const std::weak_ptr<HearingAidDevice> weak = weak_from_this();
    if (weak.expired()) return;
    Scheduler::main().postAfter(kConnectAttemptMs, [weak] {
        const std::shared_ptr<HearingAidDevice> d = weak.lock();
        if (!d || !d->connecting || d->paired) return;
        d->connecting = false;
        BV_HEARING_SIM_LOG() << "No hearing aid of " << d->identifier << " answered";
        for (const QString& peripheral : {d->left.peripheral, d->right.peripheral})
            if (!peripheral.isEmpty())
                SimulatedBluetoothPairingAgent::shared().simulatePairingFailure(
                    BluetoothPeer{true, {QStringLiteral("IsHearingAid")}, peripheral}, QStringLiteral("Pairing timed out"));
    });
}

bool HearingAidDevice::containsPeripheral(const QString& id) const {
    return !id.isEmpty() && (left.peripheral == id || right.peripheral == id);
}

bool HearingAidDevice::isPropertyAvailable(quint64 property, int earCode) const {
    if (earCode == kHearingEarBoth)
        return left.availableProperties.contains(property) || right.availableProperties.contains(property);
    if (earCode != kHearingEarLeft && earCode != kHearingEarRight) return false;
    return ear(earCode).availableProperties.contains(property);
}

// Loading reports the program lists and selections, as a device does once
// its properties are read.
void HearingAidDevice::loadRequiredProperties() {
    ++loadRequests;
    requiredPropertiesLoaded = true;
    if (identifier.isEmpty()) return;
    const int programCount = int(allPrograms.size() + leftPrograms.size() + rightPrograms.size() + combinedPrograms.size());
    SimulatedHearingAidServer::shared().reportPropertyUpdate(
        {{identifier, QVariantMap{{QString::number(HearingProperty::programs), programCount},
                                  {QString::number(HearingProperty::selectedProgram), programCount},
                                  {QString::number(HearingProperty::streamingPrograms), programCount}}}});
}

quint64 HearingAidDevice::propertyOf(HearingVolume kind, int earCode) {
    const bool r = earCode == kHearingEarRight;
    switch (kind) {
    case HearingVolume::microphone: return r ? HearingProperty::rightMicrophoneVolume : HearingProperty::leftMicrophoneVolume;
    case HearingVolume::mixed: return r ? HearingProperty::rightMixedVolume : HearingProperty::leftMixedVolume;
    case HearingVolume::sensitivity: return r ? HearingProperty::rightSensitivity : HearingProperty::leftSensitivity;
    case HearingVolume::stream: return r ? HearingProperty::rightStreamVolume : HearingProperty::leftStreamVolume;
    }
    return 0;
}

double HearingAidDevice::volume(HearingVolume kind, int earCode) const {
    const Ear& e = ear(earCode);
    switch (kind) {
    case HearingVolume::microphone: return e.microphone;
    case HearingVolume::mixed: return e.mixed;
    case HearingVolume::sensitivity: return e.sensitivity;
    case HearingVolume::stream: return e.stream;
    }
    return 0;
}

qint16 HearingAidDevice::steps(HearingVolume kind, int earCode) const {
    const Ear& e = ear(earCode);
    switch (kind) {
    case HearingVolume::microphone: return e.microphoneSteps;
    case HearingVolume::mixed: return e.mixedSteps;
    case HearingVolume::sensitivity: return e.sensitivitySteps;
    case HearingVolume::stream: return e.streamSteps;
    }
    return 0;
}

void HearingAidDevice::setVolume(HearingVolume kind, int earCode, double value) {
    setValue(value, propertyOf(kind, earCode));
}

void HearingAidDevice::setTreble(int earCode, qint8 level) {
    const qint8 l = earCode == kHearingEarRight ? left.treble : level;
    const qint8 r = earCode == kHearingEarRight ? level : right.treble;
    setValue(QVariantList{int(l), int(r)}, HearingProperty::treble);
}

void HearingAidDevice::setBass(int earCode, qint8 level) {
    const qint8 l = earCode == kHearingEarRight ? left.bass : level;
    const qint8 r = earCode == kHearingEarRight ? level : right.bass;
    setValue(QVariantList{int(l), int(r)}, HearingProperty::bass);
}

void HearingAidDevice::selectProgram(const HearingAidProgramPtr& program, int earCode) {
    if (!program) return;
    selectCommands.emplace_back(program, earCode);
    const bool streaming = program->isMixingStream || program->isStreamOrMixingStream;
    for (Ear* e : {&left, &right}) {
        if (earCode == kHearingEarLeft && e != &left) continue;
        if (earCode == kHearingEarRight && e != &right) continue;
        HearingAidProgramPtr& slot = streaming ? e->selectedStreamingProgram : e->selectedProgram;
        if (program->selected) slot = program;
        else if (slot == program) slot.reset();
    }
}

bool HearingAidDevice::setValue(const QVariant& value, quint64 property) {
    auto refuse = [&] {
        BV_HEARING_SIM_LOG() << "Ignoring a value of the wrong type for property " << property << ": " << value.toString();
        return false;
    };
    bool changed = false;
    auto assign = [&changed](auto& slot, auto v) {
        if (slot != v) {
            slot = v;
            changed = true;
        }
    };
    double l = 0, r = 0;
    switch (property) {
    case HearingProperty::battery:
        if (!hearingSimReadPair(value, l, r)) return refuse();
        assign(left.battery, l);
        assign(right.battery, r);
        break;
    case HearingProperty::treble:
    case HearingProperty::bass: {
        if (!hearingSimReadPair(value, l, r)) return refuse();
        const bool treble = property == HearingProperty::treble;
        assign(treble ? left.treble : left.bass, hearingSimToneLevel(l));
        assign(treble ? right.treble : right.bass, hearingSimToneLevel(r));
        break;
    }
    case HearingProperty::name:
        if (value.typeId() != QMetaType::QString) return refuse();
        assign(name, value.toString());
        break;
    default: {
        for (HearingVolume kind : {HearingVolume::microphone, HearingVolume::mixed, HearingVolume::sensitivity,
                                   HearingVolume::stream}) {
            for (int earCode : {kHearingEarLeft, kHearingEarRight}) {
                if (propertyOf(kind, earCode) != property) continue;
                if (!hearingSimIsNumber(value)) return refuse();
                Ear& e = ear(earCode);
                double& slot = kind == HearingVolume::microphone ? e.microphone
                               : kind == HearingVolume::mixed    ? e.mixed
                               : kind == HearingVolume::sensitivity ? e.sensitivity
                                                                    : e.stream;
                assign(slot, value.toDouble());
                if (changed) report(property, value);
                return true;
            }
        }
        if (otherProperties.value(property) != value) {
            otherProperties.insert(property, value);
            changed = true;
        }
        break;
    }
    }
    if (changed) report(property, value);
    return true;
}

QList<quint64> HearingAidDevice::dependencyOrder(QList<quint64> properties) {
    std::stable_sort(properties.begin(), properties.end(), [](quint64 a, quint64 b) {
        const int ra = hearingSimDependencyRank(a), rb = hearingSimDependencyRank(b);
        return ra != rb ? ra < rb : a < b;
    });
    return properties;
}

bool HearingAidDevice::takeReportedValue(const QVariant& value, quint64 property) {
    const bool was = std::exchange(_reporting, false);
    const bool taken = setValue(value, property);
    _reporting = was;
    return taken;
}

void HearingAidDevice::report(quint64 property, const QVariant& value) const {
    if (identifier.isEmpty() || !_reporting) return;
    SimulatedHearingAidServer::shared().reportPropertyUpdate(
        {{identifier, QVariantMap{{QString::number(property), value}}}});
}

// Server ---------------------------------------------------------------------

SimulatedHearingAidServer& SimulatedHearingAidServer::shared() {
    return simulatedService<SimulatedHearingAidServer>(Services::current().hearingAidServer());
}

template <class H>
std::vector<H> SimulatedHearingAidServer::handlersOf(std::vector<Registration<H>>& all) {
    std::lock_guard lock(_mutex);
    std::erase_if(all, [](const Registration<H>& r) { return !r.listener; });
    std::vector<H> handlers;
    for (const auto& r : all) handlers.push_back(r.handler);
    return handlers;
}

// A listener has one handler of each kind: registering again replaces it.
template <class H>
static void hearingSimReplace(std::vector<H>& all, QObject* listener, H registration) {
    std::erase_if(all, [listener](const H& r) { return !r.listener || r.listener == listener; });
    all.push_back(std::move(registration));
}

void SimulatedHearingAidServer::registerAvailableDevicesHandler(QObject* listener, DevicesHandler handler) {
    {
        std::lock_guard lock(_mutex);
        hearingSimReplace(_devicesHandlers, listener, Registration<DevicesHandler>{listener, handler});
    }
    const HearingAidDevices devices = _nearby;
    delivery.deliver([handler, devices] { handler(devices); });
}

void SimulatedHearingAidServer::registerPropertyUpdateHandler(QObject* listener, MessageHandler handler) {
    std::lock_guard lock(_mutex);
    hearingSimReplace(_propertyHandlers, listener, Registration<MessageHandler>{listener, std::move(handler)});
}

void SimulatedHearingAidServer::registerControlMessageHandler(QObject* listener, MessageHandler handler) {
    std::lock_guard lock(_mutex);
    hearingSimReplace(_controlHandlers, listener, Registration<MessageHandler>{listener, std::move(handler)});
}

void SimulatedHearingAidServer::removeHandlers(QObject* listener) {
    std::lock_guard lock(_mutex);
    auto of = [listener](const auto& r) { return !r.listener || r.listener == listener; };
    std::erase_if(_devicesHandlers, of);
    std::erase_if(_propertyHandlers, of);
    std::erase_if(_controlHandlers, of);
}

int SimulatedHearingAidServer::availableDevicesHandlerCount() const {
    std::lock_guard lock(_mutex);
    return int(std::count_if(_devicesHandlers.begin(), _devicesHandlers.end(), [](const auto& r) { return bool(r.listener); }));
}
int SimulatedHearingAidServer::propertyUpdateHandlerCount() const {
    std::lock_guard lock(_mutex);
    return int(std::count_if(_propertyHandlers.begin(), _propertyHandlers.end(), [](const auto& r) { return bool(r.listener); }));
}
int SimulatedHearingAidServer::controlMessageHandlerCount() const {
    std::lock_guard lock(_mutex);
    return int(std::count_if(_controlHandlers.begin(), _controlHandlers.end(), [](const auto& r) { return bool(r.listener); }));
}

void SimulatedHearingAidServer::setNearbyDevices(const HearingAidDevices& devices) {
    _nearby = devices;
    for (auto& handler : handlersOf(_devicesHandlers)) delivery.deliver([handler, devices] { handler(devices); });
}

void SimulatedHearingAidServer::reportPropertyUpdate(const QVariantMap& update) {
    for (auto& handler : handlersOf(_propertyHandlers)) delivery.deliver([handler, update] { handler(update); });
}

void SimulatedHearingAidServer::sendControlMessage(const QVariantMap& message) {
    for (auto& handler : handlersOf(_controlHandlers)) delivery.deliver([handler, message] { handler(message); });
}

// Settings -------------------------------------------------------------------

SimulatedHearingAidSettings& SimulatedHearingAidSettings::shared() {
    return simulatedService<SimulatedHearingAidSettings>(Services::current().hearingAidSettings());
}

SimulatedHearingAidSettings::SimulatedHearingAidSettings() {
    _snapshot = hearingSimStore().values(QString::fromLatin1(kDomain));
    _watch = Services::current().distributedCenter().observe(
        PreferenceStore::defaultNotificationName(QString::fromLatin1(kDomain)),
        [this](const Notification&) { storedValuesChanged(); });
}

SimulatedHearingAidSettings::~SimulatedHearingAidSettings() = default;

QVariant SimulatedHearingAidSettings::stored(const char* key) const {
    return hearingSimStore().value(QString::fromLatin1(kDomain), QString::fromLatin1(key));
}

bool SimulatedHearingAidSettings::storedBool(const char* key, bool fallback) const {
    const QVariant v = stored(key);
    return v.typeId() == QMetaType::Bool ? v.toBool() : fallback;
}

bool SimulatedHearingAidSettings::store(const char* key, const QVariant& value) {
    ++_writes;
    if (value.isValid()) return hearingSimStore().setValue(QString::fromLatin1(kDomain), QString::fromLatin1(key), value);
    return hearingSimStore().remove(QString::fromLatin1(kDomain), QString::fromLatin1(key));
}

bool SimulatedHearingAidSettings::setValues(const QVariantMap& values) {
    QVariantMap byKey;
    for (auto it = values.begin(); it != values.end(); ++it) {
        const auto watched = std::find_if(std::begin(kHearingSimWatched), std::end(kHearingSimWatched),
                                          [&](const HearingSimWatched& w) { return it.key() == QLatin1String(w.valueName); });
        if (watched == std::end(kHearingSimWatched)) {
            BV_HEARING_SIM_LOG() << "No hearing-aid setting is named " << it.key() << ": nothing written";
            return false;
        }
        byKey.insert(QString::fromLatin1(watched->key), it.value());
    }
    if (byKey.isEmpty()) return true;
    const bool replacesSimulatedRecord =
        values.contains(QString::fromLatin1(kPairedHearingAids)) && std::exchange(_simulatedPaired, std::nullopt);
    ++_writes;
    const bool kept = hearingSimStore().update(QString::fromLatin1(kDomain), [&byKey](QVariantMap& stored) {
        for (auto it = byKey.begin(); it != byKey.end(); ++it) {
            if (it.value().isValid()) stored.insert(it.key(), it.value());
            else stored.remove(it.key());
        }
    });
    if (replacesSimulatedRecord) fire(QString::fromLatin1(kPairedHearingAids));
    return kept;
}

QVariant SimulatedHearingAidSettings::pairedHearingAids() const {
    if (_simulatedPaired) return *_simulatedPaired;
    const QVariant v = stored("PairedHearingAids");
    return v.typeId() == QMetaType::QVariantMap ? v : QVariant();
}
bool SimulatedHearingAidSettings::setPairedHearingAids(const QVariant& record) {
    return setValues({{QString::fromLatin1(kPairedHearingAids), record}});
}

void SimulatedHearingAidSettings::simulatePairedHearingAids(const QVariant& record) {
    _simulatedPaired = record.typeId() == QMetaType::QVariantMap ? record : QVariant();
    fire(QString::fromLatin1(kPairedHearingAids));
}
bool SimulatedHearingAidSettings::pairedThroughOmbrel() const { return storedBool("PairedThroughOmbrel", false); }
bool SimulatedHearingAidSettings::setPairedThroughOmbrel(bool value) { return store("PairedThroughOmbrel", value); }
bool SimulatedHearingAidSettings::clearPartialPairing() const { return storedBool("ClearPartialPairing", false); }
bool SimulatedHearingAidSettings::setClearPartialPairing(bool value) { return store("ClearPartialPairing", value); }
bool SimulatedHearingAidSettings::streamToLeftAid() const { return storedBool("StreamToLeftAid", true); }
bool SimulatedHearingAidSettings::setStreamToLeftAid(bool value) { return store("StreamToLeftAid", value); }
bool SimulatedHearingAidSettings::streamToRightAid() const { return storedBool("StreamToRightAid", true); }
bool SimulatedHearingAidSettings::setStreamToRightAid(bool value) { return store("StreamToRightAid", value); }
bool SimulatedHearingAidSettings::independentAdjustment() const { return storedBool("IndependentAdjustment", false); }
bool SimulatedHearingAidSettings::setIndependentAdjustment(bool value) { return store("IndependentAdjustment", value); }
bool SimulatedHearingAidSettings::multideviceSettings() const { return storedBool("MultideviceSettings", true); }
bool SimulatedHearingAidSettings::setMultideviceSettings(bool value) { return store("MultideviceSettings", value); }

bool SimulatedHearingAidSettings::isForced(const char* valueName) const {
    for (const HearingSimWatched& w : kHearingSimWatched)
        if (qstrcmp(w.valueName, valueName) == 0)
            return hearingSimStore().isForced(QString::fromLatin1(kDomain), QString::fromLatin1(w.key));
    return false;
}

void SimulatedHearingAidSettings::registerUpdateBlock(std::function<void()> block, const QString& valueName,
                                                      QObject* listener) {
    _blocks.add(std::move(block), valueName, listener);
}

void SimulatedHearingAidSettings::storedValuesChanged() {
    const QVariantMap now = hearingSimStore().values(QString::fromLatin1(kDomain));
    const QVariantMap before = std::exchange(_snapshot, now);
    for (const HearingSimWatched& w : kHearingSimWatched) {
        const QString key = QString::fromLatin1(w.key);
        if (before.value(key) != now.value(key)) fire(QString::fromLatin1(w.valueName));
    }
}

void SimulatedHearingAidSettings::fire(const QString& valueName) { _blocks.fire(valueName, updateDelivery); }

} // namespace Platform
