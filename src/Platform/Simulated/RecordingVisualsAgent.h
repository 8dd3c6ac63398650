#pragma once

#include "Platform/VisualsAgent.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace Platform {

// A visuals agent that records every call of every connection it opened.
// While a failure is set, each call also reports that error on the main
// queue. Connections outliving the agent record nothing more.
class RecordingVisualsAgent final : public VisualsAgentConnector {
public:
    struct Call {
        enum Kind { Show, Hide };
        Kind kind;
        QRectF bounds;  // Show only
    };

    std::shared_ptr<VisualsAgentProxy> connect(const QString& serviceName, ErrorHandler onError) override;

    const std::vector<Call>& calls() const { return _record->calls; }
    std::optional<Call> lastCall() const;
    void clearCalls() { _record->calls.clear(); }
    // One entry per connect, in order.
    const QStringList& connectedServices() const { return _record->connectedServices; }
    void setFailure(std::optional<QString> error) { _record->failWith = std::move(error); }

    struct Record {
        std::vector<Call> calls;
        QStringList connectedServices;
        std::optional<QString> failWith;
    };

private:
    std::shared_ptr<Record> _record = std::make_shared<Record>();
};

} // namespace Platform
