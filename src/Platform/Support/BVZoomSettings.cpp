/*
 * Keeps the shared zoom settings object in step with the preference store. Each call of shared()
 * first follows the installed services; from then on a change notification re-reads the fields,
 * unless the object is writing itself. An undo scope is opened, filled through recordingUndoable
 * and then committed or undone. Field writes pass through the registered writers.
 */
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
    // Leaves early while the services are the same, so repeated calls of shared() keep an open
    // undo scope.
    if (!_services.follow()) return;
    // Replacing the subscription ends the one on the previous services' centre.
    _changes = Platform::Services::current().distributedCenter().observe(
        QString::fromLatin1(BVDomainNearLookSettingsDidChangeNotification), [this](const Platform::Notification&) {
            // What this object just wrote it holds already.
            if (!isWritingOwnChange()) reload();
        });
    // The scope was opened against the previous services' store, so its notes must not be put back
    // into the new one.
    _undoScope.close();
    reload();
}

void BVZoomSettings::reload() { loadStoredFields(); }

void BVZoomSettings::beginUndoableModifications() {
    if (_undoScope.isOpen()) return;
    std::vector<BVSheetTakeBack::Key> keys;
    for (const char* key : storedKeys()) keys.push_back(BVSheetTakeBack::accessibility(key, BVNearLookSettingsDomain));
    _undoScope.open(std::move(keys));
}

void BVZoomSettings::commitUndoableModifications() { _undoScope.close(); }

void BVZoomSettings::recordingUndoable(const std::function<void()>& change) { _undoScope.noting(change); }

// Every setting put back in one write (one notification); one management
// forces meanwhile is not written (the reload shows it).
void BVZoomSettings::undoModifications() {
    if (!_undoScope.isOpen()) return;
    _undoScope.putBack();
    _undoScope.close();
    reload();
}

// The defaults differ: quickSwitchHotKeysEnabled goes off, while
// temporarilyToggleZoomHotKeyEnabled goes on.
void BVZoomSettings::restoreShortcutsState() {
    for (Setting<bool>* shortcut : {&quickSwitchHotKeysEnabled, &monitorSelectionHotKeyEnabled,
                                    &temporarilyToggleZoomHotKeyEnabled, &temporarilyDetachFromPointerHotKeyEnabled,
                                    &temporarilyFreezePanningHotKeyEnabled})
        shortcut->set(shortcut->defaultValue());
}

void BVZoomSettings::writeThrough(QObject* context, Writer writer) {
    // A QPointer turns null when its object is destroyed; such entries are dropped here before the
    // list grows.
    std::erase_if(_writers, [](const auto& entry) { return !entry.first; });
    _writers.emplace_back(context, std::move(writer));
}

// Wraps the write from the inside out: with writers A then B added, B runs A, which runs the
// write. The chain holds copies and is complete before it runs, so a writer added meanwhile does
// not affect it.
bool BVZoomSettings::runFieldWrite(const std::function<bool()>& write) {
    std::function<bool()> run = write;
    for (const auto& entry : _writers)
        if (entry.first) run = [writer = entry.second, inner = std::move(run)] { return writer(inner); };
    return run();
}
