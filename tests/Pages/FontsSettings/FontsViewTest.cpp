/*
 * Drives the text-size row of the display page and the sheet it opens, and checks that the shown
 * texts, the model and the stored preferences agree. A test prepares containers, flags and
 * applications, opens the page, then brings up the sheet by pressing the row, setting the model's
 * showTextSizeSheet or revealing a key. A change made in a row travels through the model to the
 * store and back to the page, so settle() has to run before its effects are read.
 */
#include "FontsPageFixture.h"
#include "Framework/BVPSymbolIcons.h"
#include "Pages/FontsSettings/BVPFontsViewModel.h"
#include "Platform/Support/BVTextSize.h"
#include "Support/AccessibilityAudit.h"

#include <QLabel>

// The text-size row and its sheets on the display page.

namespace {

// Gives the point size a row's label was asked to show, read from a property on its QLabel. -1
// stands for a row without a label, apart from the 0 that the tests expect at the default size.
double askedPointSize(const Vistra::Row& row) {
    const auto* label = row.widget() ? row.widget()->findChild<QLabel*>() : nullptr;
    // findChild looks only at descendants, so a row whose widget is itself the label needs this
    // cast. On a null widget the cast gives null as well.
    if (!label) label = qobject_cast<QLabel*>(row.widget());
    return label ? label->property("askedPointSize").toDouble() : -1;
}

} // namespace

class FontsViewTest : public FontsPageTest {
protected:
    // The five system applications' entries, so their rows have names of their own.
    void installSystemApplications() {
        const QString folder = current().paths().dataDirs.last() + "/applications";
        const char* apps[][2] = {{"com.orvelle.Dovra", "Calendar"}, {"com.orvelle.trovel", "Trovel"},
                                 {"com.orvelle.mail", "Mail"},      {"com.orvelle.TalvoChat", "Messages"},
                                 {"com.orvelle.Notes", "Notes"}};
        // The first false means the entry declares no dynamic type. Notes still gets its row in
        // the sheet.
        for (const auto& app : apps) installApplication(app[0], app[1], false, false, folder);
    }
};

TEST_F(FontsViewTest, TheRowShowsTheGlobalSizeAndTheSheetItsSliderAndExample) {
    makeContainer("com.orvelle.Notes");
    auto page = open();
    EXPECT_EQ(page.row("AX_FONT_SIZE").text(), "Default");
    ASSERT_TRUE(page.row("AX_FONT_SIZE").press());
    settle();
    auto sheet = page.sheet();
    ASSERT_TRUE(sheet.isOpen());
    // Position 4 of the slider stands for the default size.
    EXPECT_EQ(sheet.row("AX_FONT_SIZE_SLIDER").value().toDouble(), 4.0);
    QStringList markLabels;   // the default size is marked under the slider
    for (auto* label : sheet.row("AX_FONT_SIZE_SLIDER").widget()->findChildren<QLabel*>()) markLabels << label->text();
    EXPECT_TRUE(markLabels.contains("Default"));
    EXPECT_EQ(sheet.row("AX_FONT_SIZE_EXAMPLE").text(), "Text at the default size");
    // No size of its own is asked for at the default, hence 0 and not a number of points.
    EXPECT_EQ(askedPointSize(sheet.row("AX_FONT_SIZE_EXAMPLE")), 0.0);
    EXPECT_TRUE(passesAccessibilityAudit(page.root().widget(), page));
    EXPECT_TRUE(passesAccessibilityAudit(sheet.window(), sheet));

    // One move is followed all the way: position 7 becomes the category XL, stored as "XL" under
    // "global", and both the example and the page's row then show 15 points.
    ASSERT_TRUE(sheet.row("AX_FONT_SIZE_SLIDER").set(7.0));
    settle();
    EXPECT_EQ(model().globalFontSizeCategory.get(), FontSizeCategory::XL);
    EXPECT_EQ(entry("global"), QVariant("XL"));
    EXPECT_EQ(sheet.row("AX_FONT_SIZE_EXAMPLE").text(), "Text at 15 points");
    EXPECT_EQ(askedPointSize(sheet.row("AX_FONT_SIZE_EXAMPLE")), 15.0);
    EXPECT_EQ(page.row("AX_FONT_SIZE").text(), "15 pt");
}

// The size belongs in the accessible value, which goes from "Default" to "15 pt". The accessible
// name and the window title must stay the same through that change.
TEST_F(FontsViewTest, TheRowAndTheSheetAreNamedByTheirTitleAndTheSliderReadsTheSizeItShows) {
    auto page = open();
    EXPECT_EQ(page.row("AX_FONT_SIZE").accessibleName(), "Text size");
    EXPECT_EQ(page.row("AX_FONT_SIZE").accessibleValue(), "Default");
    ASSERT_TRUE(page.row("AX_FONT_SIZE").press());
    settle();
    auto sheet = page.sheet();
    ASSERT_TRUE(sheet.isOpen());
    EXPECT_EQ(sheet.window()->windowTitle(), "Text Size");
    EXPECT_EQ(sheet.row("AX_FONT_SIZE_SLIDER").accessibleValue(), "Default");
    ASSERT_TRUE(sheet.row("AX_FONT_SIZE_SLIDER").set(7.0));
    settle();
    EXPECT_EQ(sheet.row("AX_FONT_SIZE_SLIDER").accessibleValue(), "15 pt");
    EXPECT_EQ(page.row("AX_FONT_SIZE").accessibleName(), "Text size") << "not named after the size";
    EXPECT_EQ(sheet.window()->windowTitle(), "Text Size");
}

TEST_F(FontsViewTest, ApplicationPickersListTheirSizesAndWriteOncePerPick) {
    makeContainer("com.orvelle.Notes");
    installSystemApplications();
    // With a known global size, the row's later change to "Custom" can only come from the pick
    // made for Notes.
    record("global", FontSizeCategory::DEFAULT);
    auto page = open();
    model().showTextSizeSheet = true;
    settle();
    auto sheet = page.sheet();
    const QString notesKey = "AX_FONT_SIZE_APP_SETTING.Notes";
    Vistra::Row notes = sheet.row(notesKey);
    ASSERT_TRUE(notes.exists());
    // Use the global size, then the five sizes notes can show; no Custom.
    Vistra::Row picker = pickerIn(notes);
    EXPECT_EQ(picker.options(), (QStringList{"Use preferred reading size", "10 pt", "12 pt", "14 pt", "17 pt", "24 pt"}));

    // Held by reference, so the last checks see another process's write arrive in the model's own
    // object.
    BVPBundleWithFontSetting& row = *model().bundle("com.orvelle.Notes");
    // Counting starts here, after the sheet is open, so nothing posted while opening enters the
    // counts below.
    FontsPostLog posts(services().distributedCenter());
    ASSERT_TRUE(picker.set(QString("L")));
    settle();
    ASSERT_TRUE(pickerIn(sheet.row(notesKey)).set(QString("L")));  // the same again: no write
    EXPECT_EQ(posts.count("BVPFontSizeCategoryDidChange"), 1);
    // What is stored is an index into the sizes Notes can show, not a point size: of 10, 12, 14,
    // 17 and 24, L is 14 pt and so index 2.
    EXPECT_EQ(stored("com.orvelle.Notes", "JTKGlobalZoomFactorIndexKey", Platform::PreferenceScope::Container),
              QVariant(qlonglong(2)));
    settle();
    // One application differing from the global size is enough for the page's row to say so.
    EXPECT_EQ(page.row("AX_FONT_SIZE").text(), "Custom");

    // Custom is offered only while the row is Custom.
    row.fontSizeCategory = FontSizeCategory::Custom;
    settle();
    // Seven are the preferred reading size, the five sizes and Custom. Picking S takes Custom away
    // again and leaves six.
    EXPECT_EQ(pickerIn(sheet.row(notesKey)).options().size(), 7);
    ASSERT_TRUE(pickerIn(sheet.row(notesKey)).set(QString("S")));
    settle();
    EXPECT_EQ(pickerIn(sheet.row(notesKey)).options().size(), 6);
    // The two are the picks of L and S. Neither the repeated L nor the Custom set on the model
    // adds one.
    EXPECT_EQ(posts.count("BVPFontSizeCategoryDidChange"), 2);

    // The application's own change shows, and is written nowhere.
    writeAsOtherProcess("com.orvelle.Notes", "JTKGlobalZoomFactorIndexKey", 4, Platform::PreferenceScope::Container);
    settle();
    // Index 4 is the last of the five sizes, 24 pt, which is AX2.
    EXPECT_EQ(row.fontSizeCategory.get(), FontSizeCategory::AX2);
    EXPECT_EQ(pickerIn(sheet.row(notesKey)).value(), QVariant("AX2"));
    EXPECT_EQ(posts.count("BVPFontSizeCategoryDidChange"), 2);
    EXPECT_TRUE(passesAccessibilityAudit(sheet.window(), sheet));
}

// A key on the menu sheet needs two sheets open, one above the other. Without LargeMenus that key
// opens none, not even the first.
TEST_F(FontsViewTest, RevealingASheetsKeyOpensItsSheets) {
    const struct {
        const char* key;
        bool largeMenus;
        int sheets;
    } cases[] = {
        {"ax_font_size_slider", false, 1},
        {"ax_menu_bar_font_size_max", true, 2},
        {"ax_menu_bar_font_size_max", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.largeMenus ? " with LargeMenus" : ""));
        // The flag is set before open(), so that the page is made with it.
        setFlag("LargeMenus", c.largeMenus);
        auto page = open();
        reveal(c.key);
        EXPECT_EQ(page.openSheetCount(), c.sheets);
        if (c.sheets == 2) {
            // With two sheets open, sheet() gives the menu sheet, not the text-size sheet it was
            // opened from.
            auto menu = page.sheet();
            EXPECT_TRUE(menu.row("AX_MENU_BAR_FONT_SIZE_MAX").exists());
            EXPECT_EQ(menu.row("menuOptions").text(), "Menu Options");  // worded for users
            EXPECT_TRUE(passesAccessibilityAudit(menu.window(), menu));
        }
        // Ends this case's page before the next one opens. GoogleTest calls TearDown once more
        // after the test, so the fixture's version must bear repeated calls.
        TearDown();
    }
}

// installSystemApplications() is left out on purpose here: names and icons must come from
// somewhere other than desktop entries. "com.orvelle.Dovra", for one, must still show as
// "Calendar".
TEST_F(FontsViewTest, SystemApplicationsWithoutDesktopEntriesKeepTheirNamesAndIcons) {
    makeContainer("com.orvelle.Notes");
    setFlag("LargeMenus", true);
    auto page = open();
    model().showTextSizeSheet = true;
    settle();
    auto sheet = page.sheet();
    const struct {
        const char* id;
        const char* name;
    } rows[] = {{"com.orvelle.Dovra", "Calendar"}, {"com.orvelle.TalvoChat", "Messages"},
                {"com.orvelle.trovel", "Trovel"}, {"com.orvelle.Notes", "Notes"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.id);
        const BVPBundleWithFontSetting* row = model().bundle(r.id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->displayName(), r.name);
        // The key is built from name(), while the user sees displayName(), so the two are checked
        // separately.
        const Vistra::Row shown = sheet.row("AX_FONT_SIZE_APP_SETTING." + row->name());
        ASSERT_TRUE(shown.exists());
        EXPECT_EQ(pickerIn(shown).accessibleName(), r.name);
        EXPECT_TRUE(BVPSymbolIcons::isKnown(r.id)) << "a drawing of its own where no theme has one";
    }
    EXPECT_FALSE(sheet.rowWithText("Unknown application").exists());
    EXPECT_TRUE(BVPSymbolIcons::isKnown("com.orvelle.accessibility-settings.icon.fonts.menu"));
}

TEST_F(FontsViewTest, TheInternalSwitchLetsEveryApplicationFollowAndSaysToRestartThem) {
    setFlag("LargeTextCorbix", true);
    current().featureFlags().simulateCapability("InternalInstall", true);
    // Declared as supporting dynamic type at first, so that the application is in the list when
    // the page opens.
    installApplication("org.example.Plain", "Plain", true);
    auto page = open();
    // The application stops declaring dynamic type after the list was made.
    installApplication("org.example.Plain", "Plain", false);
    model().showTextSizeSheet = true;
    settle();
    auto sheet = page.sheet();
    const QString plainKey = "AX_FONT_SIZE_APP_SETTING.Plain";
    // The row stays in the list but is locked, because the application's declaration is looked at
    // again after the list was made.
    EXPECT_TRUE(sheet.row(plainKey).isDisabled());

    // The switch, inside the stack that shows why it is locked when it is.
    Vistra::Row allowAll = sheet.rowWithText("Internal: Allow all apps");
    ASSERT_TRUE(allowAll.exists());
    // The text may find the stack around the switch instead of the switch, and then the first
    // child is taken. Only the toggle itself can be set.
    if (allowAll.typeName() != "Toggle") allowAll = allowAll.children().front();
    ASSERT_TRUE(allowAll.set(true));
    settle();
    // The switch and this setting are opposites: allowing all applications turns the opt-in
    // requirement off, which also unlocks the row of Plain.
    EXPECT_FALSE(BVSettingsLargeTextOptInEnabled());
    EXPECT_FALSE(sheet.row(plainKey).isDisabled());
    auto alert = sheet.alert();
    ASSERT_TRUE(alert.isOpen());
    EXPECT_EQ(alert.title(), "Plist check DISABLED. \nRestart the apps for which you want to see the change taking effect.");
    ASSERT_TRUE(alert.press("I will restart apps"));
    settle();
    EXPECT_FALSE(sheet.alert().isOpen());
}
