// A bare Qt window started the way brivel-settings starts: the yardstick of
// the cold-start benchmark. `brivel-bare-window --screenshot FILE` shows an
// empty main window of the same size, saves it as a PNG and exits.
#include <QApplication>
#include <QCommandLineParser>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption screenshot(QStringLiteral("screenshot"), QStringLiteral("Save a PNG to FILE and exit."),
                                        QStringLiteral("FILE"));
    parser.addOption(screenshot);
    parser.process(app);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.resize(720, 560);
    window.show();
    if (parser.isSet(screenshot)) {
        QTimer::singleShot(0, &window, [&] { QApplication::exit(window.grab().save(parser.value(screenshot), "PNG") ? 0 : 1); });
    }
    return app.exec();
}
