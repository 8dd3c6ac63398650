/*
 * Builds the widgets once in the constructor and stacks them in a single column, leaving the table
 * empty and no signals connected. Each widget and the table's model is a child of the view, so Qt
 * deletes them with it and the public pointers stay valid as long as the view lives, unless
 * someone deletes a child earlier. The controller works through those pointers.
 */
#include "Pages/PointerControl/BVPAlternateMouseButtonsClassicView.h"

#include "Controls/BVPAddRemoveSegmentedControl.h"
#include "Controls/BVPDeletingTableView.h"
#include "Framework/BVPSymbolIcons.h"
#include "Framework/BVPUtilities.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QVBoxLayout>

BVPAlternateMouseButtonsClassicView::BVPAlternateMouseButtonsClassicView(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    tableView = new BVPDeletingTableView(this);
    tableView->setObjectName(QStringLiteral("AX_ALT_MOUSE_TABLE"));
    tableView->setAccessibleName(BVPLOCSTR("pointerControl.altActions"));
    // Starts with no rows and two columns, action then switch; rows added later must keep that
    // order. setModel does not take ownership, so the parent given here is what frees the model.
    tableModel = new QStandardItemModel(0, 2, this);
    tableModel->setHorizontalHeaderLabels(
        {BVPLOCSTR("alternateMouseButtons.action"), BVPLOCSTR("alternateMouseButtons.switch")});
    tableView->setModel(tableModel);
    tableView->verticalHeader()->hide();
    tableView->horizontalHeader()->setStretchLastSection(true);
    tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several rows can be selected together, so code that acts on the selection must handle more
    // than one.
    tableView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Standard items are editable by default; without this a double click would open a text editor
    // in the cell.
    tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableView->setWordWrap(true);
    tableView->setTextElideMode(Qt::ElideRight);

    addRemoveSegmentedControl = new BVPAddRemoveSegmentedControl(this);
    addRemoveSegmentedControl->setObjectName(QStringLiteral("AX_ALT_MOUSE_ADD_REMOVE"));
    // The three segments are add, remove and configure, and their positions come from the
    // control's own index functions.
    addRemoveSegmentedControl->setSegmentCount(3);
    addRemoveSegmentedControl->setImage(BVPSymbolIcons::icon(QStringLiteral("plus")),
                                        BVPAddRemoveSegmentedControl::addSegmentIndex());
    addRemoveSegmentedControl->setImage(BVPSymbolIcons::icon(QStringLiteral("minus")),
                                        BVPAddRemoveSegmentedControl::removeSegmentIndex());
    addRemoveSegmentedControl->setImage(BVPSymbolIcons::icon(QStringLiteral("ellipsis.circle")),
                                        BVPAddRemoveSegmentedControl::configSegmentIndex());

    cameraNotPresentTextField = new QLabel(BVPLOCSTR("alternateMouseButtons.cameraNotPresent"), this);
    cameraNotPresentTextField->setObjectName(QStringLiteral("AX_ALT_MOUSE_CAMERA_NOT_PRESENT"));
    cameraNotPresentTextField->setWordWrap(true);
    enableSoundsCheckbox = new QCheckBox(BVPLOCSTR("switchControl.navigationFeedback.playSounds"), this);
    enableVisualsCheckbox = new QCheckBox(BVPLOCSTR("pointerControl.altActions.showVisuals"), this);

    // The stretch of 1 gives the table the spare height, while the widgets below keep their
    // preferred heights. Qt's default Tab order follows creation order, which matches this layout.
    layout->addWidget(tableView, 1);
    layout->addWidget(addRemoveSegmentedControl, 0, Qt::AlignLeft);
    layout->addWidget(cameraNotPresentTextField);
    layout->addWidget(enableSoundsCheckbox);
    layout->addWidget(enableVisualsCheckbox);
}

#include "moc_BVPAlternateMouseButtonsClassicView.cpp"
