/*
 * Records each file panel request and pairs it with an answer in first-in, first-out order, with
 * separate queues for open and save. A scripted answer goes through the scheduler; without one the
 * completion waits until answerOpen or answerSave calls it directly.
 */
#include "Platform/Simulated/ScriptedFilePanels.h"

#include "Platform/Scheduler.h"

namespace Platform {

namespace {

// Answers from the script on a later turn, or leaves the request waiting.
template <class Answer, class Completion>
void runScriptedPanel(Scheduler& scheduler, std::deque<Answer>& script, std::deque<Completion>& waiting,
                      Completion completion) {
    // An answer scripted later does not serve a request already waiting; it goes to the next
    // request.
    if (script.empty()) {
        waiting.push_back(std::move(completion));
        return;
    }
    // Taken now rather than in the posted call, so two requests in one turn get the first and
    // second answers.
    auto answer = std::move(script.front());
    script.pop_front();
    scheduler.post([completion = std::move(completion), answer = std::move(answer)] { completion(answer); });
}

template <class Answer, class Completion>
bool answerWaitingPanel(std::deque<Completion>& waiting, Answer answer) {
    if (waiting.empty()) return false;
    auto completion = std::move(waiting.front());
    // Removed before it is called, so a completion that opens or answers another panel does not
    // meet itself in the queue.
    waiting.pop_front();
    completion(std::move(answer));
    return true;
}

} // namespace

void ScriptedFilePanels::runOpenPanel(QWidget* window, const OpenPanelOptions& options, OpenCompletion completion) {
    openRequests.push_back({options, window});
    runScriptedPanel(_scheduler, _scriptedOpen, _waitingOpen, std::move(completion));
}

void ScriptedFilePanels::runSavePanel(QWidget* window, const SavePanelOptions& options, SaveCompletion completion) {
    saveRequests.push_back({options, window});
    runScriptedPanel(_scheduler, _scriptedSave, _waitingSave, std::move(completion));
}

bool ScriptedFilePanels::answerOpen(std::optional<QStringList> paths) {
    return answerWaitingPanel(_waitingOpen, std::move(paths));
}

bool ScriptedFilePanels::answerSave(std::optional<QString> path) {
    return answerWaitingPanel(_waitingSave, std::move(path));
}

} // namespace Platform
