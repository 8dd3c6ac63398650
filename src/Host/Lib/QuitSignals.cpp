#include "Host/Lib/QuitSignals.h"

#include "Platform/Log.h"

#include <QApplication>
#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Host {

namespace {

constexpr std::array<int, 3> kQuitSignals{SIGTERM, SIGINT, SIGHUP};

// The socket pair the handler writes to ([0]) and the notifier reads ([1]).
int quitSignalSockets[2] = {-1, -1};
struct sigaction quitSignalsPrevious[kQuitSignals.size()];

void quitSignalHandler(int signal) {
    const int saved = errno;
    // The next signal ends the process where it stands, whatever became of
    // this one's quit.
    struct sigaction ends {};
    ends.sa_handler = SIG_DFL;
    sigemptyset(&ends.sa_mask);
    for (const int quitSignal : kQuitSignals) ::sigaction(quitSignal, &ends, nullptr);
    const unsigned char byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(quitSignalSockets[0], &byte, 1);
    errno = saved;
}

} // namespace

QuitSignals::QuitSignals(QObject* parent) : QObject(parent) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, quitSignalSockets) != 0) {
        BVLOG_ERROR() << "brivel-settings: no socket for quit signals; a signal ends the process at once";
        quitSignalSockets[0] = quitSignalSockets[1] = -1;
        return;
    }
    _notifier = new QSocketNotifier(quitSignalSockets[1], QSocketNotifier::Read, this);
    connect(_notifier, &QSocketNotifier::activated, this, [this] { readSignal(); });
    for (std::size_t i = 0; i < kQuitSignals.size(); ++i) {
        struct sigaction action {};
        action.sa_handler = quitSignalHandler;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(kQuitSignals[i], &action, &quitSignalsPrevious[i]);
    }
}

QuitSignals::~QuitSignals() {
    if (quitSignalSockets[0] < 0) return;
    for (std::size_t i = 0; i < kQuitSignals.size(); ++i) ::sigaction(kQuitSignals[i], &quitSignalsPrevious[i], nullptr);
    delete _notifier;
    _notifier = nullptr;
    ::close(quitSignalSockets[0]);
    ::close(quitSignalSockets[1]);
    quitSignalSockets[0] = quitSignalSockets[1] = -1;
}

void QuitSignals::readSignal() {
    unsigned char byte = 0;
    while (::read(quitSignalSockets[1], &byte, 1) == 1) {
        if (_received) continue;
        _received = byte;
        BVLOG_INFO() << "brivel-settings: quitting on signal " << int(byte);
        // Each sheet closes as Escape closes it (its Cancel puts back what it
        // changed), then each window as the user closes it; whatever still
        // refuses to close (an alert waiting for its answer) does not keep
        // the process: the loop ends all the same.
        QApplication::closeAllWindows();
        QCoreApplication::exit(0);
    }
}

} // namespace Host
