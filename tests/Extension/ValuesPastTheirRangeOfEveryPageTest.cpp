#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Support/AccessibilityAudit.h"
#include "Support/EveryPageAndSheet.h"
#include "Support/ForcedSweep.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

// Every page and sheet built with each key it reads stored by another
// program as a number past any control's range: every slider and stepper
// reads a current value within its exposed range, and the text it reads is
// the text of that value (the value in force its row shows, not the end its
// handle stands at).

namespace {

using PastRangeAccess = Platform::PreferenceStore::Access;
// A key read: domain, key, scope.
using PastRangeKey = std::tuple<QString, QString, Platform::PreferenceScope>;

// Past every range a control here keeps to, and still a plain number.
constexpr double kPastEveryRange = 100000;

} // namespace

TEST(ValuesPastTheirRangeOfEveryPageTest, SlidersAndSteppersReadTheValueTheyShowWithinTheirRange) {
    // The keys each page reads (its sheets read them through the same
    // owners), as it is made with nothing stored.
    const auto panelOf = [](const SweptCase& swept) { return swept.name.section(u':', 0, 0); };
    std::map<QString, std::set<PastRangeKey>> keysOf;
    {
        AccessibilityAuditDetail::StoreAccessRecorder reads;
        for (const SweptCase& swept : everyPageAndSheet()) {
            if (swept.name != panelOf(swept)) continue;
            reads.take();
            const AuditSubject subject = swept.make({});
            for (const PastRangeAccess& a : reads.take())
                if (a.kind == PastRangeAccess::Kind::Read && !a.key.isEmpty())
                    keysOf[swept.name].insert({a.domain, a.key, a.scope});
        }
    }
    std::size_t index = 0;
    std::vector<SweptCase> cases;
    cases = everyPageAndSheet([&index, &keysOf, &cases, &panelOf] {
        Platform::PreferenceStore& store = Platform::Services::current().preferences();
        for (const auto& [domain, key, scope] : keysOf[panelOf(cases[index])])
            if (key != QLatin1String("ShowAllPrefPaneUIForDebugging")) store.setValue(domain, key, kPastEveryRange, scope);
    });
    QStringList faults;
    for (; index < cases.size(); ++index) {
        const AuditSubject subject = cases[index].make({});
        if (!subject.root) continue;
        if (const ::testing::AssertionResult result = passesValueRangeAudit(subject.root); !result)
            faults << cases[index].name + QStringLiteral(": ") + QString::fromStdString(result.message());
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}
