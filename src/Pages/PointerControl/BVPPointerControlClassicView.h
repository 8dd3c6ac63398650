#pragma once

#include <QWidget>

class QDialog;
class QLabel;
class QPushButton;

// The classic pointer-control view's alternate-control-methods part, built
// in code: the note naming what uses the camera, the button that opens the
// classic alternate-pointer-actions sheet, and that sheet (its controller's
// view goes in the container, with the configure-camera button, OK and
// Cancel). Its controller fills and wires it; every control is named for
// assistive technology and reachable with Tab.
class BVPPointerControlClassicView : public QWidget {
    Q_OBJECT
public:
    explicit BVPPointerControlClassicView(QWidget* parent = nullptr);

    QLabel* cameraInUseTextField;
    QPushButton* alternateMouseButtonsOptionsButton;
    QDialog* alternateMouseButtonsSheet;
    QWidget* alternateMouseButtonsSheetContainer;
    QPushButton* configureCameraButton;
    QPushButton* alternateMouseButtonsSheetOKButton;
    QPushButton* alternateMouseButtonsSheetCancelButton;
};
