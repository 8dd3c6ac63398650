/*
 * Checks how a sheet made of BVPSheetForm and BVPSheetToolbar opens, lays out, scrolls to a
 * revealed row and closes. The page is a single row whose sheet follows model.open, so a test sets
 * that flag, lets the host settle and looks at the result through the inspector. Some content
 * closures read test locals by reference, and those notify nobody: the local is changed along with
 * a published field, which brings the rebuild. Reveals go through the shared NavigationModel,
 * before or after the sheet opens.
 */
#include "ControlsFixture.h"

#include "Controls/BVPRowControls.h"
#include "Controls/BVPSheetForm.h"
#include "Controls/BVPSheetToolbar.h"
#include "Pages/Zoom/ZoomNavKeys.h"
#include "Platform/Log.h"
#include "Platform/Support/BVPreferences.h"
#include "Vistra/Vistra.h"

#include <QDialog>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QCoreApplication>

using namespace Vistra;

namespace {
class SheetModel : public Platform::ObservableObject {
public:
    Platform::Published<bool> open{this, false};
    // Bound to the toggles of manyRows, and also set just to get a rebuild after a plain local has
    // changed.
    Platform::Published<bool> flag{this, false};
    Platform::Published<bool> rowsCame{this, false};
};

class SheetFormTest : public ControlsTest {
protected:
    // A page row that presents `content` as a sheet.
    void presentSheet(std::function<View()> content) {
        // The inner lambda copies content, but locals that content captured by reference must
        // outlive the rebuilds. Observing the model is what lets a change of its fields rebuild an
        // open sheet.
        host([this, content] { return Form{Section{Text("page").sheet(bind(model.open), content)}}; }, {&model});
    }
    void openSheet() {
        model.open = true;
        settle();
    }
    // One toggle per key of the advanced-options sheet: a form taller than the sheet.
    static View manyRows(SheetModel& m) {
        std::vector<View> rows;
        // The toggles share one flag, since only their keys and their number matter; switching one
        // would switch them all.
        for (auto key : allCases<AdvancedNavKeys>()) rows.push_back(BVPToggle(verbatim(rawValue(key)), bind(m.flag), key));
        return Section(std::move(rows));
    }
    // The form's own scroll area: in a window too small for the sheet it is
    // the form that scrolls, inside the sheet.
    QScrollArea* formArea() {
        // An area whose content holds no further scroll area counts as innermost; of several, the
        // last one found wins, and null means there is none.
        QScrollArea* innermost = nullptr;
        for (auto* area : inspect().sheet().window()->findChildren<QScrollArea*>())
            if (area->widget() && !area->widget()->findChild<QScrollArea*>()) innermost = area;
        return innermost;
    }
    int scrollOffset() {
        QScrollArea* area = formArea();
        // -1 marks a missing scroll area, so a check for an offset above 0 fails then.
        return area ? area->verticalScrollBar()->value() : -1;
    }

    SheetModel model;
};
} // namespace

TEST_F(SheetFormTest, ToolbarWithoutCancelShowsDoneAndWithCancelShowsOkAndCancel) {
    bool withCancel = false;
    presentSheet([&] {
        View form = BVPSheetForm([] { return Section{Text("row")}; });
        return withCancel ? BVPSheetToolbar(form, [] {}, true, [] {}) : BVPSheetToolbar(form, [] {});
    });
    openSheet();
    auto sheet = inspect().sheet();
    EXPECT_EQ(sheet.row("AX_OK").text(), "Done");
    EXPECT_FALSE(sheet.row("AX_CANCEL").exists());

    // withCancel is a local that notifies nobody; closing and reopening the sheet is what builds
    // the toolbar with its new value.
    model.open = false;
    withCancel = true;
    settle();
    openSheet();
    sheet = inspect().sheet();
    EXPECT_EQ(sheet.row("AX_OK").text(), "OK");
    EXPECT_EQ(sheet.row("AX_CANCEL").text(), "Cancel");
    EXPECT_EQ(sheet.row("AX_OK").accessibleName(), "OK");
}

TEST_F(SheetFormTest, ReturnRunsOkBeforeClosingAndEscapeRunsCancelBeforeClosing) {
    // An entry records model.open at the moment the action ran: open=1 means the sheet had not
    // been closed yet, which pins the order of action and closing.
    QStringList events;
    presentSheet([&] {
        return BVPSheetToolbar(
            BVPSheetForm([] { return Section{Text("row")}; }),
            [&] { events << QStringLiteral("ok while open=%1").arg(model.open.get()); }, true,
            [&] { events << QStringLiteral("cancel while open=%1").arg(model.open.get()); });
    });
    openSheet();
    // The key goes straight to the dialog and to no button, so its own key handling is what is
    // tested.
    auto* dialog = qobject_cast<QDialog*>(inspect().sheet().window());
    ASSERT_NE(dialog, nullptr);
    QKeyEvent returnKey(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(dialog, &returnKey);
    settle();
    EXPECT_EQ(events, QStringList{"ok while open=1"});
    EXPECT_FALSE(model.open.get());
    EXPECT_EQ(inspect().openSheetCount(), 0);

    openSheet();
    dialog = qobject_cast<QDialog*>(inspect().sheet().window());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(dialog, &escape);
    settle();
    // The list is not cleared in between, so it also shows that Escape ran no second OK.
    EXPECT_EQ(events, QStringList({"ok while open=1", "cancel while open=1"}));
    EXPECT_FALSE(model.open.get());
    EXPECT_EQ(inspect().openSheetCount(), 0);
}

TEST_F(SheetFormTest, OkThatDoesNotCloseLeavesTheSheetOpen) {
    int runs = 0;
    presentSheet([&] { return BVPSheetToolbar(BVPSheetForm([] { return Section{Text("row")}; }), [&] { ++runs; }, false); });
    openSheet();
    ASSERT_TRUE(inspect().sheet().pressDefault());
    settle();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(model.open.get());
    EXPECT_TRUE(inspect().sheet().isOpen());
}

TEST_F(SheetFormTest, PagesOwnToolbarButtonsCarryTheStandardValues) {
    int cancelled = 0;
    presentSheet([&] {
        View content = BVPSheetForm([] { return Section{Text("row")}; });
        // placedIn returns the content with the button added, so the calls are chained: Cancel
        // goes onto the view that already holds OK.
        content = BVPSheetToolbarOkButton().placedIn(content);
        return BVPSheetToolbarCancelButton([&] { ++cancelled; }).placedIn(content);
    });
    openSheet();
    auto sheet = inspect().sheet();
    EXPECT_EQ(sheet.row("AX_OK").text(), "OK");
    sheet.cancel();
    settle();
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(model.open.get());

    openSheet();
    EXPECT_TRUE(inspect().sheet().pressDefault());   // an OK with nothing to do just closes
    settle();
    EXPECT_FALSE(model.open.get());
}

TEST_F(SheetFormTest, HeaderIsShownOnlyWhenAskedFor) {
    bool useHeader = false;
    // Counting the builds tells a header that was never made from one made and then hidden.
    int headerBuilds = 0;
    presentSheet([&] {
        return BVPSheetForm([] { return Section{Text("row")}; },
                            [&] {
                                ++headerBuilds;
                                return Text("header").navigationKey("HEADER");
                            },
                            useHeader);
    });
    openSheet();
    EXPECT_FALSE(inspect().sheet().row("HEADER").exists());
    EXPECT_EQ(headerBuilds, 0);

    useHeader = true;
    model.flag = true;   // any change rebuilds the sheet
    settle();
    auto sheet = inspect().sheet();
    ASSERT_TRUE(sheet.row("HEADER").exists());
    // Both tops are mapped to the sheet's window to be comparable; the smaller y puts the header
    // above the scroll area, not into it as a first row.
    EXPECT_LT(sheet.row("HEADER").widget()->mapTo(sheet.window(), QPoint()).y(),
              formArea()->mapTo(sheet.window(), QPoint()).y());
}

TEST_F(SheetFormTest, RevealedRowIsScrolledToWhenShownAndAgainWhenTheKeyChanges) {
    BVSetPrefPaneHighlightSearchResult(true);
    Platform::LogCapture log;
    auto& nav = NavigationModel::shared();
    nav.elementKeyToReveal = QStringLiteral("ax_zoom_restore_shortcut");
    presentSheet([&] { return BVPSheetForm([&] { return manyRows(model); }); });
    openSheet();
    auto sheet = inspect().sheet();
    // The 300-point window is too small for every row: the sheet keeps
    // within it and its form scrolls.
    ASSERT_LE(sheet.window()->frameGeometry().height(), _host->height());
    EXPECT_TRUE(log.contains("BrivelPrefs: Sheet onAppear scrollTo ax_zoom_restore_shortcut"));
    EXPECT_GT(scrollOffset(), 0);
    EXPECT_GT(sheet.row("AX_ZOOM_RESTORE_SHORTCUT").highlightOpacity(), 0.9);

    const int atLastRow = scrollOffset();
    nav.elementKeyToReveal = QStringLiteral("ax_zoom_smooth");
    settle();
    EXPECT_TRUE(log.contains("BrivelPrefs: Sheet onChange scrollTo ax_zoom_smooth"));
    QWidget* smooth = sheet.row("AX_ZOOM_SMOOTH").widget();
    EXPECT_LT(scrollOffset(), atLastRow);
    // The offset equals the row's y within the scrolled content only if the row stands at the top
    // of the view: a row 120 down needs an offset of 120.
    EXPECT_EQ(scrollOffset(), smooth->mapTo(formArea()->widget(), QPoint()).y());

    const int atSmooth = scrollOffset();
    nav.elementKeyToReveal = QString();   // an empty key leaves the form where it is
    settle();
    EXPECT_EQ(scrollOffset(), atSmooth);
    nav.elementKeyToReveal = QStringLiteral("no_such_row");
    settle();
    EXPECT_EQ(scrollOffset(), atSmooth);
}

// Rows that come only after the sheet opened (an answer they wait for):
// the revealed one is scrolled to and focused as it comes.
TEST_F(SheetFormTest, ARevealedRowThatComesAfterTheSheetOpenedIsScrolledToAndFocused) {
    NavigationModel::shared().elementKeyToReveal = QStringLiteral("ax_zoom_restore_shortcut");
    presentSheet([&] {
        return BVPSheetForm([&] { return model.rowsCame.get() ? manyRows(model) : View(Section{Text("waiting")}); });
    });
    openSheet();
    ASSERT_FALSE(inspect().sheet().row("AX_ZOOM_RESTORE_SHORTCUT").exists());
    model.rowsCame = true;
    settle();
    const auto sheet = inspect().sheet();
    const Row row = sheet.row("AX_ZOOM_RESTORE_SHORTCUT");
    ASSERT_TRUE(row.isShown());
    EXPECT_GT(scrollOffset(), 0);  // near the end of a form taller than the sheet
    // focusWidget() names the widget the window would give the focus to, so this holds without the
    // window being active.
    EXPECT_EQ(sheet.window()->focusWidget(), row.control());
}

TEST_F(SheetFormTest, TheApplicationMayQuitWhileTheSheetIsOpen) {
    bool plain = false;
    presentSheet([&] { return plain ? Text("plain") : BVPSheetForm([] { return Section{Text("row")}; }); });
    openSheet();
    EXPECT_TRUE(HostingWidget::openSheetsAllowQuit());
    // The content changes under a sheet that stays open; leave to quit comes with the form and
    // goes with it.
    plain = true;
    model.flag = true;
    settle();
    EXPECT_FALSE(HostingWidget::openSheetsAllowQuit());
}
