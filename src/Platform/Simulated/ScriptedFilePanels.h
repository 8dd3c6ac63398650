#pragma once

#include "Platform/FilePanels.h"

#include <deque>
#include <vector>

namespace Platform {

class Scheduler;

// File panels for tests: records every request and answers it from the
// script. A scripted answer is given on a later main-queue turn; a request
// with no answer scripted stays open until answerOpen/answerSave (a late
// answer, or none at all). Cancelling is answering nothing.
class ScriptedFilePanels final : public FilePanels {
public:
    explicit ScriptedFilePanels(Scheduler& scheduler) : _scheduler(scheduler) {}

    struct OpenRequest {
        OpenPanelOptions options;
        QWidget* window = nullptr;
    };
    struct SaveRequest {
        SavePanelOptions options;
        QWidget* window = nullptr;
    };

    void runOpenPanel(QWidget* window, const OpenPanelOptions& options, OpenCompletion completion) override;
    void runSavePanel(QWidget* window, const SavePanelOptions& options, SaveCompletion completion) override;

    // The next open (save) request is answered with these paths, or
    // cancelled with nullopt, on a later turn.
    void scriptOpen(std::optional<QStringList> paths) { _scriptedOpen.push_back(std::move(paths)); }
    void scriptSave(std::optional<QString> path) { _scriptedSave.push_back(std::move(path)); }

    // Answers the oldest open request still waiting, at once; false when none waits.
    bool answerOpen(std::optional<QStringList> paths);
    bool answerSave(std::optional<QString> path);
    int waitingOpenCount() const { return int(_waitingOpen.size()); }
    int waitingSaveCount() const { return int(_waitingSave.size()); }

    // Every request, oldest first.
    std::vector<OpenRequest> openRequests;
    std::vector<SaveRequest> saveRequests;

private:
    Scheduler& _scheduler;
    std::deque<std::optional<QStringList>> _scriptedOpen;
    std::deque<std::optional<QString>> _scriptedSave;
    std::deque<OpenCompletion> _waitingOpen;
    std::deque<SaveCompletion> _waitingSave;
};

} // namespace Platform
