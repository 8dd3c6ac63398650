/*
 * Exercises the Menu view as a button with a pop-up: opening and choosing by keyboard, through
 * accessibility actions and through the Inspector, then rebuilding, locking and drawing. The
 * fixture hosts one menu whose items depend on the model and append to a shared log when chosen.
 * Most checks compare that log and whether the pop-up is visible. The last test hosts a menu of
 * its own, with a very long title and an item that opens a sheet.
 */
#include "VistraFixture.h"

#include "Support/AccessibilityAudit.h"
#include "Support/KeyInput.h"
#include "Vistra/Menu.h"
#include "Vistra/WidgetSupport.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QImage>
#include <QMenu>
#include <QPixmap>

using namespace Vistra;

namespace {

// Hosts the menu and finds its widgets again on each call, so the helpers need showMore() to have
// run first. An empty model name titles the last item "Share"; setting one retitles it at the next
// rebuild.
class MenuViewTest : public VistraTest {
protected:
    // A "more" button: a destructive Delete, a divider, Rename (disabled
    // while the model's mode is 0) and Share.
    void showMore() {
        host([this] {
            return VStack{Toggle(verbatim("Enabled"), bind(model.invert)).navigationKey("BEFORE"),
                          View(Menu(verbatim("More"),
                                    {MenuItem{verbatim("Delete"), [this] { chosen << "Delete"; }}
                                         .destructive()
                                         .withImage(swatchIcon(Qt::darkGray))
                                         .withIdentifier("AX_DELETE"),
                                     MenuItem::divider(),
                                     MenuItem{verbatim("Rename"), [this] { chosen << "Rename"; }, model.mode.get() == 0},
                                     MenuItem{verbatim(model.name.get().isEmpty() ? "Share" : model.name.get()),
                                              [this] { chosen << "Share"; }}})
                                   .image(swatchIcon(Qt::gray))
                                   .titleHidden()
                                   .indicatorHidden())
                              .navigationKey("MORE")
                              .locked(model.locked.get())};
        });
    }
    QWidget* button() { return inspect().row("MORE").control(); }
    // The pop-up is a child of its button, so it can be found whether it is open or closed.
    QMenu* menu() { return button()->findChild<QMenu*>(); }
    bool menuOpen() { return menu() && menu()->isVisible(); }
    // Logs the item that ran under a fixed word: the last item adds "Share" even while it is
    // titled "Send".
    QStringList chosen;
};

} // namespace

TEST_F(MenuViewTest, TheKeyboardOpensMovesChoosesAndClosesWithoutANestedLoop) {
    showMore();
    EXPECT_TRUE(passesAccessibilityAudit(_host.get(), inspect()));
    _host->activateWindow();
    QApplication::setActiveWindow(_host.get());
    button()->setFocus(Qt::TabFocusReason);
    // Each key starts from a closed menu, because Escape ends every round; the empty log after the
    // loop shows that opening and cancelling choose nothing.
    for (int key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Down}) {
        tapKey(button(), key);
        ASSERT_TRUE(menuOpen()) << key;   // the key returned: the menu is a popup, not a loop
        EXPECT_EQ(QApplication::activePopupWidget(), menu());
        EXPECT_EQ(menu()->activeAction()->text(), "Delete");   // the first item is current
        tapKey(menu(), Qt::Key_Escape);
        EXPECT_FALSE(menuOpen());
        EXPECT_EQ(QApplication::focusWidget(), button());   // the keyboard goes on from the button
    }
    EXPECT_TRUE(chosen.isEmpty());

    tapKey(button(), Qt::Key_Down);
    tapKey(menu(), Qt::Key_Down);   // past the divider and the disabled Rename
    EXPECT_EQ(menu()->activeAction()->text(), "Share");
    tapKey(menu(), Qt::Key_Return);
    settle();
    EXPECT_EQ(chosen, QStringList{"Share"});
    EXPECT_FALSE(menuOpen());
}

TEST_F(MenuViewTest, AssistiveTechnologyReadsAMenuButtonAndItsMenuOfItems) {
    showMore();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(button());
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::ButtonMenu);
    EXPECT_EQ(iface->text(QAccessible::Name), "More");   // the hidden title still names it
    EXPECT_TRUE(iface->state().hasPopup);
    EXPECT_FALSE(iface->state().expanded);
    QAccessibleActionInterface* actions = iface->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));

    actions->doAction(QAccessibleActionInterface::showMenuAction());
    ASSERT_TRUE(menuOpen());
    EXPECT_TRUE(iface->state().expanded);
    // While open, the menu is the button's last accessible child; indexOfChild() below must give
    // the same place back.
    QAccessibleInterface* menuIface = iface->child(iface->childCount() - 1);
    ASSERT_NE(menuIface, nullptr);
    EXPECT_EQ(menuIface->role(), QAccessible::PopupMenu);
    EXPECT_EQ(menuIface->text(QAccessible::Name), "More");   // the open menu is named as its button
    EXPECT_EQ(iface->indexOfChild(menuIface), iface->childCount() - 1);
    QStringList items;
    QAccessibleInterface* share = nullptr;
    for (int i = 0; i < menuIface->childCount(); ++i) {
        QAccessibleInterface* item = menuIface->child(i);
        // Skips children of another role, such as a divider.
        if (item->role() != QAccessible::MenuItem) continue;
        // Putting the disabled state into the text lets one comparison cover the names, their
        // order and which item is off.
        items << item->text(QAccessible::Name) + (item->state().disabled ? "(off)" : "");
        if (item->text(QAccessible::Name) == "Share") share = item;
    }
    EXPECT_EQ(items, QStringList({"Delete", "Rename(off)", "Share"}));
    ASSERT_NE(share, nullptr);
    share->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    settle();
    EXPECT_EQ(chosen, QStringList{"Share"});
    EXPECT_FALSE(menuOpen());   // chosen without the menu's own keys, it still closes
}

TEST_F(MenuViewTest, TheInspectorChoosesItemsAndRebuildsKeepTheOpenMenu) {
    showMore();
    Row more = inspect().row("MORE");
    EXPECT_EQ(more.typeName(), "Menu");
    // The options leave out the divider but keep the disabled Rename, which can be listed though
    // not chosen.
    EXPECT_EQ(more.options(), QStringList({"Delete", "Rename", "Share"}));
    EXPECT_FALSE(more.chooseMenuItem("Rename"));   // disabled
    EXPECT_TRUE(more.chooseMenuItem("AX_DELETE"));  // by identifier
    EXPECT_TRUE(more.chooseMenuItem("Share"));
    // Only the two accepted choices are logged; the refused Rename left no trace.
    EXPECT_EQ(chosen, QStringList({"Delete", "Share"}));

    // A rebuild changes the items in place: same button, same open menu.
    ASSERT_TRUE(more.press());
    // The button and the action are remembered by address, so the checks after the rebuild can
    // tell an updated object from a new one with the same content.
    QWidget* const before = button();
    QAction* const share = menu()->actions().last();
    // Mode 1 enables Rename and the name turns "Share" into "Send", so one rebuild changes both a
    // state and a title.
    model.mode = 1;
    model.name = "Send";
    settle();
    EXPECT_EQ(button(), before);
    EXPECT_TRUE(menuOpen());
    EXPECT_EQ(menu()->actions().last(), share);
    EXPECT_EQ(more.options(), QStringList({"Delete", "Rename", "Send"}));
    EXPECT_TRUE(more.chooseMenuItem("Rename"));
    EXPECT_EQ(chosen.last(), "Rename");
    EXPECT_FALSE(menu()->actions().first()->icon().isNull());   // items carry their image

    // Locked: it neither opens nor chooses.
    model.locked = true;
    settle();
    // Three ways in are tried on the locked button: the Inspector, a key and the accessibility
    // action, which does not pass through key handling.
    EXPECT_FALSE(more.chooseMenuItem("Share"));
    tapKey(button(), Qt::Key_Down);
    EXPECT_FALSE(menuOpen());
    QAccessible::queryAccessibleInterface(button())->actionInterface()->doAction(
        QAccessibleActionInterface::showMenuAction());
    EXPECT_FALSE(menuOpen());
}

TEST_F(MenuViewTest, ADestructiveItemIsDrawnRed) {
    showMore();
    ASSERT_TRUE(inspect().row("MORE").press());
    ASSERT_TRUE(menuOpen());
    // With no current item, the highlight cannot change the colours of the items compared below.
    menu()->setActiveAction(nullptr);
    const QImage drawn = menu()->grab().toImage();
    // Looks for a single red pixel in the item's area. Geometry is in logical pixels and the image
    // in device pixels, so at a ratio of 2 the point (10, 5) is read at (20, 10).
    auto hasRed = [&](QAction* action) {
        const QRect r = menu()->actionGeometry(action);
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (looksRed(drawn.pixelColor(x * drawn.devicePixelRatio(), y * drawn.devicePixelRatio()))) return true;
        return false;
    };
    EXPECT_TRUE(hasRed(menu()->actions().first()));
    // The ordinary item is the counter-check: without it, a menu drawn red throughout would pass.
    EXPECT_FALSE(hasRed(menu()->actions().last()));
}

// An item too wide for the screen is drawn elided, its whole title in its
// tooltip; a sheet an item opens is named by the item, without its "…".
TEST_F(MenuViewTest, LongItemsShowWholeInATooltipAndSheetsAreNamedByTheirItem) {
    // 400 times 11 characters, less the trailing space, makes 4399, far wider than a screen can
    // show.
    const QString longTitle = QStringLiteral("Vocabulary ").repeated(400).trimmed();
    host([&] {
        return View(Menu(verbatim("Options"), {MenuItem{verbatim(longTitle), [] {}},
                                               MenuItem{verbatim("Import…"), [this] { model.showSheet = true; }}}))
            .navigationKey("OPTIONS")
            .sheet(bind(model.showSheet), [] { return View(Text(verbatim("Body"))); });
    });
    QMenu* options = inspect().row("OPTIONS").control()->findChild<QMenu*>();
    ASSERT_TRUE(options);
    EXPECT_LE(options->sizeHint().width(), QApplication::primaryScreen()->availableGeometry().width());
    EXPECT_TRUE(options->toolTipsVisible());
    EXPECT_EQ(options->actions().at(0)->toolTip(), longTitle);
    // The action keeps the full title, so shortening may affect only the drawing, never the text
    // that is read out.
    EXPECT_EQ(options->actions().at(0)->text(), longTitle);   // its accessible name

    // Triggering the action runs the item without opening the menu; its closure sets showSheet,
    // and the sheet is up once events have settled.
    options->actions().at(1)->trigger();
    settle();
    ASSERT_TRUE(inspect().sheet().isOpen());
    EXPECT_EQ(inspect().sheet().window()->windowTitle(), "Import");
}
