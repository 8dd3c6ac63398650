/*
 * Filters one group's raw commands and wraps each one kept, for the commands model to list.
 */
#include "Pages/VoiceControl/VoiceControlCommandsGroup.h"

#include "Platform/Dictation/DictationServices.h"
#include "Platform/Services.h"

#include <QUuid>

// Both strings are read before the pointer moves, because rawGroup is declared after them. A group
// without an identifier gets a new UUID each time it is built, so such an identifier does not last
// from one listing to the next.
VoiceControlCommandsGroup::VoiceControlCommandsGroup(Platform::Dictation::DictationCommandGroupPtr group,
                                                     bool showOnlyNew, const ItemMaker& makeItem)
    : identifier(group->identifier.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : group->identifier),
      displayString(group->name),
      rawGroup(std::move(group)) {
    const auto& catalogue = Platform::Services::current().dictation().catalogue();
    std::vector<ItemPtr> taken;
    for (const auto& raw : rawGroup->items) {
        if (!raw) continue;
        // Every new command is listed, also after a known one that is not new.
        if (showOnlyNew && catalogue.command(raw->identifier()) && !catalogue.isNewForDevice(raw->identifier()))
            continue;
        taken.push_back(makeItem ? makeItem(raw) : std::make_shared<VoiceControlCommandItem>(raw));
    }
    commands = std::move(taken);
}

#include "moc_VoiceControlCommandsGroup.cpp"
