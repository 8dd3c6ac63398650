#pragma once

#include "Pages/VoiceControl/VoiceControlCommandsModel.h"
#include "Vistra/View.h"

#include <memory>

// The commands sheet: the commands of one language in groups beside the
// selected command's detail editor, with search, the what's-new filter,
// adding and deleting custom commands and the language picker. It owns one
// commands model per presentation; edits are stored only by Done.
class VoiceControlCommandSheetView {
public:
    // The sheet's state for as long as it is shown.
    class State : public Platform::ObservableObject {
    public:
        State() : commandsModel(std::make_unique<VoiceControlCommandsModel>()) {}
        const std::unique_ptr<VoiceControlCommandsModel> commandsModel;
        Platform::Published<bool> showingDeleteAlert{this, false};
    };

    // A fresh model when the sheet is first shown.
    Vistra::View body() const;
    operator Vistra::View() const { return body(); }

    // The content over a given state (the sheet's own, or a test's).
    static Vistra::View content(State& state);
    // Adds a custom command for the model's language and selects it.
    static void addCustomCommand(VoiceControlCommandsModel& model);
    // Deletes the selected custom command (checked again here).
    static void deleteSelectedCommand(VoiceControlCommandsModel& model);
    // Done: stores the commands as they are, those without a phrase too.
    // While management forces the command table nothing is written.
    static void finish(VoiceControlCommandsModel& model);
    // Sizes scale with the width the language's texts need (1 for English).
    static double widthFactor() { return 1.0; }
};
