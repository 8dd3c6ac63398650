#pragma once

#include <QLabel>
#include <QPointer>
#include <QWidget>

// A classic table cell of a switch: its name, and the action it performs
// beside it. The table fills the two labels; switch control's list and
// pointer control's table of alternate pointer actions share it.
class BVPSwitchConfigurationTableCellView : public QWidget {
    Q_OBJECT
public:
    explicit BVPSwitchConfigurationTableCellView(QWidget* parent = nullptr);

    // The labels are the cell's children but not held by it: one deleted
    // reads as none, and another label may take its place.
    QLabel* switchTitle() const { return _switchTitle; }
    void setSwitchTitle(QLabel* label) { _switchTitle = label; }
    QLabel* actionTitle() const { return _actionTitle; }
    void setActionTitle(QLabel* label) { _actionTitle = label; }

private:
    QPointer<QLabel> _switchTitle;
    QPointer<QLabel> _actionTitle;
};
