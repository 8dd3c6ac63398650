#pragma once

#include <QString>

namespace Platform {

// Administrator authorisation for the changes only an administrator may make.
class Authorizer {
public:
    enum class Result { Granted, Refused, Cancelled };

    virtual ~Authorizer() = default;
    // Whether an earlier authorisation still holds, so no dialog is needed.
    virtual bool isAuthenticated() const = 0;
    // Whether an authorisation can be asked for at all on this machine.
    virtual bool canAuthorize() const = 0;
    // Asks for the right, possibly showing the password dialog. Blocking:
    // called off the main thread.
    virtual Result requestRight(const QString& right) = 0;
    // Forgets a held authorisation.
    virtual void deauthenticate() = 0;
    // Closes a password dialog that is still open.
    virtual void dismissDialog() = 0;
};

// polkit: the right maps to the writer's polkit action, checked with pkcheck.
class PolkitAuthorizer final : public Authorizer {
public:
    bool isAuthenticated() const override;
    bool canAuthorize() const override;
    Result requestRight(const QString& right) override;
    void deauthenticate() override {}
    void dismissDialog() override {}
};

} // namespace Platform
