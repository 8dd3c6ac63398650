/*
 * Answers from a device capability whether live captions can run, and counts refresh requests in a
 * record kept per Services object. A refresh only logs and raises that count.
 */
#include "Platform/Support/BVSystemTranscription.h"

#include "Platform/FeatureFlagService.h"
#include "Platform/Log.h"
#include "Platform/Services.h"
#include "Platform/ServicesBound.h"

#include <atomic>

namespace {
struct SystemTranscriptionRefreshRecord {
    // Atomic, so that concurrent refreshes do not lose a count.
    std::atomic<int> count{0};
};
} // namespace

bool BVSystemTranscriptionsAreSupported() {
    return Platform::Services::current().featureFlags().hasCapability(QStringLiteral("SystemTranscription"));
}

void BVSystemTranscriptionRefreshState() {
    BVLOG_DEBUG() << "BrivelPrefs: live captions refresh";
    ++Platform::perServices<SystemTranscriptionRefreshRecord>().count;
}

int BVSystemTranscriptionRefreshCount() { return Platform::perServices<SystemTranscriptionRefreshRecord>().count; }
