/*
 * Reads the command line into a HostOptions value with Qt's parser. Parsing and the help text each
 * build a fresh Parser, so both work from the same option definitions and keep no state between
 * calls.
 */
#include "Host/Lib/HostOptions.h"

#include <QCommandLineParser>

namespace Host {

namespace {

// The options are members initialised before the constructor body registers them, and parse()
// later uses the same objects to look up their values.
struct Parser {
    QCommandLineParser parser;
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help and exit.")};
    QCommandLineOption screenshot{QStringLiteral("screenshot"),
                                  QStringLiteral("Render the window offscreen, save it as a PNG to FILE and exit."),
                                  QStringLiteral("FILE")};
    QCommandLineOption reveal{QStringLiteral("reveal"),
                              QStringLiteral("Open the page and reveal the setting that KEY names."),
                              QStringLiteral("KEY")};
    QCommandLineOption simulate{QStringLiteral("simulate"),
                                QStringLiteral("Load the scenario property list FILE into the simulated services."),
                                QStringLiteral("FILE")};

    Parser() {
        parser.setApplicationDescription(QStringLiteral("Accessibility settings."));
        parser.addOptions({help, screenshot, reveal, simulate});
    }
};

} // namespace

std::optional<HostOptions> HostOptions::parse(const QStringList& arguments, QString* error) {
    Parser p;
    // QCommandLineParser::parse(), unlike process(), neither prints nor exits, which leaves the
    // message and exit code to the caller.
    if (!p.parser.parse(arguments)) {
        if (error) *error = p.parser.errorText();
        return std::nullopt;
    }
    // Options only: "brivel-settings page" fails with "Unexpected argument 'page'."
    if (!p.parser.positionalArguments().isEmpty()) {
        if (error) *error = QStringLiteral("Unexpected argument '%1'.").arg(p.parser.positionalArguments().first());
        return std::nullopt;
    }
    HostOptions options;
    options.help = p.parser.isSet(p.help);
    // value() is empty for an option not given, so callers test for emptiness.
    options.screenshot = p.parser.value(p.screenshot);
    options.reveal = p.parser.value(p.reveal);
    options.simulate = p.parser.value(p.simulate);
    return options;
}

QString HostOptions::helpText() { return Parser().parser.helpText(); }

} // namespace Host
