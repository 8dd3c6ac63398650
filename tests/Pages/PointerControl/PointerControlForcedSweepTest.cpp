#include "Framework/BrivelPrefClassExtend.h"
#include "Pages/PointerControl/BVPPointerControlOptionSheets.h"
#include "Pages/PointerControl/BVPPointerControlViewController.h"
#include "Pages/PointerControl/BVPPointerControlViewVistra.h"
#include "Platform/PointerDevices.h"
#include "Support/AccessibilityAudit.h"
#include "Support/PageFixture.h"
#include "Support/PreferenceWriters.h"

#include <QUndoStack>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// The pointer-control page and each of its option sheets under the forced
// sweep.

namespace {

struct PointerSweptPage {
    std::unique_ptr<BVPPointerControlViewController> controller;
    QUndoStack undo;
    std::unique_ptr<Vistra::HostingWidget> host;
    ~PointerSweptPage() {
        host.reset();
        BrivelPrefClassExtend::shared().setInternalWindow(nullptr);
        resetNavigation();
        settle();
    }
};
using PointerSheetOpener = std::function<void(BVPPointerControlViewModel&)>;

AuditSubjectMaker pointerSweepSubject(PointerSheetOpener open) {
    return [open](const ForcedValues&) {
        Platform::PointerDevices::current().setProfile({Platform::kTrackpadTypeBuiltIn, true, true});
        auto page = std::make_shared<PointerSweptPage>();
        page->controller = std::make_unique<BVPPointerControlViewController>();
        settle();
        page->host.reset(BVPPointerControlViewVistra::make(page->controller->model()));
        page->host->setUndoStack(&page->undo);
        page->host->resize(600, 700);
        page->host->show();
        BrivelPrefClassExtend::shared().setInternalWindow(page->host.get());
        settle();
        QWidget* root = page->host.get();
        if (open) {
            open(page->controller->model());
            settle();
            root = Vistra::Inspector(*page->host).sheet().window();
        }
        return AuditSubject{page, root};
    };
}

struct PointerSweepCase {
    const char* name;
    PointerSheetOpener open;
};

const std::vector<PointerSweepCase>& pointerSweepCases() {
    static const std::vector<PointerSweepCase> cases{
        {"page", {}},
        {"trackpad options", [](BVPPointerControlViewModel& m) { BVPPointerControlSheets::openTrackpadOptions(m); }},
        {"mouse options", [](BVPPointerControlViewModel& m) { BVPPointerControlSheets::openMouseOptions(m); }},
        {"mouse keys options", [](BVPPointerControlViewModel& m) { BVPPointerControlSheets::openMouseKeysOptions(m); }},
        {"alternate pointer actions options",
         [](BVPPointerControlViewModel& m) { BVPPointerControlSheets::openAlternatePointerActions(m); }},
        {"head pointer options",
         [](BVPPointerControlViewModel& m) { BVPPointerControlSheets::openHeadPointerOptions(m); }},
    };
    return cases;
}

using PointerControlForcedSweepTest = PageTest<>;

} // namespace

TEST_F(PointerControlForcedSweepTest, ThePageAndEachOptionSheetPassTheForcedSweep) {
    for (const PointerSweepCase& subject : pointerSweepCases()) {
        SCOPED_TRACE(subject.name);
        EXPECT_TRUE(auditForcedSweep(pointerSweepSubject(subject.open))) << subject.name;
    }
}

// The rows reported operable while forced: locked, and saying why on screen.
TEST_F(PointerControlForcedSweepTest, ForcedAlternateActionsAndHeadPointerModeLockTheirRows) {
    const struct {
        const char* key;
        QVariant value;
        std::size_t sheet;   // index in pointerSweepCases()
        const char* row;
    } cases[] = {
        {"alternateMouseButtonsEnabled", true, 0, "AX_ALT_MOUSE_BUTTONS"},
        {"headMouseMode", 2, 5, "AX_HEAD_MOUSE_MODE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        forceAccessibilityValues(services(), {{QString::fromLatin1(c.key), c.value}});
        services().preferences().synchronize();
        const AuditSubject subject = pointerSweepSubject(pointerSweepCases()[c.sheet].open)({});
        auto* page = static_cast<PointerSweptPage*>(subject.owner.get());
        const Vistra::Inspector inspector =
            c.sheet == 0 ? Vistra::Inspector(*page->host) : Vistra::Inspector(*page->host).sheet();
        EXPECT_TRUE(passesAccessibilityAudit(subject.root, inspector, {QString::fromLatin1(c.row)}));
        forceAccessibilityValues(services(), {});
        services().preferences().synchronize();
    }
}
