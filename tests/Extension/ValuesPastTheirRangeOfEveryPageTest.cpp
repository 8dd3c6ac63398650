#include "Support/AccessibilityAudit.h"
#include "Support/EveryPageAndSheet.h"
#include "Support/ForcedSweepSubjects.h"
#include "Support/StoredValueSeeds.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

// Every page and sheet built with each key it reads stored by another
// program as a number past any control's range: every slider and stepper
// reads a current value within its exposed range, and the text it reads is
// the text of that value (the value in force its row shows, not the end its
// handle stands at).

TEST(ValuesPastTheirRangeOfEveryPageTest, SlidersAndSteppersReadTheValueTheyShowWithinTheirRange) {
    // The keys each page reads, as made with nothing stored (its sheets read
    // them through the same owners).
    std::map<BVPPanel, std::set<SeededKey>> keysOf;
    for (const BVPPanel panel : BVPPanel::allCases()) keysOf[panel] = keysReadBy(panel, {});
    std::size_t index = 0;
    std::vector<SweptCase> cases;
    cases = everyPageAndSheet([&index, &keysOf, &cases] { seeding(keysOf[cases[index].panel], kPastEveryRange)(); });
    QStringList faults;
    for (; index < cases.size(); ++index) {
        const AuditSubject subject = cases[index].make({});
        if (!subject.root) continue;
        if (const ::testing::AssertionResult result = passesValueRangeAudit(subject.root); !result)
            faults << cases[index].name + QStringLiteral(": ") + QString::fromStdString(result.message());
    }
    EXPECT_TRUE(everySweptCaseOpened());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}
