#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace Platform {
class VirtualScheduler;
}

// Tests that cross processes re-run their own test executable as the other
// process: with BRIVEL_TEST_PEER=<mode> in its environment, main() runs the
// registered mode instead of the tests and exits with what it returns.
using PeerMode = std::function<int()>;

// Registers a mode at static initialisation: static const bool r = registerPeerMode("echo", [] { ... });
bool registerPeerMode(const QString& name, PeerMode mode);

// Called by the test main: the exit code of the requested mode, if one is requested.
std::optional<int> runPeerModeIfAsked();

// Starts this executable in the given mode; extra adds to (or overrides) the
// environment. Standard error is forwarded; standard output is kept for reading.
std::unique_ptr<QProcess> startPeer(const QString& mode, const QProcessEnvironment& extra = {});

// Runs the event loop until done() answers true or timeoutMs pass; running the
// virtual scheduler's due tasks between turns when one is given. Only for
// tests that wait on another process.
bool waitOnEventLoop(const std::function<bool()>& done, int timeoutMs = 5000,
                     Platform::VirtualScheduler* scheduler = nullptr);
