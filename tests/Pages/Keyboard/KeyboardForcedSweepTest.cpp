#include "KeyboardPageFixture.h"

#include "Extension/BrivelPrefClass.h"
#include "Framework/BVPPageEntry.h"
#include "Framework/BrivelPrefClassExtend.h"
#include "Pages/Keyboard/BVPPhysicalKeyboardViewVistra.h"
#include "Pages/Keyboard/BVPVirtualKeyboardViewVistra.h"
#include "Platform/Support/BVKeyboardAccessCommands.h"
#include "Support/AccessibilityAudit.h"
#include "Support/ForcedSweepSubjects.h"
#include "Support/PreferenceWriters.h"

#include <QUndoStack>
#include <functional>
#include <memory>

// Every page and sheet of the keyboard family under the forced sweep: each
// key the page reads, forced in turn, leaves no operable control that would
// write it, and every locked row says why.

namespace {

// The keyboard page as the registry builds it, over the three controllers
// it keeps, made afresh for each set of forced values (so they read them),
// with one of its sheets shown or none.
struct KeyboardSweptPage {
    KeyboardSweptPage() {
        BVPPageObjects().clear();  // as a new process starts without them
        access = &perServicesOwned<BVPKeyboardAccessViewController>();
        physical = &perServicesOwned<BVPPhysicalKeyboardViewController>();
        virtualKeyboard = &perServicesOwned<BVPVirtualKeyboardViewController>();
    }
    BVPKeyboardAccessViewController* access = nullptr;
    BVPPhysicalKeyboardViewController* physical = nullptr;
    BVPVirtualKeyboardViewController* virtualKeyboard = nullptr;
    QUndoStack undo;
    std::unique_ptr<Vistra::HostingWidget> host;
    ~KeyboardSweptPage() {
        host.reset();
        BrivelPrefClassExtend::shared().setInternalWindow(nullptr);
        resetNavigation();
        settle();
        BVPPageObjects().clear();
    }
};
using KeyboardSheetOpener = std::function<void(KeyboardSweptPage&)>;

void keyboardSweepReadNow() {
    Platform::Services::current().virtualScheduler()->advance(1200);
    settle();
}

AuditSubjectMaker keyboardSweepSubject(KeyboardSheetOpener open) {
    return [open](const ForcedValues&) {
        auto page = std::make_shared<KeyboardSweptPage>();
        keyboardSweepReadNow();
        page->host.reset(static_cast<Vistra::HostingWidget*>(BrivelPrefClass::makePage(BVPPanel::keyboard)));
        page->host->setUndoStack(&page->undo);
        page->host->resize(600, 700);
        page->host->show();
        BrivelPrefClassExtend::shared().setInternalWindow(page->host.get());
        keyboardSweepReadNow();
        QWidget* root = page->host.get();
        if (open) {
            open(*page);
            keyboardSweepReadNow();
            root = Vistra::Inspector(*page->host).sheet().window();
        }
        return AuditSubject{page, root};
    };
}

struct KeyboardSweepCase {
    const char* name;
    KeyboardSheetOpener open;
};

const std::vector<KeyboardSweepCase>& keyboardSweepCases() {
    static const std::vector<KeyboardSweepCase> cases{
        {"page", {}},
        {"full keyboard access options",
         [](KeyboardSweptPage& p) { p.access->model()->showingFullKeyboardAccessSheet = true; }},
        // Over the options; with the command map forced its row is locked
        // and the options stay the topmost sheet.
        {"command editor",
         [](KeyboardSweptPage& p) {
             p.access->model()->showingFullKeyboardAccessSheet = true;
             keyboardSweepReadNow();
             const bool pressed =
                 Vistra::Inspector(*p.host).sheet().row(QStringLiteral("AX_FKA_COMMAND_help")).press();
             EXPECT_TRUE(pressed || BVKeyboardAccessCommandMapIsForced());
             keyboardSweepReadNow();
             EXPECT_EQ(Vistra::Inspector(*p.host).openSheetCount(), pressed ? 2 : 1);
         }},
        {"sticky keys options",
         [](KeyboardSweptPage& p) { BVPPhysicalKeyboardSheets::openStickyKeysSheet(*p.physical->model()); }},
        {"slow keys options",
         [](KeyboardSweptPage& p) { BVPPhysicalKeyboardSheets::openSlowKeysSheet(*p.physical->model()); }},
        {"on-screen keyboard options",
         [](KeyboardSweptPage& p) { BVPVirtualKeyboardSheets::openOptionsSheet(*p.virtualKeyboard->model()); }},
    };
    return cases;
}

using KeyboardForcedSweepTest = KeyboardPageTest;

} // namespace

TEST_F(KeyboardForcedSweepTest, EveryPageAndSheetPassesTheForcedSweep) {
    for (const KeyboardSweepCase& subject : keyboardSweepCases()) {
        SCOPED_TRACE(subject.name);
        EXPECT_TRUE(auditForcedSweep(keyboardSweepSubject(subject.open))) << subject.name;
    }
}

// The rows reported operable while forced: locked, and saying why on screen.
TEST_F(KeyboardForcedSweepTest, ForcedFocusRingSizeAndKeyboardAppearanceLockTheirRows) {
    const ForcedRowCase cases[] = {
        {"full keyboard access options", "fullKeyboardAccessLargeFocusRing", true, "AX_FKA_INCREASE_SIZE_CHECKBOX"},
        {"on-screen keyboard options", "virtualKeyboardTheme", QStringLiteral("dark"), "AX_KB_APPEARANCE_TYPE"},
    };
    const auto makerOf = [](const KeyboardSweepCase& s) { return keyboardSweepSubject(s.open); };
    const auto shownSheet = [](const AuditSubject& subject) {
        return Vistra::Inspector(*static_cast<KeyboardSweptPage*>(subject.owner.get())->host).sheet();
    };
    for (const ForcedRowCase& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(forcedRowIsLocked(c, keyboardSweepCases(), makerOf, shownSheet));
    }
}
