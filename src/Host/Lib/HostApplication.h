#pragma once

#include "Host/Lib/SettingsWindow.h"
#include "Platform/ServicesBound.h"

#include <QImage>
#include <functional>
#include <memory>

class NavigationModel;
class SettingsHostFramework;
class SettingsProtocol;

namespace Host {

class HostFramework;
class WindowSettingsHost;

// The settings host around one settings object: it gives the object its
// host, installs the host framework (icons) and the help handler, and shows
// the pane in a SettingsWindow. When it goes, the previous framework comes
// back, and the settings object and BVPHelp are left without a host. Each
// preference file the store set aside (before or while the host lives) is
// shown once as a notice naming its domain and where the original was kept.
class HostApplication {
public:
    // The pane's root view, its gates read now.
    static SettingsWindow::RootBody defaultRoot();

    HostApplication(SettingsProtocol& settings, NavigationModel& navigation,
                    SettingsWindow::RootBody root = defaultRoot());
    ~HostApplication();

    // Shows the window (which selects the pane), then sends the deep link,
    // if any. A key no page knows is logged, and the window opens on the
    // root page with a notice naming it.
    void show(const QString& revealKey = {});
    // Once pending main-queue work has run (the reveal road, rebuilds),
    // renders the window into a PNG at file and calls done with whether it
    // was written.
    void saveScreenshotWhenSettled(const QString& file, std::function<void(bool saved)> done);
    // The window as the screenshot shows it: with its open sheets drawn
    // over it, centred.
    QImage windowPicture() const;

    SettingsWindow& window() { return *_window; }
    HostFramework& framework() { return *_framework; }

private:
    SettingsProtocol& _settings;
    // Installed before the window renders its first icon.
    std::shared_ptr<HostFramework> _framework;
    std::shared_ptr<SettingsHostFramework> _previousFramework;
    std::unique_ptr<SettingsWindow> _window;
    std::shared_ptr<WindowSettingsHost> _host;
    Platform::ServicesBinding _preferences;  // the services whose store tells this host of set-aside files
};

// Starts brivel-settings: parses the command line, loads a scenario, shows
// the window and runs the event loop. Usage errors and scenarios that do
// not load end with exit code 2.
int runHostApplication(int argc, char** argv);

} // namespace Host
