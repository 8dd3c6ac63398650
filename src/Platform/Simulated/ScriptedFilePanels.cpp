#include "Platform/Simulated/ScriptedFilePanels.h"

#include "Platform/Scheduler.h"

namespace Platform {

void ScriptedFilePanels::runOpenPanel(QWidget* window, const OpenPanelOptions& options, OpenCompletion completion) {
    openRequests.push_back({options, window});
    if (_scriptedOpen.empty()) {
        _waitingOpen.push_back(std::move(completion));
        return;
    }
    auto answer = std::move(_scriptedOpen.front());
    _scriptedOpen.pop_front();
    _scheduler.post([completion = std::move(completion), answer = std::move(answer)] { completion(answer); });
}

void ScriptedFilePanels::runSavePanel(QWidget* window, const SavePanelOptions& options, SaveCompletion completion) {
    saveRequests.push_back({options, window});
    if (_scriptedSave.empty()) {
        _waitingSave.push_back(std::move(completion));
        return;
    }
    auto answer = std::move(_scriptedSave.front());
    _scriptedSave.pop_front();
    _scheduler.post([completion = std::move(completion), answer = std::move(answer)] { completion(answer); });
}

bool ScriptedFilePanels::answerOpen(std::optional<QStringList> paths) {
    if (_waitingOpen.empty()) return false;
    auto completion = std::move(_waitingOpen.front());
    _waitingOpen.pop_front();
    completion(std::move(paths));
    return true;
}

bool ScriptedFilePanels::answerSave(std::optional<QString> path) {
    if (_waitingSave.empty()) return false;
    auto completion = std::move(_waitingSave.front());
    _waitingSave.pop_front();
    completion(std::move(path));
    return true;
}

} // namespace Platform
