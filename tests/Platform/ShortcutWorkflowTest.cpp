/*
 * Checks the simulated shortcuts of the installed services: they are added, renamed and removed by
 * identifier, looked up, and their changes are counted through an observer on the system center.
 */
#include "Platform/NotificationCenter.h"
#include "Platform/Support/BVShortcutWorkflow.h"
#include "Support/TestServices.h"

namespace {

class ShortcutWorkflowTest : public ServicesTest {};

} // namespace

TEST_F(ShortcutWorkflowTest, ListsLooksUpAndPostsEachChangeSystemWide) {
    int posts = 0;
    auto subscription = services().systemCenter().observe(BVShortcutWorkflowDataDidUpdateNotification,
                                                          [&](const Platform::Notification&) { ++posts; });
    EXPECT_TRUE(BVShortcutWorkflow::availableShortcuts().empty());

    // "b" is added before "a" and keeps its first place when renamed, so the list is in order of
    // adding, sorted neither by identifier nor by name.
    ASSERT_TRUE(BVShortcutWorkflow::simulateAdd({"b", "Backup"}));
    ASSERT_TRUE(BVShortcutWorkflow::simulateAdd({"a", "Arrive"}));
    ASSERT_TRUE(BVShortcutWorkflow::simulateAdd({"b", "Backup files"}));  // renamed in place
    EXPECT_TRUE(BVShortcutWorkflow::simulateAdd({"a", "Arrive"}));        // unchanged: no post
    EXPECT_EQ(BVShortcutWorkflow::availableShortcuts(),
              (std::vector<BVShortcutWorkflow>{{"b", "Backup files"}, {"a", "Arrive"}}));
    EXPECT_EQ(BVShortcutWorkflow::shortcutWithIdentifier("a")->name, "Arrive");
    EXPECT_FALSE(BVShortcutWorkflow::shortcutWithIdentifier("A"));  // identifiers are exact
    // Two adds and one rename; the repeated add succeeded without a post.
    EXPECT_EQ(posts, 3);

    EXPECT_FALSE(BVShortcutWorkflow::simulateAdd({"", "No identifier"}));
    EXPECT_TRUE(BVShortcutWorkflow::simulateRemove("b"));
    EXPECT_FALSE(BVShortcutWorkflow::simulateRemove("b"));
    // Only the removal that succeeded adds a post; the entry without an identifier and the second
    // removal add none.
    EXPECT_EQ(posts, 4);
    EXPECT_EQ(BVShortcutWorkflow::availableShortcuts().size(), 1u);
}

TEST_F(ShortcutWorkflowTest, EachInstalledServicesStartsWithoutShortcuts) {
    ASSERT_TRUE(BVShortcutWorkflow::simulateAdd({"a", "Arrive"}));
    {
        ScopedTestServices other;
        EXPECT_TRUE(BVShortcutWorkflow::availableShortcuts().empty());
    }
}
