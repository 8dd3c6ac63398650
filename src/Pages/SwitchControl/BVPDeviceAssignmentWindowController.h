#pragma once

#include "Pages/SwitchControl/BVPDeviceAssignmentWindow.h"
#include "Pages/SwitchControl/BVPSwitch.h"
#include "Platform/Support/BVSwitchControl.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class BVPDeviceAssignmentWindowController;

// Told of every button and captured switch of the device-assignment sheet,
// on the main thread. Every message is optional.
class BVPDeviceAssignmentWindowControllerDelegate {
public:
    virtual ~BVPDeviceAssignmentWindowControllerDelegate() = default;
    virtual void deviceAssignmentWindowControllerDidUpdateDeviceAssignment(BVPDeviceAssignmentWindowController&,
                                                                           const BVSwitchDescription&) {}
    virtual void deviceAssignmentWindowControllerOK(BVPDeviceAssignmentWindowController&) {}
    virtual void deviceAssignmentWindowControllerDone(BVPDeviceAssignmentWindowController&) {}
    virtual void deviceAssignmentWindowControllerCancel(BVPDeviceAssignmentWindowController&) {}
    virtual void deviceAssignmentWindowControllerNext(BVPDeviceAssignmentWindowController&) {}
    virtual void deviceAssignmentWindowControllerReassign(BVPDeviceAssignmentWindowController&) {}
};

// The sheet in which a switch is recorded and confirmed. It has no flow of
// its own: the caller shows one step at a time (capture, its own view with
// Done/Cancel/Reassign or with Next, a warning with OK/Cancel), and every
// button and captured switch goes to the delegate. Every step change stops
// capture first; closing or hiding the window does too. Main thread only.
class BVPDeviceAssignmentWindowController : public QObject, private BVPDeviceAssignmentWindowDelegate {
    Q_OBJECT
public:
    explicit BVPDeviceAssignmentWindowController(BVPDeviceAssignmentWindowControllerDelegate* delegate,
                                                 QObject* parent = nullptr);
    ~BVPDeviceAssignmentWindowController() override;

    void setDelegate(BVPDeviceAssignmentWindowControllerDelegate* delegate) { _delegate = delegate; }
    // The window (the capture window), made on first use.
    BVPDeviceAssignmentWindow* window();

    QWidget* deviceAssignmentConfirmationView1();  // Done, Cancel, Reassign
    QWidget* deviceAssignmentConfirmationView2();  // Cancel of the warning
    QWidget* deviceAssignmentConfirmationView3();  // Next
    QWidget* pressSwitchInstructionView();
    QWidget* conflictView();

    // Resets, then shows these views in order (the caller's views join the window).
    void configureArrangedViews(const QList<QWidget*>& views);
    void configureForExternalInputAssignment();
    void configureDoneViewAllowingDone(bool allowDone, bool allowReassign);
    // An empty text keeps the previous warning.
    void configureForWarning(const QString& text);
    void setConfirmationView3NextButtonTitle(const QString& title);
    QString confirmationView3NextButtonTitle() const { return _nextTitle; }
    void setPossibleTitlesForNextButton(const QStringList& titles) { _possibleNextTitles = titles; }

    // Tests and callers that look at the step.
    QList<QWidget*> arrangedViews() const { return _arranged; }
    bool isBusyIndicatorRunning() const;
    QPushButton* doneButton() const { return _done; }
    QPushButton* reassignButton() const { return _reassign; }
    QPushButton* cancelButton() const { return _cancel1; }
    QPushButton* warningCancelButton() const { return _cancel2; }
    QPushButton* okButton() const { return _ok; }
    QPushButton* nextButton() const { return _next; }
    QLabel* instructionLabel() const { return _instruction; }
    QLabel* conflictLabel() const { return _conflictLabel; }

    // Fills the pop-up with the supported facial expressions (in a fixed
    // order), marks those the other expression switches use, selects the
    // edited switch's expression or else the first enabled one. False with
    // an error (code 0) when no expression is supported.
    static bool configureFacialExpressionPopUpButton(QComboBox* popUp, const QList<BVUserSwitch>& switches,
                                                     const std::optional<BVUserSwitch>& editing, bool editedSwitchEnabled,
                                                     bool* outAllMenuItemsDisabled, BVPSwitchError* error);
    // The supported expressions in the order they are offered, built once per services.
    static QList<unsigned> supportedAndOrderedExpressions();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void deviceAssignmentWindowDidUpdateDeviceAssignment(BVPDeviceAssignmentWindow& window,
                                                         const BVSwitchDescription& description) override;
    void load();
    void reset();
    void configureNextButton();

    BVPDeviceAssignmentWindowControllerDelegate* _delegate;
    std::unique_ptr<BVPDeviceAssignmentWindow> _window;
    QVBoxLayout* _stack = nullptr;
    QList<QWidget*> _arranged;
    // The views made here; a declarative sheet may show one itself and
    // hand it back without a parent, so each is freed by this controller.
    QPointer<QWidget> _confirmation1;
    QPointer<QWidget> _confirmation2;
    QPointer<QWidget> _confirmation3;
    QPointer<QWidget> _instructionView;
    QPointer<QWidget> _conflictView;
    QLabel* _instruction = nullptr;
    QLabel* _conflictLabel = nullptr;
    QProgressBar* _busy = nullptr;
    QPushButton* _done = nullptr;
    QPushButton* _cancel1 = nullptr;
    QPushButton* _reassign = nullptr;
    QPushButton* _cancel2 = nullptr;
    QPushButton* _ok = nullptr;
    QPushButton* _next = nullptr;
    QString _nextTitle;
    QStringList _possibleNextTitles;
};
