#pragma once

#include <QString>
#include <optional>
#include <vector>

// The user's automation shortcuts, which voice-control commands and switch
// control can run. There is no automation service on this machine: the list
// holds what tests and a --simulate scenario add (none by default), kept per
// installed services. Each change posts
// BVShortcutWorkflowDataDidUpdateNotification on the system-wide centre.
// Main thread only.
struct BVShortcutWorkflow {
    QString identifier;
    QString name;

    bool operator==(const BVShortcutWorkflow&) const = default;

    // Every shortcut, in the order they were added.
    static std::vector<BVShortcutWorkflow> availableShortcuts();
    // The shortcut with that identifier (exact comparison), if any.
    static std::optional<BVShortcutWorkflow> shortcutWithIdentifier(const QString& identifier);

    // Simulation: adds the shortcut, or renames the one with its identifier
    // (keeping its place). An empty identifier is refused (false, logged).
    static bool simulateAdd(const BVShortcutWorkflow& shortcut);
    // Simulation: removes the shortcut with that identifier; false when none had it.
    static bool simulateRemove(const QString& identifier);
};

inline constexpr char BVShortcutWorkflowDataDidUpdateNotification[] =
    "com.orvelle.ovik.VoiceShortcuts.DataDidUpdateNotification";
