#pragma once

#include "Pages/VoiceControl/VoiceControlApplicationEntry.h"
#include "Pages/VoiceControl/VoiceControlCommandItem.h"
#include "Pages/VoiceControl/VoiceControlCommandsGroup.h"
#include "Platform/Dictation/AttributedText.h"
#include "Platform/Dictation/DictationCommandManager.h"
#include "Platform/Observable.h"
#include "Platform/Scheduler.h"
#include "Platform/Subscription.h"

#include <QHash>
#include <QMetaObject>
#include <memory>
#include <optional>
#include <vector>

namespace Platform::Dictation {
struct TargetApplication;
}

// The state of the commands sheet: the built-in and custom commands of one
// locale in groups, filtered by search text and by what is new, each with
// its conflict flag, and the pick lists of the command editor. The sheet
// owns one per presentation and binds to it; all command data goes through
// the model's own command manager, which only the sheet's Done saves.
class VoiceControlCommandsModel : public Platform::ObservableObject {
    Q_OBJECT
public:
    using Item = VoiceControlCommandItem;
    using Group = VoiceControlCommandsGroup;
    using ItemPtr = std::shared_ptr<Item>;
    using GroupPtr = std::shared_ptr<Group>;
    using ApplicationEntry = VoiceControlApplicationEntry;
    using ApplicationEntryType = VoiceControlApplicationEntryType;
    struct LanguageEntry {
        QString displayString;
        QString locale;
        bool operator==(const LanguageEntry&) const = default;
    };
    struct ShortcutEntry {
        QString displayString;
        QString identifier;  // "RunShortcutsWorkflow." and the shortcut's identifier
        bool available = true;
        bool operator==(const ShortcutEntry&) const = default;
    };
    static constexpr int kConflictCheckDelayMs = 1000;
    static inline const QString emptyItemIdentifier = QStringLiteral("_EMPTY_");

    explicit VoiceControlCommandsModel(QObject* parent = nullptr);
    ~VoiceControlCommandsModel() override;

    Platform::Published<std::vector<GroupPtr>> groups{this};
    const std::unique_ptr<Platform::Dictation::DictationCommandManager> commandManager;
    const std::vector<LanguageEntry> activeLanguages;
    // The any-application entry, the applications by name (those of one
    // name with their paths), a separator and the entry that chooses
    // another. The applications are read off the main thread from the
    // model's making; they are listed when all are read, or as they come
    // once showApplicationsAsTheyCome() is called (the application picker
    // does as it shows).
    Platform::Published<std::vector<ApplicationEntry>> applicationEntries{this};
    void showApplicationsAsTheyCome();
    const bool hasMultipleActiveLanguages;
    const ItemPtr emptyItem;
    // The item of selectedIdentifier among the listed ones, or emptyItem;
    // looked up again after every reload.
    ItemPtr selectedItem() const { return _selectedItem; }

    Platform::Published<std::optional<QString>> selectedIdentifier{this};
    Platform::Published<std::optional<QString>> locale{this};
    Platform::Published<QString> searchString{this};
    Platform::Published<bool> showOnlyNew{this, false};
    // Whether the selected command's "When I say" field has the focus: a
    // command just added gives it, so what the user types names it.
    Platform::Published<bool> phraseFieldFocused{this, false};
    // What the sheet's filter does: stores the value, then reloads.
    void setShowOnlyNew(bool on);

    // Lists the commands again, each in a new item.
    void reloadGroups();
    void recheckConflicts();
    void scheduleConflictCheck();
    void observeDisplayStrings();
    Platform::Dictation::AttributedText commandDescription(const Item& item) const;
    ItemPtr itemWithIdentifier(const QString& identifier) const;
    std::vector<ShortcutEntry> shortcutEntries() const;

    // Whether a conflict check is waiting (for tests and the sheet).
    bool isConflictCheckPending() const { return _conflictTimer.has_value(); }

    static std::vector<LanguageEntry> languageEntries();
    static std::vector<ApplicationEntry> makeApplicationEntries(
        const std::vector<Platform::Dictation::TargetApplication>& applications, const QHash<QString, QIcon>& images = {});

private:
    // Lists the commands that match; those listed since the last reload keep
    // their items (a search only filters them).
    void listGroups();
    // The stored commands changed elsewhere: listed again, unsaved changes kept.
    void followStoredCommands();
    void localeChanged();
    void findSelectedItem();
    void readApplications();
    void listApplications();
    bool _applicationsShown = false;   // a picker shows them: list each batch
    bool _applicationsListed = true;   // applicationEntries holds every one read
    std::vector<Platform::Dictation::TargetApplication> _applications;  // by name
    QHash<QString, QIcon> _applicationImages;                            // by identifier
    ItemPtr _selectedItem;
    QHash<const Platform::Dictation::DictationCommandItem*, ItemPtr> _madeItems;  // by the item they wrap
    std::vector<QMetaObject::Connection> _observers;
    std::optional<Platform::Scheduler::TimerId> _conflictTimer;
    Platform::Subscription _storedCommands;
    Platform::Scheduler& _scheduler;
};
