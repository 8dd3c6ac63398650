#include "LiveSpeechPageFixture.h"
#include "Framework/BVPSymbolIcons.h"
#include "Pages/LiveSpeech/CategorySymbolSource.h"
#include "Pages/LiveSpeech/CategoryView.h"
#include "Pages/LiveSpeech/CreateCategoryView.h"
#include "Platform/Log.h"
#include "Support/AccessibilityAudit.h"

#include <QAccessible>
#include <gtest/gtest.h>

using Vistra::Inspector;

namespace {

QStringList shownCategories(const std::vector<Platform::LiveSpeechCategory>& categories) {
    QStringList out;
    for (const auto& c : categories) out << c.localizedName;
    return out;
}

class LiveSpeechCategorySheetTest : public LiveSpeechPageTest {
protected:
    Inspector openCreateSheet(const Inspector& page) {
        EXPECT_TRUE(page.row("AX_LIVE_SPEECH_ADD_CATEGORY").press());
        settle();
        return page.sheet();
    }
};

} // namespace

TEST(CategorySymbolSourceTest, OffersTheFirstFreeSymbolAndSpeaksItsName) {
    const QStringList& all = CategorySymbolSource::allSymbolImageNames();
    ASSERT_EQ(all.size(), 29);
    EXPECT_EQ(CategorySymbolSource::firstAvailableSymbol({}), "house.fill");
    QSet<QString> allButLast(all.begin(), all.end());
    allButLast.remove("figure.2.left.holdinghands");
    EXPECT_EQ(CategorySymbolSource::firstAvailableSymbol(allButLast), "figure.2.left.holdinghands");
    EXPECT_EQ(CategorySymbolSource::firstAvailableSymbol(QSet<QString>(all.begin(), all.end())), QString());
    EXPECT_EQ(CategorySymbolSource::accessibilityName(QString()), QString());
    EXPECT_EQ(CategorySymbolSource::accessibilityName("car.fill"), "Car");
    for (const QString& name : all) {
        EXPECT_NE(CategorySymbolSource::accessibilityName(name), "liveSpeech.symbolName." + name) << name.toStdString();
        EXPECT_TRUE(BVPSymbolIcons::isKnown(name) && !BVPSymbolIcons::find(name).isNull()) << name.toStdString();
    }
}

TEST(CategorySymbolSourceTest, NamesAreCutAtFortyUserPerceivedCharacters) {
    const QString latin(45, u'a');
    EXPECT_EQ(CreateCategoryView::truncated(latin, 40), QString(40, u'a'));
    QString emoji;
    for (int i = 0; i < 45; ++i) emoji += QString::fromUtf8("\U0001F469\u200D\U0001F4BB");  // one cluster each
    const QString cut = CreateCategoryView::truncated(emoji, 40);
    EXPECT_EQ(cut.size(), emoji.size() / 45 * 40);
    EXPECT_EQ(CreateCategoryView::truncated(QString::fromUtf8("e\u0301"), 40), QString::fromUtf8("e\u0301"));
}

TEST_F(LiveSpeechCategorySheetTest, CreatingACategoryProposesTheFirstSymbolAndRefusesBlankOrTakenNames) {
    addCategory("Work");
    const Inspector page = showPage();
    Inspector sheet = openCreateSheet(page);
    ASSERT_TRUE(sheet.isOpen());
    EXPECT_FALSE(model().isEditingCategory);
    EXPECT_EQ(model().selectedCategorySymbol.get(), "house.fill");
    EXPECT_TRUE(sheet.row("AX_OK").isDisabled());  // blank
    EXPECT_TRUE(passesAccessibilityAudit(sheet.window(), sheet));

    ASSERT_TRUE(sheet.row("AX_LIVE_SPEECH_CATEGORY_NAME").set(" \n "));
    settle();
    EXPECT_TRUE(sheet.row("AX_OK").isDisabled());
    EXPECT_FALSE(sheet.row("AX_LIVE_SPEECH_CATEGORY_TAKEN").isShown());
    ASSERT_TRUE(sheet.row("AX_LIVE_SPEECH_CATEGORY_NAME").set("Work"));
    settle();
    EXPECT_TRUE(sheet.row("AX_OK").isDisabled());
    EXPECT_TRUE(sheet.row("AX_LIVE_SPEECH_CATEGORY_TAKEN").isShown());
    ASSERT_TRUE(sheet.row("AX_LIVE_SPEECH_CATEGORY_NAME").set("work"));  // letter case counts
    settle();
    EXPECT_FALSE(sheet.row("AX_OK").isDisabled());
    ASSERT_TRUE(sheet.row("AX_LIVE_SPEECH_CATEGORY_NAME").set(QString(45, u'x')));
    EXPECT_EQ(model().selectedCategoryName->size(), 40);

    // A symbol cell is one button named by its symbol, selected when chosen.
    Vistra::Row car = sheet.row("AX_LIVE_SPEECH_SYMBOL.car.fill");
    EXPECT_EQ(car.accessibleName(), "Car");
    EXPECT_EQ(car.accessibleRole(), int(QAccessible::Button));
    ASSERT_TRUE(car.press());
    settle();
    EXPECT_EQ(model().selectedCategorySymbol.get(), "car.fill");
    QAccessibleInterface* cell = QAccessible::queryAccessibleInterface(sheet.row("AX_LIVE_SPEECH_SYMBOL.car.fill").control());
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->state().selected);

    ASSERT_TRUE(sheet.row("AX_LIVE_SPEECH_CATEGORY_NAME").set("Errands"));
    ASSERT_TRUE(sheet.row("AX_OK").press());
    settle();
    EXPECT_FALSE(page.sheet().isOpen());
    EXPECT_EQ(shownCategories(model().savedCategories), (QStringList{"Recents", "Saved", "Errands", "Work"}));
    EXPECT_EQ(model().selectedCategoryName.get(), QString());
    EXPECT_EQ(model().selectedCategorySymbol.get(), "house.fill");
    EXPECT_TRUE(page.row("AX_LIVE_SPEECH_CATEGORY_DETAIL.Errands").isShown());
}

TEST_F(LiveSpeechCategorySheetTest, EditingWritesOnlyWhatChangedAndLogsFailures) {
    const QString work = addCategory("Work", {}, "car.fill");
    addCategory("Home");
    const Inspector page = showPage();
    ASSERT_TRUE(page.row("AX_LIVE_SPEECH_CATEGORY_DETAIL.Work").press());
    settle();
    ASSERT_TRUE(page.sheet().row("AX_LIVE_SPEECH_EDIT_CATEGORY").press());
    settle();
    Inspector editSheet = page.sheet();
    ASSERT_TRUE(model().isEditingCategory);
    EXPECT_EQ(model().selectedCategoryName.get(), "Work");
    EXPECT_EQ(model().selectedCategorySymbol.get(), "car.fill");
    EXPECT_FALSE(editSheet.row("AX_OK").isDisabled());  // its own name passes
    ASSERT_TRUE(editSheet.row("AX_LIVE_SPEECH_CATEGORY_NAME").set("Home"));
    settle();
    EXPECT_TRUE(editSheet.row("AX_OK").isDisabled());
    ASSERT_TRUE(editSheet.row("AX_LIVE_SPEECH_CATEGORY_NAME").set("Work"));
    ASSERT_TRUE(editSheet.row("AX_LIVE_SPEECH_SYMBOL.heart.fill").press());
    settle();

    Platform::LogCapture log;
    Store::deleteCategory(work);  // gone meanwhile: the symbol change fails, logged
    ASSERT_TRUE(editSheet.row("AX_OK").press());
    settle();
    EXPECT_TRUE(log.contains("BrivelPrefs:Could not update category with symbol heart.fill."))
        << log.texts().join('\n').toStdString();
    EXPECT_FALSE(log.containsPrefix("BrivelPrefs:Could not update category with name"));  // unchanged: not written
    EXPECT_EQ(shownCategories(model().savedCategories), (QStringList{"Recents", "Saved", "Home"}));
}

TEST_F(LiveSpeechCategorySheetTest, AFailedCreateStillClosesAndLeavesTheListAlone) {
    const Inspector page = showPage();
    openCreateSheet(page);
    model().selectedCategoryName = QStringLiteral("Trips");
    model().selectedCategorySymbol = QString();  // the store refuses a category without a symbol
    Platform::LogCapture log;
    CreateCategoryView{model()}.saveCategory();
    settle();
    EXPECT_TRUE(log.contains("BrivelPrefs:Could not create category with name Trips."));
    EXPECT_FALSE(page.sheet().isOpen());
    EXPECT_EQ(model().savedCategories->size(), 2u);
    EXPECT_EQ(model().selectedCategoryName.get(), QString());
    EXPECT_EQ(model().selectedCategorySymbol.get(), "house.fill");
}

TEST_F(LiveSpeechCategorySheetTest, CancelWritesNothing) {
    const Inspector page = showPage();
    Inspector sheet = openCreateSheet(page);
    ASSERT_TRUE(sheet.row("AX_LIVE_SPEECH_CATEGORY_NAME").set("Kept?"));
    ASSERT_TRUE(sheet.row("AX_CANCEL").press());
    settle();
    EXPECT_FALSE(page.sheet().isOpen());
    EXPECT_EQ(Store::categories().size(), 2u);
    EXPECT_EQ(model().selectedCategoryName.get(), QString());
}

TEST_F(LiveSpeechCategorySheetTest, CategoriesSortRecentsSavedThenByNameKeepingEqualNamesInOrder) {
    addCategory("beta");
    addCategory("Alpha");
    addCategory("alpha");
    showPage();
    std::vector<Platform::LiveSpeechCategory> categories = Store::categories();
    std::rotate(categories.begin(), categories.begin() + 2, categories.end());  // built-ins last
    BVPLiveSpeechViewModel::sortCategories(categories);
    EXPECT_EQ(shownCategories(categories), (QStringList{"Recents", "Saved", "Alpha", "alpha", "beta"}));
}

TEST_F(LiveSpeechCategorySheetTest, AFailedRenameIsLoggedAndTheListStillReloads) {
    const QString work = addCategory("Work");
    showPage();
    CategoryView::openCategory(model(), storedCategory(work));
    model().showingPhrasesSheet = false;
    model().isEditingCategory = true;
    model().selectedCategoryName = QStringLiteral("Job");
    Store::deleteCategory(work);
    Platform::LogCapture log;
    CreateCategoryView{model()}.saveCategory();
    EXPECT_TRUE(log.contains("BrivelPrefs:Could not update category with name Job."));
    EXPECT_EQ(model().currentCategoryName.get(), "Job");
    EXPECT_EQ(shownCategories(model().savedCategories), (QStringList{"Recents", "Saved"}));
}
