#pragma once

#include <QIcon>
#include <QString>
#include <optional>

// What a choice of the application picker of a custom command is.
enum class VoiceControlApplicationEntryType { global, app, separator, other };

// One choice of the application picker of a custom command, and the name
// shown for a command's scope. The commands model lists them; an item names
// the application of its command with make(). A bundle identifier is a
// desktop-entry id here. Identity is bundleID; equality compares all fields.
struct VoiceControlApplicationEntry {
    QString displayString;
    QString bundleID;
    QIcon image;
    VoiceControlApplicationEntryType type = VoiceControlApplicationEntryType::app;

    bool operator==(const VoiceControlApplicationEntry& other) const;

    // No identifier or the any-application scope give the any-application
    // entry (its own text, whatever text was given). Otherwise the icon and,
    // when no text is given, the name come from the installed application
    // with that id, else from the desktop entry at path, else the icon is
    // the generic file icon and the text stays as given.
    static VoiceControlApplicationEntry make(const std::optional<QString>& displayString,
                                             const std::optional<QString>& bundleID,
                                             const std::optional<QString>& path,
                                             VoiceControlApplicationEntryType type);

    // The name of the application whose desktop entry is at path, when it has one.
    static std::optional<QString> bundleDisplayName(const QString& path);
};
