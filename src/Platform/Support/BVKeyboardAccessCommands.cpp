/*
 * Combines the stored chords with the commands on offer to build the command map, and writes a map
 * back in its stored form. Narrowing the available commands therefore also affects how the stored
 * map is read.
 */
#include "Platform/Support/BVKeyboardAccessCommands.h"

#include "Platform/ServicesBound.h"

#include <QVariantMap>

namespace {
struct KbdAccessAvailableCommands {
    // None means no override; an empty list is an override that offers no commands.
    std::optional<QList<Platform::KeyboardCommand>> scripted;
};

const BVSetting<QVariantMap>& kbdAccessCommandMapSetting() {
    static const BVSetting<QVariantMap> setting{BVKeyboardAccessCommandMapKey, BVKeyboardAccessSettingsDomain, {}};
    return setting;
}
} // namespace

Platform::KeyboardCommandMapRef BVKeyboardAccessCommandMap() {
    QStringList undecodable;
    const QVariantMap stored = kbdAccessCommandMapSetting().get();
    auto map = std::make_shared<Platform::KeyboardCommandMap>(
        Platform::KeyboardCommandMap::fromStoredForm(stored, BVKeyboardAccessAvailableCommands(), &undecodable));
    // Each rejected entry is reported with its value from the same snapshot that was decoded, so a
    // write in between cannot change what is logged.
    for (const QString& name : undecodable)
        BVSettingStore::reportUndecodable(BVKeyboardAccessCommandMapKey, stored.value(name));
    return map;
}

bool BVKeyboardAccessSetCommandMap(const Platform::KeyboardCommandMap& map) {
    return kbdAccessCommandMapSetting().set(map.storedForm());
}

bool BVKeyboardAccessCommandMapIsForced() { return kbdAccessCommandMapSetting().isForced(); }

QList<Platform::KeyboardCommand> BVKeyboardAccessAvailableCommands() {
    if (const auto& scripted = Platform::perServices<KbdAccessAvailableCommands>().scripted) return *scripted;
    return Platform::KeyboardCommand::all();
}

void BVKeyboardAccessSetAvailableCommandsForTesting(const std::optional<QList<Platform::KeyboardCommand>>& commands) {
    Platform::perServices<KbdAccessAvailableCommands>().scripted = commands;
}
