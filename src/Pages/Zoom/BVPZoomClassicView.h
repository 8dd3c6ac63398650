#pragma once

#include <QWidget>

class BVPZoomDisplayArrangeView;
class QCheckBox;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The classic zoom interface, built in code: the zoom-style-and-display,
// advanced and hover-text containers with the shortcut texts, the
// scroll-gesture field and the hover-text switch with its description; the
// advanced-options sheet (a tab per section, OK and Cancel) and the
// display-options sheet (the display pop-up, OK and Cancel). Its controller fills and wires it; every control is named
// for assistive technology and reachable with Tab. The page users see is
// the declarative one.
class BVPZoomClassicView : public QWidget {
    Q_OBJECT
public:
    explicit BVPZoomClassicView(QWidget* parent = nullptr);

    QWidget* zoomStyleAndDisplayContainerView;
    QWidget* advancedContainerView;
    QWidget* hoverTextContainerView;
    QComboBox* scrollWheelModifierCombo;
    QLineEdit* zoomToggleKeyText;
    QLineEdit* zoomInKeyText;
    QLineEdit* zoomOutKeyText;
    QPushButton* advancedZoomOptionsButton;
    QPushButton* zoomDisplayOptionsButton;
    QCheckBox* hoverTextCheckbox;
    QLabel* hoverTextDesc;
    QPushButton* hoverTextMoreOptionButton;

    QDialog* advancedZoomOptionsWindow;
    QTabWidget* advancedOptionsTabView;
    QPushButton* advancedZoomOptionsOKButton;
    QPushButton* advancedZoomOptionsCancelButton;

    QDialog* zoomDisplayOptionsWindow;
    QComboBox* zoomDisplayPopUpButton;
    QPushButton* zoomDisplayOptionsOKButton;
    QPushButton* zoomDisplayOptionsCancelButton;
};
