/*
 * Simulates a hearing-aid server and its settings. The server keeps handlers per listener and
 * sends them devices, property updates and control messages through its delivery object; loading a
 * device or writing a property feeds the same update path. The settings live in one preference
 * domain: when its change notification arrives, the domain is compared with a snapshot and the
 * update blocks of the values that differ are fired. A simulated pairing record hides the stored
 * one until a pairing is written through setValues().
 */
#include "Platform/Simulated/SimulatedHearingAids.h"

#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Platform/Simulated/SimulatedService.h"

#include <QMetaType>
#include <algorithm>
#include <utility>

namespace Platform {

namespace {

#define BV_HEARING_SIM_LOG() BVLOG_AREA_INFO(kHearingAidsLogArea)

PreferenceStore& hearingSimStore() { return Services::current().preferences(); }

struct HearingSimWatched {
    const char* valueName;
    const char* key;
};
// Maps the public name of a setting to the key it is stored under. setValues(), isForced() and
// storedValuesChanged() all work from this table, so a setting left out of it is refused, reads as
// not forced and fires no update.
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

// Server ---------------------------------------------------------------------

SimulatedHearingAidServer& SimulatedHearingAidServer::shared() {
    return simulatedService<SimulatedHearingAidServer>(Services::current().hearingAidServer());
}

// Drops entries whose listener is gone, then returns copies of the handlers so that they are
// called after the lock is released. A handler can then register or remove handlers without
// changing the list being walked; one removed after the copy still gets that round.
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
    // A new listener is told the present list without waiting for the next change. The lock is
    // already released, so a handler that runs within this call can use the server.
    const HearingAidDevices devices = _nearby;
    delivery.deliver([handler, devices] { handler(devices); });
}

// Nothing is delivered on registering, unlike with the devices handler: the listener hears only of
// updates reported from now on.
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
    // Entries whose listener is gone stay in the vector until the next registration, removal or
    // delivery clears them, so they are left out of the count.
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
    // Stored before the handlers are told, so a listener that registers during the delivery gets
    // the new list. Each delivery carries its own copy of the list, but the device records in it
    // are shared.
    _nearby = devices;
    for (auto& handler : handlersOf(_devicesHandlers)) delivery.deliver([handler, devices] { handler(devices); });
}

void SimulatedHearingAidServer::reportPropertyUpdate(const QVariantMap& update) {
    for (auto& handler : handlersOf(_propertyHandlers)) delivery.deliver([handler, update] { handler(update); });
}

void SimulatedHearingAidServer::sendControlMessage(const QVariantMap& message) {
    for (auto& handler : handlersOf(_controlHandlers)) delivery.deliver([handler, message] { handler(message); });
}

// Loading reports the program lists and selections, as a device does once
// its properties are read.
void SimulatedHearingAidServer::loadRequiredProperties(HearingAidDevice& device) {
    device.requiredPropertiesLoaded = true;
    // Updates are keyed by identifier, so a device without one is marked as loaded but not
    // reported.
    if (device.identifier.isEmpty()) return;
    // A program counts once for each list it is in: three programs from a scenario sit in all four
    // lists and give 12. The same sum is sent for all three properties.
    const int programCount = int(device.allPrograms.size() + device.leftPrograms.size() +
                                 device.rightPrograms.size() + device.combinedPrograms.size());
    reportPropertyUpdate({{device.identifier, QVariantMap{{QString::number(HearingProperty::programs), programCount},
                                                          {QString::number(HearingProperty::selectedProgram), programCount},
                                                          {QString::number(HearingProperty::streamingPrograms), programCount}}}});
}

// The simulated device is the listed record itself: a write changes it and
// is reported when it changed something.
bool SimulatedHearingAidServer::writeValue(HearingAidDevice& device, const QVariant& value, quint64 property) {
    const HearingAidDevice::Taken taken = device.takeValue(value, property);
    // An accepted write that changes nothing returns true but sends no report, so a listener that
    // writes back the value it was told does not set off another round.
    if (taken == HearingAidDevice::Taken::changed && !device.identifier.isEmpty())
        reportPropertyUpdate({{device.identifier, QVariantMap{{QString::number(property), value}}}});
    return taken != HearingAidDevice::Taken::refused;
}

void SimulatedHearingAidServer::selectProgram(HearingAidDevice& device, const HearingAidProgramPtr& program, int ear) {
    if (!program) return;
    // Recorded before it is applied, whatever effect it has, so selectCommands() shows the calls
    // in order. A null program is not recorded.
    _selectCommands[device.identifier].emplace_back(program, ear);
    const bool streaming = program->isMixingStream || program->isStreamOrMixingStream;
    for (HearingAidDevice::Ear* e : {&device.left, &device.right}) {
        // Each test skips the other ear. A value that names neither ear passes both tests, so both
        // ears change.
        if (ear == kHearingEarLeft && e != &device.left) continue;
        if (ear == kHearingEarRight && e != &device.right) continue;
        HearingAidProgramPtr& slot = streaming ? e->selectedStreamingProgram : e->selectedProgram;
        // The caller sets the program's selected flag beforehand. When it is false the slot is
        // cleared only if it holds this program, so deselecting the old program after choosing a
        // new one keeps the new one.
        if (program->selected) slot = program;
        else if (slot == program) slot.reset();
    }
}

std::vector<SimulatedHearingAidServer::SelectCommand>
SimulatedHearingAidServer::selectCommands(const QString& deviceIdentifier) const {
    // Looks up with find() so that asking about an unknown device answers an empty list and adds
    // no entry.
    const auto found = _selectCommands.find(deviceIdentifier);
    return found == _selectCommands.end() ? std::vector<SelectCommand>() : found->second;
}

// Settings -------------------------------------------------------------------

SimulatedHearingAidSettings& SimulatedHearingAidSettings::shared() {
    return simulatedService<SimulatedHearingAidSettings>(Services::current().hearingAidSettings());
}

SimulatedHearingAidSettings::SimulatedHearingAidSettings() {
    // Taken before observing, so the first notification has something to be compared with; against
    // an empty snapshot every stored value would look changed. The callback captures this, so the
    // watch must not outlive the settings.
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
    // A stored value of another type counts as absent: an integer 1 gives the fallback, not true.
    return v.typeId() == QMetaType::Bool ? v.toBool() : fallback;
}

// An invalid value removes the key, so reads return to the fallback. The write is counted even if
// the store refuses it, and no block is fired here: that waits for the store's notification to
// reach storedValuesChanged().
bool SimulatedHearingAidSettings::store(const char* key, const QVariant& value) {
    ++_writes;
    if (value.isValid()) return hearingSimStore().setValue(QString::fromLatin1(kDomain), QString::fromLatin1(key), value);
    return hearingSimStore().remove(QString::fromLatin1(kDomain), QString::fromLatin1(key));
}

bool SimulatedHearingAidSettings::setValues(const QVariantMap& values) {
    // Names are checked and translated before anything is written, so one unknown name leaves all
    // the settings as they were.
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
    // Writing a pairing drops the simulated record, which would otherwise go on hiding the written
    // one. The result says whether there was one to drop; a simulated "nothing paired" counts too.
    const bool replacesSimulatedRecord =
        values.contains(QString::fromLatin1(kPairedHearingAids)) && std::exchange(_simulatedPaired, std::nullopt);
    ++_writes;
    // The whole map goes through one update() call and counts as one write, however many values it
    // holds.
    const bool kept = hearingSimStore().update(QString::fromLatin1(kDomain), [&byKey](QVariantMap& stored) {
        for (auto it = byKey.begin(); it != byKey.end(); ++it) {
            if (it.value().isValid()) stored.insert(it.key(), it.value());
            else stored.remove(it.key());
        }
    });
    // Fired here because the visible record changed even where the stored one did not: if the new
    // record equals the stored one, storedValuesChanged() finds no difference. If they differ, the
    // blocks can be fired for both reasons.
    if (replacesSimulatedRecord) fire(QString::fromLatin1(kPairedHearingAids));
    return kept;
}

QVariant SimulatedHearingAidSettings::pairedHearingAids() const {
    if (_simulatedPaired) return *_simulatedPaired;
    const QVariant v = stored("PairedHearingAids");
    // Anything stored that is not a map reads as no pairing.
    return v.typeId() == QMetaType::QVariantMap ? v : QVariant();
}
bool SimulatedHearingAidSettings::setPairedHearingAids(const QVariant& record) {
    return setValues({{QString::fromLatin1(kPairedHearingAids), record}});
}

void SimulatedHearingAidSettings::simulatePairedHearingAids(const QVariant& record) {
    // A record that is not a map simulates "nothing paired" and hides even a stored pairing. The
    // store is not touched and sends no notification, so the blocks are fired from here.
    _simulatedPaired = record.typeId() == QMetaType::QVariantMap ? record : QVariant();
    fire(QString::fromLatin1(kPairedHearingAids));
}
// The fallbacks below apply when nothing, or something other than a bool, is stored. Streaming to
// either aid and the multidevice settings default to on, the other three to off.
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

// Takes the public value name, not the stored key; a name outside the table answers false.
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
    // The snapshot is replaced before any block fires, so a block that writes a setting and causes
    // a nested call is compared with the new state, and this change is not reported twice.
    const QVariantMap before = std::exchange(_snapshot, now);
    for (const HearingSimWatched& w : kHearingSimWatched) {
        const QString key = QString::fromLatin1(w.key);
        // A missing key reads as an invalid variant, so adding or removing a key counts as a
        // change too.
        if (before.value(key) != now.value(key)) fire(QString::fromLatin1(w.valueName));
    }
}

void SimulatedHearingAidSettings::fire(const QString& valueName) { _blocks.fire(valueName, updateDelivery); }

} // namespace Platform
