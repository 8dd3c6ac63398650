#include "Pages/SwitchControl/BVPSwitchConfigurationTableCellView.h"
#include "Support/TestServices.h"

#include <QAccessible>
#include <gtest/gtest.h>

TEST(SwitchConfigurationCell, ShowsTheNameThenTheActionAndKeepsOutletsWeak) {
    ScopedTestServices services;
    BVPSwitchConfigurationTableCellView cell;
    cell.switchTitle()->setText(QStringLiteral("A very long switch name that will not fit the cell at all"));
    cell.actionTitle()->setText(QStringLiteral("Select Item"));
    cell.resize(220, 24);
    cell.show();
    QLabel* name = cell.switchTitle();
    QLabel* action = cell.actionTitle();
    EXPECT_TRUE(name->isVisible());
    EXPECT_TRUE(action->isVisible());
    // Side by side, the action whole even when the name is cut short.
    EXPECT_LE(name->geometry().right(), action->geometry().left());
    EXPECT_GE(action->width(), action->sizeHint().width());
    EXPECT_LE(action->geometry().right(), cell.width());
    // Screen readers read both texts.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(action)->text(QAccessible::Name), "Select Item");

    // Not owned: a deleted label reads as none; another may take its place.
    delete action;
    EXPECT_EQ(cell.actionTitle(), nullptr);
    QLabel other(&cell);
    cell.setActionTitle(&other);
    EXPECT_EQ(cell.actionTitle(), &other);
}
