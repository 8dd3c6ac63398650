#pragma once

#include "Platform/Support/BVSheetTakeBack.h"

#include "Pages/PointerControl/BVPCameraPickerViewController.h"
#include "Pages/PointerControl/BVPExpressionSensitivities.h"
#include "Pages/PointerControl/BVPHeadMousePreviewViewController.h"
#include "Platform/MotionTracker.h"
#include "Platform/MotionTrackingInputManager.h"

#include <QComboBox>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QTableWidget>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <memory>
#include <optional>

class BVPCameraOptionsWindowController;
class BVPPointerControlViewModel;

class BVPCameraOptionsWindowControllerDelegate {
public:
    virtual ~BVPCameraOptionsWindowControllerDelegate() = default;
    virtual void cameraOptionsWindowControllerOK(BVPCameraOptionsWindowController& controller) { (void)controller; }
    virtual void cameraOptionsWindowControllerCancel(BVPCameraOptionsWindowController& controller) { (void)controller; }
};

// The camera options: a camera pop-up and a live preview, and the take-back
// of what they store (the camera and the expression configuration), opened
// by caching reads, which revert() puts back.
// Its window, built once the first time it is asked for, is a dialog titled
// with the camera options' own name: the two containers, the table of the
// supported facial expressions with a sensitivity pop-up each (each choice is
// stored at once), and OK and Cancel, which tell the delegate (Cancel, and
// Escape, first put the camera back). The declarative camera options sheet
// shows only the two containers (with the page's model set).
//
// The class operations are also the one place that lists the facial expressions and sensitivities the
// motion tracker supports and that reads and writes the head pointer's
// expression configuration per expression.

// A row of the expression table: the expression's name and its sensitivity pop-up.
class BVPExpressionConfigurationTableCellView : public QWidget {
    Q_OBJECT
public:
    explicit BVPExpressionConfigurationTableCellView(QWidget* parent = nullptr);
    QLabel* textField = nullptr;
    QComboBox* expressionSensitivityPopUpButton = nullptr;
};

class BVPCameraOptionsWindowController : public Platform::BVMotionTrackingInputManagerDelegate,
                                         public BVPExpressionSensitivities {
public:
    BVPCameraOptionsWindowController(BVPCameraOptionsWindowControllerDelegate* delegate,
                                     Platform::BVMotionTrackingInputManager& manager);
    ~BVPCameraOptionsWindowController() override;
    BVPCameraOptionsWindowController(const BVPCameraOptionsWindowController&) = delete;
    BVPCameraOptionsWindowController& operator=(const BVPCameraOptionsWindowController&) = delete;

    BVPCameraOptionsWindowControllerDelegate* delegate = nullptr;
    // The page's model, set by the page controller for the head pointer's
    // window: its expression list is kept there, not in the window's table.
    std::shared_ptr<BVPPointerControlViewModel> model;

    // The window, built on first use with its preview and picker.
    QWidget* window();
    bool isWindowLoaded() const { return _window != nullptr; }
    QWidget* cameraPreviewContainerView() const { return _cameraPreviewContainerView; }
    // The picker's pop-up button once the window is built.
    QWidget* cameraPickerContainerView() const { return _cameraPickerContainerView; }
    BVPHeadMousePreviewViewController* cameraPreviewViewController() const { return _cameraPreviewViewController; }
    BVPCameraPickerViewController* cameraPickerViewController() const { return _cameraPickerViewController; }

    // The classic window's parts.
    QTableWidget* expressionTableView() const { return _expressionTableView; }
    QPushButton* okButton() const { return _okButton; }
    QPushButton* cancelButton() const { return _cancelButton; }
    // The window's buttons: OK tells the delegate; Cancel puts the camera
    // back first, then tells the delegate.
    void okClicked();
    void cancelClicked();
    // The expression table: one row per supported expression.
    int numberOfRowsInTableView() const;
    // The row's cell, filled; none outside the rows.
    BVPExpressionConfigurationTableCellView* tableViewViewForRow(int row);
    // Stores the sensitivity chosen in a row's pop-up for that row's expression.
    void sensitivityPopupClicked(QComboBox* popUp);

    void readPreferences(bool cacheSettings);
    // Puts back the camera and the expression configuration these options
    // stored since the last caching read, as the sheet take-back does; one
    // another window or program stored since stays.
    void revert();
    // What the options wrote since the last caching read: the declarative
    // camera options sheet notes its controls' writes in it.
    BVSheetTakeBack& takeBack() { return _takeBack; }

    void motionTrackingInputManagerUpdatedInputToUse(Platform::BVMotionTrackingInputManager& manager,
                                                     const std::optional<Platform::MotionTrackingInput>& input) override;
    void motionTrackingInputManagerUpdatedCompatibleInputs(Platform::BVMotionTrackingInputManager& manager,
                                                           const QList<Platform::MotionTrackingInput>& inputs) override;


private:
    void windowDidLoad();
    void reloadExpressionTable();

    Platform::BVMotionTrackingInputManager& _motionTrackingInputManager;
    std::unique_ptr<QWidget> _window;
    QPointer<QWidget> _cameraPreviewContainerView;
    QPointer<QWidget> _cameraPickerContainerView;
    QPointer<BVPHeadMousePreviewViewController> _cameraPreviewViewController;
    QPointer<BVPCameraPickerViewController> _cameraPickerViewController;
    QPointer<QTableWidget> _expressionTableView;
    QPointer<QPushButton> _okButton;
    QPointer<QPushButton> _cancelButton;
    BVSheetTakeBack _takeBack;
};
