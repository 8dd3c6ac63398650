/*
 * Tests the link from a page controller to the pane it was made for. While the pane lives, the
 * controller takes its preference manager from it and passes tab-loop rebuilds on. Without a pane,
 * or once the pane is deleted, the same calls must do nothing and the getters return null.
 */
#include "Framework/BVPOptionsViewController.h"
#include "Framework/BrivelPref.h"

#include "Platform/PreferenceStore.h"
#include "Support/TestServices.h"

namespace {

// Counts what reaches the pane. The manager is still taken from the base class, so callers get the
// real store, and its counter is mutable because that method is const.
class CountingPane : public BrivelPref {
public:
    using BrivelPref::BrivelPref;
    Platform::PreferenceStore* preferenceManager() const override {
        ++managerAsks;
        return BrivelPref::preferenceManager();
    }
    void rebuildTabLoop() override { ++tabLoopRebuilds; }
    mutable int managerAsks = 0;
    int tabLoopRebuilds = 0;
};

// Keeps what brivelPref() returned during construction, which shows that the link is made
// afterwards.
class LinkedPage : public BVPOptionsViewController {
public:
    LinkedPage() { paneDuringInit = brivelPref(); }
    BrivelPref* paneDuringInit = nullptr;
};

class LegacyPaneLinkTest : public ServicesTest {};

} // namespace

TEST_F(LegacyPaneLinkTest, AControllerMadeForThePaneForwardsToIt) {
    CountingPane pane(&services().preferences());
    auto page = BVPOptionsViewController::initWithBVPref<LinkedPage>(&pane);
    EXPECT_EQ(page->paneDuringInit, nullptr);  // linked once made, as the pane's own init order has it
    EXPECT_EQ(page->brivelPref(), &pane);
    EXPECT_EQ(page->preferenceManager(), &services().preferences());

    page->rebuildTabLoop();
    EXPECT_EQ(pane.tabLoopRebuilds, 1);
    // The manager was already asked for above, so the counter restarts and the 1 below belongs to
    // readPreferences alone.
    pane.managerAsks = 0;
    page->readPreferences(nullptr);  // synchronises the pane's preference object first
    EXPECT_EQ(pane.managerAsks, 1);
}

TEST_F(LegacyPaneLinkTest, WithoutAPaneNothingIsForwarded) {
    LinkedPage page;
    EXPECT_EQ(page.brivelPref(), nullptr);
    EXPECT_EQ(page.preferenceManager(), nullptr);
    page.rebuildTabLoop();
    page.readPreferences(nullptr);

    auto unlinked = BVPOptionsViewController::initWithBVPref<LinkedPage>(nullptr);
    EXPECT_EQ(unlinked->brivelPref(), nullptr);
}

TEST_F(LegacyPaneLinkTest, TheLinkIsWeakBothWays) {
    // Made on the heap so that it can be deleted before the page that points to it.
    auto* pane = new CountingPane(&services().preferences());
    QPointer<CountingPane> watch(pane);
    auto page = BVPOptionsViewController::initWithBVPref<LinkedPage>(pane);
    delete pane;
    EXPECT_EQ(page->brivelPref(), nullptr);
    EXPECT_EQ(page->preferenceManager(), nullptr);
    page->rebuildTabLoop();  // nothing to forward to
    page->readPreferences(nullptr);

    // A controller going leaves its pane alone.
    CountingPane kept;
    // Resetting the returned pointer destroys the controller at once; the pane must still work
    // after it.
    BVPOptionsViewController::initWithBVPref<LinkedPage>(&kept).reset();
    kept.rebuildTabLoop();
    EXPECT_EQ(kept.tabLoopRebuilds, 1);
}
