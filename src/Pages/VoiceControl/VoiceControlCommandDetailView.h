#pragma once

#include "Pages/VoiceControl/VoiceControlActionPopup.h"
#include "Pages/VoiceControl/VoiceControlCommandsModel.h"
#include "Vistra/View.h"

#include <memory>
#include <vector>

// The right column of the commands sheet for the selected command: for a
// built-in command its phrase, switch and description; for a custom one the
// editor of its switch, phrases, application and action with the action's
// input. Every input is bound to the command item, so edits reach it at once.
class VoiceControlCommandDetailView {
public:
    VoiceControlCommandDetailView(VoiceControlCommandsModel& commandsModel,
                                  std::shared_ptr<VoiceControlCommandItem> command)
        : commandsModel(commandsModel), command(std::move(command)) {}

    VoiceControlCommandsModel& commandsModel;
    std::shared_ptr<VoiceControlCommandItem> command;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }

    // The action menu's entries as they stand now (the shortcuts of this moment).
    static std::vector<ActionMenuEntry> actionEntries(const VoiceControlCommandsModel& model);
    // Whether management forces the stored command table: nothing here can
    // change it, and the sheet writes nothing.
    static bool commandTableIsForced();
    // The device capability that marks an internal build.
    static inline const QString internalBuildCapability = QStringLiteral("InternalBuild");
};
