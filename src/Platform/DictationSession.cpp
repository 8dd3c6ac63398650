/*
 * Supplies the connection for a machine without a recogniser: it accepts each call, does nothing
 * and never keeps the delegate, so a caller waiting for a callback gets none.
 */
#include "Platform/DictationSession.h"

namespace Platform {

namespace {

class SilentDictationConnection final : public DictationConnection {
public:
    void setDelegate(std::weak_ptr<DictationConnectionDelegate>) override {}
    void startDictation(const QString&, const DictationOptions&, const DictationRequestOptions&) override {}
    void cancelSpeech() override {}
    void endSession() override {}
};

} // namespace

std::shared_ptr<DictationConnection> UnavailableDictationService::makeConnection() {
    return std::make_shared<SilentDictationConnection>();
}

} // namespace Platform
