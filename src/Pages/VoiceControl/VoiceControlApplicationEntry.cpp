/*
 * Builds the entries that stand for a command's scope: an identifier with its name and icon. A
 * missing identifier or the any-application scope is first turned into the global entry. A desktop
 * entry is then looked up, by identifier and after that by path, to supply the icon and, where the
 * text is still empty, the name.
 */
#include "Pages/VoiceControl/VoiceControlApplicationEntry.h"

#include "Platform/DesktopEntry.h"
#include "Platform/Dictation/DictationCommandKeys.h"
#include "Platform/Localization.h"
#include "Platform/Services.h"

bool VoiceControlApplicationEntry::operator==(const VoiceControlApplicationEntry& other) const {
    // Icons are compared by cache key, not by pixels, so two entries whose icons were loaded
    // separately can differ although they look alike.
    return displayString == other.displayString && bundleID == other.bundleID && type == other.type &&
           image.cacheKey() == other.image.cacheKey();
}

VoiceControlApplicationEntry VoiceControlApplicationEntry::make(const std::optional<QString>& displayString,
                                                                const std::optional<QString>& bundleID,
                                                                const std::optional<QString>& path,
                                                                VoiceControlApplicationEntryType type) {
    VoiceControlApplicationEntry entry;
    const QString anywhere = QString::fromLatin1(Platform::Dictation::kSystemWideScope);
    if (!bundleID || *bundleID == anywhere) {
        entry.bundleID = anywhere;
        entry.displayString = Platform::localized("CommandManager.anyApp");
        entry.type = VoiceControlApplicationEntryType::global;
    } else {
        entry.bundleID = *bundleID;
        entry.displayString = displayString.value_or(QString());
        entry.type = type;
    }
    const Platform::ServicePaths& paths = Platform::Services::current().paths();
    std::optional<Platform::DesktopEntry> desktopEntry;
    if (entry.type != VoiceControlApplicationEntryType::global)
        desktopEntry = Platform::DesktopEntry::find(entry.bundleID, paths);
    // A global entry skips the search by identifier but can still take its icon from path; its
    // name is set already and is not replaced.
    if (!desktopEntry && path && !path->isEmpty()) desktopEntry = Platform::DesktopEntry::read(*path);
    if (desktopEntry) {
        entry.image = Platform::DesktopEntry::iconImage(desktopEntry->icon);
        if (entry.displayString.isEmpty()) entry.displayString = bundleDisplayName(desktopEntry->path).value_or(QString());
    } else {
        entry.image = Platform::DesktopEntry::iconImage(QString());
    }
    return entry;
}

std::optional<QString> VoiceControlApplicationEntry::bundleDisplayName(const QString& path) {
    const auto entry = Platform::DesktopEntry::read(path);
    if (!entry || entry->name.isEmpty()) return std::nullopt;
    return entry->name;
}
