#pragma once

#include "Platform/Authorizer.h"

#include <QStringList>
#include <atomic>

namespace Platform {

// An authoriser that answers as scripted and records what it was asked.
class SimulatedAuthorizer final : public Authorizer {
public:
    bool authenticated = false;  // an earlier authorisation still holds
    bool available = true;       // a service is there to ask; without one requests answer NoService
    Result answer = Result::Granted;  // NoAgent: a service, but no agent to ask the user
    QStringList requestedRights;
    int deauthenticateCount = 0;
    int dismissCount = 0;

    bool isAuthenticated() const override { return authenticated; }
    bool canAuthorize() const override { return available; }
    Result requestRight(const QString& right) override {
        requestedRights << right;
        return available ? answer : Result::NoService;
    }
    void deauthenticate() override {
        ++deauthenticateCount;
        authenticated = false;
    }
    void dismissDialog() override { ++dismissCount; }
};

} // namespace Platform
