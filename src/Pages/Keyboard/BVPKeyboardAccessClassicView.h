#pragma once

#include <QWidget>

class BVPDeletingTableView;
class QAction;
class QCheckBox;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;

// The classic full-keyboard-access view, built in code: the switch with its
// instructions, the options and keyboard-settings buttons, and the options
// sheet (auto-hide, its delay as a field and a stepper, ring size and
// contrast, the colour pop-up, the command table with its row menu and the
// restore-defaults button). Its controller fills and wires it; every control
// is named for assistive technology and reachable with Tab.
class BVPKeyboardAccessClassicView : public QWidget {
    Q_OBJECT
public:
    explicit BVPKeyboardAccessClassicView(QWidget* parent = nullptr);

    QCheckBox* enabledCheckbox;
    QLabel* detailedInstructionTextfield;
    QPushButton* optionsButton;
    QPushButton* keyboardPreferencesButton;

    QDialog* optionsSheet;
    QPushButton* optionsSheetDismissButton;
    QCheckBox* autoHideCheckbox;
    QLineEdit* autoHideTextField;
    QSpinBox* autoHideStepper;
    QCheckBox* increaseSizeCheckbox;
    QCheckBox* highContrastCheckbox;
    QComboBox* colorPopUpButton;
    BVPDeletingTableView* keyboardShortcutsTableView;
    QPushButton* restoreDefaultsButton;
    QMenu* rowMenu;
    QAction* restoreDefaultShortcutMenuItem;
    QAction* clearShortcutMenuItem;
};
