#pragma once

#include "Controls/BVPDeletingTableViewDelegate.h"
#include "Framework/BVPOptionsViewController.h"
#include "Pages/PointerControl/BVPAlternateMouseButtonsTableViewEntry.h"
#include "Pages/SwitchControl/BVPDeviceAssignmentWindowController.h"
#include "Platform/MotionTrackingInputManager.h"
#include "Platform/Support/BVSheetTakeBack.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <memory>
#include <optional>

class BVPAlternateMouseButtonsClassicView;
class BVPPointerControlViewModel;
class QPushButton;

// Alternate pointer actions: owns the stored list of switches that perform
// a pointer action, publishes it as rows into the pointer-control page model,
// writes it back whole after every change (and reads it back), takes back
// what it wrote since the last caching read (revert), and deletes rows with
// confirmation.
//
// Adding and editing run in switch control's device-assignment sheet, shown
// window-modal on the deepest sheet of the page, with this controller's own
// step views inside: the switch-type choice, the facial-expression choice and
// the edit view (action, name, input). The stage of that sheet is _sheetMode:
//   0 no sheet, 1 choosing the switch type, 2 editing a device switch,
//   3 capturing a new device switch, 4 editing a facial expression,
//   5 capturing a replacement for the edited device switch, 6 a warning.
// Nothing is stored before Done; Cancel stores nothing.
//
// Its classic view (built on first ask) shows the same rows in a table with
// add, remove and configure under it (the selection survives a re-read),
// the sounds and visual-feedback check boxes, and a note while facial
// expression switches have no camera; the page's configure-camera button is
// enabled only while a camera and an expression switch are there.
class BVPAlternateMouseButtonsViewController : public BVPOptionsViewController,
                                               public BVPDeviceAssignmentWindowControllerDelegate,
                                               public BVPDeletingTableViewDelegate,
                                               public Platform::BVMotionTrackingInputManagerDelegate {
    Q_OBJECT
public:
    using Entry = BVPAlternateMouseButtonsTableViewEntry;

    explicit BVPAlternateMouseButtonsViewController(std::shared_ptr<Platform::BVMotionTrackingInputManager> manager,
                                                    QObject* parent = nullptr);
    ~BVPAlternateMouseButtonsViewController() override;

    void setModel(BVPPointerControlViewModel* model);
    BVPPointerControlViewModel* model() const;
    // The classic page's configure-camera button (held weakly).
    void setConfigureCameraButton(QPushButton* button);

    // The classic view, built and filled on first ask.
    BVPAlternateMouseButtonsClassicView* alternateMouseButtonsClassicView();
    // Classic actions: the segmented control's press (by the segment last
    // chosen), editing the one selected or the clicked row, deleting the
    // selected rows with or without asking, and the Delete key of the table.
    void pressSwitchesSegmentedControl(QObject* sender);
    void editSelectedSwitch(QObject* sender);
    void editClickedSwitch(int row);
    void deleteSelectedSwitches(QObject* sender);
    void deleteSelectedSwitchesWithConfirmation(QObject* sender);
    void deletingTableViewDidDelete(BVPDeletingTableView* tableView) override;
    // The selected rows when every one of them can be deleted, else none.
    BVPAlternateMouseButtonsTableViewEntryList selectedTableViewEntriesToDelete() const;

    void readPreferences(QObject* sender) override;
    void readPreferences(QObject* sender, bool cacheSettings);
    // Puts back the list it stored since the last caching read, as the sheet
    // take-back does; nothing without one.
    void revert(QObject* sender);

    // Requests of the alternate-pointer-actions sheet.
    void pressAddSwitch();
    void pressEditSwitch(const Entry::Ptr& entry);
    void pressDeleteSwitch(const Entry::Ptr& entry);
    // The sounds and visual-feedback settings, written from the page model.
    void pressEnableSoundsCheckbox(QObject* sender);
    void pressEnableVisualsCheckbox(QObject* sender);

    const BVPAlternateMouseButtonsTableViewEntryList& tableViewEntries() const { return _tableViewEntries; }
    // The rows of the stored list: assigned rows in stored order, then one
    // unassigned row per default action without a switch. switches (when
    // given) gets the stored list.
    static BVPAlternateMouseButtonsTableViewEntryList tableViewEntriesFromPreferences(QList<BVUserSwitch>* switches = nullptr);
    // The facial expressions the tracker supports, asked once per services.
    static QList<unsigned> supportedExpressions();

    // The sheet and its step views, for the page and for tests.
    BVPDeviceAssignmentWindowController& deviceAssignmentWindowController() { return *_deviceAssignmentWindowController; }
    unsigned sheetMode() const { return _sheetMode; }
    const Entry::Ptr& editedTableViewEntry() const { return _editedTableViewEntry; }
    QWidget* editView() const { return _editView; }
    QWidget* editViewNameContainer() const { return _editViewNameContainer; }
    QComboBox* editViewActionPopUp() const { return _editViewActionPopUp; }
    QLineEdit* editViewNameTextField() const { return _editViewNameTextField; }
    QLabel* editViewInputDescriptionLabel() const { return _editViewInputDescriptionLabel; }
    QWidget* pickFacialExpressionView() const { return _pickFacialExpressionView; }
    QComboBox* facialExpressionPopUpButton() const { return _facialExpressionPopUpButton; }
    QWidget* pickExpressionTypeView() const { return _pickExpressionTypeView; }
    QRadioButton* physicalSwitchRadioButton() const { return _physicalSwitchRadioButton; }
    QRadioButton* facialExpressionRadioButton() const { return _facialExpressionRadioButton; }

    // Sheet controller messages.
    void deviceAssignmentWindowControllerDidUpdateDeviceAssignment(BVPDeviceAssignmentWindowController& controller,
                                                                   const BVSwitchDescription& description) override;
    void deviceAssignmentWindowControllerOK(BVPDeviceAssignmentWindowController& controller) override;
    void deviceAssignmentWindowControllerDone(BVPDeviceAssignmentWindowController& controller) override;
    void deviceAssignmentWindowControllerCancel(BVPDeviceAssignmentWindowController& controller) override;
    void deviceAssignmentWindowControllerNext(BVPDeviceAssignmentWindowController& controller) override;
    void deviceAssignmentWindowControllerReassign(BVPDeviceAssignmentWindowController& controller) override;

    // Input manager reports.
    void motionTrackingInputManagerUpdatedInputToUse(Platform::BVMotionTrackingInputManager& manager,
                                                     const std::optional<Platform::MotionTrackingInput>& input) override;
    void motionTrackingInputManagerUpdatedCompatibleInputs(Platform::BVMotionTrackingInputManager& manager,
                                                           const QList<Platform::MotionTrackingInput>& inputs) override;

    void facialExpressionPopUpButtonSelectionChanged(QObject* sender);
    void switchTypeRadioButtonPressed(QObject*) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildStepViews();
    void configureActionPopUp();
    void updateTableViewFromPreferences();
    void setUpClassicView();
    void reloadClassicTable();
    void updateSegmentedControl();
    BVPAlternateMouseButtonsTableViewEntryList selectedTableViewEntries() const;
    void writeTableViewToPreferences();
    QList<BVUserSwitch> switchesFromTableView() const;
    Entry::Ptr tableViewEntryForUUID(const QString& uuid) const;
    bool hasExpressionSwitches() const;
    void updateCameraInputState();
    void deleteSwitchesWithConfirmation(const BVPAlternateMouseButtonsTableViewEntryList& entries);

    // The flow.
    void selectSwitchType();
    void editTableViewEntry(const Entry::Ptr& entry);
    void beginSheet();
    void endSheet();
    void resetDeviceAssignmentSheet();
    void configureForSelectingSwitchType();
    void configureForAddingPhysicalSwitch();
    void configureForEditingFacialExpression();
    bool setupFacialExpressionPopUpButtonReturningSuccess();
    void addFacialExpressionIfNecessary();
    void updateFacialExpressionDescriptionForExpression(unsigned expression);
    void updateEditViewNameTextFieldForExpression(unsigned expression);
    void updateEditedTableViewEntry(const Entry::Ptr& entry);
    void configureForEditingGenericTableViewEntry();
    void configureForEditingPhysicalSwitchTableViewEntry();
    void configureForEditingShown();
    void configureForError(const QString& text);
    bool validateAssignmentOfHIDDictionary(const BVSwitchDescription& description, const Entry::Ptr& entry,
                                           BVPSwitchError* error) const;
    void reassign();
    void deviceAssignmentComplete();
    void deviceReassignmentComplete();
    void deviceReassignmentCancel();
    void endEditingDone();
    void endEditingCancel();
    void errorOK();
    void errorCancel();
    void selectActionInPopUp(unsigned action);
    bool cameraPresent() const;

    QPointer<BVPPointerControlViewModel> _model;
    std::shared_ptr<Platform::BVMotionTrackingInputManager> _motionTrackingInputManager;
    std::unique_ptr<BVPDeviceAssignmentWindowController> _deviceAssignmentWindowController;
    BVPAlternateMouseButtonsTableViewEntryList _tableViewEntries;
    unsigned _sheetMode = 0;
    Entry::Ptr _editedTableViewEntry;
    std::optional<BVSwitchDescription> _deviceAssignmentHIDDictionary;
    std::optional<BVSwitchDescription> _reassignmentHIDDictionary;
    std::optional<QString> _reassignmentCustomName;
    std::optional<unsigned> _actionFromUnassignedEditedEntry;
    // What the sheet stored since the last caching read, for revert.
    BVSheetTakeBack _takeBack;
    QList<BVUserSwitch> _storedSwitches;  // as the table last read them
    QPointer<QWidget> _sheetParent;
    QPointer<QPushButton> _configureCameraButton;
    BVPOwnedWidget<BVPAlternateMouseButtonsClassicView> _classic;

    // Step views (owned by _stepViewsOwner while no sheet shows them).
    std::unique_ptr<QWidget> _stepViewsOwner;
    QPointer<QWidget> _editView;
    QPointer<QWidget> _editViewNameContainer;
    QPointer<QComboBox> _editViewActionPopUp;
    QPointer<QLineEdit> _editViewNameTextField;
    QPointer<QLabel> _editViewInputDescriptionLabel;
    QPointer<QWidget> _pickFacialExpressionView;
    QPointer<QComboBox> _facialExpressionPopUpButton;
    QPointer<QWidget> _pickExpressionTypeView;
    QPointer<QRadioButton> _physicalSwitchRadioButton;
    QPointer<QRadioButton> _facialExpressionRadioButton;
};
