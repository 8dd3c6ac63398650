#pragma once

#include "Extension/BrivelPrefClass.h"
#include "Framework/BVPPanel.h"
#include "Framework/BVPPageEntry.h"
#include "Framework/BrivelPrefClassExtend.h"
#include "Support/ForcedSweep.h"
#include "Support/PageTestSupport.h"
#include "Support/TestServices.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Inspector.h"

#include <QAbstractButton>
#include <QPointer>
#include <QSize>
#include <QStringList>
#include <QUndoStack>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

// Subjects of the forced sweep (auditForcedSweep), made afresh for each set
// of forced values under test services of their own with those values
// written there, so every controller and model reads them anew:
//
//   EXPECT_TRUE(auditForcedSweep(sweptRegisteredPage(BVPPanel::myPanel)));
//   EXPECT_TRUE(auditForcedSweep(sweptRegisteredSheet(BVPPanel::myPanel, [](const Vistra::Inspector& page) {
//       page.row("AX_MY_OPTIONS").press(); })));
//   EXPECT_TRUE(auditForcedSweep(sweptRegisteredWindow(BVPPanel::myPanel, openClassicWindow)));
//   EXPECT_TRUE(auditForcedSweep(sweptSheet(makeRoot, [] { return openMySheet(); })));
//
// Each page is given an undo stack of its own, as the host gives each page.
// A test that scripts its services (flags, devices, stored values) does so
// in SweptSetup::prepare, which runs under the fresh services.

// A page as made for the sweep: what goes right after it (the owners the
// registry keeps; may be empty) and the page, which the subject takes.
struct SweptPageParts {
    std::shared_ptr<void> owner;
    QWidget* page = nullptr;
};
using SweptPageMaker = std::function<SweptPageParts()>;

struct SweptSetup {
    // Runs under the fresh services before the forced values are written
    // and the page is made.
    std::function<void()> prepare = {};
    QSize size{700, 800};
};

namespace ForcedSweepDetail {

// One subject: its services outlive everything else; sheets still open are
// cancelled, then the page goes before its owner, and the host window and
// the shared navigation are put back as a fresh process has them.
struct SweptSubject {
    std::unique_ptr<ScopedTestServices> services;
    std::shared_ptr<void> owner;
    QUndoStack undo;
    std::unique_ptr<QWidget> page;
    QPointer<Vistra::HostingWidget> sheetHost;
    QPointer<QWidget> window;
    ~SweptSubject() {
        for (int open = sheetHost ? Vistra::Inspector(*sheetHost).openSheetCount() : 0; open > 0 && sheetHost; --open) {
            Vistra::Inspector(*sheetHost).sheet().cancel();
            settle();
        }
        if (window && window->isVisible()) {
            window->close();
            settle();
        }
        page.reset();
        BrivelPrefClassExtend::shared().setInternalWindow(nullptr);
        resetNavigation();
        settle();
        owner.reset();
    }
};

// Fresh services, prepared, with forced written; the page made, shown as
// the host window and settled.
std::shared_ptr<SweptSubject> showSweptPage(const SweptPageMaker& make, const SweptSetup& setup,
                                            const ForcedValues& forced);

// The sheet shown over the subject's sheet host once it opened: its window,
// none when no sheet opened.
AuditSubject shownSheet(const std::shared_ptr<SweptSubject>& subject);

} // namespace ForcedSweepDetail

// The page make builds, under services of its own (see above).
AuditSubjectMaker sweptPage(SweptPageMaker make, SweptSetup setup = {});

// A sheet over the page make builds: once the page shows, open opens the
// sheet and answers the page that shows it (null: none). The subject is the
// sheet's window, none when no sheet opened.
AuditSubjectMaker sweptSheet(SweptPageMaker make, std::function<Vistra::HostingWidget*()> open,
                             SweptSetup setup = {});

// The page of panel as the registry builds it, around the owners it keeps
// under the sweep's services (perServicesOwned<T>() reaches them). They go
// right after the page, while those services are still installed, so the
// next subject reads the forced values afresh.
SweptPageMaker sweptRegisteredPageMaker(BVPPanel panel);

// The registered page of panel, as the subject.
AuditSubjectMaker sweptRegisteredPage(BVPPanel panel, SweptSetup setup = {});

// A window over the registered page of panel (a classic window, or what a
// locked opener leaves): open opens it once the page shows and answers what
// to audit. Sheets still open are cancelled, then the window is closed,
// before the page and the owners go.
AuditSubjectMaker sweptRegisteredWindow(BVPPanel panel, std::function<QWidget*(Vistra::HostingWidget& page)> open,
                                        SweptSetup setup = {});

// A sheet over the registered page of panel: open opens it once the page
// shows, through a row of the page or the owner the page shares. The
// subject is the sheet's window, none when no sheet opened.
AuditSubjectMaker sweptRegisteredSheet(BVPPanel panel, std::function<void(const Vistra::Inspector& page)> open,
                                       SweptSetup setup = {});

// Closes the root view the host would show, with the navigation and the
// internal window it set, so the next one starts as a fresh process does.
inline void closeRootView(std::unique_ptr<Vistra::HostingWidget>& root) {
    root.reset();
    resetNavigation();
    BrivelPrefClassExtend::shared().setInternalWindow(nullptr);
}

// --- Every page and sheet of the registry -----------------------------------

// The registry's page for panel, made afresh under services of its own with
// the debug switch on (every row that switch shows); prepare, when given,
// scripts those services further (a device or service this machine lacks).
// beforeOpening, when given, runs right before the page is made.
AuditSubjectMaker sweptRegistryPage(BVPPanel panel, std::function<void()> prepare = {},
                                    std::function<void()> beforeOpening = {});

// The sheet a reveal of key opens over the registry's page for panel, in
// the root view as the host shows it, under services of its own, with the
// debug switch on (and prepare, when given). With beforeOpening, the page is
// revealed first, and beforeOpening runs once it shows, before the sheet opens.
AuditSubjectMaker sweptRevealedSheet(BVPPanel panel, const QString& key, std::function<void()> prepare = {},
                                     std::function<void()> beforeOpening = {});

// The sheet a press of the button named opener (as pressedButton names
// it) opens over the registry's page for panel, in the root view as the
// host shows it, under services of its own, with the debug switch on (and
// prepare, when given). beforeOpening, when given, runs once the page
// shows, before the button is pressed.
AuditSubjectMaker sweptPressedSheet(BVPPanel panel, const QString& opener, std::function<void()> prepare = {},
                                    std::function<void()> beforeOpening = {});

// One search key of panel for each sheet a reveal opens (told apart by
// title): every key revealed in turn in one root view as the host shows it,
// going back to the root page between keys, as sweptRevealedSheet reveals it.
// Without prepare, the keys one process of a test run finds are read by the
// others of that run (BRIVEL_TEST_RUN_DIR, set by scripts/test).
QStringList sheetRevealingKeys(BVPPanel panel, const std::function<void()>& prepare = {});

// The sheets those keys reveal, each as {key, title}, found and shared as
// the keys are.
std::vector<std::pair<QString, QString>> revealedSheets(BVPPanel panel, const std::function<void()>& prepare = {});

// The sheets the buttons of panel's page open that no key of
// sheetRevealingKeys reveals (told apart by title): each button of the page
// pressed in turn, in one root view as the host shows it, with what it
// opened closed (its sheet cancelled, an alert answered, a menu or window
// closed) and the page shown again between presses. Each as
// {button, title}: the button named as pressedButton finds it again.
// Shared across the processes of a run as those keys are.
std::vector<std::pair<QString, QString>> sheetOpeningButtons(BVPPanel panel);

// The button of page that name names (its navigation key, or "<accessible
// name>#<n>"): null when none.
QAbstractButton* pressedButton(QWidget* page, const QString& name);

// The view a subject these makers made shows its sheets over (a revealed or
// pressed sheet's page, inside the root view; a window's page): null when
// it has none.
Vistra::HostingWidget* sweptSheetHost(const AuditSubject& subject);

// The inspector of a subject these makers made: the sheet open over its
// sheet host, else the page's.
Vistra::Inspector sweptInspector(const AuditSubject& subject);

// A row the sweep found operable while forced, and that must show locked and
// say why: key of the accessibility domain forced to value, on the sweep
// subject of its family named subject.
struct ForcedRowCase {
    const char* subject;
    const char* key;
    QVariant value;
    const char* row;
};

// Whether the row of c is locked and says why on its subject, found by name
// among a family's sweep cases (each with a name) and made by makerOf(case)
// under the forced value (written in the installed services too, for a
// maker that builds under them); inspect reads the subject shown.
template <class SweepCase, class MakerOf>
::testing::AssertionResult forcedRowIsLocked(
    const ForcedRowCase& c, const std::vector<SweepCase>& subjects, MakerOf makerOf,
    const std::function<Vistra::Inspector(const AuditSubject&)>& inspect = sweptInspector) {
    const auto named = std::find_if(subjects.begin(), subjects.end(),
                                    [&](const SweepCase& s) { return std::string_view(s.name) == c.subject; });
    if (named == subjects.end()) return ::testing::AssertionFailure() << "no sweep subject named " << c.subject;
    const ForcedValues forced{{QString::fromLatin1(kAccessibilityTestDomain), {{QString::fromLatin1(c.key), c.value}}}};
    Platform::Services& installed = Platform::Services::current();
    forceValues(installed, forced);
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    {
        const AuditSubject subject = makerOf(*named)(forced);
        result = passesAccessibilityAudit(subject.root, inspect(subject), {QString::fromLatin1(c.row)});
    }
    clearForcedValues(installed);
    return result;
}
