#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace Platform {

// Ends the user's desktop session. The real one asks the log-in manager on
// the system bus to end the caller's session; tests install a recording one,
// so no test ever logs anyone out.
class SessionLogout {
public:
    virtual ~SessionLogout() = default;
    // Asks for the log-out and returns at once; done runs on the main thread
    // with an empty text when the request was taken, else the error.
    virtual void logOut(std::function<void(const QString& error)> done) = 0;

    static std::unique_ptr<SessionLogout> makeReal();
};

} // namespace Platform
