/*
 * Keeps an in-memory list of shortcuts for the current services and answers lookups from it.
 * Readers receive copies, so a result they hold does not follow later edits. The two simulate
 * functions change the list first and post the update last, so an observer that reads back sees
 * the new state.
 */
#include "Platform/Support/BVShortcutWorkflow.h"

#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Services.h"
#include "Platform/ServicesBound.h"

#include <algorithm>

namespace {

struct ShortcutWorkflowList {
    std::vector<BVShortcutWorkflow> shortcuts;
};

std::vector<BVShortcutWorkflow>& shortcutWorkflowList() {
    return Platform::perServices<ShortcutWorkflowList>().shortcuts;
}

void postShortcutWorkflowUpdate() {
    Platform::Services::current().systemCenter().post(QString::fromLatin1(BVShortcutWorkflowDataDidUpdateNotification));
}

} // namespace

std::vector<BVShortcutWorkflow> BVShortcutWorkflow::availableShortcuts() { return shortcutWorkflowList(); }

std::optional<BVShortcutWorkflow> BVShortcutWorkflow::shortcutWithIdentifier(const QString& identifier) {
    const auto& list = shortcutWorkflowList();
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& s) { return s.identifier == identifier; });
    if (it == list.end()) return std::nullopt;
    return *it;
}

bool BVShortcutWorkflow::simulateAdd(const BVShortcutWorkflow& shortcut) {
    if (shortcut.identifier.isEmpty()) {
        BVLOG_ERROR() << "BVShortcutWorkflow: refusing a shortcut without identifier (" << shortcut.name << ")";
        return false;
    }
    auto& list = shortcutWorkflowList();
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& s) { return s.identifier == shortcut.identifier; });
    // An identifier is held at most once: adding id a as "One", then as "Two", leaves one entry
    // named "Two" in the same place. Adding "Two" again returns true without a post, since nothing
    // changed.
    if (it == list.end()) list.push_back(shortcut);
    else if (*it == shortcut) return true;
    else *it = shortcut;
    postShortcutWorkflowUpdate();
    return true;
}

bool BVShortcutWorkflow::simulateRemove(const QString& identifier) {
    auto& list = shortcutWorkflowList();
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& s) { return s.identifier == identifier; });
    // An unknown identifier returns before the post, so observers are not told of a change that
    // did not happen.
    if (it == list.end()) return false;
    list.erase(it);
    postShortcutWorkflowUpdate();
    return true;
}
