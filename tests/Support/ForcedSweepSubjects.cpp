/*
 * Makes the subjects that the forced sweep audits, and finds which sheets of a panel can be
 * reached at all. Each maker returns a function that builds a subject from nothing: test services,
 * scripted state, forced values, the page and, where asked, a sheet opened over it. The subject
 * owns all of these, and the AuditSubject handed out shares that ownership, so the page lives as
 * long as the audit holds it. The finders drive the root view through a panel's search keys or its
 * buttons, note each new sheet by its title, and can share the result between processes through
 * files. Navigation and settings are shared by the whole process, so the finders close and reset
 * what they opened before each next step.
 */
#include "Support/ForcedSweepSubjects.h"

#include "Extension/BrivelPrefRootView.h"
#include "Extension/BrivelPrefSettings.h"
#include "Framework/NavKeys/SearchKeys.h"
#include "Platform/Support/BVPreferences.h"
#include "Support/PostedEvents.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <optional>

namespace ForcedSweepDetail {

// When make gives no page, the subject comes back with a null page and nothing is shown; callers
// must test for that before they use it.
std::shared_ptr<SweptSubject> showSweptPage(const SweptPageMaker& make, const SweptSetup& setup,
                                            const ForcedValues& forced) {
    auto subject = std::make_shared<SweptSubject>();
    subject->services = std::make_unique<ScopedTestServices>();
    if (setup.prepare) setup.prepare();
    // Written after prepare and before make: the scripted state is in place first, and whatever
    // the page reads while it is being built already meets the forced values.
    forceValues(subject->services->services(), forced);
    SweptPageParts parts = make();
    subject->owner = std::move(parts.owner);
    subject->page.reset(parts.page);
    if (!subject->page) return subject;
    // A page that brings its own undo stack keeps it; one without gets the subject's, which lives
    // as long as the subject does.
    if (auto* host = qobject_cast<Vistra::HostingWidget*>(subject->page.get()); host && !host->undoStack())
        host->setUndoStack(&subject->undo);
    subject->page->resize(setup.size);
    subject->page->show();
    BrivelPrefClassExtend::shared().setInternalWindow(subject->page.get());
    settle();
    return subject;
}

// A null root tells the caller that no sheet is open, whether the host is missing or the sheet
// never appeared. The subject is returned even then, so the page stays alive with it.
AuditSubject shownSheet(const std::shared_ptr<SweptSubject>& subject) {
    settle();
    if (!subject->sheetHost) return AuditSubject{subject, nullptr};
    const Vistra::Inspector shown = Vistra::Inspector(*subject->sheetHost).sheet();
    return AuditSubject{subject, shown.isOpen() ? shown.window() : nullptr};
}

} // namespace ForcedSweepDetail

// The returned maker keeps its own copies of make and setup, so it can be called once for every
// set of forced values, and each call gives an independent page.
AuditSubjectMaker sweptPage(SweptPageMaker make, SweptSetup setup) {
    return [make = std::move(make), setup = std::move(setup)](const ForcedValues& forced) {
        auto subject = ForcedSweepDetail::showSweptPage(make, setup, forced);
        QWidget* root = subject->page.get();
        return AuditSubject{subject, root};
    };
}

// The widget open returns is the one whose sheet is looked up, and need not be the page make
// built: sweptPressedSheet builds the root view but returns the panel's page within it. A null
// result from open gives a null root.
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
        // The shared pointer holds no object and serves only for its deleter, which runs even for
        // a null pointer. The page objects are thus cleared when the last holder of the subject
        // lets go, not when this function returns.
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
        // Covers two cases at once: the cast gives null for a page of another type and also where
        // no page was made.
        if (!subject->sheetHost) return AuditSubject{subject, nullptr};
        subject->window = open(*subject->sheetHost);
        settle();
        // The root is taken from the subject after settling, not straight from what open returned.
        return AuditSubject{subject, subject->window.data()};
    };
}

// Here open only has to set off the sheet and returns nothing; the wrapper settles, looks the
// sheet up on the page and passes its window on as the one to audit, or null if none opened.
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

// Every row the debug switch shows, and what prepare scripts.
SweptSetup debugSwitchOn(std::function<void()> prepare) {
    return {.prepare = [prepare = std::move(prepare)] {
        // Set before the caller's prepare, so that prepare runs with the switch already on and has
        // the last word on it.
        BVSetShowAllPrefPaneUIForDebugging(true);
        if (prepare) prepare();
    }};
}

} // namespace

// The two hooks run at different times: prepare before the forced values are written,
// beforeOpening after them and just before the page is built. State that must exist when the
// forcing happens belongs in prepare.
AuditSubjectMaker sweptRegistryPage(BVPPanel panel, std::function<void()> prepare,
                                    std::function<void()> beforeOpening) {
    return sweptPage(
        [panel, beforeOpening] {
            if (beforeOpening) beforeOpening();
            return SweptPageParts{nullptr, BrivelPrefClass::makePage(panel)};
        },
        debugSwitchOn(std::move(prepare)));
}

// The opener is a name as nameOfButton gives it, such as an object name or "Add#1". The button is
// looked for only once the panel is shown and beforeOpening has run, so it is found among the
// buttons that stand there then.
AuditSubjectMaker sweptPressedSheet(BVPPanel panel, const QString& opener, std::function<void()> prepare,
                                    std::function<void()> beforeOpening) {
    return sweptSheet([] { return SweptPageParts{nullptr, BrivelPrefRootView::mainView()}; },
                      [panel, opener, beforeOpening] {
                          BrivelPrefSettings::shared().revealElementForKey(panel.rawValue());
                          settle();
                          if (beforeOpening) beforeOpening();
                          auto* page = qobject_cast<Vistra::HostingWidget*>(BrivelPrefClass::getView(panel));
                          // A button that a forced value has disabled or hidden is not found, so
                          // nothing is pressed. The page is still returned, and as no sheet is
                          // open the subject's root becomes null.
                          if (QAbstractButton* button = page ? pressedButton(page, opener) : nullptr) button->click();
                          settle();
                          return page;
                      },
                      debugSwitchOn(std::move(prepare)));
}

AuditSubjectMaker sweptRevealedSheet(BVPPanel panel, const QString& key, std::function<void()> prepare,
                                     std::function<void()> beforeOpening) {
    return sweptSheet([] { return SweptPageParts{nullptr, BrivelPrefRootView::mainView()}; },
                      [panel, key, beforeOpening] {
                          // The panel is revealed on its own only where beforeOpening needs it on
                          // screen; otherwise the key below leads straight to the sheet.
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
    // An empty path turns sharing off: the readers then find nothing and the writers do nothing,
    // so each process searches for itself.
    if (runDir.isEmpty()) return {};
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    // The line breaks keep the parts apart: without them a path ending in 1 with size 23 would
    // read the same as a path ending in 12 with size 3 when the times agree.
    const QByteArray identity = exe.absoluteFilePath().toUtf8() + '\n' + QByteArray::number(exe.size()) + '\n' +
                                QByteArray::number(exe.lastModified().toMSecsSinceEpoch());
    // The hex digest stands in for the executable's path, whose slashes could not be part of a
    // file name.
    const QString tag = QString::fromLatin1(QCryptographicHash::hash(identity, QCryptographicHash::Sha1).toHex());
    return runDir + QStringLiteral("/sheet-keys-%1-%2").arg(tag, panel.rawValue());
}

// No value means that nothing usable was stored, while an empty list is an answer: the panel was
// searched and had none. Callers must test the optional, not the list, or such panels would be
// searched again each time.
std::optional<QStringList> readSharedKeys(const QString& path) {
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
    QDataStream in(&file);
    QStringList keys;
    in >> keys;
    // A file cut short or otherwise unreadable counts as absent, and the caller searches afresh.
    if (in.status() != QDataStream::Ok) return std::nullopt;
    return keys;
}

void writeSharedKeys(const QString& path, const QStringList& keys) {
    if (path.isEmpty()) return;
    // QSaveFile writes to a temporary file and puts it in place only on commit, so another process
    // reading meanwhile sees no file, the former one or the whole new one, never half. Failing to
    // write costs only a repeated search.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return;
    QDataStream out(&file);
    out << keys;
    file.commit();
}

std::vector<std::pair<QString, QString>> findRevealedSheets(BVPPanel panel, const std::function<void()>& prepare);
std::vector<std::pair<QString, QString>> findSheetOpeningButtons(BVPPanel panel);

// Pairs kept flat in a shared file.
std::optional<std::vector<std::pair<QString, QString>>> readSharedPairs(const QString& path) {
    const std::optional<QStringList> read = readSharedKeys(path);
    if (!read) return std::nullopt;
    std::vector<std::pair<QString, QString>> pairs;
    // Entries 0 and 1 make the first pair, 2 and 3 the second; a last entry without a partner is
    // dropped, so five strings give two pairs.
    for (qsizetype i = 0; i + 1 < read->size(); i += 2) pairs.emplace_back(read->at(i), read->at(i + 1));
    return pairs;
}

void writeSharedPairs(const QString& path, const std::vector<std::pair<QString, QString>>& pairs) {
    QStringList flat;
    for (const auto& [first, second] : pairs) flat << first << second;
    writeSharedKeys(path, flat);
}

} // namespace

std::vector<std::pair<QString, QString>> sheetOpeningButtons(BVPPanel panel) {
    const QString shared = sharedKeysPath(panel);
    // The suffix keeps this list apart from the one revealedSheets stores for the same panel. An
    // empty path must stay empty: with the suffix added it would name a real file in the working
    // directory.
    const QString path = shared.isEmpty() ? shared : shared + QStringLiteral("-buttons");
    if (auto read = readSharedPairs(path)) return *read;
    const auto found = findSheetOpeningButtons(panel);
    writeSharedPairs(path, found);
    return found;
}

namespace {

// The buttons a press of which may open something: shown, enabled, not a
// switch, check box or radio button.
QList<QAbstractButton*> pressableButtons(QWidget* page) {
    // The order is that of findChildren, and nameOfButton counts along it, so a numbered name
    // holds only while the buttons before it stay the same.
    QList<QAbstractButton*> out;
    for (QAbstractButton* b : page->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->isEnabled() && !b->isCheckable()) out << b;
    return out;
}

QString buttonName(const QAbstractButton* b) {
    return b->accessibleName().isEmpty() ? b->text() : b->accessibleName();
}

// The name pressedButton finds b by.
QString nameOfButton(QWidget* page, QAbstractButton* b) {
    // An object name is preferred because it does not depend on the button's neighbours. Names
    // starting with qt_ are the ones Qt gives its own inner widgets, so they are passed over.
    if (!b->objectName().isEmpty() && !b->objectName().startsWith(QLatin1String("qt_"))) return b->objectName();
    int n = 0;
    for (QAbstractButton* other : pressableButtons(page)) {
        if (other == b) break;
        // Three buttons without object names that all read Add become Add#0, Add#1 and Add#2.
        if (other->objectName().isEmpty() && buttonName(other) == buttonName(b)) ++n;
    }
    return buttonName(b) + u'#' + QString::number(n);
}

} // namespace

// Only finds the button; pressing it is left to the caller. Names are worked out anew on each
// call, so the result is a button of the page as it stands now, or null if none there has that
// name.
QAbstractButton* pressedButton(QWidget* page, const QString& name) {
    for (QAbstractButton* b : pressableButtons(page))
        if (nameOfButton(page, b) == name) return b;
    return nullptr;
}

namespace {

// Closes what a press opened over the root view: sheets cancelled, alerts
// answered by their first button, pop-ups and other windows closed.
void closeWhatOpened(Vistra::HostingWidget& page, const QSet<QWidget*>& windowsBefore) {
    // Answering one sheet or alert may bring up another, so each round looks again after settling.
    // The limit of four rounds keeps an alert that returns each time from holding the loop
    // forever.
    for (int i = 0; i < 4; ++i) {
        const Vistra::Inspector inspect(page);
        if (Vistra::Inspector sheet = inspect.sheet(); sheet.isOpen()) sheet.cancel();
        else if (inspect.alert().isOpen() && !inspect.alert().buttons().isEmpty())
            inspect.alert().press(inspect.alert().buttons().front());
        else break;
        settle();
    }
    while (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
        settle();
    }
    // Windows that were visible before the press, the root view among them, are left open, as the
    // next button is tried in them.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && !windowsBefore.contains(top)) top->close();
    settle();
}

// Lists just the sheets that no search key reveals, each with the first button found to open it.
// If a key reveals A and three buttons open A, B and B, the result is the second button with B.
std::vector<std::pair<QString, QString>> findSheetOpeningButtons(BVPPanel panel) {
    // The titles of the sheets its keys reveal.
    QStringList titles;
    // Asked before the services below are made, because a search for these sheets installs test
    // services and builds a root view of its own.
    for (const auto& [key, title] : revealedSheets(panel)) titles << title;
    ScopedTestServices services;
    const SweptSetup setup = debugSwitchOn({});
    setup.prepare();
    std::unique_ptr<Vistra::HostingWidget> root(BrivelPrefRootView::mainView());
    root->resize(setup.size);
    root->show();
    settle();
    const auto showPage = [panel] {
        BrivelPrefSettings::shared().revealElementForKey(panel.rawValue());
        settle();
        return qobject_cast<Vistra::HostingWidget*>(BrivelPrefClass::getView(panel));
    };
    std::vector<std::pair<QString, QString>> found;
    Vistra::HostingWidget* page = showPage();
    // Names are kept rather than pointers, since showing the page again or pressing a button may
    // replace its widgets; each name is resolved anew just before its press.
    QStringList names;
    if (page)
        for (QAbstractButton* b : pressableButtons(page)) names << nameOfButton(page, b);
    for (const QString& name : names) {
        page = showPage();
        if (!page) break;
        QAbstractButton* button = pressedButton(page, name);
        // A button that is gone or disabled by now is passed over, and the search goes on with the
        // next name.
        if (!button) continue;
        // Taken right before the press, so that whatever window is new afterwards can be put down
        // to this button.
        QSet<QWidget*> windowsBefore;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible()) windowsBefore.insert(top);
        button->click();
        settle();
        if (const Vistra::Inspector sheet = Vistra::Inspector(*page).sheet(); sheet.isOpen()) {
            const QString title = sheet.window()->windowTitle();
            if (!titles.contains(title)) {
                titles << title;
                found.emplace_back(name, title);
            }
        }
        closeWhatOpened(*page, windowsBefore);
        // Each round ends with the navigation reset and pending events delivered, so that nothing
        // left by this button is mistaken for the work of the next.
        resetNavigation();
        settle();
        deliverPostedEvents();
    }
    // Closed while the test services still stand, as they are declared earlier and so are
    // destroyed later.
    closeRootView(root);
    settle();
    deliverPostedEvents();
    return found;
}

} // namespace

// Each pair is a search key and the window title of the sheet it opens. A sheet that several keys
// reveal is listed once, under the first of them in the panel's own order.
std::vector<std::pair<QString, QString>> revealedSheets(BVPPanel panel, const std::function<void()>& prepare) {
    // What prepare scripts may change what reveals a sheet: those are found here.
    if (prepare) return findRevealedSheets(panel, prepare);
    const QString shared = sharedKeysPath(panel);
    if (auto read = readSharedPairs(shared)) return *read;
    const auto found = findRevealedSheets(panel, prepare);
    writeSharedPairs(shared, found);
    return found;
}

// Pass the same prepare when opening a sheet by one of these keys, since what it scripts may
// decide whether the key reveals anything.
QStringList sheetRevealingKeys(BVPPanel panel, const std::function<void()>& prepare) {
    QStringList keys;
    for (const auto& [key, title] : revealedSheets(panel, prepare)) keys << key;
    return keys;
}

namespace {

std::vector<std::pair<QString, QString>> findRevealedSheets(BVPPanel panel, const std::function<void()>& prepare) {
    ScopedTestServices services;
    const SweptSetup setup = debugSwitchOn(prepare);
    setup.prepare();
    std::unique_ptr<Vistra::HostingWidget> root(BrivelPrefRootView::mainView());
    root->resize(setup.size);
    root->show();
    settle();
    std::vector<std::pair<QString, QString>> found;
    QStringList titles;
    for (const AnyNavKey& key : BVPPanel::searchKeys(panel)) {
        BrivelPrefSettings::shared().revealElementForKey(key.text());
        settle();
        auto* page = qobject_cast<Vistra::HostingWidget*>(BrivelPrefClass::getView(panel));
        Vistra::Inspector sheet = Vistra::Inspector(*page).sheet();
        if (sheet.isOpen()) {
            const QString title = sheet.window()->windowTitle();
            if (!titles.contains(title)) {
                titles << title;
                found.emplace_back(key.text(), title);
            }
            // Cancelled even when its title is already known, so that the next key does not meet a
            // sheet left open by this one.
            sheet.cancel();
            settle();
        }
        resetNavigation();
        settle();
        deliverPostedEvents();
    }
    closeRootView(root);
    return found;
}

} // namespace

Vistra::HostingWidget* sweptSheetHost(const AuditSubject& subject) {
    // The owner carries no type, so this cast holds only for subjects made by the makers here,
    // whose owner is a SweptSubject. Do not pass a subject from a maker that keeps something else
    // there.
    auto* swept = static_cast<ForcedSweepDetail::SweptSubject*>(subject.owner.get());
    return swept ? swept->sheetHost.data() : nullptr;
}

// Gives the open sheet if there is one, else the page the subject was built with, which for sheets
// opened through the root view is that root view and not the panel's page. The fallback needs a
// subject whose page exists and is a hosting widget.
Vistra::Inspector sweptInspector(const AuditSubject& subject) {
    if (Vistra::HostingWidget* host = sweptSheetHost(subject))
        if (const Vistra::Inspector sheet = Vistra::Inspector(*host).sheet(); sheet.isOpen()) return sheet;
    auto* swept = static_cast<ForcedSweepDetail::SweptSubject*>(subject.owner.get());
    return Vistra::Inspector(*qobject_cast<Vistra::HostingWidget*>(swept->page.get()));
}
