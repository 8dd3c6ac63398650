#pragma once

#include <QObject>

class QSocketNotifier;

namespace Host {

// While one lives, SIGTERM, SIGINT and SIGHUP (a logout, Ctrl+C, the
// terminal going) end the event loop as quitting does, instead of ending
// the process where it stands: every open sheet closes as Escape closes it
// (Cancel puts back what the sheet changed; a sheet puts back what it holds
// only while it shows: the motion-cue preview, the speak-selection key),
// then the windows close, and the loop ends whatever refused to close. The
// session's end quits the loop the same way through the application's own
// quit. The signal handler only writes a byte to a socket and sets the
// three signals back to their default: a second one ends the process at
// once. The quit runs on the main thread. The previous handlers come back
// when it goes. One at a time.
class QuitSignals : public QObject {
public:
    explicit QuitSignals(QObject* parent = nullptr);
    ~QuitSignals() override;

    // The signal that ended the loop, 0 while none has.
    int received() const { return _received; }

private:
    void readSignal();
    QSocketNotifier* _notifier = nullptr;
    int _received = 0;
};

} // namespace Host
