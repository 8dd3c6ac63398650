#include "Platform/Log.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Scheduler.h"
#include "Platform/Services.h"
#include "Platform/Support/BVPreferences.h"
#include "Platform/WriteFailureReason.h"
#include "Support/EveryPageAndSheet.h"
#include "Support/ForcedSweep.h"
#include "Support/PageTestSupport.h"
#include "Support/PostedEvents.h"
#include "Support/SheetClosing.h"
#include "Support/ShownValues.h"
#include "Support/StoredValueSeeds.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

// A store that refuses every write from the start never loops nor crashes
// the pane: every page and sheet the registry builds is opened with its
// settings files unwritable, then every control is operated once. The pane
// lives, each control shows what it showed with nothing refused (nothing is
// stored: the defaults, which is also what shows where nothing can be read),
// a value control whose change was refused shows its value again, and the
// writes tried stay few: opening, and each control, a small number, or no
// more than with nothing refused.
// Refused as users meet it:
// - the main settings file and each file the page reads a named pipe;
// - the Preferences folder read-only (made so, and, since the tests may run
//   as root, where permission bits do not bind, every write failing with
//   EROFS or EACCES as the system would fail it);
// - each of those files' locks held by another program (another open file
//   description of the lock file, which excludes as another process does).
// What opening a page, or a sheet a key reveals, writes (a value repaired,
// clamped or defaulted on reading, a state kept while a sheet shows) is never
// the user's change: its refusal is not told as an unsaved change. A sheet a
// button opens is opened by the user's press, which may write (adding a
// style): that is told, and where the press makes nothing to edit, an alert
// says why in the notice's words instead of the sheet.

namespace RefusingStoreSweep {

using namespace AccessibilityAuditDetail;
using Platform::PreferenceScope;
using Platform::PreferenceStore;

// Writes opening a page or sheet, or operating one control, may try while
// every one is refused: a change tried once, each setting written back once,
// never a round of write, refusal and read again. More only where they try
// more with nothing refused (a control that writes a list's rows, or several
// applications' files, one by one).
constexpr quint64 kWritesTriedOpening = 12;
constexpr quint64 kWritesTriedPerControl = 6;

enum class Refusal { NamedPipes, ReadOnlyFolder, LocksHeld };

// A settings file: domain and scope.
using DomainFile = std::pair<QString, PreferenceScope>;

// What a subject reads and shows while nothing is refused, found once per
// process.
struct Unrefused {
    std::set<DomainFile> files;           // the files it reads or writes
    std::map<QString, QString> shown;     // what each value control shows, by control id
    quint64 opening = 0;                  // writes opening it tries
    std::map<QString, quint64> tried;     // writes operating each control tries, by control id
};

// The subject being made, and how its store refuses (none: found as it is).
struct Refusing {
    const Unrefused* found = nullptr;
    Refusal how = Refusal::NamedPipes;
    int errorNumber = EROFS;
    std::vector<int> heldLocks;
    QString readOnlyFolder;
    quint64 attempts = 0;   // writes that reached the write-error hook
    QStringList told;       // failures told to the user while opening: "domain: keys"
};
Refusing* refusing = nullptr;

// Under the subject's fresh services, before anything is built.
void refuseFromTheStart() {
    if (!refusing) return;
    PreferenceStore& store = Platform::Services::current().preferences();
    std::set<DomainFile> files = refusing->found->files;
    files.insert({QString::fromLatin1(BVPreferencesDomain), PreferenceScope::User});
    for (const auto& [domain, scope] : files) {
        const QString path = store.filePath(domain, scope);
        if (path.isEmpty()) continue;
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (refusing->how == Refusal::NamedPipes) {
            // What the subject's making stored already (the debug switch) can no longer be read.
            QFile::remove(path);
            EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0) << path.toStdString();
        } else if (refusing->how == Refusal::LocksHeld) {
            const int held =
                ::open(QFile::encodeName(path + QStringLiteral(".lock")).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            EXPECT_GE(held, 0) << path.toStdString();
            EXPECT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0) << path.toStdString();
            refusing->heldLocks.push_back(held);
        }
    }
    // Every row the debug switch shows is there still, though the file it is
    // stored in cannot be read: management forces it.
    if (refusing->how == Refusal::NamedPipes)
        forceValues(Platform::Services::current(), QString::fromLatin1(BVPreferencesDomain),
                    {{QStringLiteral("ShowAllPrefPaneUIForDebugging"), true}});
    if (refusing->how == Refusal::LocksHeld) store.setLockWaitForTesting(1);
    if (refusing->how == Refusal::ReadOnlyFolder) {
        refusing->readOnlyFolder =
            QFileInfo(store.filePath(QString::fromLatin1(BVPreferencesDomain))).absolutePath();
        ::chmod(QFile::encodeName(refusing->readOnlyFolder).constData(), 0555);
    }
    Refusing* r = refusing;
    store.setWriteFailureObserver([r](const PreferenceStore::WriteFailure& failure) {
        r->told << failure.domain + QStringLiteral(": ") + failure.keys.join(QStringLiteral(", "));
    });
    store.setWriteErrorForTesting([r](const QString&) {
        ++r->attempts;
        return r->how == Refusal::ReadOnlyFolder ? r->errorNumber : 0;
    });
}

void letGo(Refusing& r) {
    for (const int held : r.heldLocks) ::close(held);
    r.heldLocks.clear();
    if (!r.readOnlyFolder.isEmpty()) ::chmod(QFile::encodeName(r.readOnlyFolder).constData(), 0700);
}

const std::vector<SweptCase>& subjects() {
    static const std::vector<SweptCase> all = everyPageAndSheet(refuseFromTheStart);
    return all;
}

// Writes tried so far: refused by the store, or reaching the disk (the
// write-error hook counts those in attempts).
quint64 writesTried(const PreferenceStore& store, quint64 attempts) {
    return std::max(store.refusedWriteCount(), attempts);
}

// What operating one control came to.
struct ControlRun {
    Operation operation;
    quint64 tried = 0;     // writes tried
    bool refused = false;  // a write the store refused among them
};

// Operates control under root as the user would, lets the page read again,
// and closes what it opened.
ControlRun operateOnce(QWidget* widget, const PreferenceStore& store, const quint64& attempts) {
    const QList<QWidget*> dialogs = shownDialogs();
    const quint64 triedBefore = writesTried(store, attempts);
    const quint64 refusedBefore = store.refusedWriteCount();
    ControlRun run{operate(widget)};
    Platform::Services::current().virtualScheduler()->advance(kRereadWithinMs);
    closeDialog(dialogShownSince(dialogs));
    run.tried = writesTried(store, attempts) - triedBefore;
    run.refused = store.refusedWriteCount() != refusedBefore;
    return run;
}

// The subject as it is with nothing refused, made and operated once per
// process: the files it reads or writes, what each value control shows, and
// how many writes opening it and operating each control try.
const Unrefused& unrefused(const SweptCase& swept) {
    static std::map<QString, Unrefused> found;
    if (auto it = found.find(swept.name); it != found.end()) return it->second;
    Unrefused& now = found[swept.name];
    StoreAccessRecorder recorder;
    const auto take = [&now, &recorder] {
        quint64 written = 0;
        for (const PreferenceStore::Access& access : recorder.take()) {
            if (access.domain.isEmpty() ||
                (access.scope != PreferenceScope::User && access.scope != PreferenceScope::Host))
                continue;
            now.files.insert({access.domain, access.scope});
            if (access.kind == PreferenceStore::Access::Kind::Written) ++written;
        }
        return written;
    };
    {
        quint64 attempts = 0;
        const AuditSubject subject = swept.make({});
        now.opening = take();
        PreferenceStore& store = Platform::Services::current().preferences();
        store.setWriteErrorForTesting([&attempts](const QString&) {
            ++attempts;
            return 0;
        });
        const QPointer<QWidget> root = subject.root;
        const std::vector<SweptControl> controls = root ? sweptControls(root) : std::vector<SweptControl>{};
        for (const SweptControl& control : controls)
            if (control.widget && isValueControl(control.widget)) now.shown[control.id] = shownBy(control.widget);
        for (const SweptControl& control : controls) {
            const QPointer<QWidget> widget = root ? currentControl(root, control) : nullptr;
            if (!widget) continue;
            const QString before = shownBy(widget);
            take();
            const ControlRun run = operateOnce(widget, store, attempts);
            // A write of what the file holds already reaches no disk: the
            // values written count.
            now.tried[control.id] = std::max(run.tried, take());
            if (run.operation.putBack && widget && shownBy(widget) != before) run.operation.putBack();
            settleQueue();
        }
        store.setWriteErrorForTesting({});
    }
    take();
    return now;
}

// Whether an alert now shown says why what a press would make cannot be
// stored, in the words the window's notice uses for a file it reads.
bool saidWhyNotOpened(const Unrefused& found) {
    PreferenceStore& store = Platform::Services::current().preferences();
    for (QWidget* dialog : shownDialogs()) {
        auto* alert = qobject_cast<QMessageBox*>(dialog);
        if (!alert) continue;
        const QString said = alert->text() + u'\n' + alert->informativeText();
        for (const auto& [domain, scope] : found.files)
            if (const auto failure = store.writeFailure(domain, scope);
                failure && said.contains(Platform::writeFailureReason(*failure)))
                return true;
    }
    return false;
}

// Opens and operates every subject under how; answers what went wrong.
QStringList sweep(Refusal how) {
    QStringList faults;
    int operated = 0;
    int index = 0;
    for (const SweptCase& swept : subjects()) {
        const Unrefused& found = unrefused(swept);
        Refusing r{&found, how, index++ % 2 ? EACCES : EROFS, {}, {}, 0, {}};
        refusing = &r;
        {
            const AuditSubject subject = swept.make({});
            refusing = nullptr;
            if (!subject.root) {
                // The floor fails it, unless an alert said why.
                if (saidWhyNotOpened(found)) sweptCaseOpenedNothingFor(swept, QStringLiteral("an alert saying why"));
                Platform::Services::current().preferences().setWriteFailureObserver({});
                letGo(r);
                continue;
            }
            const QPointer<QWidget> root = subject.root;
            PreferenceStore& store = Platform::Services::current().preferences();
            const quint64 opening = writesTried(store, r.attempts);
            if (opening > std::max(found.opening, kWritesTriedOpening))
                faults << swept.name + QStringLiteral(": opening tried %1 writes, %2 with nothing refused")
                                           .arg(opening)
                                           .arg(found.opening);
            // From here on the user's own changes are refused: those are told.
            store.setWriteFailureObserver({});
            if (swept.kind != SweptCase::Kind::pressedSheet)
                for (const QString& told : std::as_const(r.told))
                    faults << swept.name + QStringLiteral(": opening told the user a change of theirs was not saved: ") +
                                  told;
            for (const SweptControl& control : sweptControls(root)) {
                const QPointer<QWidget> widget = root ? currentControl(root, control) : nullptr;
                if (!widget) continue;
                const bool value = isValueControl(widget);
                const QString before = value ? shownBy(widget) : QString();
                if (value)
                    if (auto was = found.shown.find(control.id); was != found.shown.end() && was->second != before)
                        faults << swept.name + QStringLiteral(": ") + control.what +
                                      QStringLiteral(" shows \"%1\", where nothing refused it shows \"%2\"")
                                          .arg(before, was->second);
                const ControlRun run = operateOnce(widget, store, r.attempts);
                if (run.operation.outcome != Operated::NotOperable) ++operated;
                const auto plain = found.tried.find(control.id);
                const quint64 unrefusedTried = plain == found.tried.end() ? 0 : plain->second;
                if (run.tried > std::max(unrefusedTried, kWritesTriedPerControl))
                    faults << swept.name + QStringLiteral(": ") + control.what +
                                  QStringLiteral(" tried %1 writes, %2 with nothing refused")
                                      .arg(run.tried)
                                      .arg(unrefusedTried);
                if (value && run.refused && widget && shownBy(widget) != before)
                    faults << swept.name + QStringLiteral(": ") + control.what +
                                  QStringLiteral(" shows \"%1\", a change that was not saved, for \"%2\"")
                                      .arg(shownBy(widget), before);
                if (run.operation.putBack && widget && shownBy(widget) != before) run.operation.putBack();
                settleQueue();
            }
            if (!root && !swept.isSheet()) faults << swept.name + QStringLiteral(": the page went away");
            store.setWriteErrorForTesting({});
            letGo(r);
        }
    }
    EXPECT_GT(operated, 0);
    return faults;
}

} // namespace RefusingStoreSweep

using RefusingStoreSweep::Refusal;
using RefusingStoreSweep::sweep;

TEST(RefusingStoreOfEveryPageTest, WithTheSettingsFilesNamedPipesEveryPageLivesAndTriesFewWrites) {
    const QStringList faults = sweep(Refusal::NamedPipes);
    EXPECT_TRUE(everySweptCaseOpened());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

TEST(RefusingStoreOfEveryPageTest, WithThePreferencesFolderReadOnlyEveryPageLivesAndTriesFewWrites) {
    const QStringList faults = sweep(Refusal::ReadOnlyFolder);
    EXPECT_TRUE(everySweptCaseOpened());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

TEST(RefusingStoreOfEveryPageTest, WithTheLocksHeldByAnotherProgramEveryPageLivesAndTriesFewWrites) {
    const QStringList faults = sweep(Refusal::LocksHeld);
    EXPECT_TRUE(everySweptCaseOpened());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// Under stored values: nothing, or every key a page and the sheets its
// search keys reveal read stored as one kind of value (a switch off, a text
// no option is, a whole number past every range; the caption styles one
// from another program), then the store refuses every write (the disk
// full, the folder read-only or not ours). Every page and sheet is opened,
// left to run for a while, and closed: a page's window, each sheet by one
// of its ways, another for each kind, so that over the kinds every sheet
// is closed every way. What reading
// repairs, clamps or falls back to, and what a sheet keeps while it shows,
// is tried once at most and never told: no notice comes of opening, of
// waiting, or of closing a sheet nothing in it was changed of, and the
// writes tried per file and the lines logged stay few.
namespace SeededRefusalSweep {

using Platform::PreferenceStore;

// A whole number past every range reads as a switch on too, a display or
// device no longer attached, a choice none holds. Four kinds, four ways of
// closing a sheet: each sheet is closed each way once.
const SeedKind kKinds[] = {
    {"nothing stored", QVariant()},
    {"a switch off", QVariant(false)},
    {"a text no option is", QVariant(QStringLiteral("No Such Value"))},
    {"a whole number past every range", QVariant::fromValue(qlonglong(kPastEveryRange))},
};

// Writes tried per file while a subject opens, runs and closes: each
// setting written back once, a sheet's own closing write once.
constexpr quint64 kWritesTriedPerFile = 6;
// Lines logged meanwhile, every kind of line, besides one for each key
// seeded (a value that cannot be used is logged as it is read).
constexpr int kLinesLogged = 40;
// Past this many writes of one file the disk takes them, so that a page
// that writes, is refused and reads again stops (and fails) rather than
// spinning on.
constexpr quint64 kRefusedAtMost = 100;
// How long a subject is left to run: the re-reads a refusal brings, the
// timers of the page.
constexpr int kRunMs = 10000;

// The subject being made.
struct Seeded {
    std::function<void()> seed;
    int errorNumber = ENOSPC;
    std::map<QString, quint64> tried;  // by file name
    QStringList told;                  // "domain: keys"
};
Seeded* seeded = nullptr;

void seedAndRefuse() {
    if (!seeded) return;
    seeded->seed();
    PreferenceStore& store = Platform::Services::current().preferences();
    Seeded* s = seeded;
    store.setWriteFailureObserver([s](const PreferenceStore::WriteFailure& failure) {
        s->told << failure.domain + QStringLiteral(": ") + failure.keys.join(QStringLiteral(", "));
    });
    store.setWriteErrorForTesting([s](const QString& file) {
        return ++s->tried[QFileInfo(file).fileName()] > kRefusedAtMost ? 0 : s->errorNumber;
    });
}

// Runs what the subject has queued for kRunMs, a task at a time.
void runForAWhile() {
    Platform::VirtualScheduler* scheduler = Platform::Services::current().virtualScheduler();
    const std::int64_t until = scheduler->nowMs() + kRunMs;
    for (int task = 0; task < 1000 && scheduler->hasPending() && scheduler->nowMs() < until; ++task)
        if (!scheduler->runOneDueNow()) scheduler->runNext();
    deliverPostedEvents();
}

// Closes the sheet of subject by the way for round, or the next one it has.
QString closeSheetOf(const AuditSubject& subject, std::size_t round) {
    Vistra::HostingWidget* host = sweptSheetHost(subject);
    if (!host) return {};
    const std::size_t ways = std::size(kClosings);
    for (std::size_t w = 0; w < ways; ++w)
        if (const Closing closing = kClosings[(round + w) % ways]; closeSheet(*host, closing))
            return QString::fromLatin1(closingName(closing));
    return {};
}

QStringList sweep() {
    const std::vector<SweptCase> cases = everyPageAndSheet(seedAndRefuse);
    std::map<BVPPanel, std::set<SeededKey>> keysOf;
    for (const BVPPanel panel : BVPPanel::allCases()) keysOf[panel] = keysReadBy(panel, sheetRevealingKeys(panel));
    const int errors[] = {ENOSPC, EROFS, EACCES};
    QStringList faults;
    std::size_t round = 0;
    for (std::size_t k = 0; k < std::size(kKinds); ++k) {
        const SeedKind& kind = kKinds[k];
        // Each sheet closed another way for each kind.
        std::size_t sheetIndex = k;
        for (const SweptCase& swept : cases) {
            const bool pressed = swept.kind == SweptCase::Kind::pressedSheet;
            const bool sheet = swept.isSheet();
            Seeded s{seeding(keysOf[swept.panel], kind.value), errors[round++ % std::size(errors)], {}, {}};
            const QString where = swept.name + QStringLiteral(" (") + QLatin1String(kind.name) + u')';
            Platform::LogCapture log;
            seeded = &s;
            {
                const AuditSubject subject = swept.make({});
                seeded = nullptr;
                if (!subject.root) {
                    // A press whose store is refused makes nothing to edit, and says so.
                    if (pressed && !s.told.isEmpty())
                        sweptCaseOpenedNothingFor(swept, QStringLiteral("the refusal told: ") + s.told.join(QStringLiteral("; ")));
                    continue;
                }
                runForAWhile();
                // A press is the user's change, and what it stores is told
                // (adding a style); nothing else of opening is.
                if (!pressed)
                    for (const QString& told : std::as_const(s.told))
                        faults << where + QStringLiteral(": opening told a change of the user's was not saved: ") + told;
                s.told.clear();
                QString closed;
                if (sheet) {
                    closed = closeSheetOf(subject, sheetIndex++);
                } else {
                    subject.root->close();
                    closed = QStringLiteral("its window closing");
                }
                settle();
                runForAWhile();
                for (const QString& told : std::as_const(s.told))
                    faults << where + QStringLiteral(": closing by ") + closed +
                                  QStringLiteral(", nothing changed, told a change was not saved: ") + told;
            }
            for (const auto& [file, tried] : s.tried)
                if (tried > kWritesTriedPerFile)
                    faults << where + QStringLiteral(": tried %1 writes of %2").arg(tried).arg(file);
            if (const int lines = int(log.entries().size()); lines > kLinesLogged + int(keysOf[swept.panel].size()))
                faults << where + QStringLiteral(": logged %1 lines").arg(lines);
        }
    }
    return faults;
}

} // namespace SeededRefusalSweep

TEST(RefusingStoreUnderStoredValuesTest, OpeningRunningAndClosingEveryPageAndSheetTellsNothingAndTriesFewWrites) {
    const QStringList faults = SeededRefusalSweep::sweep();
    EXPECT_TRUE(everySweptCaseOpened());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}
