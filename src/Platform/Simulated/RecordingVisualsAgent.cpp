/*
 * Stands in for the visuals agent by writing down what it is asked. connect notes the service name
 * and returns a proxy, which adds each show or hide call to the record it shares with the agent.
 */
#include "Platform/Simulated/RecordingVisualsAgent.h"

#include "Platform/Scheduler.h"

namespace Platform {

namespace {

class RecordingProxy final : public VisualsAgentProxy {
public:
    RecordingProxy(std::weak_ptr<RecordingVisualsAgent::Record> record, VisualsAgentConnector::ErrorHandler onError)
        : _record(std::move(record)), _onError(std::move(onError)) {}

    void showDisplayHighlightWithDisplayBounds(const QRectF& bounds) override {
        add({RecordingVisualsAgent::Call::Show, bounds});
    }
    void hideDisplayHighlight() override { add({RecordingVisualsAgent::Call::Hide, QRectF()}); }

private:
    void add(const RecordingVisualsAgent::Call& call) {
        // The proxy holds the record weakly, so calls made after the agent has gone are dropped.
        const auto record = _record.lock();
        if (!record) return;
        record->calls.push_back(call);
        // A failing call is still recorded. The handler is posted with copies, so it runs after
        // the caller has returned and does not need the proxy to be alive.
        if (record->failWith && _onError)
            Scheduler::main().post([onError = _onError, error = *record->failWith] { onError(error); });
    }

    std::weak_ptr<RecordingVisualsAgent::Record> _record;
    VisualsAgentConnector::ErrorHandler _onError;
};

} // namespace

std::shared_ptr<VisualsAgentProxy> RecordingVisualsAgent::connect(const QString& serviceName, ErrorHandler onError) {
    _record->connectedServices << serviceName;
    return std::make_shared<RecordingProxy>(_record, std::move(onError));
}

std::optional<RecordingVisualsAgent::Call> RecordingVisualsAgent::lastCall() const {
    if (_record->calls.empty()) return std::nullopt;
    return _record->calls.back();
}

} // namespace Platform
