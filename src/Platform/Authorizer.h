#pragma once

#include <QString>

namespace Platform {

// Administrator authorisation for the changes only an administrator may make.
class Authorizer {
public:
    // How a request ended. NoService and NoAgent: it could not be asked at
    // all here (no authorisation service on this machine, or no agent in this
    // session to ask the user for a password).
    enum class Result { Granted, Refused, Cancelled, NoService, NoAgent };

    virtual ~Authorizer() = default;
    // Whether an earlier authorisation still holds, so no dialog is needed.
    virtual bool isAuthenticated() const = 0;
    // Whether an authorisation service is there to be asked at all; when it
    // is not, a request would answer NoService.
    virtual bool canAuthorize() const = 0;
    // Asks for the right, possibly showing the password dialog. Blocking:
    // called off the main thread.
    virtual Result requestRight(const QString& right) = 0;
    // Forgets a held authorisation.
    virtual void deauthenticate() = 0;
    // Closes a password dialog that is still open.
    virtual void dismissDialog() = 0;
};

// Whether the user should be told of a request that ended so: everything but
// a grant and the user's own cancel.
inline bool authorizationRefusalIsTold(Authorizer::Result result) {
    return result != Authorizer::Result::Granted && result != Authorizer::Result::Cancelled;
}

// polkit: the right maps to the writer's polkit action, checked with pkcheck
// and carried out through pkexec; without both there is no service to ask.
class PolkitAuthorizer final : public Authorizer {
public:
    bool isAuthenticated() const override;
    bool canAuthorize() const override;
    Result requestRight(const QString& right) override;
    void deauthenticate() override {}
    void dismissDialog() override {}

    // What pkcheck's exit code (with user interaction allowed) means; -1
    // stands for pkcheck missing, failing to start or crashing.
    static Result resultOfPkcheck(int exitCode);
};

} // namespace Platform
