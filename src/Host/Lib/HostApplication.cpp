#include "Host/Lib/HostApplication.h"

#include "Extension/BrivelPrefRootView.h"
#include "Extension/BrivelPrefSettings.h"
#include "Framework/BVPHelp.h"
#include "Framework/NavigationModel.h"
#include "Framework/PageGates.h"
#include "Host/Lib/HostFramework.h"
#include "Host/Lib/HostOptions.h"
#include "Host/Lib/HostStyle.h"
#include "Host/Lib/NoticeBar.h"
#include "Host/Lib/QuitSignals.h"
#include "Host/Lib/SettingsSearch.h"
#include "Host/Lib/SimulationScenario.h"
#include "Host/Lib/WindowSettingsHost.h"
#include "Platform/CameraCapture.h"
#include "Platform/Localization.h"
#include "Platform/Log.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Scheduler.h"
#include "Platform/SettingsGroupNames.h"
#include "Platform/WriteFailureReason.h"
#include "Platform/Services.h"
#include "Platform/Simulated/SimulatedDeviceServices.h"
#include "Vistra/AccessibilityBusGuard.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/PendingLayout.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QWindow>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace Host {

namespace {

// Main-queue turns waited before a screenshot: the reveal road takes two,
// the rebuild one, a page's scroll on appearing one more.
constexpr int kSettleTurns = 8;

void settleThen(int turns, std::function<void()> done) {
    Platform::Scheduler::main().post([turns, done = std::move(done)]() mutable {
        if (turns > 1) settleThen(turns - 1, std::move(done));
        else done();
    });
}

bool wantsScreenshot(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--screenshot") == 0 || std::strncmp(argv[i], "--screenshot=", 13) == 0) return true;
    return false;
}

// A window as it shows. Offscreen, the screen keeps the image each window was
// painted into: once what is out of date is painted, that image is the
// window, so it is copied rather than the whole window drawn a second time.
// A window not painted yet (never exposed), or another platform, is drawn.
QPixmap pictureOf(QWidget& window) {
    QWindow* handle = window.windowHandle();
    if (QGuiApplication::platformName() != QLatin1String("offscreen") || !handle || !handle->isExposed() ||
        !window.isVisible())
        return window.grab();
    // Paints what changed since the last paint (the update it asked for).
    QCoreApplication::sendPostedEvents(&window, QEvent::UpdateRequest);
    const QPixmap painted = handle->screen() ? handle->screen()->grabWindow(window.winId()) : QPixmap();
    if (painted.isNull() || painted.deviceIndependentSize().toSize() != window.size()) return window.grab();
    return painted;
}

// The window with the sheets open on it (dialogs are windows of their own,
// so a picture of the window alone leaves them out), each centred over it as
// a sheet shows.
QImage pictureOfWindowWithSheets(QWidget& window) {
    const QPixmap base = pictureOf(window);
    std::vector<QPixmap> sheets;
    QSize size = base.size();
    for (QDialog* dialog : window.findChildren<QDialog*>(Qt::FindDirectChildrenOnly)) {
        if (!dialog->isVisible()) continue;
        sheets.push_back(pictureOf(*dialog));
        size = size.expandedTo(sheets.back().size());
    }
    if (sheets.empty()) return base.toImage();
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(window.palette().color(QPalette::Window));
    QPainter painter(&picture);
    painter.drawPixmap(0, 0, base);
    for (const QPixmap& sheet : sheets) {
        const QPoint at((size.width() - sheet.width()) / 2, std::max(0, (size.height() - sheet.height()) / 3));
        painter.drawPixmap(at, sheet);
    }
    return picture;
}

void printError(const QString& text) {
    QTextStream(stderr) << "brivel-settings: " << text << Qt::endl;
}

// The notice's line for a file set aside: the settings group in words (the
// store's log names the domain itself) and where the original was kept; for
// one left unread, which file and what is in its place or why.
QString setAsideLine(const Platform::PreferenceStore::SetAsideFile& file) {
    using Reason = Platform::PreferenceStore::SetAsideFile::Reason;
    using Kind = Platform::PreferenceFileKind;
    const QString group = Platform::settingsGroupNameOrAnother(file.domain);
    if (file.reason == Reason::UnreadableValues)
        return Platform::localizedCount("host.notice.preferenceValuesSetAside", int(file.keys.size()))
            .arg(group, file.keptAt);
    if (file.reason == Reason::Unreadable) {
        const char* found = nullptr;
        switch (file.found) {
        case Kind::File: break;
        case Kind::Folder: found = "host.notice.found.folder"; break;
        case Kind::Pipe: found = "host.notice.found.pipe"; break;
        case Kind::Socket: found = "host.notice.found.socket"; break;
        case Kind::Device: found = "host.notice.found.device"; break;
        }
        if (!found) return Platform::localized("host.notice.preferencesUnreadable").arg(group, file.file, file.problem);
        return Platform::localized("host.notice.preferencesNotAFile").arg(group, Platform::localized(found), file.file);
    }
    return Platform::localized("host.notice.preferencesSetAside").arg(group, file.keptAt);
}

// The notice's line for a write the store could not make, in the user's
// words: each setting not saved as the control the user changed names it,
// where (the page shown, else the settings group) and why. A setting no
// control named counts, unnamed (its key goes to the log only).
QString writeFailureLine(const Platform::PreferenceStore::WriteFailure& failure, const QString& pageTitle) {
    const QString why = Platform::writeFailureReason(failure);
    const QString where = pageTitle.isEmpty() ? Platform::localized("host.notice.notSaved.ofGroup")
                                                    .arg(Platform::settingsGroupNameOrAnother(failure.domain))
                                              : Platform::localized("host.notice.notSaved.onPage").arg(pageTitle);
    if (failure.keys.isEmpty()) return Platform::localized("host.notice.preferencesNotSaved").arg(where, why);
    QStringList names;
    int unnamed = 0;
    for (const QString& key : failure.keys) {
        const QString name = failure.shownNames.value(key);
        if (name.isEmpty()) ++unnamed;
        else if (const QString quoted = Platform::localized("host.notice.notSaved.name").arg(name); !names.contains(quoted))
            names << quoted;
    }
    const int settings = int(names.size()) + unnamed;
    if (names.isEmpty()) return Platform::localizedCount("host.notice.preferenceNotSaved.unnamed", settings).arg(where, why);
    QString named = names.join(QStringLiteral(", "));
    if (unnamed > 0) named = Platform::localizedCount("host.notice.notSaved.andMore", unnamed).arg(named);
    return Platform::localizedCount("host.notice.preferenceNotSaved", settings).arg(named, where, why);
}

// Tells the window, on the main queue (the store may find one on any
// thread), of each preference file the store sets aside and each write it
// could not make. Lines told while the notice still shows the earlier ones
// join it; a failed write of a file told again (another cause, more
// settings) takes the place of its earlier line. A later write of a file that succeeds takes back what was said of
// its failed write: the notice shows the other lines, or none.
void noticePreferenceProblems(SettingsWindow& window) {
    Platform::Services& services = Platform::Services::current();
    Platform::Scheduler* scheduler = &services.scheduler();
    QPointer<SettingsWindow> target(&window);
    struct Line {
        QString text;
        QString failedFile;  // a failed write's file; empty for other lines
    };
    auto lines = std::make_shared<std::vector<Line>>();
    const auto joined = [](const std::vector<Line>& shown) {
        QStringList texts;
        for (const Line& line : shown) texts << line.text;
        return texts.join(u'\n');
    };
    // A failed write's line is worded on the main queue, where the page shown is asked.
    const auto tell = [scheduler, target, lines, joined](Line line,
                                                         std::function<QString(const SettingsWindow&)> words = {}) {
        scheduler->post([target, lines, joined, line, words]() mutable {
            if (!target) return;
            if (words) line.text = words(*target);
            NoticeBar* notice = target->notice();
            const bool stillShown = !lines->empty() && notice->text() == joined(*lines);
            if (!stillShown) lines->clear();
            const auto same = std::find_if(lines->begin(), lines->end(), [&](const Line& shown) {
                return !line.failedFile.isEmpty() && shown.failedFile == line.failedFile;
            });
            if (same != lines->end()) *same = line;
            else lines->push_back(line);
            notice->showNotice(joined(*lines));
        });
    };
    const auto takeBack = [scheduler, target, lines, joined](QString file) {
        scheduler->post([target, lines, joined, file] {
            if (!target) return;
            NoticeBar* notice = target->notice();
            if (lines->empty() || notice->text() != joined(*lines)) return;  // dismissed or replaced
            std::erase_if(*lines, [&](const Line& line) { return line.failedFile == file; });
            if (lines->empty()) notice->hide();
            else notice->replaceNotice(joined(*lines));
        });
    };
    services.preferences().setSetAsideObserver(
        [tell](const Platform::PreferenceStore::SetAsideFile& file) { tell({setAsideLine(file), {}}); });
    services.preferences().setWriteFailureObserver([tell](const Platform::PreferenceStore::WriteFailure& failure) {
        tell({{}, failure.file},
             [failure](const SettingsWindow& shown) { return writeFailureLine(failure, shown.pageTitle()); });
    });
    services.preferences().setWriteRecoveryObserver(
        [takeBack](const Platform::PreferenceStore::WriteFailure& over) { takeBack(over.file); });
}

} // namespace

SettingsWindow::RootBody HostApplication::defaultRoot() {
    auto root = std::make_shared<BrivelPrefRootView>(currentPageGateInputs());
    return [root] { return root->body(); };
}

HostApplication::HostApplication(SettingsProtocol& settings, NavigationModel& navigation, SettingsWindow::RootBody root)
    : _settings(settings),
      _framework(std::make_shared<HostFramework>()),
      _previousFramework(SettingsHostFramework::install(_framework)),
      _window(std::make_unique<SettingsWindow>(settings, navigation, std::move(root))) {
    BVPHelp::setHandler([window = _window.get()](const QString& anchor) { window->showHelp(anchor); });
    _host = std::make_shared<WindowSettingsHost>(_window.get());
    _settings.setSettingsHost(_host);
    _preferences.follow();
    noticePreferenceProblems(*_window);
}

HostApplication::~HostApplication() {
    if (_preferences.isCurrent()) {
        Platform::Services::current().preferences().setSetAsideObserver({});
        Platform::Services::current().preferences().setWriteFailureObserver({});
        Platform::Services::current().preferences().setWriteRecoveryObserver({});
    }
    _window.reset();
    if (_settings.settingsHost() == _host) _settings.setSettingsHost(nullptr);
    SettingsHostFramework::install(std::move(_previousFramework));
    BVPHelp::setHandler({});
}

void HostApplication::show(const QString& revealKey) {
    if (!revealKey.isEmpty() && !SettingsSearch::isKnownRevealKey(SettingsSearch::revealKeyOf(revealKey))) {
        // The pane opens on its root page, which selecting it shows.
        BVLOG_ERROR() << "brivel-settings: no page knows the --reveal key " << revealKey;
        _window->notice()->showNotice(Platform::localized("host.notice.unknownRevealKey").arg(revealKey));
    } else if (!revealKey.isEmpty()) {
        _window->revealWhenSelected(SettingsSearch::revealKeyOf(revealKey));
    }
    _window->show();
}

QImage HostApplication::windowPicture() const { return pictureOfWindowWithSheets(*_window); }

void HostApplication::saveScreenshotWhenSettled(const QString& file, std::function<void(bool)> done) {
    settleThen(kSettleTurns, [window = QPointer<SettingsWindow>(_window.get()), file, done = std::move(done)] {
        if (!window) return done(false);
        if (window->hostingWidget().needsRebuild()) window->hostingWidget().rebuildNow();
        // Lay out what the last turns changed (a group whose choices came
        // after its row was placed) before the picture.
        Vistra::layOutPending();
        done(pictureOfWindowWithSheets(*window).save(file, "PNG"));
    });
}

int runHostApplication(int argc, char** argv) {
    // Without a screen, and for screenshots, render offscreen.
    const bool noDisplay = qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && (noDisplay || wantsScreenshot(argc, argv)))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Platform::installLogFormat();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("brivel-settings"));
    Vistra::AccessibilityBusGuard::installWhenAccessibilityStarts();
    HostStyle::install();

    QString error;
    const auto options = HostOptions::parse(QApplication::arguments(), &error);
    if (!options) {
        printError(error + QStringLiteral(" (see --help)"));
        return 2;
    }
    if (options->help) {
        QTextStream(stdout) << HostOptions::helpText();
        return 0;
    }

    // The services, once, on the main thread, before anything reaches them.
    Platform::Services::install(Platform::Services::makeReal());
    Platform::Services& services = Platform::Services::current();
    if (!options->simulate.isEmpty()) {
        // The scenario scripts the simulated device services, whatever back
        // end the machine has.
        services.setDevices(std::make_unique<Platform::SimulatedDeviceServices>());
        const auto scenario = SimulationScenario::read(options->simulate, &error);
        if (!scenario || !scenario->apply(services, &error)) {
            printError(error);
            return 2;
        }
    } else {
        // The head pointer's cameras are the machine's own.
        Platform::CameraList::install(std::make_unique<Platform::QtCameraList>());
    }

    BVLOG_INFO() << "brivel-settings: starting";
    // A signal to stop quits as the user does: the host goes before the
    // process ends, and with it what each sheet holds while it shows.
    const QuitSignals quitSignals;
    HostApplication host(BrivelPrefSettings::shared(), NavigationModel::shared());
    host.show(options->reveal);
    if (!options->screenshot.isEmpty()) {
        host.saveScreenshotWhenSettled(options->screenshot, [file = options->screenshot](bool saved) {
            if (!saved) printError(QStringLiteral("could not write the screenshot to %1").arg(file));
            QCoreApplication::exit(saved ? 0 : 1);
        });
    }
    return app.exec();
}

} // namespace Host
