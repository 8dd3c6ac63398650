/*
 * Checks how categories for live speech are created, edited, sorted and drawn, from the symbol
 * list and the name limit up to the sheets on the page. The plain tests call the symbol, name and
 * painting code directly and compare strings or pixels. The fixture tests open a sheet, fill in
 * its name and symbol, which land in the shared model, and then confirm or cancel, after which the
 * model, the store and the page's list must agree. Settling comes between a user action and checks
 * on its result, and a log capture has to exist before the step whose messages it is to hold.
 */
#include "LiveSpeechPageFixture.h"
#include "Framework/BVPSymbolIcons.h"
#include "Pages/LiveSpeech/CategorySymbolSource.h"
#include "Pages/LiveSpeech/CategoryNameField.h"
#include "Pages/LiveSpeech/CategoryView.h"
#include "Pages/LiveSpeech/CreateCategoryView.h"
#include "Pages/LiveSpeech/SymbolImageView.h"
#include "Platform/Log.h"
#include "Support/AccessibilityAudit.h"
#include "Support/KeyInput.h"
#include "Vistra/WindowFocus.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPainter>
#include <gtest/gtest.h>

#include <functional>

using Vistra::Inspector;

namespace {

// Keeps the given order, so one comparison with a QStringList checks both which categories are
// listed and how they are sorted.
QStringList shownCategories(const std::vector<Platform::LiveSpeechCategory>& categories) {
    QStringList out;
    for (const auto& c : categories) out << c.localizedName;
    return out;
}

class LiveSpeechCategorySheetTest : public LiveSpeechPageTest {
protected:
    // Returns the page's sheet even when none opened: the EXPECT reports a failed press but does
    // not stop the test, so callers that rely on the sheet assert isOpen() themselves.
    Inspector openCreateSheet(const Inspector& page) {
        EXPECT_TRUE(page.row("AX_LIVE_SPEECH_ADD_CATEGORY").press());
        settle();
        return page.sheet();
    }
    // Puts text in the sheet's name field, as typing or pasting would.
    bool setName(const Inspector& sheet, const QString& text) {
        // The cast gives null when the row is missing its line edit, and the caller then gets
        // false instead of a crash.
        auto* field = qobject_cast<QLineEdit*>(sheet.row("AX_LIVE_SPEECH_CATEGORY_NAME").control());
        if (!field) return false;
        // setText() replaces the whole text and emits textChanged but not textEdited, so the field
        // has to handle changes that no key press made.
        field->setText(text);
        settle();
        return true;
    }
    // Presses a symbol cell of the sheet's grid.
    bool pressSymbol(const Inspector& sheet, const QString& symbol) {
        // Cells are found by the symbol's name after the dot, as in
        // "AX_LIVE_SPEECH_SYMBOL.car.fill". True means that a button was found and clicked, so
        // callers still check the model for the choice.
        auto* cell = qobject_cast<QAbstractButton*>(sheet.row("AX_LIVE_SPEECH_SYMBOL." + symbol).control());
        if (!cell) return false;
        cell->click();
        settle();
        return true;
    }
};

} // namespace

// The proposed symbol is the first in list order that is not in the set of used ones, with an
// empty string when none is left.
TEST(CategorySymbolSourceTest, OffersTheFirstFreeSymbolAndSpeaksItsName) {
    const QStringList& all = CategorySymbolSource::allSymbolImageNames();
    ASSERT_EQ(all.size(), 29);
    EXPECT_EQ(CategorySymbolSource::firstAvailableSymbol({}), "house.fill");
    // With 28 of the 29 symbols used, the one left out is the only right answer, so the search has
    // to go through the used ones to find it.
    QSet<QString> allButLast(all.begin(), all.end());
    allButLast.remove("figure.2.left.holdinghands");
    EXPECT_EQ(CategorySymbolSource::firstAvailableSymbol(allButLast), "figure.2.left.holdinghands");
    EXPECT_EQ(CategorySymbolSource::firstAvailableSymbol(QSet<QString>(all.begin(), all.end())), QString());
    EXPECT_EQ(CategorySymbolSource::accessibilityName(QString()), QString());
    EXPECT_EQ(CategorySymbolSource::accessibilityName("car.fill"), "Car");
    for (const QString& name : all) {
        // A symbol without a spoken name would come back as its lookup key, which a screen reader
        // would then read aloud.
        EXPECT_NE(CategorySymbolSource::accessibilityName(name), "liveSpeech.symbolName." + name) << name.toStdString();
        // Known and drawable are separate demands: a listed symbol must be registered and must
        // also yield an icon that is not null.
        EXPECT_TRUE(BVPSymbolIcons::isKnown(name) && !BVPSymbolIcons::find(name).isNull()) << name.toStdString();
    }
}

// The limit counts grapheme clusters, not the UTF-16 units that QString::size() counts, so a cut
// never falls inside an emoji or between a letter and its accent.
TEST(CategorySymbolSourceTest, NamesAreCutAtFortyUserPerceivedCharacters) {
    const QString latin(45, u'a');
    EXPECT_EQ(CategoryNameField::truncated(latin, 40), QString(40, u'a'));
    QString emoji;
    for (int i = 0; i < 45; ++i) emoji += QString::fromUtf8("\U0001F469\u200D\U0001F4BB");  // one cluster each
    const QString cut = CategoryNameField::truncated(emoji, 40);
    // Each emoji takes 5 UTF-16 units: two surrogate pairs and a joiner. The 45 make 225 units and
    // the cut leaves 225 / 45 * 40 = 200; a cut at 40 units would leave only 8 of them.
    EXPECT_EQ(cut.size(), emoji.size() / 45 * 40);
    // A letter with a combining accent is two units but one character, and text under the limit
    // comes back unchanged.
    EXPECT_EQ(CategoryNameField::truncated(QString::fromUtf8("e\u0301"), 40), QString::fromUtf8("e\u0301"));
}

// Fixed colours for both schemes, so that the pixel checks do not depend on the theme of the
// machine running them.
QPalette symbolTestPalette(bool dark) {
    QPalette palette;
    palette.setColor(QPalette::Window, dark ? QColor(30, 30, 30) : QColor(236, 236, 236));
    palette.setColor(QPalette::WindowText, dark ? Qt::white : Qt::black);
    palette.setColor(QPalette::Text, dark ? Qt::white : Qt::black);
    palette.setColor(QPalette::PlaceholderText, dark ? QColor(150, 150, 150) : QColor(110, 110, 110));
    return palette;
}

// The colour a cell of the symbol grid shows at a point, drawn over a
// background of the palette's window colour.
QColor symbolCellPixel(bool selected, bool dark, const QPoint& at) {
    const QPalette palette = symbolTestPalette(dark);
    // The image is filled before painting because the cell's fills may be translucent and the
    // result then depends on what lies beneath.
    QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
    image.fill(palette.color(QPalette::Window));
    QPainter painter(&image);
    SymbolImageView::paint(painter, QRectF(0, 0, 48, 48), QStringLiteral("car.fill"), selected, palette);
    // Painting is ended before the pixel is read, so the image is complete and no longer in use by
    // the painter.
    painter.end();
    return image.pixelColor(at);
}

// Ordinary source-over blending for an opaque background, giving an opaque result: a white fill at
// alpha 0.25 over black comes out as 0.25 in each channel.
QColor over(const QColor& fill, const QColor& background) {
    const double a = fill.alphaF();
    return QColor::fromRgbF(fill.redF() * a + background.redF() * (1 - a),
                            fill.greenF() * a + background.greenF() * (1 - a),
                            fill.blueF() * a + background.blueF() * (1 - a));
}

// Allows a difference of 2 out of 255 in each channel, since blending in 8-bit premultiplied
// pixels rounds differently from the floating-point sum in over().
bool near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 && std::abs(a.blue() - b.blue()) <= 2;
}

TEST(SymbolImageViewTest, FillsRingAndSymbolFollowTheSelectionAndTheScheme) {
    EXPECT_EQ(SymbolImageView::selectedFillDark(), QColor(30, 54, 84));
    EXPECT_EQ(SymbolImageView::selectedFillLight(), QColor::fromHsvF(215.0 / 360.0, 0.25, 1.0));
    // Inside the inner circle, clear of the 20-point symbol; on the ring; outside both.
    const QPoint inner(24, 24 - 13), ring(24, 1), outside(1, 1);
    struct Case {
        bool selected, dark;
        QColor inner;
    };
    // The four cases cover both selection states in both schemes; each carries the fill expected
    // inside the circle, while the ring's colour is worked out in the loop.
    for (const Case& c : {Case{true, false, SymbolImageView::selectedFillLight()},
                          Case{true, true, SymbolImageView::selectedFillDark()},
                          Case{false, false, SymbolImageView::unselectedFill(false)},
                          Case{false, true, SymbolImageView::unselectedFill(true)}}) {
        SCOPED_TRACE(testing::Message() << "selected " << c.selected << ", dark " << c.dark);
        const QColor window = symbolTestPalette(c.dark).color(QPalette::Window);
        // The point lies 13 from the centre of the 48-point cell. The fill is blended with the
        // window colour before comparing, because that is what the image holds.
        EXPECT_TRUE(near(symbolCellPixel(c.selected, c.dark, inner), over(c.inner, window)))
            << symbolCellPixel(c.selected, c.dark, inner).name().toStdString();
        const QColor ringShown = symbolCellPixel(c.selected, c.dark, ring);
        // The ring point lies 23 from the centre. Only a selected cell paints there; otherwise the
        // window colour must show through.
        EXPECT_TRUE(near(ringShown, c.selected ? SymbolImageView::selectionBlue(c.dark) : window))
            << ringShown.name().toStdString();
        // The point (1, 1) is about 32.5 from the centre, beyond the cell's radius of 24, so
        // nothing may be painted there in any state.
        EXPECT_TRUE(near(symbolCellPixel(c.selected, c.dark, outside), window));
    }
    EXPECT_EQ(SymbolImageView::innerFill(false, true), SymbolImageView::unselectedFill(true));

    // The platter: a grey circle with the symbol in white.
    const QImage platter = SymbolPlatter::image(QStringLiteral("car.fill"), 1.0).toImage();
    EXPECT_EQ(platter.size(), QSize(64, 64));
    // This point is 28 from the centre of the 64-pixel image: inside the circle but above the
    // symbol, so it shows the plain grey.
    EXPECT_TRUE(near(platter.pixelColor(32, 4), SymbolPlatter::platterGrey()));
    EXPECT_EQ(platter.pixelColor(0, 0).alpha(), 0);
    // An exactly white pixel needs full cover by the symbol, and where that happens depends on its
    // shape, so the middle 36 by 36 pixels are searched until one turns up.
    bool white = false;
    for (int y = 14; y < 50 && !white; ++y)
        for (int x = 14; x < 50 && !white; ++x) white = platter.pixelColor(x, y) == QColor(Qt::white);
    EXPECT_TRUE(white);
}

TEST(SymbolImageViewTest, NoTwoSymbolsLookAlikeInTheGridOrOnThePlatter) {
    // Several drawings differ only inside their outline ("!" and "?" in a bubble).
    const QStringList& all = CategorySymbolSource::allSymbolImageNames();
    // Selection is a parameter because a selected cell has other colours, and two symbols could be
    // told apart in one state but not in the other.
    const auto cell = [](const QString& symbol, bool selected) {
        QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
        image.fill(symbolTestPalette(false).color(QPalette::Window));
        QPainter painter(&image);
        SymbolImageView::paint(painter, QRectF(0, 0, 48, 48), symbol, selected, symbolTestPalette(false));
        return image;
    };
    // The three ways of showing a symbol are wrapped in one signature, so the same pairwise
    // comparison serves them all.
    const std::vector<std::pair<const char*, std::function<QImage(const QString&)>>> looks{
        {"cell", [&cell](const QString& s) { return cell(s, false); }},
        {"selected cell", [&cell](const QString& s) { return cell(s, true); }},
        {"platter", [](const QString& s) { return SymbolPlatter::image(s, 1.0).toImage(); }}};
    for (const auto& [look, draw] : looks) {
        std::vector<QImage> drawn;
        for (const QString& symbol : all) drawn.push_back(draw(symbol));
        // Starting j at i + 1 compares each pair once and never a drawing with itself: 29 * 28 / 2
        // = 406 pairs for each look. QImage compares by content, so a single differing pixel is
        // enough.
        for (qsizetype i = 0; i < all.size(); ++i)
            for (qsizetype j = i + 1; j < all.size(); ++j)
                EXPECT_NE(drawn[std::size_t(i)], drawn[std::size_t(j)])
                    << look << ": " << all[i].toStdString() << " and " << all[j].toStdString();
    }
}

TEST_F(LiveSpeechCategorySheetTest, CreatingACategoryProposesTheFirstSymbolAndRefusesBlankOrTakenNames) {
    // Added before the page is shown, so that the sheet has a name from a user's category to
    // refuse beside the built-in ones.
    addCategory("Work");
    const Inspector page = showPage();
    Inspector sheet = openCreateSheet(page);
    ASSERT_TRUE(sheet.isOpen());
    EXPECT_FALSE(model().isEditingCategory);
    EXPECT_EQ(model().selectedCategorySymbol.get(), "house.fill");
    EXPECT_TRUE(sheet.row("AX_OK").isDisabled());  // blank
    EXPECT_TRUE(passesAccessibilityAudit(sheet.window(), sheet));

    // Blanks and line breaks alone count as no name: OK stays disabled, but the "taken" note must
    // not appear, as it would give the wrong reason.
    ASSERT_TRUE(setName(sheet, " \n "));
    settle();
    EXPECT_TRUE(sheet.row("AX_OK").isDisabled());
    EXPECT_FALSE(sheet.row("AX_LIVE_SPEECH_CATEGORY_TAKEN").isShown());
    ASSERT_TRUE(setName(sheet, "Work"));
    settle();
    EXPECT_TRUE(sheet.row("AX_OK").isDisabled());
    EXPECT_TRUE(sheet.row("AX_LIVE_SPEECH_CATEGORY_TAKEN").isShown());
    // Stored names are compared exactly, the built-in ones' too: letter
    // case and spaces count.
    for (const char* name : {"work", "saved", "RECENTS", " Saved ", "Savings"}) {
        ASSERT_TRUE(setName(sheet, name));
        settle();
        EXPECT_FALSE(sheet.row("AX_OK").isDisabled()) << name;
        EXPECT_FALSE(sheet.row("AX_LIVE_SPEECH_CATEGORY_TAKEN").isShown()) << name;
    }
    // The built-in names are refused as well, with the same note, although no test added them.
    for (const char* name : {"Saved", "Recents"}) {
        ASSERT_TRUE(setName(sheet, name));
        settle();
        EXPECT_TRUE(sheet.row("AX_OK").isDisabled()) << name;
        EXPECT_TRUE(sheet.row("AX_LIVE_SPEECH_CATEGORY_TAKEN").isShown()) << name;
    }
    // Going over the limit is no error: the name is cut from 45 to 40 and stays usable.
    ASSERT_TRUE(setName(sheet, QString(45, u'x')));
    EXPECT_EQ(model().selectedCategoryName->size(), 40);
    // Forty characters as a user counts them, however many code points each holds.
    const QString family = QString::fromUtf8("\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466");
    // Goes through the clipboard to exercise a real paste. Each family is one character to a user
    // but 7 code points and 11 UTF-16 units, so the field has to let 440 units through to keep 40
    // of them; a plain length limit of 40 would stop in the fourth.
    QGuiApplication::clipboard()->setText(family.repeated(45));
    auto* name = qobject_cast<QLineEdit*>(sheet.row("AX_LIVE_SPEECH_CATEGORY_NAME").control());
    ASSERT_TRUE(name);
    name->setFocus();
    // Everything is selected first so that the paste replaces the forty letters already there,
    // which would otherwise leave no room.
    tapKey(name, Qt::Key_A, Qt::ControlModifier);
    tapKey(name, Qt::Key_V, Qt::ControlModifier);
    settle();
    EXPECT_EQ(model().selectedCategoryName.get(), family.repeated(40));

    // A symbol cell is one button named by its symbol, selected when chosen.
    Vistra::Row car = sheet.row("AX_LIVE_SPEECH_SYMBOL.car.fill");
    EXPECT_EQ(car.accessibleName(), "Car");
    EXPECT_EQ(car.accessibleRole(), int(QAccessible::Button));
    ASSERT_TRUE(pressSymbol(sheet, "car.fill"));
    EXPECT_EQ(model().selectedCategorySymbol.get(), "car.fill");
    // The row is looked up again after the press, so the state read belongs to the control now in
    // the grid.
    QAccessibleInterface* cell = QAccessible::queryAccessibleInterface(sheet.row("AX_LIVE_SPEECH_SYMBOL.car.fill").control());
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->state().selected);

    ASSERT_TRUE(setName(sheet, "Errands"));
    ASSERT_TRUE(sheet.row("AX_OK").press());
    settle();
    EXPECT_FALSE(page.sheet().isOpen());
    // "Errands" was created last but stands before "Work": the built-in pair comes first and the
    // rest go by name.
    EXPECT_EQ(shownCategories(model().savedCategories), (QStringList{"Recents", "Saved", "Errands", "Work"}));
    // Creating also resets the model's name and symbol, or the next new category would start with
    // the values of this one.
    EXPECT_EQ(model().selectedCategoryName.get(), QString());
    EXPECT_EQ(model().selectedCategorySymbol.get(), "house.fill");
    EXPECT_TRUE(page.row("AX_LIVE_SPEECH_CATEGORY_DETAIL.Errands").isShown());
}

TEST_F(LiveSpeechCategorySheetTest, EditingWritesOnlyWhatChangedAndLogsFailures) {
    // The identifier is kept so that the category can be deleted behind the sheet's back further
    // down.
    const QString work = addCategory("Work", {}, "car.fill");
    addCategory("Home");
    const Inspector page = showPage();
    ASSERT_TRUE(page.row("AX_LIVE_SPEECH_CATEGORY_DETAIL.Work").press());
    settle();
    ASSERT_TRUE(page.sheet().row("AX_LIVE_SPEECH_EDIT_CATEGORY").press());
    settle();
    Inspector editSheet = page.sheet();
    ASSERT_TRUE(model().isEditingCategory);
    // Unlike a new category, an edited one starts with its stored name and symbol, both taken over
    // when Edit is pressed.
    EXPECT_EQ(model().selectedCategoryName.get(), "Work");
    EXPECT_EQ(model().selectedCategorySymbol.get(), "car.fill");
    EXPECT_FALSE(editSheet.row("AX_OK").isDisabled());  // its own name passes
    // The exception for the category's own name does not extend to others: "Home" belongs to the
    // second category and is refused.
    ASSERT_TRUE(setName(editSheet, "Home"));
    settle();
    EXPECT_TRUE(editSheet.row("AX_OK").isDisabled());
    // The name goes away from "Work" and back again, so only the symbol differs on saving. What
    // counts is the final value, not whether the field was touched.
    ASSERT_TRUE(setName(editSheet, "Work"));
    ASSERT_TRUE(pressSymbol(editSheet, "heart.fill"));
    settle();

    // Created before the deletion and the press, so that it catches the message that saving
    // writes.
    Platform::LogCapture log;
    Store::deleteCategory(work);  // gone meanwhile: the symbol change fails, logged
    ASSERT_TRUE(editSheet.row("AX_OK").press());
    settle();
    EXPECT_TRUE(log.contains("BrivelPrefs:Could not update category with symbol heart.fill."))
        << log.texts().join('\n').toStdString();
    EXPECT_FALSE(log.containsPrefix("BrivelPrefs:Could not update category with name"));  // unchanged: not written
    // The list is reloaded even though the update failed, so the deleted category disappears from
    // it.
    EXPECT_EQ(shownCategories(model().savedCategories), (QStringList{"Recents", "Saved", "Home"}));
}

// The category sheet is titled by what it does: adding a category, or
// editing the one opened (a window title carries no ellipsis).
TEST_F(LiveSpeechCategorySheetTest, TheCategorySheetIsTitledAddOrEditCategory) {
    addCategory("Work");
    const Inspector page = showPage();
    Inspector add = openCreateSheet(page);
    ASSERT_TRUE(add.isOpen());
    EXPECT_EQ(add.window()->windowTitle(), "Add Category");
    // The accessible name is checked beside the window title because a screen reader announces the
    // former.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(add.window())->text(QAccessible::Name), "Add Category");
    // The first sheet has to be closed and settled before the next step, since page.sheet() would
    // otherwise still find it.
    add.cancel();
    settle();

    ASSERT_TRUE(page.row("AX_LIVE_SPEECH_CATEGORY_DETAIL.Work").press());
    settle();
    ASSERT_TRUE(page.sheet().row("AX_LIVE_SPEECH_EDIT_CATEGORY").press());
    settle();
    // Takes the sheet nested in the phrases sheet when there is one and the page's own sheet
    // otherwise, so the title check does not depend on how the two are stacked.
    const Inspector edit = page.sheet().sheet().isOpen() ? page.sheet().sheet() : page.sheet();
    ASSERT_TRUE(model().isEditingCategory);
    EXPECT_EQ(edit.window()->windowTitle(), "Edit Category");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(edit.window())->text(QAccessible::Name), "Edit Category");
}

TEST_F(LiveSpeechCategorySheetTest, AFailedCreateStillClosesAndLeavesTheListAlone) {
    const Inspector page = showPage();
    openCreateSheet(page);
    // The model is filled by hand and saveCategory() called directly, because the sheet proposes a
    // symbol itself and its OK button would not lead to an empty one.
    model().selectedCategoryName = QStringLiteral("Trips");
    model().selectedCategorySymbol = QString();  // the store refuses a category without a symbol
    Platform::LogCapture log;
    CreateCategoryView{model()}.saveCategory();
    settle();
    EXPECT_TRUE(log.contains("BrivelPrefs:Could not create category with name Trips."));
    EXPECT_FALSE(page.sheet().isOpen());
    // Only "Recents" and "Saved" are left: the refused category must not appear in the list even
    // for a moment after the reload.
    EXPECT_EQ(model().savedCategories->size(), 2u);
    // A failed create resets the name and symbol just as a successful one does, so the rejected
    // values do not return in the next sheet.
    EXPECT_EQ(model().selectedCategoryName.get(), QString());
    EXPECT_EQ(model().selectedCategorySymbol.get(), "house.fill");
}

// The typed name reaches the model while the sheet is open, so Cancel has two duties: leave the
// store with its two built-in categories and empty the model's name again.
TEST_F(LiveSpeechCategorySheetTest, CancelWritesNothing) {
    const Inspector page = showPage();
    Inspector sheet = openCreateSheet(page);
    ASSERT_TRUE(setName(sheet, "Kept?"));
    ASSERT_TRUE(sheet.row("AX_CANCEL").press());
    settle();
    EXPECT_FALSE(page.sheet().isOpen());
    EXPECT_EQ(Store::categories().size(), 2u);
    EXPECT_EQ(model().selectedCategoryName.get(), QString());
}

TEST_F(LiveSpeechCategorySheetTest, CategoriesSortRecentsSavedThenByNameKeepingEqualNamesInOrder) {
    // Added out of order on purpose: "beta" comes first here and has to end up last.
    addCategory("beta");
    addCategory("Alpha");
    addCategory("alpha");
    showPage();
    std::vector<Platform::LiveSpeechCategory> categories = Store::categories();
    // Rotating by two moves the leading pair to the end, so the sort has to bring "Recents" and
    // "Saved" forward instead of finding them in place.
    std::rotate(categories.begin(), categories.begin() + 2, categories.end());  // built-ins last
    BVPLiveSpeechViewModel::sortCategories(categories);
    EXPECT_EQ(shownCategories(categories), (QStringList{"Recents", "Saved", "Alpha", "alpha", "beta"}));
}

TEST_F(LiveSpeechCategorySheetTest, AFailedRenameIsLoggedAndTheListStillReloads) {
    const QString work = addCategory("Work");
    showPage();
    // The next lines put the model by hand into the state for editing: a category opened, its
    // phrases sheet closed, the editing flag set and a new name entered.
    CategoryView::openCategory(model(), storedCategory(work));
    model().showingPhrasesSheet = false;
    model().isEditingCategory = true;
    model().selectedCategoryName = QStringLiteral("Job");
    // Deleted only after it was opened, so the model still refers to a category that the store no
    // longer has and the rename must fail.
    Store::deleteCategory(work);
    Platform::LogCapture log;
    CreateCategoryView{model()}.saveCategory();
    EXPECT_TRUE(log.contains("BrivelPrefs:Could not update category with name Job."));
    // There is no settle() before these checks, so saveCategory() has to finish its work before it
    // returns. The current name becomes the new one even though the store refused it, while the
    // list shows what is really stored.
    EXPECT_EQ(model().currentCategoryName.get(), "Job");
    EXPECT_EQ(shownCategories(model().savedCategories), (QStringList{"Recents", "Saved"}));
}

TEST_F(LiveSpeechCategorySheetTest, TheNameFieldShowsCentredBoldTitleTextAndKeepsFortyCharacters) {
    const Inspector page = showPage();
    Inspector sheet = openCreateSheet(page);
    auto* field = qobject_cast<QLineEdit*>(sheet.row("AX_LIVE_SPEECH_CATEGORY_NAME").control());
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->placeholderText(), "Category Name");
    EXPECT_EQ(field->accessibleName(), "Category Name");
    // Alignment is a set of flags, so only the horizontal part is tested and the vertical one is
    // left open.
    EXPECT_TRUE(field->alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(field->font().bold());
    // Compared with the application's font rather than a fixed size, so the check holds whatever
    // the system font is.
    EXPECT_GT(field->font().pointSizeF(), QApplication::font().pointSizeF());
    EXPECT_EQ(CategoryNameField::textColor(symbolTestPalette(true)), QColor(Qt::white));
    EXPECT_EQ(CategoryNameField::textColor(symbolTestPalette(false)), QColor(Qt::black));
    // The field's background is the fill of an unselected symbol cell with 0.6 of its opacity; the
    // rounding has to match, as alpha is stored as a whole number.
    EXPECT_EQ(CategoryNameField::backgroundColor(symbolTestPalette(false)).alpha(),
              qRound(SymbolImageView::unselectedFill(false).alpha() * 0.6));

    // Typed key by key, the name stops at forty characters in the field and the model.
    QApplication::setActiveWindow(field->window());
    // A widget gets the keyboard focus only when its window is active, hence the activation first.
    field->setFocus();
    // Unlike setText(), this sends the letters one by one, so the limit must also hold when each
    // change adds a single character; the last five have no effect.
    typeLiveSpeechText(field, QString(45, u'y'));
    settle();
    EXPECT_EQ(field->text(), QString(40, u'y'));
    EXPECT_EQ(model().selectedCategoryName.get(), QString(40, u'y'));
    // The binding also runs from model to field, and without settling: the text must have changed
    // by the next line.
    model().selectedCategoryName = "Errands";  // the model's name shows
    EXPECT_EQ(field->text(), "Errands");
}

// Edit, pressed from the keyboard in a category's phrases sheet, opens the
// category sheet over it with the keyboard; closing that (Escape, Cancel, OK)
// gives the phrases sheet the keyboard and Edit the focus.
TEST_F(LiveSpeechCategorySheetTest, EditOverThePhrasesSheetHasTheKeyboardAndClosingGivesItBack) {
    addCategory("Work", {}, "car.fill");
    const Inspector page = showPage();
    ASSERT_TRUE(page.row("AX_LIVE_SPEECH_CATEGORY_DETAIL.Work").press());
    settle();
    const Inspector phrases = page.sheet();
    ASSERT_TRUE(phrases.isOpen());
    // Kept to tell the two sheets apart later: page.sheet() gives whichever is on top, so its
    // window shows whether the category sheet is open over the phrases or closed again.
    QWidget* phrasesWindow = phrases.window();
    // The closings share one signature so that a single loop can try them. An ASSERT inside a
    // lambda leaves only that lambda, so the loop still goes on to its own checks. OK works
    // without any change because a category's own name is accepted.
    const std::pair<const char*, std::function<void(Inspector)>> closings[] = {
        {"Escape", [](Inspector sheet) { tapKey(QApplication::focusWidget() ? QApplication::focusWidget() : sheet.window(), Qt::Key_Escape); }},
        {"Cancel", [](Inspector sheet) { ASSERT_TRUE(sheet.row("AX_CANCEL").press()); }},
        {"OK", [](Inspector sheet) { ASSERT_TRUE(sheet.row("AX_OK").press()); }},
    };
    for (const auto& [what, close] : closings) {
        // Each pass starts by making the phrases window active, so that the focus and the key
        // press reach it whatever the pass before left behind.
        Vistra::activateNow(phrasesWindow);
        QWidget* edit = page.sheet().row("AX_LIVE_SPEECH_EDIT_CATEGORY").control();
        ASSERT_NE(edit, nullptr) << what;
        // Focus arrives as if by Tab and Space presses the button, so the whole way in is by
        // keyboard, with no mouse click to activate a window.
        edit->setFocus(Qt::TabFocusReason);
        tapKey(edit, Qt::Key_Space);
        settle();
        const Inspector editing = page.sheet();
        ASSERT_TRUE(editing.isOpen() && editing.window() != phrasesWindow) << what;
        EXPECT_EQ(QApplication::activeWindow(), editing.window()) << what;
        // Checked for null first, since the next line follows the pointer. An active window alone
        // is not enough: without a focused widget inside it, keys would have nowhere to go.
        ASSERT_NE(QApplication::focusWidget(), nullptr) << what;
        EXPECT_EQ(QApplication::focusWidget()->window(), editing.window()) << what;
        close(editing);
        settle();
        ASSERT_EQ(page.sheet().window(), phrasesWindow) << what;
        EXPECT_EQ(QApplication::activeWindow(), phrasesWindow) << what;
        // Compared with the Edit button as it is found now, not with the earlier pointer, so the
        // check also holds if the sheet was rebuilt in the meantime.
        EXPECT_EQ(QApplication::focusWidget(), page.sheet().row("AX_LIVE_SPEECH_EDIT_CATEGORY").control()) << what;
    }
}
