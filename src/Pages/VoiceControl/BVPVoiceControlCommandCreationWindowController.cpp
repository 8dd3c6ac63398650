/*
 * Builds the dialog around a command editor and turns its outcome into one report to the delegate.
 * Save stores through the editor and accepts the dialog, Cancel rejects it, and both lead through
 * the dialog's finished signal to windowWillClose. The editor reports changes to
 * editingStateDidChange, which keeps the Save button in step with canBeSaved. The delegate must be
 * set before the window closes, or nobody hears of it.
 */
#include "Pages/VoiceControl/BVPVoiceControlCommandCreationWindowController.h"

#include "Framework/BVPClassicAlert.h"
#include "Platform/Localization.h"
#include "Platform/Log.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

BVPVoiceControlCommandCreationWindowController::BVPVoiceControlCommandCreationWindowController() = default;

BVPVoiceControlCommandCreationWindowController::~BVPVoiceControlCommandCreationWindowController() {
    _closed = true;  // tearing down is no close to report
    // The editor goes before the window that contains its view. The window pointer is null if the
    // dialog has already been destroyed, and deleting null does nothing.
    _editingViewController.reset();
    delete _window.data();
}

std::unique_ptr<BVPVoiceControlCommandCreationWindowController>
BVPVoiceControlCommandCreationWindowController::newCommandCreationWindowController() {
    using Platform::localized;
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<BVPVoiceControlCommandCreationWindowController> controller(
        new BVPVoiceControlCommandCreationWindowController);
    auto& c = *controller;
    c._window = new QDialog;
    c._window->setObjectName(QStringLiteral("Command Creation Window"));
    c._window->setWindowTitle(localized("CommandCreation.windowTitle"));
    c._window->setAccessibleName(c._window->windowTitle());
    auto* layout = new QVBoxLayout(c._window);

    // The editor's view fills its container edge to edge.
    c._editingViewContainer = new QWidget(c._window);
    auto* fill = new QVBoxLayout(c._editingViewContainer);
    fill->setContentsMargins(0, 0, 0, 0);
    c._editingViewController = BVPVoiceControlCommandEditingViewController::newViewController();
    fill->addWidget(c._editingViewController->view());
    layout->addWidget(c._editingViewContainer, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    c._cancelButton = new QPushButton(localized("CommandManager.cancelButton"), c._window);
    c._cancelButton->setObjectName(QStringLiteral("Cancel Button"));
    c._saveButton = new QPushButton(localized("CommandCreation.saveButton"), c._window);
    c._saveButton->setObjectName(QStringLiteral("Save Button"));
    // Return belongs to the editor's fields (an in-line edit commits with it),
    // so no button is pressed by it.
    for (QPushButton* button : {c._cancelButton.data(), c._saveButton.data()}) {
        button->setAutoDefault(false);
        button->setAccessibleName(button->text());
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);

    // Moving the unique pointer out to the caller does not move the object, so the handlers can
    // hold its plain address. As the connections' context it also ends them when it is destroyed.
    auto* self = controller.get();
    connect(c._saveButton.data(), &QPushButton::clicked, self, [self] { self->save(); });
    connect(c._cancelButton.data(), &QPushButton::clicked, self, [self] { self->cancel(); });
    // Escape and the window's close button end here as well.
    connect(c._window.data(), &QDialog::finished, self, [self] { self->windowWillClose(); });
    return controller;
}

void BVPVoiceControlCommandCreationWindowController::showCommandCreationWindowForAppPID(
    qint64 pid, std::vector<BVPVoiceControlNounSpecifier> specifiers) {
    // Set before the editor is filled, so a change it reports during set-up is not missed.
    _editingViewController->setDelegate(this);
    // Types 1, 6, 3 become 6, 3, 1. The sort is stable, so specifiers of equal type keep the order
    // of the request.
    std::stable_sort(specifiers.begin(), specifiers.end(),
                     [](const BVPVoiceControlNounSpecifier& a, const BVPVoiceControlNounSpecifier& b) {
                         return a.type > b.type;
                     });
    _editingViewController->setUpViewForCreationWindowForAppPID(pid, specifiers);
    // Called directly so that Save starts in the right state even if set-up reported no change.
    editingStateDidChange();
    _window->show();
    _window->raise();
    _window->activateWindow();
    _editingViewController->editableCommandTextField()->setFocus();
}

void BVPVoiceControlCommandCreationWindowController::editingStateDidChange() {
    if (_saveButton && _editingViewController) _saveButton->setEnabled(_editingViewController->canBeSaved());
}

void BVPVoiceControlCommandCreationWindowController::save() {
    // The button is disabled in this state, but save() is public and can be called without it.
    if (!_editingViewController->canBeSaved()) return;
    // The phrase as the field shows it, also when its edit has not ended yet.
    _editingViewController->updateCommandString();
    if (!_editingViewController->saveToPreferences()) {
        // The command would be lost with the window: keep it open.
        BVLOG_ERROR() << "VoiceControl: the new command could not be stored";
        BVPClassicAlert alert;
        alert.alertStyle = BVPAlertStyle::critical;
        alert.messageText = Platform::localized("CommandCreation.saveFailed");
        alert.beginSheetModalForWindow(_window, [](int) {});
        return;
    }
    // Accepting emits finished, so windowWillClose reports the close; no report is made here.
    _window->accept();
}

void BVPVoiceControlCommandCreationWindowController::cancel() { _window->reject(); }

void BVPVoiceControlCommandCreationWindowController::windowWillClose() {
    if (_closed) return;
    // Set before the calls below, so a close that comes round again while they run is not reported
    // twice.
    _closed = true;
    _editingViewController->cancelEditing();
    // The last thing done here, because the delegate may arrange for this controller's deletion.
    if (BVPVoiceControlCommandCreationWindowControllerDelegate* d = _delegate.get())
        d->finishedCreatingCommandWithWindowController(this);
}

#include "moc_BVPVoiceControlCommandCreationWindowController.cpp"
