#pragma once

#include "Pages/VoiceControl/VoiceControlCommandItem.h"
#include "Platform/Dictation/DictationCommandGroup.h"
#include "Platform/Observable.h"

#include <functional>
#include <memory>
#include <vector>

// One group of the commands sheet's list: the manager's group with its
// commands wrapped as items. The commands model calls it Group.
class VoiceControlCommandsGroup : public Platform::ObservableObject {
    Q_OBJECT
public:
    using ItemPtr = std::shared_ptr<VoiceControlCommandItem>;

    using ItemMaker = std::function<ItemPtr(const Platform::Dictation::DictationCommandItemPtr&)>;

    // Takes every command when showOnlyNew is off; with it on, the commands
    // the catalogue does not know and those it marks new for this device.
    // Each command is wrapped by makeItem (by default a new item).
    VoiceControlCommandsGroup(Platform::Dictation::DictationCommandGroupPtr rawGroup, bool showOnlyNew,
                              const ItemMaker& makeItem = {});

    Platform::Published<std::vector<ItemPtr>> commands{this};
    const QString identifier;
    const QString displayString;
    const Platform::Dictation::DictationCommandGroupPtr rawGroup;
};
