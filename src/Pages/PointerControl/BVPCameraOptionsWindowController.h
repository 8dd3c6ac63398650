#pragma once

#include "Pages/PointerControl/BVPCameraPickerViewController.h"
#include "Pages/PointerControl/BVPHeadMousePreviewViewController.h"
#include "Platform/MotionTracker.h"
#include "Platform/MotionTrackingInputManager.h"

#include <QList>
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

// The camera options: a camera pop-up and a live preview, and the expression
// configuration cached by caching reads so that revert() can put it back.
// Its window is built once, the first time it is asked for; the declarative
// camera options sheet shows its two containers (useVistra).
//
// The class operations are also the one place that lists the facial expressions and sensitivities the
// motion tracker supports and that reads and writes the head pointer's
// expression configuration per expression.
class BVPCameraOptionsWindowController : public Platform::BVMotionTrackingInputManagerDelegate {
public:
    BVPCameraOptionsWindowController(BVPCameraOptionsWindowControllerDelegate* delegate,
                                     Platform::BVMotionTrackingInputManager& manager);
    ~BVPCameraOptionsWindowController() override;
    BVPCameraOptionsWindowController(const BVPCameraOptionsWindowController&) = delete;
    BVPCameraOptionsWindowController& operator=(const BVPCameraOptionsWindowController&) = delete;

    BVPCameraOptionsWindowControllerDelegate* delegate = nullptr;
    // Set by the page controller for the head pointer's window.
    bool useVistra = false;
    std::shared_ptr<BVPPointerControlViewModel> model;

    // The window, built on first use with its preview and picker.
    QWidget* window();
    bool isWindowLoaded() const { return _window != nullptr; }
    QWidget* cameraPreviewContainerView() const { return _cameraPreviewContainerView; }
    // The picker's pop-up button once the window is built.
    QWidget* cameraPickerContainerView() const { return _cameraPickerContainerView; }
    BVPHeadMousePreviewViewController* cameraPreviewViewController() const { return _cameraPreviewViewController; }
    BVPCameraPickerViewController* cameraPickerViewController() const { return _cameraPickerViewController; }

    void readPreferences(bool cacheSettings);
    // Puts back the camera and the expression configuration cached by the
    // last caching read; an expression configuration that was not stored
    // then is removed again.
    void revert();

    void motionTrackingInputManagerUpdatedInputToUse(Platform::BVMotionTrackingInputManager& manager,
                                                     const std::optional<Platform::MotionTrackingInput>& input) override;
    void motionTrackingInputManagerUpdatedCompatibleInputs(Platform::BVMotionTrackingInputManager& manager,
                                                           const QList<Platform::MotionTrackingInput>& inputs) override;

    // The supported expression codes, as the tracker first gave them; the same
    // list for the life of the process.
    static QList<QVariant> supportedExpressions();
    // The supported sensitivity codes, weakest first; built once.
    static QList<QVariant> supportedExpressionSensitivitiesAscending();
    // The stored configuration's sensitivity of an expression, or the default
    // configuration's when none is stored.
    static unsigned sensitivityForFacialExpression(unsigned expression);
    // Stores the whole configuration with one sensitivity changed; nothing
    // for an expression outside 1–9 or a sensitivity it already has.
    static void setSensitivity(unsigned sensitivity, unsigned expression);

private:
    void windowDidLoad();

    Platform::BVMotionTrackingInputManager& _motionTrackingInputManager;
    std::unique_ptr<QWidget> _window;
    QPointer<QWidget> _cameraPreviewContainerView;
    QPointer<QWidget> _cameraPickerContainerView;
    QPointer<BVPHeadMousePreviewViewController> _cameraPreviewViewController;
    QPointer<BVPCameraPickerViewController> _cameraPickerViewController;
    // What the last caching read saw: none before one, then the stored
    // configuration or, when none was stored, an empty optional inside.
    std::optional<std::optional<Platform::BVExpressionConfiguration>> _cachedExpressionConfiguration;
};
