#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace Host {

// The command line of brivel-settings.
struct HostOptions {
    QString screenshot;  // --screenshot FILE: render, save a PNG, exit
    QString reveal;      // --reveal KEY: the deep link sent once the pane is selected
    QString simulate;    // --simulate FILE: a scenario for the simulated services
    bool help = false;   // --help

    // arguments start with the program name. A usage error answers none and
    // describes itself in error.
    static std::optional<HostOptions> parse(const QStringList& arguments, QString* error = nullptr);
    static QString helpText();
};

} // namespace Host
