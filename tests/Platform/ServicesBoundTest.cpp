/*
 * Checks what is tied to the installed services: a binding that notices when others take their
 * place, state made once per services object, and the support library's call records. Each test
 * installs one ScopedTestServices and then a second in an inner scope, so the second is current
 * until that scope ends and the first is installed again.
 */
#include "Platform/ServicesBound.h"
#include "Platform/Support/BVPreferences.h"

#include <gtest/gtest.h>

#include "Support/TestServices.h"

using Platform::ServicesBinding;

namespace {

// State of one services object, counted as it is made.
struct CountedState {
    // Never reset, so a test compares it with a count taken beforehand, not with zero.
    static inline int made = 0;
    CountedState() { ++made; }
    int uses = 0;
};

// State made from the services it belongs to.
struct PathOfServices {
    explicit PathOfServices(Platform::Services& services) : home(services.paths().home) {}
    QString home;
};

} // namespace

TEST(ServicesBound, ABindingFollowsEachNewlyInstalledServicesOnce) {
    ServicesBinding binding;
    // A binding that has followed nothing reads serial 0, and is not current once services are
    // installed.
    EXPECT_EQ(binding.serial(), 0u);
    ScopedTestServices first;
    EXPECT_FALSE(binding.isCurrent());
    EXPECT_TRUE(binding.follow());
    EXPECT_FALSE(binding.follow());
    EXPECT_TRUE(binding.isCurrent());
    EXPECT_EQ(binding.serial(), first.services().serial());
    {
        ScopedTestServices second;
        EXPECT_FALSE(binding.isCurrent());
        EXPECT_TRUE(binding.follow());
        EXPECT_EQ(binding.serial(), second.services().serial());
    }
    // The first ones are installed again: followed again.
    EXPECT_TRUE(binding.follow());
    EXPECT_EQ(binding.serial(), first.services().serial());
}

TEST(ServicesBound, PerServicesStateIsFreshForEachServicesAndKeptWithinThem) {
    ScopedTestServices first;
    const int before = CountedState::made;
    Platform::perServices<CountedState>().uses = 5;
    EXPECT_EQ(Platform::perServices<CountedState>().uses, 5);
    // Two calls, one object: the second call returned the first one's, with uses still 5.
    EXPECT_EQ(CountedState::made, before + 1);
    EXPECT_EQ(Platform::perServices<PathOfServices>().home, first.services().paths().home);
    {
        ScopedTestServices second;
        EXPECT_EQ(Platform::perServices<CountedState>().uses, 0);  // nothing seen of the first services
        EXPECT_EQ(CountedState::made, before + 2);
        EXPECT_EQ(Platform::perServices<PathOfServices>().home, second.services().paths().home);
    }
}

TEST(ServicesBound, TheSupportLibrarysRecordsBelongToTheServices) {
    ScopedTestServices first;
    BrivelDStart(8);
    EXPECT_EQ(BrivelDStartCalls(), std::vector<int>{8});
    {
        ScopedTestServices second;
        // The 8 recorded under the first services must not show here.
        EXPECT_TRUE(BrivelDStartCalls().empty());
        BrivelDStart(128);
        EXPECT_EQ(BrivelDStartCalls(), std::vector<int>{128});
    }
}
