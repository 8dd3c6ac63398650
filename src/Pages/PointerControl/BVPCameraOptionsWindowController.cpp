#include "Pages/PointerControl/BVPCameraOptionsWindowController.h"

#include "Pages/PointerControl/BVPCameraPickerViewController.h"
#include "Pages/PointerControl/BVPHeadMousePreviewViewController.h"
#include "Pages/PointerControl/BVPPointerControlViewModel.h"
#include "Platform/MotionTracker.h"
#include "Platform/Support/BVHeadMouseExpressions.h"

#include <QComboBox>
#include <QVBoxLayout>
#include <mutex>

namespace {

QList<QVariant> cameraOptionsNumbers(const QList<unsigned>& codes) {
    QList<QVariant> numbers;
    numbers.reserve(codes.size());
    for (unsigned code : codes) numbers.append(QVariant::fromValue(code));
    return numbers;
}

Platform::BVExpressionConfiguration cameraOptionsCurrentConfiguration() {
    return BVHeadMouseExpressionConfiguration().value_or(Platform::BVMotionTracker::defaultExpressionConfiguration());
}

void cameraOptionsRemoveExpressionConfiguration() {
    const auto& setting = BVHeadMouseExpressionConfigurationDictionarySetting();
    BVSettingStore::update(setting.key, setting.domain, [](const QVariant&) { return QVariant(); });
}

// Puts child inside container, filling it and resizing with it.
void cameraOptionsFill(QWidget* container, QWidget* child) {
    auto* layout = new QVBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
}

} // namespace

QList<QVariant> BVPCameraOptionsWindowController::supportedExpressions() {
    static std::once_flag once;
    static QList<QVariant> expressions;
    std::call_once(once, [] {
        expressions = cameraOptionsNumbers(Platform::BVMotionTracker::current().supportedExpressions());
    });
    return expressions;
}

QList<QVariant> BVPCameraOptionsWindowController::supportedExpressionSensitivitiesAscending() {
    static std::once_flag once;
    static QList<QVariant> sensitivities;
    std::call_once(once, [] {
        sensitivities = cameraOptionsNumbers(Platform::BVMotionTracker::supportedSensitivitiesAscending());
    });
    return sensitivities;
}

unsigned BVPCameraOptionsWindowController::sensitivityForFacialExpression(unsigned expression) {
    return cameraOptionsCurrentConfiguration().sensitivityFor(expression);
}

void BVPCameraOptionsWindowController::setSensitivity(unsigned sensitivity, unsigned expression) {
    Platform::BVExpressionConfiguration configuration = cameraOptionsCurrentConfiguration();
    if (expression < Platform::kBVFacialExpressionFirst || expression > Platform::kBVFacialExpressionLast) return;
    if (configuration.sensitivityFor(expression) == sensitivity) return;
    configuration.setSensitivity(expression, sensitivity);
    BVHeadMouseSetExpressionConfiguration(configuration);
}

BVPCameraOptionsWindowController::BVPCameraOptionsWindowController(BVPCameraOptionsWindowControllerDelegate* delegate_,
                                                                   Platform::BVMotionTrackingInputManager& manager)
    : delegate(delegate_), _motionTrackingInputManager(manager) {}

BVPCameraOptionsWindowController::~BVPCameraOptionsWindowController() = default;

QWidget* BVPCameraOptionsWindowController::window() {
    if (!_window) {
        _window = std::make_unique<QWidget>();
        windowDidLoad();
    }
    return _window.get();
}

void BVPCameraOptionsWindowController::windowDidLoad() {
    _window->setObjectName(QStringLiteral("BVPCameraOptionsWindowController"));
    auto* layout = new QVBoxLayout(_window.get());
    layout->setSizeConstraint(QLayout::SetFixedSize);  // not resizable
    _cameraPickerContainerView = new QWidget(_window.get());
    _cameraPreviewContainerView = new QWidget(_window.get());
    layout->addWidget(_cameraPickerContainerView);
    layout->addWidget(_cameraPreviewContainerView, 1);
    // The classic window's expression table and its OK and Cancel buttons
    // are not built: the camera options are shown by the declarative sheet.
    if (!_cameraPreviewViewController) {
        _cameraPreviewViewController = new BVPHeadMousePreviewViewController(_motionTrackingInputManager);
        cameraOptionsFill(_cameraPreviewContainerView, _cameraPreviewViewController);
    }
    if (!_cameraPickerViewController) {
        _cameraPickerViewController = new BVPCameraPickerViewController(_motionTrackingInputManager);
        cameraOptionsFill(_cameraPickerContainerView, _cameraPickerViewController);
        _cameraPickerContainerView = _cameraPickerViewController->popUpButton();
    }
}

void BVPCameraOptionsWindowController::readPreferences(bool cacheSettings) {
    if (_cameraPickerViewController) _cameraPickerViewController->readPreferences(cacheSettings);
    if (useVistra && model) model->updateExpressionSensitivityList();
    if (cacheSettings) _cachedExpressionConfiguration = BVHeadMouseExpressionConfiguration();
}

void BVPCameraOptionsWindowController::revert() {
    if (_cameraPickerViewController) _cameraPickerViewController->revert();
    if (!_cachedExpressionConfiguration) return;
    const std::optional<Platform::BVExpressionConfiguration> current = BVHeadMouseExpressionConfiguration();
    const std::optional<Platform::BVExpressionConfiguration>& cached = *_cachedExpressionConfiguration;
    if (cached == current) return;
    // None was stored when the options opened: the changes made since are
    // taken away by removing the configuration again.
    if (cached) BVHeadMouseSetExpressionConfiguration(*cached);
    else cameraOptionsRemoveExpressionConfiguration();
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
