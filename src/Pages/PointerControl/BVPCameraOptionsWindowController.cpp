#include "Pages/PointerControl/BVPCameraOptionsWindowController.h"

#include "Pages/PointerControl/BVPCameraPickerViewController.h"
#include "Pages/PointerControl/BVPHeadMousePreviewViewController.h"
#include "Pages/PointerControl/BVPPointerControlViewModel.h"
#include "Platform/Localization.h"
#include "Platform/MotionTracker.h"
#include "Platform/Support/BVHeadMouseExpressions.h"
#include "Platform/Support/BVPointerControlSettingsDomain.h"
#include "Platform/Support/BVPointerControlSwitches.h"
#include "Vistra/Accessibility.h"
#include "Vistra/Lock.h"

#include "Framework/BVPUtilities.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <functional>
#include <utility>

namespace {

// What the camera options store, in the order their Cancel puts it back.
std::vector<BVSheetTakeBack::Key> cameraOptionsKeys() {
    return {BVSheetTakeBack::accessibility(BVHeadMouseInputConfigurationKey, BVPointerControlSettingsDomain),
            BVSheetTakeBack::setting(BVHeadMouseExpressionConfigurationDictionarySetting())};
}

// The camera options window: Escape or closing it is its Cancel.
class CameraOptionsDialog final : public QDialog {
public:
    explicit CameraOptionsDialog(std::function<void()> cancel) : _cancel(std::move(cancel)) {}
    void reject() override {
        if (_cancelling || !isVisible()) return QDialog::reject();
        _cancelling = true;
        _cancel();
        _cancelling = false;
        if (isVisible()) QDialog::reject();  // no delegate closed it
    }

private:
    std::function<void()> _cancel;
    bool _cancelling = false;
};

// Puts child inside container, filling it and resizing with it.
void cameraOptionsFill(QWidget* container, QWidget* child) {
    auto* layout = new QVBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
}

} // namespace

BVPExpressionConfigurationTableCellView::BVPExpressionConfigurationTableCellView(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    textField = new QLabel(this);
    textField->setWordWrap(true);
    expressionSensitivityPopUpButton = new QComboBox(this);
    textField->setBuddy(expressionSensitivityPopUpButton);
    layout->addWidget(textField, 1);
    layout->addWidget(expressionSensitivityPopUpButton);
}

BVPCameraOptionsWindowController::BVPCameraOptionsWindowController(BVPCameraOptionsWindowControllerDelegate* delegate_,
                                                                   Platform::BVMotionTrackingInputManager& manager)
    : delegate(delegate_), _motionTrackingInputManager(manager) {}

BVPCameraOptionsWindowController::~BVPCameraOptionsWindowController() {
    // The camera sheet shows the picker's pop-up and the preview's container
    // themselves and hands them back without a parent when it closes: they
    // go with this controller wherever they are, not only while the window
    // still holds them.
    delete _cameraPickerViewController.data();
    delete _cameraPickerContainerView.data();
    delete _cameraPreviewContainerView.data();
}

QWidget* BVPCameraOptionsWindowController::window() {
    if (!_window) {
        _window = std::make_unique<CameraOptionsDialog>([this] { cancelClicked(); });
        windowDidLoad();
    }
    return _window.get();
}

void BVPCameraOptionsWindowController::windowDidLoad() {
    _window->setObjectName(QStringLiteral("BVPCameraOptionsWindowController"));
    _window->setWindowTitle(BVPLOCSTR("pointerControl.cameraOptions.title"));
    auto* layout = new QVBoxLayout(_window.get());
    layout->setSizeConstraint(QLayout::SetFixedSize);  // not resizable
    _cameraPickerContainerView = new QWidget(_window.get());
    _cameraPreviewContainerView = new QWidget(_window.get());
    layout->addWidget(_cameraPickerContainerView);
    layout->addWidget(_cameraPreviewContainerView, 1);

    auto* expressionsTitle = new QLabel(BVPLOCSTR("pointerControl.cameraOptions.expressions"), _window.get());
    auto* expressionsNote = new QLabel(BVPLOCSTR("pointerControl.cameraOptions.expressions.desc"), _window.get());
    expressionsNote->setWordWrap(true);
    _expressionTableView = new QTableWidget(0, 1, _window.get());
    _expressionTableView->setObjectName(QStringLiteral("AX_EXPRESSION_TABLE"));
    _expressionTableView->setAccessibleName(BVPLOCSTR("pointerControl.cameraOptions.expressions"));
    _expressionTableView->setSelectionMode(QAbstractItemView::NoSelection);  // no selection highlight
    _expressionTableView->horizontalHeader()->hide();
    _expressionTableView->horizontalHeader()->setStretchLastSection(true);
    _expressionTableView->verticalHeader()->hide();
    _expressionTableView->setMinimumWidth(360);
    expressionsTitle->setBuddy(_expressionTableView);
    layout->addWidget(expressionsTitle);
    layout->addWidget(expressionsNote);
    layout->addWidget(_expressionTableView);

    auto* buttons = new QDialogButtonBox(_window.get());
    _okButton = buttons->addButton(BVPLOCSTR("global.button.ok"), QDialogButtonBox::AcceptRole);
    _cancelButton = buttons->addButton(BVPLOCSTR("global.button.cancel"), QDialogButtonBox::RejectRole);
    _okButton->setObjectName(QStringLiteral("AX_CAMERA_OPTIONS_OK"));
    _cancelButton->setObjectName(QStringLiteral("AX_CAMERA_OPTIONS_CANCEL"));
    _okButton->setDefault(true);
    QObject::connect(_okButton, &QPushButton::clicked, _window.get(), [this] { okClicked(); });
    // Cancel is the window's reject, as Escape is.
    QObject::connect(_cancelButton, &QPushButton::clicked, _window.get(),
                     [this] { static_cast<QDialog*>(_window.get())->reject(); });
    layout->addWidget(buttons);
    if (!_cameraPreviewViewController) {
        _cameraPreviewViewController = new BVPHeadMousePreviewViewController(_motionTrackingInputManager);
        cameraOptionsFill(_cameraPreviewContainerView, _cameraPreviewViewController);
    }
    if (!_cameraPickerViewController) {
        _cameraPickerViewController = new BVPCameraPickerViewController(_motionTrackingInputManager);
        _cameraPickerViewController->writes = [this](const std::function<void()>& write) { _takeBack.noting(write); };
        cameraOptionsFill(_cameraPickerContainerView, _cameraPickerViewController);
        _cameraPickerContainerView = _cameraPickerViewController->popUpButton();
    }
}

void BVPCameraOptionsWindowController::okClicked() {
    if (delegate) delegate->cameraOptionsWindowControllerOK(*this);
}

void BVPCameraOptionsWindowController::cancelClicked() {
    if (delegate) delegate->cameraOptionsWindowControllerCancel(*this);
    else revert();
}

int BVPCameraOptionsWindowController::numberOfRowsInTableView() const { return int(supportedExpressions().size()); }

BVPExpressionConfigurationTableCellView* BVPCameraOptionsWindowController::tableViewViewForRow(int row) {
    if (!_expressionTableView || row < 0 || row >= numberOfRowsInTableView()) return nullptr;
    auto* cell = qobject_cast<BVPExpressionConfigurationTableCellView*>(_expressionTableView->cellWidget(row, 0));
    if (!cell) {
        cell = new BVPExpressionConfigurationTableCellView;
        QComboBox* popUp = cell->expressionSensitivityPopUpButton;
        QObject::connect(popUp, &QComboBox::activated, popUp, [this, popUp] { sensitivityPopupClicked(popUp); });
        _expressionTableView->setCellWidget(row, 0, cell);
    }
    const unsigned expression = supportedExpressions().at(row).toUInt();
    const QString name = Platform::BVMotionTracker::expressionName(expression);
    cell->textField->setText(name);
    QComboBox* popUp = cell->expressionSensitivityPopUpButton;
    popUp->setAccessibleName(name);
    popUp->clear();
    for (const QVariant& sensitivity : supportedExpressionSensitivitiesAscending())
        popUp->addItem(Platform::BVMotionTracker::sensitivityName(sensitivity.toUInt()), sensitivity);
    popUp->setCurrentIndex(popUp->findData(QVariant::fromValue(sensitivityForFacialExpression(expression))));
    // While management forces the configuration the pop-up stays readable
    // and says why it refuses changes.
    const bool forced = BVHeadMouseExpressionConfigurationDictionarySetting().isForced();
    Vistra::lockWidgets(popUp, forced);
    Vistra::exposeLocked(popUp, forced);
    const QString reason = forced ? Platform::localized("global.setByAdministrator") : QString();
    popUp->setToolTip(reason);
    popUp->setAccessibleDescription(reason);
    return cell;
}

void BVPCameraOptionsWindowController::reloadExpressionTable() {
    if (!_expressionTableView) return;
    const int rows = numberOfRowsInTableView();
    _expressionTableView->setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        tableViewViewForRow(row);
        _expressionTableView->setRowHeight(row, _expressionTableView->cellWidget(row, 0)->sizeHint().height());
    }
}

void BVPCameraOptionsWindowController::sensitivityPopupClicked(QComboBox* popUp) {
    if (!popUp || !_expressionTableView || popUp->currentIndex() < 0) return;
    for (int row = 0; row < _expressionTableView->rowCount(); ++row) {
        auto* cell = qobject_cast<BVPExpressionConfigurationTableCellView*>(_expressionTableView->cellWidget(row, 0));
        if (!cell || cell->expressionSensitivityPopUpButton != popUp) continue;
        const unsigned sensitivity = popUp->currentData().toUInt();
        const unsigned expression = supportedExpressions().at(row).toUInt();
        _takeBack.noting([sensitivity, expression] { setSensitivity(sensitivity, expression); });
        return;
    }
}

void BVPCameraOptionsWindowController::readPreferences(bool cacheSettings) {
    if (_cameraPickerViewController) _cameraPickerViewController->readPreferences();
    if (model) model->updateExpressionSensitivityList();
    else reloadExpressionTable();
    if (cacheSettings) _takeBack.open(cameraOptionsKeys());
}

// What these options stored goes back, the camera first, then the expression
// configuration (none stored: removed again); the shared manager and the
// preview follow the camera stored then.
void BVPCameraOptionsWindowController::revert() {
    if (!_takeBack.isOpen()) return;
    _takeBack.putBack();
    _motionTrackingInputManager.setConfiguration(
        BVHeadMouseInputConfiguration().value_or(BVHeadMouseDefaultInputConfiguration()));
    readPreferences(false);
}

void BVPCameraOptionsWindowController::motionTrackingInputManagerUpdatedInputToUse(
    Platform::BVMotionTrackingInputManager& manager, const std::optional<Platform::MotionTrackingInput>& input) {
    if (_cameraPickerViewController) _cameraPickerViewController->motionTrackingInputManagerUpdatedInputToUse(manager, input);
    if (_cameraPreviewViewController)
        _cameraPreviewViewController->motionTrackingInputManagerUpdatedInputToUse(manager, input);
}

void BVPCameraOptionsWindowController::motionTrackingInputManagerUpdatedCompatibleInputs(
    Platform::BVMotionTrackingInputManager& manager, const QList<Platform::MotionTrackingInput>& inputs) {
    if (_cameraPickerViewController)
        _cameraPickerViewController->motionTrackingInputManagerUpdatedCompatibleInputs(manager, inputs);
    if (_cameraPreviewViewController)
        _cameraPreviewViewController->motionTrackingInputManagerUpdatedCompatibleInputs(manager, inputs);
}

#include "moc_BVPCameraOptionsWindowController.cpp"
