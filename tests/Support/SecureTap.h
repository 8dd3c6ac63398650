#pragma once

#include "Framework/BVPSecureFileAuthenticationManager.h"
#include "Platform/Scheduler.h"
#include "Platform/Services.h"
#include "Support/PageTestSupport.h"

// Runs virtual time until manager has finished the authorisation it started.
inline void finishSecureTapAuthorisation(const BVPSecureFileAuthenticationManager& manager) {
    Platform::VirtualScheduler& scheduler = *Platform::Services::current().virtualScheduler();
    for (int i = 0; i < 40 && manager.isAuthorizing(); ++i) {
        scheduler.advance(BVPSecureFileAuthenticationManager::kPollIntervalMs);
        settle();
    }
    settle();
}

// Gives the secure-tap permission as an earlier authorisation would have;
// answers whether it now stands.
inline bool grantSecureTap() {
    BVPSecureFileAuthenticationManager manager;
    manager.setSecureTapEnabled(true);
    Platform::Services::current().virtualScheduler()->runAll();
    return manager.secureTapEnabled();
}
