#pragma once

#include <QWidget>

class BVPAddRemoveSegmentedControl;
class BVPDeletingTableView;
class QCheckBox;
class QLabel;
class QStandardItemModel;

// The classic alternate-pointer-actions view, built in code: the table of
// switches (action, switch), the add / remove / configure control under it,
// the sounds and visual-feedback check boxes and the note shown when facial
// expressions have no camera. Its controller fills and wires it; every
// control is named for assistive technology and reachable with Tab.
class BVPAlternateMouseButtonsClassicView : public QWidget {
    Q_OBJECT
public:
    explicit BVPAlternateMouseButtonsClassicView(QWidget* parent = nullptr);

    BVPDeletingTableView* tableView;
    QStandardItemModel* tableModel;
    BVPAddRemoveSegmentedControl* addRemoveSegmentedControl;
    QCheckBox* enableSoundsCheckbox;
    QCheckBox* enableVisualsCheckbox;
    QLabel* cameraNotPresentTextField;
};
