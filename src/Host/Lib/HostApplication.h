#pragma once

namespace Host {

// Starts the settings host: parses the command line, shows the window that
// holds the pane and runs the event loop.
int runHostApplication(int argc, char** argv);

} // namespace Host
