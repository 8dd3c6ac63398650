#pragma once

#include "Framework/BVPModel.h"
#include "Pages/VoiceControl/BVPVoiceControlCommandEditingViewController.h"

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <memory>
#include <vector>

class BVPVoiceControlCommandCreationWindowController;

// Who opened a creation window (the creation manager): told once when the
// window closes, however it closes.
class BVPVoiceControlCommandCreationWindowControllerDelegate {
public:
    virtual ~BVPVoiceControlCommandCreationWindowControllerDelegate() = default;
    virtual void finishedCreatingCommandWithWindowController(BVPVoiceControlCommandCreationWindowController* controller) = 0;
};

// One window that creates one custom command from what the user selected in
// another application: the command editor in creation mode with Save and
// Cancel. Nothing is stored until Save; every way of closing the window
// reports it to its delegate once.
class BVPVoiceControlCommandCreationWindowController : public QObject,
                                                       public BVPVoiceControlCommandEditingViewControllerDelegate {
    Q_OBJECT
public:
    static std::unique_ptr<BVPVoiceControlCommandCreationWindowController> newCommandCreationWindowController();
    ~BVPVoiceControlCommandCreationWindowController() override;

    // Weak: a QObject that implements the delegate interface.
    template <class C>
    void setDelegate(C* delegate) {
        _delegate = delegate;
    }

    // Sorts the specifiers by type, highest first, sets the editor up with
    // them and shows the window.
    void showCommandCreationWindowForAppPID(qint64 pid, std::vector<BVPVoiceControlNounSpecifier> specifiers);
    // Stores the command and closes the window; a failed store keeps it open
    // and says so.
    void save();
    // Closes the window without storing anything.
    void cancel();

    void editingStateDidChange() override;
    void updatePropertiesForClient(const QString&) override {}

    QDialog* window() const { return _window; }
    QWidget* editingViewContainer() const { return _editingViewContainer; }
    QPushButton* saveButton() const { return _saveButton; }
    QPushButton* cancelButton() const { return _cancelButton; }
    BVPVoiceControlCommandEditingViewController* editingViewController() const { return _editingViewController.get(); }

private:
    BVPVoiceControlCommandCreationWindowController();
    void windowWillClose();

    std::unique_ptr<BVPVoiceControlCommandEditingViewController> _editingViewController;
    BVPDelegateLink<BVPVoiceControlCommandCreationWindowControllerDelegate> _delegate;
    QPointer<QDialog> _window;
    QPointer<QWidget> _editingViewContainer;
    QPointer<QPushButton> _saveButton;
    QPointer<QPushButton> _cancelButton;
    bool _closed = false;
};
