/*
 * Keeps the page's list of vocal shortcuts in step with the store and tracks which sheet is open.
 * The list is read at construction, and the subscription made there reloads it on later changes.
 * Deletions go to the store first and then reload, so the list shows what is stored.
 */
#include "Pages/General/BVPAdaptiveVoiceShortcutsViewModel.h"

#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Platform/Support/BVAdaptiveVoiceShortcuts.h"

BVPAdaptiveVoiceShortcutsViewModel::BVPAdaptiveVoiceShortcutsViewModel(QObject* parent) : BVPModel(parent) {
    shortcuts = Platform::VocalShortcutStore::shortcuts();
    // What another window or program teaches or deletes shows at once.
    _storedChanges = Platform::Services::current().distributedCenter().observe(
        Platform::PreferenceStore::defaultNotificationName(Platform::VocalShortcutStore::domain),
        [this](const Platform::Notification&) { showStoredAfterRefusal(); });
}

void BVPAdaptiveVoiceShortcutsViewModel::showStoredAfterRefusal() {
    BVPModel::showStoredAfterRefusal();
    reloadShortcuts();
}

void BVPAdaptiveVoiceShortcutsViewModel::showShortcutDetail(const Record& record) {
    // The record is set before the flag flips, so the sheet opens on the right shortcut.
    presentingShortcut = record;
    isPresentingDetail = !isPresentingDetail.get();
}

void BVPAdaptiveVoiceShortcutsViewModel::reloadShortcuts() {
    std::vector<Record> stored = Platform::VocalShortcutStore::shortcuts();
    // An equal list is not assigned again; a deletion made here can reload twice, directly and
    // through the store's notification.
    if (stored != shortcuts.get()) shortcuts = std::move(stored);
}

void BVPAdaptiveVoiceShortcutsViewModel::deletePresentingShortcut() {
    Platform::VocalShortcutStore().deleteShortcut(presentingShortcut.get());
    reloadShortcuts();
    // Tested after the reload, so a shortcut added elsewhere meanwhile keeps the feature on.
    if (shortcuts->empty()) BVAdaptiveVoiceShortcutsSetEnabled(false);
    // Flips the flag, so this closes the sheet only if it was open.
    isPresentingDetail = !isPresentingDetail.get();
}

void BVPAdaptiveVoiceShortcutsViewModel::deleteEveryShortcut() {
    Platform::VocalShortcutStore().deleteAllShortcuts();
    reloadShortcuts();
}

QMap<QString, QString> BVPAdaptiveVoiceShortcutsViewModel::makeFeatureCatalogue() {
    return makeFeatureCatalogue(BVShortcutManager().categories());
}

QMap<QString, QString> BVPAdaptiveVoiceShortcutsViewModel::makeFeatureCatalogue(
    const std::vector<BVShortcutCategory>& categories) {
    QMap<QString, QString> catalogue;
    for (const BVShortcutCategory& category : categories)
        for (const BVShortcutFeature& feature : category.features) catalogue.insert(feature.identifier, feature.localizedName);
    return catalogue;
}

#include "moc_BVPAdaptiveVoiceShortcutsViewModel.cpp"
