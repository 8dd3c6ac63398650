#include "Framework/BVPPageEntry.h"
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

// The forced sweep over the spoken-content page and each of its sheets: every
// key the page or sheet reads, forced in turn, locks its row and says why.
// Each subject is the registry's page made afresh under services of its own,
// so the controller and the settings objects read the forced values as a new
// process would.

namespace {

struct SpokenSweepSubject {
    const char* name;
    // Opens the sheet on the built page; none: the page itself.
    std::function<void(BVPSpokenContentViewModel&, const Vistra::Inspector& page)> open;
};

// The reader's section shows too.
const SweptSetup kSpokenSweepSetup{.prepare = [] { BVSetShowAllPrefPaneUIForDebugging(true); }};

// The registry's page made afresh, around the controller it shares.
AuditSubjectMaker spokenSweepMaker(const SpokenSweepSubject& subject) {
    if (!subject.open) return sweptRegisteredPage(BVPPanel::spokenContent, kSpokenSweepSetup);
    return sweptRegisteredSheet(
        BVPPanel::spokenContent,
        [open = subject.open](const Vistra::Inspector& page) {
            open(perServicesOwned<BVPSpokenContentViewController>().model(), page);
        },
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
    {"reader options", [](auto&, const Vistra::Inspector& page) { page.rowWithText("Reader Options").press(); }},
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
