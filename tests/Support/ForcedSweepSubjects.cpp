#include "Support/ForcedSweepSubjects.h"

#include "Extension/BrivelPrefRootView.h"
#include "Extension/BrivelPrefSettings.h"
#include "Framework/NavKeys/SearchKeys.h"
#include "Platform/Support/BVPreferences.h"
#include "Support/PostedEvents.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <optional>

namespace ForcedSweepDetail {

std::shared_ptr<SweptSubject> showSweptPage(const SweptPageMaker& make, const SweptSetup& setup,
                                            const ForcedValues& forced) {
    auto subject = std::make_shared<SweptSubject>();
    subject->services = std::make_unique<ScopedTestServices>();
    if (setup.prepare) setup.prepare();
    forceValues(subject->services->services(), forced);
    SweptPageParts parts = make();
    subject->owner = std::move(parts.owner);
    subject->page.reset(parts.page);
    if (!subject->page) return subject;
    if (auto* host = qobject_cast<Vistra::HostingWidget*>(subject->page.get()); host && !host->undoStack())
        host->setUndoStack(&subject->undo);
    subject->page->resize(setup.size);
    subject->page->show();
    BrivelPrefClassExtend::shared().setInternalWindow(subject->page.get());
    settle();
    return subject;
}

AuditSubject shownSheet(const std::shared_ptr<SweptSubject>& subject) {
    settle();
    if (!subject->sheetHost) return AuditSubject{subject, nullptr};
    const Vistra::Inspector shown = Vistra::Inspector(*subject->sheetHost).sheet();
    return AuditSubject{subject, shown.isOpen() ? shown.window() : nullptr};
}

} // namespace ForcedSweepDetail

AuditSubjectMaker sweptPage(SweptPageMaker make, SweptSetup setup) {
    return [make = std::move(make), setup = std::move(setup)](const ForcedValues& forced) {
        auto subject = ForcedSweepDetail::showSweptPage(make, setup, forced);
        QWidget* root = subject->page.get();
        return AuditSubject{subject, root};
    };
}

AuditSubjectMaker sweptSheet(SweptPageMaker make, std::function<Vistra::HostingWidget*()> open,
                             SweptSetup setup) {
    return [make = std::move(make), open = std::move(open), setup = std::move(setup)](const ForcedValues& forced) {
        auto subject = ForcedSweepDetail::showSweptPage(make, setup, forced);
        if (!subject->page) return AuditSubject{subject, nullptr};
        subject->sheetHost = open();
        return ForcedSweepDetail::shownSheet(subject);
    };
}

SweptPageMaker sweptRegisteredPageMaker(BVPPanel panel) {
    return [panel] {
        QWidget* page = BrivelPrefClass::makePage(panel);
        return SweptPageParts{std::shared_ptr<void>(nullptr, [](void*) { BVPPageObjects().clear(); }), page};
    };
}

AuditSubjectMaker sweptRegisteredPage(BVPPanel panel, SweptSetup setup) {
    return sweptPage(sweptRegisteredPageMaker(panel), std::move(setup));
}

AuditSubjectMaker sweptRegisteredWindow(BVPPanel panel, std::function<QWidget*(Vistra::HostingWidget& page)> open,
                                        SweptSetup setup) {
    return [make = sweptRegisteredPageMaker(panel), open = std::move(open),
            setup = std::move(setup)](const ForcedValues& forced) {
        auto subject = ForcedSweepDetail::showSweptPage(make, setup, forced);
        subject->sheetHost = qobject_cast<Vistra::HostingWidget*>(subject->page.get());
        if (!subject->sheetHost) return AuditSubject{subject, nullptr};
        subject->window = open(*subject->sheetHost);
        settle();
        return AuditSubject{subject, subject->window.data()};
    };
}

AuditSubjectMaker sweptRegisteredSheet(BVPPanel panel, std::function<void(const Vistra::Inspector& page)> open,
                                       SweptSetup setup) {
    return sweptRegisteredWindow(
        panel,
        [open = std::move(open)](Vistra::HostingWidget& page) -> QWidget* {
            open(Vistra::Inspector(page));
            settle();
            const Vistra::Inspector shown = Vistra::Inspector(page).sheet();
            return shown.isOpen() ? shown.window() : nullptr;
        },
        std::move(setup));
}

namespace {

constexpr char kPlaceholderRowKey[] = "AX_PAGE_NOT_AVAILABLE";

// Every row the debug switch shows, and what prepare scripts.
SweptSetup debugSwitchOn(std::function<void()> prepare) {
    return {.prepare = [prepare = std::move(prepare)] {
        BVSetShowAllPrefPaneUIForDebugging(true);
        if (prepare) prepare();
    }};
}

} // namespace

AuditSubjectMaker sweptRegistryPage(BVPPanel panel, std::function<void()> prepare) {
    return sweptPage([panel] { return SweptPageParts{nullptr, BrivelPrefClass::makePage(panel)}; },
                     debugSwitchOn(std::move(prepare)));
}

AuditSubjectMaker sweptRevealedSheet(BVPPanel panel, const QString& key, std::function<void()> prepare,
                                     std::function<void()> beforeOpening) {
    return sweptSheet([] { return SweptPageParts{nullptr, BrivelPrefRootView::mainView()}; },
                      [panel, key, beforeOpening] {
                          if (beforeOpening) {
                              BrivelPrefSettings::shared().revealElementForKey(panel.rawValue());
                              settle();
                              beforeOpening();
                          }
                          BrivelPrefSettings::shared().revealElementForKey(key);
                          settle();
                          return qobject_cast<Vistra::HostingWidget*>(BrivelPrefClass::getView(panel));
                      },
                      debugSwitchOn(std::move(prepare)));
}

namespace {

// The keys found by a test process of this run for a panel, when the run
// shares them (scripts/test names a folder in BRIVEL_TEST_RUN_DIR that lives
// for one run): finding them reveals every search key of the panel, the
// same in every sweep of one build, so one process finds them and the
// others read them. The file is told by the test executable's path, size
// and time, so a rebuild is never answered from an older one.
QString sharedKeysPath(BVPPanel panel) {
    const QString runDir = qEnvironmentVariable("BRIVEL_TEST_RUN_DIR");
    if (runDir.isEmpty()) return {};
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    const QByteArray identity = exe.absoluteFilePath().toUtf8() + '\n' + QByteArray::number(exe.size()) + '\n' +
                                QByteArray::number(exe.lastModified().toMSecsSinceEpoch());
    const QString tag = QString::fromLatin1(QCryptographicHash::hash(identity, QCryptographicHash::Sha1).toHex());
    return runDir + QStringLiteral("/sheet-keys-%1-%2").arg(tag, panel.rawValue());
}

std::optional<QStringList> readSharedKeys(const QString& path) {
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
    QDataStream in(&file);
    QStringList keys;
    in >> keys;
    if (in.status() != QDataStream::Ok) return std::nullopt;
    return keys;
}

void writeSharedKeys(const QString& path, const QStringList& keys) {
    if (path.isEmpty()) return;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return;
    QDataStream out(&file);
    out << keys;
    file.commit();
}

QStringList findSheetRevealingKeys(BVPPanel panel, const std::function<void()>& prepare);

} // namespace

QStringList sheetRevealingKeys(BVPPanel panel, const std::function<void()>& prepare) {
    // What prepare scripts may change what reveals a sheet: those are found here.
    if (prepare) return findSheetRevealingKeys(panel, prepare);
    const QString shared = sharedKeysPath(panel);
    if (std::optional<QStringList> keys = readSharedKeys(shared)) return *keys;
    const QStringList keys = findSheetRevealingKeys(panel, prepare);
    writeSharedKeys(shared, keys);
    return keys;
}

namespace {

QStringList findSheetRevealingKeys(BVPPanel panel, const std::function<void()>& prepare) {
    ScopedTestServices services;
    const SweptSetup setup = debugSwitchOn(prepare);
    setup.prepare();
    std::unique_ptr<Vistra::HostingWidget> root(BrivelPrefRootView::mainView());
    root->resize(setup.size);
    root->show();
    settle();
    QStringList keys, titles;
    for (const AnyNavKey& key : BVPPanel::searchKeys(panel)) {
        BrivelPrefSettings::shared().revealElementForKey(key.text());
        settle();
        auto* page = qobject_cast<Vistra::HostingWidget*>(BrivelPrefClass::getView(panel));
        Vistra::Inspector sheet = Vistra::Inspector(*page).sheet();
        if (sheet.isOpen()) {
            const QString title = sheet.window()->windowTitle();
            if (!titles.contains(title)) {
                titles << title;
                keys << key.text();
            }
            sheet.cancel();
            settle();
        }
        resetNavigation();
        settle();
        deliverPostedEvents();
    }
    root.reset();
    resetNavigation();
    BrivelPrefClassExtend::shared().setInternalWindow(nullptr);
    return keys;
}

} // namespace

bool isPlaceholderPage(BVPPanel panel) {
    std::unique_ptr<QWidget> page(BrivelPrefClass::makePage(panel));
    auto* host = qobject_cast<Vistra::HostingWidget*>(page.get());
    return !host || Vistra::Inspector(*host).row(QString::fromLatin1(kPlaceholderRowKey)).exists();
}

Vistra::Inspector sweptInspector(const AuditSubject& subject) {
    auto* swept = static_cast<ForcedSweepDetail::SweptSubject*>(subject.owner.get());
    auto* page = qobject_cast<Vistra::HostingWidget*>(swept->page.get());
    const Vistra::Inspector inspector(*page);
    return swept->sheetHost && inspector.sheet().isOpen() ? inspector.sheet() : inspector;
}

