#include "Platform/Support/BVZoomSettings.h"

#include "Platform/FeatureFlagService.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Platform/Support/BVPreferences.h"

BVZoomSettings::BVZoomSettings() { reload(); }

BVZoomSettings& BVZoomSettings::shared() {
    // Never destroyed: page models keep it for the life of the process.
    static BVZoomSettings* const instance = new BVZoomSettings;
    instance->followCurrentServices();
    return *instance;
}

bool BVZoomSettings::canSetDisableSpanDesk() const {
    return !Platform::Services::current().featureFlags().hasCapability(
        QString::fromLatin1(kBVZoomDisableSpanDeskByUserCapability));
}

void BVZoomSettings::followCurrentServices() {
    if (!_services.follow()) return;
    // Replacing the subscription ends the one on the previous services' centre.
    _changes = Platform::Services::current().distributedCenter().observe(
        QString::fromLatin1(BVDomainNearLookSettingsDidChangeNotification), [this](const Platform::Notification&) {
            // What this object just wrote it holds already.
            if (!isWritingOwnChange()) reload();
        });
    _undoScope.reset();
    reload();
}

void BVZoomSettings::reload() { loadStoredFields(); }

namespace {
// What the file holds for key (a forced value wins), without registered
// defaults: what an undo puts back, so a default is never written by it.
QVariant zoomStoredValue(const QString& key) {
    return Platform::Services::current().preferences().storedValue(QString::fromLatin1(BVPreferencesDomain), key);
}
} // namespace

bool BVZoomSettings::fieldWillWrite(const char* key) {
    if (!_undoScope || _recording == 0) return false;
    const QString name = QString::fromUtf8(key);
    if (_undoScope->count(name)) return false;
    _undoScope->emplace(name, zoomStoredValue(name));
    return true;
}

void BVZoomSettings::fieldWriteRefused(const char* key) {
    if (_undoScope) _undoScope->erase(QString::fromUtf8(key));
}

void BVZoomSettings::beginUndoableModifications() {
    if (!_undoScope) _undoScope.emplace();
}

void BVZoomSettings::commitUndoableModifications() { _undoScope.reset(); }

void BVZoomSettings::recordingUndoable(const std::function<void()>& change) {
    ++_recording;
    struct Done {
        int& recording;
        ~Done() { --recording; }
    } done{_recording};
    change();
}

void BVZoomSettings::undoModifications() {
    if (!_undoScope) return;
    const std::map<QString, QVariant> previous = std::move(*_undoScope);
    _undoScope.reset();
    {
        // Every setting put back in one write (one notification). A setting
        // changed and changed back is left alone; one management forces
        // meanwhile is refused alone and keeps its value (the reload shows it).
        Platform::PreferenceStore::WriteGroup writes(Platform::Services::current().preferences());
        for (const auto& entry : previous) {
            const QVariant& value = entry.second;
            const QByteArray k = entry.first.toUtf8();
            if (zoomStoredValue(entry.first) == value) continue;
            BVSettingStore::update(k.constData(), BVNearLookSettingsDomain, [&value](const QVariant&) { return value; });
        }
    }
    reload();
}

void BVZoomSettings::restoreShortcutsState() {
    for (Setting<bool>* shortcut : {&quickSwitchHotKeysEnabled, &monitorSelectionHotKeyEnabled,
                                    &temporarilyToggleZoomHotKeyEnabled, &temporarilyDetachFromPointerHotKeyEnabled,
                                    &temporarilyFreezePanningHotKeyEnabled})
        shortcut->set(shortcut->defaultValue());
}

void BVZoomSettings::writeThrough(QObject* context, Writer writer) {
    std::erase_if(_writers, [](const auto& entry) { return !entry.first; });
    _writers.emplace_back(context, std::move(writer));
}

bool BVZoomSettings::runFieldWrite(const std::function<bool()>& write) {
    std::function<bool()> run = write;
    for (const auto& entry : _writers)
        if (entry.first) run = [writer = entry.second, inner = std::move(run)] { return writer(inner); };
    return run();
}
