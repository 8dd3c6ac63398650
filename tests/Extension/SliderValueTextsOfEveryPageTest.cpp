#include "Support/AccessibilityAudit.h"
#include "Support/EveryPageAndSheet.h"

#include <gtest/gtest.h>

// Every slider of every page and sheet the registry builds reads its value
// as its row shows it, or, where the row shows none, in its unit or in
// words: never a bare position, fraction or step (the accessibility
// audit's value text check, on each subject as the registry makes it).

TEST(SliderValueTextsOfEveryPageTest, EverySliderReadsItsValueAsShownOrInItsUnit) {
    QStringList faults;
    for (const SweptCase& swept : everyPageAndSheet()) {
        const AuditSubject subject = swept.make({});
        if (!subject.root) continue;
        if (const ::testing::AssertionResult result = passesSliderValueTextAudit(subject.root); !result)
            faults << swept.name + QStringLiteral(": ") + QString::fromStdString(result.message());
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}
