/*
 * Drives the fonts page model against test services: which rows it creates, how a slider step
 * reaches the preference files, and when it reports that a custom size is in force. Flags,
 * containers and stored values are mostly set up before the model is made, because it reads them
 * at creation. A step on the global size is recorded in the category store first and then written
 * by each row that follows it. Rows for installed applications arrive later through the scheduler,
 * so those tests have to run it before looking for them.
 */
#include "Pages/FontsSettings/BVPFontsViewModel.h"

#include "FontsFixture.h"
#include "Pages/FontsSettings/BVPMenuFontHandler.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/Support/BVTextSize.h"

#include <cmath>
#include <limits>

// The fonts page model: its rows, the global size and who follows it, the
// custom-size report and the menu-bar options.

namespace {
const QString modelWroteName = QStringLiteral("BVPFontSizeCategoryDidChange");
const QString modelMenuName = QStringLiteral("BVPMenuFontSizeDidChangeNotification");
} // namespace

class FontsViewModelTest : public FontsTest {
protected:
    void setLargeMenus(bool on) { current().featureFlags().simulateEnabled("Accessibility", "LargeMenus", on); }
    // Sorted, so that the expectations do not depend on the order in which the model returns its
    // rows.
    QStringList rowIDs(const std::vector<BVPBundleWithFontSetting*>& rows) {
        QStringList ids;
        for (auto* row : rows) ids << row->bundleID();
        ids.sort();
        return ids;
    }
    // Brings stored numbers to one type before they are compared. An absent key stays invalid
    // instead of turning into 0, so a missing write cannot pass for a written zero.
    QVariant integerIn(const QString& domain, const QString& key) {
        const QVariant v = stored(domain, key);
        return v.isValid() ? QVariant(v.toLongLong()) : v;
    }
};

TEST_F(FontsViewModelTest, CreationMakesOneRowPerHandlerThatCouldBeMade) {
    // With LargeMenus off this preference alone brings in the menu row, which then exists but
    // cannot be customized. With both off, as for the second model below, there is neither a row
    // nor a menu handler.
    put("com.orvelle.brivel", "IncludeMenus", true);
    BVPFontsViewModel model;
    QStringList ids;
    for (const auto& [id, row] : model.supportedBundles()) ids << id;
    // Mail and notes have no container folder on a fresh machine; content
    // sizes need LargeTextCorbix.
    EXPECT_EQ(ids, (QStringList{"com.orvelle.Dovra", "com.orvelle.TalvoChat", "com.orvelle.trovel", "systemSizes.menu",
                                "systemSizes.sidebar", "systemSizes.voiceControlLabels"}));
    EXPECT_EQ(model.bundle("systemSizes.sidebar")->name(), "display.textSize.sidebar");
    BVPBundleWithFontSetting* menu = model.bundle("systemSizes.menu");
    EXPECT_EQ(menu->type(), BVPBundleWithFontSetting::BundleTypes::Menu);
    EXPECT_FALSE(menu->allowToCustomize());
    // The same object, not an equal one: the model hands out the handler that the menu row uses.
    EXPECT_EQ(model.menuFontHandler(), &menu->defaultsHandler());
    EXPECT_EQ(rowIDs(model.customizableBundles()),
              (QStringList{"com.orvelle.Dovra", "com.orvelle.TalvoChat", "com.orvelle.trovel"}));
    // Without LargeMenus the menu-bar options are not loaded.
    EXPECT_EQ(model.menuBarFontSizeMax.get(), 0.0);
    EXPECT_FALSE(model.allowHalfScreenWidthForStatusItems.get());
    EXPECT_EQ(model.globalFontSizeCategory.get(), FontSizeCategory::DEFAULT);
    // DEFAULT sits at slider position 4, counted from 0.
    EXPECT_EQ(model.globalFontSizeIndex(), 4.0);

    // The container folders and the flag have to exist before the second model is made, since the
    // handlers are chosen at creation.
    makeContainer("com.orvelle.Notes");
    makeContainer("com.orvelle.mail");
    current().featureFlags().simulateEnabled("Accessibility", "LargeTextCorbix", true);
    put("com.orvelle.brivel", "IncludeMenus", false);
    BVPFontsViewModel more;
    EXPECT_TRUE(more.bundle("com.orvelle.Notes"));
    EXPECT_TRUE(more.bundle("com.orvelle.mail"));
    // The content-size handler for all applications is filed under the global domain, so that
    // domain serves as a row id. The assertion guards the dereferences that follow.
    ASSERT_TRUE(more.bundle(globalDomain()));
    EXPECT_EQ(more.bundle(globalDomain())->type(), BVPBundleWithFontSetting::BundleTypes::ContentSize);
    EXPECT_EQ(more.bundle(globalDomain())->name(), "Global uiContentSize");
    EXPECT_FALSE(more.bundle("systemSizes.menu"));
    EXPECT_FALSE(more.menuFontHandler());
}

// Ties go to the even neighbour: 0.5 gives 0 (XXXS), while 13.5 and 14.5 both give 14 (AX5).
// Rounding halves up would turn 14.5 into 15, one past the last size, and the step would be lost.
// NaN and 1e300 fit no integer, and converting them is undefined in C++, so the range has to be
// checked before the conversion.
TEST_F(FontsViewModelTest, TheSliderIndexRoundsTiesToEvenAndIgnoresWhatIsOutOfRange) {
    const struct {
        double index;
        std::optional<FontSizeCategory> global;  // none: ignored
    } cases[] = {
        {4.4, FontSizeCategory::DEFAULT}, {14.5, FontSizeCategory::AX5}, {13.5, FontSizeCategory::AX5},
        {0.5, FontSizeCategory::XXXS},     {7, FontSizeCategory::XL},     {15, std::nullopt},
        {-1, std::nullopt},               {std::nan(""), std::nullopt},  {1e300, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        ScopedTestServices fresh;
        // Before the store is made: it reads the global size once.
        put("com.orvelle.brivel", "FontSizeCategory", QVariantMap{{"version", "3.0"}, {"global", "S"}});
        BVPFontsViewModel model;
        FontsPostLog posts(fresh.services().distributedCenter());
        model.setGlobalFontSizeIndex(c.index);
        EXPECT_EQ(model.globalFontSizeCategory.get(), c.global.value_or(FontSizeCategory::S));
        EXPECT_EQ(entry("global"), QVariant(c.global.value_or(FontSizeCategory::S).rawValue()));
        EXPECT_EQ(posts.count(modelWroteName), c.global ? 1 : 0);
        // An ignored index must not touch the store either, so not even a domain's change notice
        // may appear.
        if (!c.global) {
            EXPECT_TRUE(posts.names.isEmpty());
        }
    }
    ScopedTestServices fresh;
    put("com.orvelle.brivel", "FontSizeCategory", QVariantMap{{"version", "3.0"}, {"global", "Custom"}});
    BVPFontsViewModel marker;
    EXPECT_EQ(marker.globalFontSizeIndex(), 4.0);  // the store read Custom as DEFAULT
}

TEST_F(FontsViewModelTest, ANewGlobalSizeIsRecordedFirstThenEveryFollowerWritesIt) {
    put("com.orvelle.brivel", "IncludeMenus", true);
    record("global", FontSizeCategory::DEFAULT);
    put("com.orvelle.TalvoChat", "TextFontSize", 14);  // messages has a size of its own
    BVPFontsViewModel model;
    // 14 points is the body size of L, so this row has its own size and is missing from the
    // followers below.
    ASSERT_EQ(model.bundle("com.orvelle.TalvoChat")->fontSizeCategory.get(), FontSizeCategory::L);
    EXPECT_EQ(rowIDs(model.bundlesFollowingGlobal()),
              (QStringList{"com.orvelle.Dovra", "com.orvelle.trovel", "systemSizes.menu", "systemSizes.sidebar",
                           "systemSizes.voiceControlLabels"}));

    FontsPostLog posts(services().distributedCenter());
    model.setGlobalFontSizeIndex(7);  // XL
    EXPECT_EQ(entry("global"), QVariant("XL"));
    // Each follower stores XL in its own form: 15 points for Dovra, the menu and the voice control
    // labels, a size mode of 3 for the sidebar and the text "XL" for trovel.
    EXPECT_EQ(integerIn("com.orvelle.Dovra", "CalUICanvasOccurrenceFontSize"), QVariant(qlonglong(15)));
    EXPECT_EQ(integerIn(globalDomain(), "OrvelleSidebarSizeMode"), QVariant(qlonglong(3)));
    EXPECT_EQ(integerIn(globalDomain(), "OrvelleMenuFontSize"), QVariant(qlonglong(15)));
    EXPECT_EQ(integerIn("com.orvelle.speech.recognition.OrvelleSpeechRecognition.prefs", "ZVKLabelFontSize"),
              QVariant(qlonglong(15)));
    EXPECT_EQ(stored("com.orvelle.trovel", "FontSizeCategory"), QVariant("XL"));
    // Not a follower, so its 14 points outlast the step.
    EXPECT_EQ(integerIn("com.orvelle.TalvoChat", "TextFontSize"), QVariant(qlonglong(14)));
    // One notice for the whole step, however many followers wrote.
    EXPECT_EQ(posts.count(modelWroteName), 1);
    // The global entry is written before any follower's keys.
    ASSERT_FALSE(posts.names.isEmpty());
    EXPECT_EQ(posts.names.first(), "com.orvelle.brivel.changed");
    // One write per file: each domain announces the keys the step changed in it once,
    // and the menu's own notice comes after its size is written.
    const QString globalChanged = globalDomain() + ".changed";
    for (const QString& name : {QStringLiteral("com.orvelle.brivel.changed"), globalChanged,
                                QStringLiteral("com.orvelle.Dovra.changed"), QStringLiteral("com.orvelle.trovel.changed")})
        EXPECT_EQ(posts.count(name), 1) << name.toStdString();
    // The log appends to both lists together, so a position in names is valid in userInfos. Had
    // the notice never been posted, indexOf would give -1 and value() an empty map, and the check
    // would fail without crashing.
    const QStringList globalKeys =
        posts.userInfos.value(posts.names.indexOf(globalChanged)).value("ChangedKeys").toStringList();
    // Sidebar and menu sizes share the global domain, so both keys have to travel in its single
    // notice. Saving them one after the other would post twice and fail the count above.
    EXPECT_TRUE(globalKeys.contains("OrvelleSidebarSizeMode") && globalKeys.contains("OrvelleMenuFontSize"))
        << globalKeys.join(", ").toStdString();
    // Listeners that read the size on this notice must find the new one. A menu notice that was
    // never posted has index -1 and fails here as well.
    EXPECT_GT(posts.names.indexOf(BVPMenuFontHandler::menuFontSizeDidChangeNotification), posts.names.indexOf(globalChanged));
    // Rows following the global size still show UseGlobal.
    EXPECT_EQ(model.bundle("com.orvelle.Dovra")->fontSizeCategory.get(), FontSizeCategory::UseGlobal);
}

TEST_F(FontsViewModelTest, TheServicesAreToldWhetherAnyCustomSizeIsInForce) {
    record("global", FontSizeCategory::DEFAULT);
    BVPFontsViewModel model;
    EXPECT_FALSE(BVHasUserCustomFontsSet());

    // Position 6 is L, a size other than DEFAULT, which counts as custom; going back to position 4
    // clears the report.
    model.setGlobalFontSizeIndex(6);
    EXPECT_TRUE(BVHasUserCustomFontsSet());
    model.setGlobalFontSizeIndex(4);
    EXPECT_FALSE(BVHasUserCustomFontsSet());

    // An application changing its own size tells the model through its handler.
    writeAsOtherProcess("com.orvelle.Dovra", "CalUICanvasOccurrenceFontSize", 18);
    EXPECT_EQ(model.bundle("com.orvelle.Dovra")->fontSizeCategory.get(), FontSizeCategory::Custom);
    EXPECT_TRUE(BVHasUserCustomFontsSet());
    EXPECT_EQ(rowIDs(model.customizedBundles()), QStringList{"com.orvelle.Dovra"});
}

TEST_F(FontsViewModelTest, MenuBarOptionsLoadWithLargeMenusAndWriteOnlyOutsideProgrammaticUpdates) {
    // The flag and both stored values come before the model, which loads the menu-bar options when
    // it is made.
    setLargeMenus(true);
    put(globalDomain(), "OrvelleMenuBarFontSize", 30);
    put("com.orvelle.brivel", "menuBarOptions", QVariantMap{{"allowHalfScreenWidthForStatusItems", true}});
    BVPFontsViewModel model;
    EXPECT_EQ(model.menuBarFontSizeMax.get(), 30.0);
    EXPECT_TRUE(model.allowHalfScreenWidthForStatusItems.get());
    EXPECT_TRUE(model.bundle("systemSizes.menu")->allowToCustomize());

    FontsPostLog posts(services().distributedCenter());
    const struct {
        double set;
        qlonglong stored;
    } sizes[] = {{24.5, 24}, {25.5, 26}, {1e300, 21}, {8, 21}};
    for (const auto& c : sizes) {
        SCOPED_TRACE(c.set);
        model.menuBarFontSizeMax = c.set;
        EXPECT_EQ(integerIn(globalDomain(), "OrvelleMenuBarFontSize"), QVariant(c.stored));
    }
    // Inside updateProgrammatically the field changes but nothing is written, so the key still
    // holds the 21 from the last case of the table.
    model.updateProgrammatically([&] { model.menuBarFontSizeMax = 40.0; });
    EXPECT_EQ(integerIn(globalDomain(), "OrvelleMenuBarFontSize"), QVariant(qlonglong(21)));

    // Only names is emptied, so from here on its positions no longer match those in userInfos;
    // counting by name still works.
    posts.names.clear();
    model.allowHalfScreenWidthForStatusItems = false;
    EXPECT_EQ(stored("com.orvelle.brivel", "menuBarOptions"),
              QVariant(QVariantMap{{"allowHalfScreenWidthForStatusItems", false}}));
    EXPECT_EQ(posts.count(modelMenuName), 1);

    ScopedTestServices fresh;
    // Fresh services start without the flag, and without it the maximum would stay 0 instead of
    // 21.
    setLargeMenus(true);
    BVPFontsViewModel unset;
    EXPECT_EQ(unset.menuBarFontSizeMax.get(), 21.0);
    // The key can also hold text. It is not a number, so the model takes the same 21 as for an
    // absent key.
    put(globalDomain(), "OrvelleMenuBarFontSize", "large");  // the display page's form
    BVPFontsViewModel text;
    EXPECT_EQ(text.menuBarFontSizeMax.get(), 21.0);
}

TEST_F(FontsViewModelTest, MakingTheModelReportsCustomSizesAndLeavesTheOptInSwitchUnwritten) {
    record("global", FontSizeCategory::DEFAULT);
    {
        BVPFontsViewModel model;
        EXPECT_FALSE(model.ignoreDynamicTypePlistCheck.get()) << "an absent switch reads as on";
        EXPECT_FALSE(stored("com.orvelle.brivel", "LargeTextOptIn").isValid());
        // Making the model writes the report even when nothing is customized, while the switch
        // above is only read and stays absent.
        EXPECT_EQ(stored("com.orvelle.brivel", "HasUserCustomFontsSet"), QVariant(false));
    }
    // A stale report is corrected each time the model is made; a forced one is left.
    BVHasUserCustomFontsSetEnabled(true);
    {
        BVPFontsViewModel model;
        EXPECT_EQ(stored("com.orvelle.brivel", "HasUserCustomFontsSet"), QVariant(false));
    }
    force("com.orvelle.brivel", {{"HasUserCustomFontsSet", true}});
    BVPFontsViewModel model;
    // The global size is still DEFAULT, so the true comes from the forced value, which the model's
    // own report does not override.
    EXPECT_TRUE(BVHasUserCustomFontsSet());
}

TEST_F(FontsViewModelTest, IgnoringTheDynamicTypeCheckTurnsTheOptInSwitchTheOtherWay) {
    // The field is the inverse of the stored switch: opt-in off reads as ignoring the check.
    BVSettingsSetLargeTextOptInEnabled(false);
    BVPFontsViewModel model;
    EXPECT_TRUE(model.ignoreDynamicTypePlistCheck.get());
    model.ignoreDynamicTypePlistCheck = false;
    EXPECT_TRUE(BVSettingsLargeTextOptInEnabled());
    // Unlike the menu-bar size, this switch is written even during a programmatic update.
    model.updateProgrammatically([&] { model.ignoreDynamicTypePlistCheck = true; });
    EXPECT_FALSE(BVSettingsLargeTextOptInEnabled());
}

TEST_F(FontsViewModelTest, ListedApplicationsGetContentSizeRowsUnlessTheyHaveOneOrTheStoreRefusesTheirId) {
    setFlag("LargeTextCorbix", true);
    record("global", FontSizeCategory::DEFAULT);
    // Mail gets its own handler only when its container folder exists, and the test needs that row
    // to be there before the listing finds Mail again.
    makeContainer("com.orvelle.mail");
    installApplication("org.example.Reader", "Reader");
    installApplication("com.orvelle.mail", "Mail");    // has a row of its own already
    installApplication("org example bad", "Spaced");   // an id the store refuses
    // The names stored under this key are not those of the categories: the one ending in XL is
    // read as L.
    put("org.example.Reader", "UIPreferredContentSizeCategoryName", "ZKTSContentSizeCategoryXL");
    BVPFontsViewModel model;
    // The listing runs apart from creating the model, so the application rows exist only once the
    // scheduler has run dry.
    scheduler().runUntilIdle();
    BVPBundleWithFontSetting* reader = model.bundle("org.example.Reader");
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->type(), BVPBundleWithFontSetting::BundleTypes::ContentSize);
    EXPECT_EQ(reader->fontSizeCategory.get(), FontSizeCategory::L);
    // The size found in the application's own preferences is also recorded in the category store
    // under its id.
    EXPECT_EQ(entry("org.example.Reader"), QVariant("L"));
    EXPECT_NE(model.bundle("com.orvelle.mail")->type(), BVPBundleWithFontSetting::BundleTypes::ContentSize);
    EXPECT_FALSE(model.bundle("org example bad"));
}

// The installed applications are listed off the main thread: the model is
// made without them, their rows join a batch per turn of the main queue in
// the order of their names, and a slider step in between is answered.
TEST_F(FontsViewModelTest, ApplicationRowsFillInABatchAtATimeWhileTheSliderAnswers) {
    setFlag("LargeTextCorbix", true);
    record("global", FontSizeCategory::DEFAULT);
    // Two full batches and three rows more, so filling takes more than two turns and there is a
    // point in the middle to test.
    const int count = 2 * BVPFontsViewModel::kApplicationRowsPerBatch + 3;
    QStringList ids;
    for (int i = 0; i < count; ++i) {
        // Padding to three digits makes text order match number order: 7 becomes App007 and 10
        // becomes App010. The first and last ids are then in the first and last batch.
        ids << QStringLiteral("org.example.App%1").arg(i, 3, 10, QLatin1Char('0'));
        installApplication(ids.back(), QStringLiteral("App %1").arg(i, 3, 10, QLatin1Char('0')));
    }
    BVPFontsViewModel model;
    EXPECT_TRUE(model.listingApplications());
    EXPECT_FALSE(model.bundle(ids.first()));
    // Runs one due task at a time and stops as soon as the first batch has arrived. If the tasks
    // run out first, the loop ends too and the assertion below reports it.
    while (!model.bundle(ids.first()) && scheduler().runOneDueNow()) {}
    ASSERT_TRUE(model.bundle(ids.first()));
    EXPECT_TRUE(model.listingApplications());
    EXPECT_FALSE(model.bundle(ids.last()));

    // The step lands between two batches, while some rows exist and others do not, and it has to
    // take effect at once.
    model.setGlobalFontSizeIndex(6);
    EXPECT_EQ(model.globalFontSizeCategory.get(), FontSizeCategory::allSizes()[6]);
    EXPECT_TRUE(BVHasUserCustomFontsSet());

    scheduler().runUntilIdle();
    EXPECT_FALSE(model.listingApplications());
    for (const QString& id : ids) {
        SCOPED_TRACE(id.toStdString());
        // Stops at the first missing row, since the next line dereferences it.
        ASSERT_TRUE(model.bundle(id));
        EXPECT_EQ(model.bundle(id)->type(), BVPBundleWithFontSetting::BundleTypes::ContentSize);
    }
    // Rows made after the step read the new global size too.
    EXPECT_EQ(model.bundle(ids.last())->fontSizeCategory.get(), FontSizeCategory::UseGlobal);
}
