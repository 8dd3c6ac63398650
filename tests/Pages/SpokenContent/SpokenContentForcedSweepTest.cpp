#include "Controls/BVPPanelView.h"
#include "Framework/BrivelPrefClassExtend.h"
#include "Pages/SpokenContent/BVPAccessibilityReaderViewModel.h"
#include "Pages/SpokenContent/BVPSpokenContentViewController.h"
#include "Pages/SpokenContent/BVPSpokenContentViewVistra.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Platform/Support/BVPreferences.h"
#include "Support/AccessibilityAudit.h"
#include "Support/PageTestSupport.h"
#include "Support/TestServices.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Inspector.h"

#include <QUndoStack>
#include <functional>
#include <memory>

// The forced sweep over the spoken-content page and each of its sheets: every
// key the page or sheet reads, forced in turn, locks its row and says why.
// Each subject is made afresh under services of its own, so the controller
// and the settings objects read the forced values as a new process would.

namespace {

struct SpokenSweepSubject {
    const char* name;
    // Opens the sheet on the built page; none: the page itself.
    std::function<void(BVPSpokenContentViewModel&, BVPAccessibilityReaderViewModel&)> open;
};

AuditSubjectMaker spokenSweepMaker(const SpokenSweepSubject& subject) {
    return [subject](const ForcedValues& forced) {
        struct Page {
            std::unique_ptr<ScopedTestServices> services;
            std::unique_ptr<BVPSpokenContentViewController> controller;
            std::shared_ptr<BVPAccessibilityReaderViewModel> reader;
            QUndoStack undo;
            std::unique_ptr<Vistra::HostingWidget> widget;
            ~Page() {
                widget.reset();
                BrivelPrefClassExtend::shared().setInternalWindow(nullptr);
                resetNavigation();
                settle();
                controller.reset();
                reader.reset();
            }
        };
        auto page = std::make_shared<Page>();
        page->services = std::make_unique<ScopedTestServices>();
        writeForcedValues(forced);
        BVSetShowAllPrefPaneUIForDebugging(true);  // the reader's section too
        page->controller = std::make_unique<BVPSpokenContentViewController>();
        BVPSpokenContentViewModel& model = page->controller->model();
        page->reader = std::make_shared<BVPAccessibilityReaderViewModel>();
        model.fetchVoices();
        page->widget.reset(BVPPanelView::make(BVPPanel::spokenContent,
                                              BVPSpokenContentViewVistra{model, page->reader}.content()));
        page->widget->setUndoStack(&page->undo);
        page->widget->resize(700, 800);
        page->widget->show();
        BrivelPrefClassExtend::shared().setInternalWindow(page->widget.get());
        settle();
        QWidget* root = page->widget.get();
        if (subject.open) {
            subject.open(model, *page->reader);
            settle();
            Vistra::Inspector sheet = Vistra::Inspector(*page->widget).sheet();
            while (sheet.sheet().isOpen()) sheet = sheet.sheet();
            root = sheet.isOpen() ? sheet.window() : nullptr;
        }
        return AuditSubject{page, root};
    };
}

void spokenOpenAnchor(BVPSpokenContentViewModel& model, const char* anchor) {
    BVPSpokenContentViewVistra{model}.openDeepLink(QString::fromLatin1(anchor));
}

const SpokenSweepSubject kSpokenSweepSubjects[] = {
    {"page", {}},
    {"speak announcements",
     [](auto& m, auto&) { spokenOpenAnchor(m, "speakAnnouncementsOptions"); }},
    {"announcement phrases",
     [](auto& m, auto&) {
         spokenOpenAnchor(m, "speakAnnouncementsOptions");
         settle();
         m.showPhraseEditor();
     }},
    {"speak selection", [](auto& m, auto&) { spokenOpenAnchor(m, "speakSelectionOptions"); }},
    {"speak item under pointer", [](auto& m, auto&) { spokenOpenAnchor(m, "speakItemUnderPointerOptions"); }},
    {"typing feedback", [](auto& m, auto&) { spokenOpenAnchor(m, "typingEchoOptions"); }},
    {"pronunciations", [](auto& m, auto&) { spokenOpenAnchor(m, "AX_SPOKEN_PRONUNCIATIONS_EDIT"); }},
    {"reader options", [](auto&, auto& reader) { reader.openSheet(); }},
};

using SpokenContentForcedSweepTest = ServicesTest;

} // namespace

TEST_F(SpokenContentForcedSweepTest, EveryRowOfThePageAndItsSheetsLocksWhenItsKeyIsForced) {
    for (const SpokenSweepSubject& subject : kSpokenSweepSubjects) {
        SCOPED_TRACE(subject.name);
        EXPECT_TRUE(auditForcedSweep(spokenSweepMaker(subject)));
    }
}

TEST_F(SpokenContentForcedSweepTest, AllKeysForcedAtOnceLeaveNothingOperableThatWrites) {
    for (const SpokenSweepSubject& subject : kSpokenSweepSubjects) {
        SCOPED_TRACE(subject.name);
        EXPECT_TRUE(auditForcedSweep(spokenSweepMaker(subject), {.mode = ForcedSweepOptions::Mode::AllAtOnce}));
    }
}
