#include "Controls/BVPPanelView.h"
#include "Pages/SpokenContent/BVPAccessibilityReaderViewModel.h"
#include "Pages/SpokenContent/BVPSpokenContentViewController.h"
#include "Pages/SpokenContent/BVPSpokenContentViewVistra.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Platform/Support/BVPreferences.h"
#include "Support/AccessibilityAudit.h"
#include "Support/ForcedSweepSubjects.h"
#include "Support/PageTestSupport.h"
#include "Vistra/Inspector.h"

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

// The page's controller and the reader's model, as the registry makes them.
struct SpokenSweepOwner {
    BVPSpokenContentViewController controller;
    std::shared_ptr<BVPAccessibilityReaderViewModel> reader = std::make_shared<BVPAccessibilityReaderViewModel>();
    SpokenSweepOwner() { controller.model().fetchVoices(); }
};

QWidget* spokenSweptPage(SpokenSweepOwner& o) {
    return BVPPanelView::make(BVPPanel::spokenContent, BVPSpokenContentViewVistra{o.controller.model(), o.reader}.content());
}

// The reader's section shows too.
const SweptSetup kSpokenSweepSetup{.prepare = [] { BVSetShowAllPrefPaneUIForDebugging(true); }};

AuditSubjectMaker spokenSweepMaker(const SpokenSweepSubject& subject) {
    if (!subject.open) return sweptPage(sweptOwnedPage<SpokenSweepOwner>(spokenSweptPage), kSpokenSweepSetup);
    return sweptOwnedSheet<SpokenSweepOwner>(
        spokenSweptPage,
        [open = subject.open](SpokenSweepOwner& o, const Vistra::Inspector&) { open(o.controller.model(), *o.reader); },
        kSpokenSweepSetup);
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
