#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Support/AccessibilityAudit.h"
#include "Support/EveryPageAndSheet.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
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

struct PastRangeKey {
    QString domain;
    QString key;
    Platform::PreferenceScope scope;
    bool operator<(const PastRangeKey& o) const { return std::tie(domain, key, scope) < std::tie(o.domain, o.key, o.scope); }
};

// The keys the stores of the process are asked while it lives.
class PastRangeReads {
public:
    PastRangeReads() {
        Platform::PreferenceStore::setAccessObserver([this](const PastRangeAccess& access) {
            if (access.kind != PastRangeAccess::Kind::Read || access.key.isEmpty()) return;
            std::lock_guard lock(_mutex);
            _keys.insert({access.domain, access.key, access.scope});
        });
    }
    ~PastRangeReads() { Platform::PreferenceStore::setAccessObserver(nullptr); }
    std::set<PastRangeKey> take() {
        std::lock_guard lock(_mutex);
        return std::exchange(_keys, {});
    }

private:
    std::mutex _mutex;
    std::set<PastRangeKey> _keys;
};

// Past every range a control here keeps to, and still a plain number.
constexpr double kPastEveryRange = 100000;

} // namespace

TEST(ValuesPastTheirRangeOfEveryPageTest, SlidersAndSteppersReadTheValueTheyShowWithinTheirRange) {
    // The keys each page reads (its sheets read them through the same
    // owners), as it is made with nothing stored.
    const auto panelOf = [](const SweptCase& swept) { return swept.name.section(u':', 0, 0); };
    std::map<QString, std::set<PastRangeKey>> keysOf;
    {
        PastRangeReads reads;
        for (const SweptCase& swept : everyPageAndSheet()) {
            if (swept.name != panelOf(swept)) continue;
            reads.take();
            const AuditSubject subject = swept.make({});
            keysOf[swept.name] = reads.take();
        }
    }
    std::size_t index = 0;
    std::vector<SweptCase> cases;
    cases = everyPageAndSheet([&index, &keysOf, &cases, &panelOf] {
        Platform::PreferenceStore& store = Platform::Services::current().preferences();
        for (const PastRangeKey& k : keysOf[panelOf(cases[index])])
            if (k.key != QLatin1String("ShowAllPrefPaneUIForDebugging"))
                store.setValue(k.domain, k.key, kPastEveryRange, k.scope);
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
