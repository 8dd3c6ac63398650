/*
 * Keeps the model's vocabulary list in step with the settings store. Notifications of changed
 * entries and of a changed locale, and the constructor itself, all lead to one reload. It posts a
 * task to the scheduler, which reads the active locale's entries, sorts them by text and publishes
 * them.
 */
#include "Pages/VoiceControl/BVPVoiceControlViewModel.h"

#include "Platform/Dictation/DictationServices.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Scheduler.h"
#include "Platform/Services.h"

#include <QCollator>
#include <algorithm>

using Platform::Dictation::VoiceControlSettingsStore;

BVPVoiceControlViewModel::BVPVoiceControlViewModel(QObject* parent) : BVPModelOf(parent) {
    _binding.follow();
    Platform::NotificationCenter& center = Platform::Services::current().distributedCenter();
    _vocabularyChanged = center.observe(VoiceControlSettingsStore::vocabularyEntriesChangedNotification,
                                        [this](const Platform::Notification&) { updateVocabularyEntries(); });
    _localeChanged = center.observe(VoiceControlSettingsStore::localeIdentifierChangedNotification,
                                    [this](const Platform::Notification&) { updateVocabularyEntries(); });
    updateVocabularyEntries();
}

BVPVoiceControlViewModel::~BVPVoiceControlViewModel() = default;

void BVPVoiceControlViewModel::openTutorial() {
    if (Delegate* d = delegate()) d->openVoiceControlTutorialPressed(nullptr);
}

void BVPVoiceControlViewModel::updateVocabularyEntries() {
    // The flag is tested only here, so a reload already queued when it turns false still runs.
    if (!shouldRespondToUpdateVocabularyEntriesNotification.get() || !_binding.isCurrent()) return;
    Platform::Services::current().scheduler().post([this, alive = _lifeline.token()] {
        // The token comes first: this may be gone by now, and _binding with it.
        if (!alive || !_binding.isCurrent()) return;
        VoiceControlSettingsStore& store = Platform::Services::current().dictation().voiceControlSettings();
        auto entries = store.visibleEntries(store.activeLocaleIdentifier());
        QCollator collator;
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        // Numeric mode puts "item 2" before "item 10".
        collator.setNumericMode(true);
        // Sort keys once per entry: a reload of ten thousand phrases stays within a frame.
        std::vector<std::pair<QCollatorSortKey, size_t>> keys;
        keys.reserve(entries.size());
        for (size_t i = 0; i < entries.size(); ++i) keys.emplace_back(collator.sortKey(entries[i].text), i);
        // Texts that differ only in case, such as "Anna" and "anna", compare equal here; the
        // stable sort leaves them in the store's order.
        std::stable_sort(keys.begin(), keys.end(),
                         [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
        std::vector<Platform::Dictation::VocabularyEntry> sorted;
        sorted.reserve(entries.size());
        for (const auto& key : keys) sorted.push_back(std::move(entries[key.second]));
        vocabularyEntries = std::move(sorted);
    });
}

#include "moc_BVPVoiceControlViewModel.cpp"
