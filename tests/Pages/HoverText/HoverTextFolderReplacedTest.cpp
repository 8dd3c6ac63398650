#include "HoverPageFixture.h"

#include "Platform/Support/BVHoverText.h"
#include "Support/PreferenceWriters.h"
#include "Vistra/Inspector.h"

#include <QDir>
#include <gtest/gtest.h>

// The Preferences folder replaced under the open page (renamed away, made
// anew, the file written there by temporary file and rename), and no watcher
// to see it: the page's own next write reads the new file, and the switches
// show what it holds, as the file does.
TEST_F(HoverPageTest, AfterThePreferencesFolderIsReplacedThePagesNextWriteShowsTheNewFile) {
    BVHoverTextSetEnabled(true);
    showPage();
    ASSERT_TRUE(page().row(QStringLiteral("AX_HOVER_TEXT_ENABLE")).isOn());

    const QString prefs = services().paths().preferenceHome + QStringLiteral("/Preferences");
    ASSERT_TRUE(QDir().rename(prefs, prefs + QStringLiteral(".old")));
    ASSERT_TRUE(QDir().mkpath(prefs));
    writeValuesAsAnotherProcess(services(), QString::fromLatin1(BVPreferencesDomain), {{BVHoverTextEnabledKey, false}});
    ASSERT_TRUE(page().row(QStringLiteral("AX_HOVER_COLOR_ENABLE")).set(true));
    settle();

    EXPECT_FALSE(page().row(QStringLiteral("AX_HOVER_TEXT_ENABLE")).isOn());
    EXPECT_EQ(stored().value(BVHoverTextEnabledKey), QVariant(false));
    EXPECT_EQ(stored().value(QStringLiteral("hoverColorEnabled")), QVariant(true));
}
