#pragma once

#include "Platform/CameraCapture.h"
#include "Platform/MotionTrackingInputManager.h"
#include "Platform/Subscription.h"

#include <QImage>
#include <QPointer>
#include <QSizeF>
#include <QWidget>
#include <memory>
#include <optional>

class QLabel;

// A live, mirrored preview of the camera the motion-tracking input manager
// uses, kept at the camera's aspect ratio; an empty framed area with a note
// when there is no camera. The camera runs only while the preview is on
// screen. It draws the video itself; the frame callback only notes the
// first frame's arrival (on the video data output queue) and then detaches.
class BVPHeadMousePreviewViewController : public QWidget, public Platform::BVMotionTrackingInputManagerDelegate {
public:
    static constexpr char kVideoDataOutputQueueLabel[] = "com.orvelle.accessibility.BrivelPrefPane.videoDataOutputQueue";

    explicit BVPHeadMousePreviewViewController(Platform::BVMotionTrackingInputManager& manager, QWidget* parent = nullptr);
    ~BVPHeadMousePreviewViewController() override;

    void motionTrackingInputManagerUpdatedInputToUse(Platform::BVMotionTrackingInputManager& manager,
                                                     const std::optional<Platform::MotionTrackingInput>& input) override;
    void motionTrackingInputManagerUpdatedCompatibleInputs(Platform::BVMotionTrackingInputManager& manager,
                                                           const QList<Platform::MotionTrackingInput>& inputs) override;

    // State, for the owner and tests.
    QSizeF captureResolution() const { return _captureResolution; }
    // The width ÷ height the view keeps; none before it first appeared.
    std::optional<double> aspectRatio() const { return _viewConstraint; }
    bool isCapturing() const { return _isCapturing; }
    bool firstFrameReceived() const { return _firstFrameReceived; }
    bool isNoCameraNoteShown() const;
    int borderWidth() const { return _borderWidth; }
    QString captureDeviceId() const;
    std::shared_ptr<Platform::SerialQueue> videoDataOutputQueue() const { return _videoDataOutputQueue; }
    bool hasFrameDelegate() const { return _frameDelegateAttached; }
    // Where the video is drawn inside the view (the whole frame, aspect kept).
    QRectF videoRect() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<Platform::CaptureDevice> currentCaptureDevice() const;
    void _motionTrackingInputUpdated();
    void _startCapture();
    void _stopCapture();
    void _setCaptureResolution(const QSizeF& size);
    void _captureResolutionUpdated();
    void firstFrameArrived(quint64 generation, QSize frameSize);
    void takeDisplayFrame();

    Platform::BVMotionTrackingInputManager& _motionTrackingInputManager;
    QLabel* _noCameraTextField = nullptr;
    std::unique_ptr<Platform::CaptureSession> _captureSession;
    std::shared_ptr<Platform::CaptureDevice> _captureDevice;
    bool _videoPreviewLayer = false;  // the session's frames are drawn here
    QImage _shownFrame;
    QSizeF _captureResolution;
    bool _appeared = false;
    bool _isCapturing = false;
    std::optional<double> _viewConstraint;
    Platform::Subscription _errorObserver;
    QSizeF _defaultSize;
    bool _firstFrameReceived = false;
    bool _frameDelegateAttached = false;
    int _borderWidth = 0;
    quint64 _captureGeneration = 0;
    std::shared_ptr<Platform::SerialQueue> _videoDataOutputQueue;
};
