// A bare Qt window started the way brivel-settings starts: the yardstick of
// the cold-start benchmark. `brivel-bare-window --screenshot FILE` shows an
// empty main window of the same size, saves it as a PNG and exits; its
// picture is taken as brivel-settings takes its own (offscreen, the image the
// window was painted into). Built as brivel-bare-text-window, the window
// shows one line of text: what any window with text pays for fonts.
#include <QApplication>
#include <QCommandLineParser>
#include <QLabel>
#include <QMainWindow>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace {

QPixmap pictureOf(QWidget& window) {
    QWindow* handle = window.windowHandle();
    if (QGuiApplication::platformName() != QLatin1String("offscreen") || !handle || !handle->isExposed() ||
        !handle->screen())
        return window.grab();
    QCoreApplication::sendPostedEvents(&window, QEvent::UpdateRequest);
    const QPixmap painted = handle->screen()->grabWindow(window.winId());
    return painted.isNull() ? window.grab() : painted;
}

} // namespace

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
#ifdef BRIVEL_BARE_WITH_TEXT
    window.setCentralWidget(new QLabel(QStringLiteral("Accessibility")));
#endif
    window.resize(720, 560);
    window.show();
    if (parser.isSet(screenshot)) {
        QTimer::singleShot(0, &window, [&] {
            QApplication::exit(pictureOf(window).save(parser.value(screenshot), "PNG") ? 0 : 1);
        });
    }
    return app.exec();
}
