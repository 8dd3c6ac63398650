#include "Controls/HotKeys/BVPAccessibilityReaderHotkeysModel.h"
#include "Controls/HotKeys/BVPZoomHotkeysModel.h"
#include "Controls/HotKeys/HotKeyTestKeys.h"

#include "Platform/Support/BVHotkeys.h"
#include "Support/TestServices.h"

namespace {

// One shared list as the test drives it: its accessor, the getter and setter
// of its product's stored combinations, and a row of its bundled table.
struct SharedHotkeyListCase {
    const char* name;
    BVPHotkeyList& (*rows)();
    bool (*get)(const QString&, std::uint16_t*, std::uint16_t*, std::uint32_t*);
    void (*set)(const QString&, std::uint16_t, std::uint16_t, std::uint32_t);
    const char* identifier;
};

BVPHotkeyKey storedSharedCombination(const SharedHotkeyListCase& list, const QString& identifier) {
    std::uint16_t c = 0, k = 0;
    std::uint32_t m = 0;
    EXPECT_FALSE(list.get(identifier, &c, &k, &m)) << "nothing stored for " << identifier.toStdString();
    return {c, k, m};
}

BVPHotkeyModel* sharedRow(const SharedHotkeyListCase& list) {
    for (const auto& row : list.rows())
        if (row->identifier.get() == QLatin1String(list.identifier)) return row.get();
    return nullptr;
}

const SharedHotkeyListCase kSharedHotkeyLists[] = {
    {"zoom", []() -> BVPHotkeyList& { return BVPZoomHotkeysModel::shared().hotkeys; }, BVZoomGetHotkey, BVZoomSetHotkey,
     "AX_ZOOM_TOGGLE_FS_AND_PIP"},
    {"reader", []() -> BVPHotkeyList& { return BVPAccessibilityReaderHotkeysModel::shared().hotkeys; },
     BVAccessibilityReaderGetHotkey, BVAccessibilityReaderSetHotkey, "AX_READER_HOTKEY_VIEW_IN_READER"},
};

} // namespace

// Each shared list follows newly installed services: the same rows show what
// that store holds (or their defaults, written there as a list is made for
// those services), and the previous store keeps its own combinations.
TEST(SharedHotkeyLists, FollowTheInstalledServicesWithTheSameRows) {
    const BVPHotkeyKey mine{u'z', 6, Platform::KeyFlags::Command};
    const BVPHotkeyKey theirs{u'q', 12, kCtrlAlt};
    for (const SharedHotkeyListCase& list : kSharedHotkeyLists) {
        SCOPED_TRACE(list.name);
        const QString identifier = QString::fromLatin1(list.identifier);
        ScopedTestServices first;
        BVPHotkeyModel* row = sharedRow(list);
        ASSERT_NE(row, nullptr);
        const BVPHotkeyKey byDefault = row->defaultKey.get();
        ASSERT_NE(byDefault, mine);
        row->setKey(mine);
        {
            ScopedTestServices second;
            EXPECT_EQ(sharedRow(list), row);
            EXPECT_EQ(row->key().get(), byDefault);  // nothing stored here: the default, written
            EXPECT_EQ(storedSharedCombination(list, identifier), byDefault);
        }
        {
            ScopedTestServices third;
            list.set(identifier, *theirs.charCode, *theirs.keyCode, theirs.modifiers);
            EXPECT_EQ(sharedRow(list)->key().get(), theirs);
            row->setKey(byDefault);
            EXPECT_EQ(storedSharedCombination(list, identifier), byDefault);
        }
        // The first services are installed again: their combination comes back.
        EXPECT_EQ(sharedRow(list)->key().get(), mine);
        EXPECT_EQ(storedSharedCombination(list, identifier), mine);
    }
}
