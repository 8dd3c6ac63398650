/*
 * Reads and writes the assistant's flags straight through the current services' preference store,
 * caching nothing here, and carries availability changes to a single handler. A watch's mutex
 * guards that handler and the ended flag; the handler is copied or moved out under the lock, then
 * run or destroyed after it is released.
 */
#include "Platform/AssistantServices.h"

#include "Platform/Log.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Platform/ServicesBound.h"

#include <QSet>

namespace Platform {
namespace {
// Which keys were reported as holding no boolean, per installed services.
struct OvikUndecodableReports {
    std::mutex mutex;
    QSet<QString> keys;
};

bool readOvikFlag(const QString& domain, const QString& key) {
    const QVariant stored = Services::current().preferences().value(domain, key);
    // A key that was never set is off without being reported.
    if (!stored.isValid()) return false;
    if (stored.typeId() == QMetaType::Bool) return stored.toBool();
    auto& reports = perServices<OvikUndecodableReports>();
    // Held over both the test and the insert, so two threads reading the same bad key log it once.
    std::lock_guard lock(reports.mutex);
    if (!reports.keys.contains(domain + u'/' + key)) {
        reports.keys.insert(domain + u'/' + key);
        BVLOG_ERROR() << "Voice assistant: " << domain << " " << key << " holds no boolean; it reads as off";
    }
    return false;
}

bool writeOvikFlag(const QString& domain, const QString& key, bool value) {
    return Services::current().preferences().setValue(domain, key, value);
}
} // namespace

namespace OvikPreferences {
bool typeToOvikEnabled() { return readOvikFlag(assistantDomain, typeToOvikKey); }
bool setTypeToOvikEnabled(bool enabled) { return writeOvikFlag(assistantDomain, typeToOvikKey, enabled); }
bool useAtypicalSpeechModel() { return readOvikFlag(servicesDomain, atypicalSpeechKey); }
bool setUseAtypicalSpeechModel(bool enabled) { return writeOvikFlag(servicesDomain, atypicalSpeechKey, enabled); }
bool wakePhraseAvailable() { return readOvikFlag(voiceTriggerDomain, wakePhraseKey); }
bool typeToOvikForced() { return Services::current().preferences().isForced(assistantDomain, typeToOvikKey); }
bool atypicalSpeechForced() { return Services::current().preferences().isForced(servicesDomain, atypicalSpeechKey); }
} // namespace OvikPreferences

void GenerativeModelAvailabilityWatch::follow(std::function<void(Change)> onChange) {
    std::lock_guard lock(_mutex);
    // A later call replaces the earlier handler, and after the end none is stored, since finish()
    // has already done its releasing.
    if (!_finished) _onChange = std::move(onChange);
}

bool GenerativeModelAvailabilityWatch::hasEnded() const {
    std::lock_guard lock(_mutex);
    return _finished;
}

void GenerativeModelAvailabilityWatch::deliver(Change change) {
    std::function<void(Change)> handler;
    {
        std::lock_guard lock(_mutex);
        if (_finished) return;
        handler = _onChange;
    }
    // Called unlocked because the mutex is not recursive: the handler may itself call follow(),
    // hasEnded() or finish(). A finish() on another thread can return while this copy still runs.
    if (handler) handler(change);
}

void GenerativeModelAvailabilityWatch::finish() {
    // Declared outside the locked block so that whatever the handler captured is destroyed after
    // unlocking.
    std::function<void(Change)> released;
    {
        std::lock_guard lock(_mutex);
        _finished = true;
        released = std::move(_onChange);
        _onChange = nullptr;
    }
}

} // namespace Platform
