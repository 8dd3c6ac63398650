/*
 * Paints the camera's video while the widget is shown and keeps the widget at the video's aspect
 * ratio. Show, hide and the manager's callbacks lead to _motionTrackingInputUpdated, which
 * compares the wanted device with the running capture and starts, stops or restarts it. A session
 * feeds two paths: the display handler fetches images to paint, and the sample delegate reports
 * the first frame's size to the main scheduler. _captureResolution links capture to layout: a null
 * size brings up the note and border, another size gives the ratio.
 */
#include "Pages/PointerControl/BVPHeadMousePreviewViewController.h"

#include "Platform/Localization.h"
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Scheduler.h"
#include "Platform/Services.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

using namespace Platform;

namespace {

// The rectangle a frame of frameSize fills inside bounds, aspect kept and centred.
QRectF previewFittedRect(const QSizeF& frameSize, const QRectF& bounds) {
    if (frameSize.isEmpty() || bounds.isEmpty()) return {};
    // A 1920 by 1080 frame in 320 by 240 bounds is scaled to 320 by 180, and the 60 left over puts
    // it 30 below the top.
    const QSizeF fitted = frameSize.scaled(bounds.size(), Qt::KeepAspectRatio);
    return {bounds.x() + (bounds.width() - fitted.width()) / 2, bounds.y() + (bounds.height() - fitted.height()) / 2,
            fitted.width(), fitted.height()};
}

} // namespace

BVPHeadMousePreviewViewController::BVPHeadMousePreviewViewController(BVMotionTrackingInputManager& manager,
                                                                     QWidget* parent)
    : QWidget(parent), _motionTrackingInputManager(manager) {
    setAccessibleName(localized("headMouse.preview.accessibilityName"));
    _noCameraTextField = new QLabel(localized("headMouse.preview.noCamera"), this);
    _noCameraTextField->setAlignment(Qt::AlignCenter);
    _noCameraTextField->setWordWrap(true);
    _noCameraTextField->setForegroundRole(QPalette::PlaceholderText);
    _noCameraTextField->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(_noCameraTextField);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setMinimumSize(160, 90);
    // The frame the view is laid out with when it loads; with no camera its aspect stays.
    resize(320, 240);
    _captureResolution = QSizeF(0, 0);
    // Taken after the resize, so it is 320 by 240 and the fallback ratio is 4:3.
    _defaultSize = QSizeF(size());
}

// The session's display handler holds a bare this, so the session is stopped before the members
// go.
BVPHeadMousePreviewViewController::~BVPHeadMousePreviewViewController() { _stopCapture(); }

void BVPHeadMousePreviewViewController::motionTrackingInputManagerUpdatedInputToUse(
    BVMotionTrackingInputManager&, const std::optional<MotionTrackingInput>&) {
    _motionTrackingInputUpdated();
}

void BVPHeadMousePreviewViewController::motionTrackingInputManagerUpdatedCompatibleInputs(
    BVMotionTrackingInputManager&, const QList<MotionTrackingInput>&) {
    _motionTrackingInputUpdated();
}

// isHidden tells the label's own state, so the answer holds even while the preview itself is not
// on screen.
bool BVPHeadMousePreviewViewController::isNoCameraNoteShown() const { return !_noCameraTextField->isHidden(); }

QString BVPHeadMousePreviewViewController::captureDeviceId() const {
    return _captureDevice ? _captureDevice->uniqueId() : QString();
}

QRectF BVPHeadMousePreviewViewController::videoRect() const {
    if (_shownFrame.isNull()) return {};
    return previewFittedRect(QSizeF(_shownFrame.size()), QRectF(rect()));
}

int BVPHeadMousePreviewViewController::heightForWidth(int width) const {
    // Before the first appearance the default ratio counts: a width of 640 gives a height of 480.
    const double ratio = _viewConstraint.value_or(_defaultSize.width() / _defaultSize.height());
    return ratio > 0 ? int(std::lround(width / ratio)) : width;
}

QSize BVPHeadMousePreviewViewController::sizeHint() const { return {320, heightForWidth(320)}; }

void BVPHeadMousePreviewViewController::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    _appeared = true;
    _motionTrackingInputUpdated();
}

void BVPHeadMousePreviewViewController::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    _appeared = false;
    _motionTrackingInputUpdated();
}

std::shared_ptr<CaptureDevice> BVPHeadMousePreviewViewController::currentCaptureDevice() const {
    const std::optional<MotionTrackingInput> input = _motionTrackingInputManager.inputToUse();
    return input ? CaptureDevice::forInput(*input) : nullptr;
}

void BVPHeadMousePreviewViewController::_motionTrackingInputUpdated() {
    const std::shared_ptr<CaptureDevice> device = currentCaptureDevice();
    if (device && _appeared) {
        if (!_isCapturing) _startCapture();
    } else if (_isCapturing) {
        _stopCapture();
    }
    // The camera changed during a capture. The resolution is cleared first because _startCapture
    // takes the new format's size only when it is null; otherwise the old camera's ratio would
    // stay until a frame came.
    if (_isCapturing && device && _captureDevice && device->uniqueId() != _captureDevice->uniqueId()) {
        _setCaptureResolution(QSizeF(0, 0));
        _stopCapture();
        _startCapture();
    }
    // Called even if the resolution did not change, since _setCaptureResolution returns early on
    // an equal size and the first show still has to set the ratio, note and border.
    _captureResolutionUpdated();
}

void BVPHeadMousePreviewViewController::_startCapture() {
    if (_isCapturing) return;
    const std::shared_ptr<CaptureDevice> device = currentCaptureDevice();
    if (!device) {
        BVLOG_ERROR() << "BVPHeadMousePreviewViewController: Couldn't show image becuase there is no capture device";
        return;
    }
    // Set before the device is opened, so _stopCapture also clears up after an open that failed
    // and left no session.
    _isCapturing = true;
    _errorObserver = Services::current().localCenter().observe(
        QString::fromLatin1(kCaptureSessionRuntimeErrorNotification), [](const Notification& notification) {
            BVLOG_ERROR() << "Capture session error: " << notification.name << " "
                          << notification.userInfo.value(QStringLiteral("error")).toString();
        });
    _captureDevice = device;

    if (const std::optional<CaptureFormat> format = CaptureDevice::widestFormat(device->formats())) {
        // The format's size gives the view its ratio before a frame arrives.
        if (_captureResolution.isNull()) _setCaptureResolution(QSizeF(format->width, format->height));
        QString error;
        if (device->lockForConfiguration(&error)) {
            device->setActiveFormat(*format);
            device->unlockForConfiguration();
        } else {
            // A failed lock is logged and the capture goes on without the format being set.
            BVLOG_ERROR() << "BVPHeadMousePreviewViewController: Failed to lock device for configuration! " << error;
        }
    }

    QString error;
    std::unique_ptr<CaptureSource> input = device->open(&error);
    if (!input) {
        BVLOG_ERROR() << "BVPHeadMousePreviewViewController: Failed to create the capture device input: " << error;
        return;
    }

    _captureSession = std::make_unique<CaptureSession>();
    if (_captureSession->canAddInput()) _captureSession->addInput(std::move(input));
    if (!_videoDataOutputQueue)
        _videoDataOutputQueue = std::make_shared<SerialQueue>(QString::fromLatin1(kVideoDataOutputQueueLabel));
    // Numbers this capture. A size posted by an earlier one carries a lower number, and
    // firstFrameArrived drops it.
    const quint64 generation = ++_captureGeneration;
    _captureSession->setSampleBufferDelegate(
        [guard = QPointer<BVPHeadMousePreviewViewController>(this), generation](const QImage* sampleBuffer) {
            if (!sampleBuffer) return;
            // Just the size is copied out; the image is not kept past the callback. The widget is
            // touched in the posted task, where guard is empty if it has been destroyed meanwhile.
            const QSize frameSize = sampleBuffer->size();
            Scheduler::main().post([guard, generation, frameSize] {
                if (guard) guard->firstFrameArrived(generation, frameSize);
            });
        },
        _videoDataOutputQueue);
    _frameDelegateAttached = true;

    _videoPreviewLayer = true;
    _captureSession->setDisplayHandler([this] { takeDisplayFrame(); });

    _firstFrameReceived = false;
    _captureSession->startRunning();
}

void BVPHeadMousePreviewViewController::_stopCapture() {
    if (!_isCapturing) return;
    _errorObserver.reset();
    // Cleared before the session stops, so a display callback during the stop finds nothing to do
    // in takeDisplayFrame.
    _videoPreviewLayer = false;
    _shownFrame = QImage();
    if (_captureSession) {
        _captureSession->stopRunning();
        _captureSession.reset();
    }
    _frameDelegateAttached = false;
    _captureDevice.reset();
    _isCapturing = false;
    _firstFrameReceived = false;
    update();
}

void BVPHeadMousePreviewViewController::takeDisplayFrame() {
    if (!_captureSession || !_videoPreviewLayer) return;
    _shownFrame = _captureSession->takeDisplayFrame();
    update();
}

void BVPHeadMousePreviewViewController::firstFrameArrived(quint64 generation, QSize frameSize) {
    if (generation != _captureGeneration || !_isCapturing) return;  // a frame of a capture that has ended
    // Several sizes may be queued before the delegate is detached; the first one counts.
    if (_firstFrameReceived) return;
    _firstFrameReceived = true;
    if (_captureSession) _captureSession->setSampleBufferDelegate({}, _videoDataOutputQueue);
    _frameDelegateAttached = false;
    const QRectF videoRect =
        _videoPreviewLayer ? previewFittedRect(QSizeF(frameSize), QRectF(rect())) : QRectF();
    // Holds the fitted size, not the camera's pixels: 1280 by 720 in a 320 by 240 view becomes 320
    // by 180. The ratio, which the layout uses, is the same.
    if (videoRect.size() != _captureResolution) _setCaptureResolution(videoRect.size());
}

void BVPHeadMousePreviewViewController::_setCaptureResolution(const QSizeF& size) {
    if (size == _captureResolution) return;
    _captureResolution = size;
    _captureResolutionUpdated();
}

void BVPHeadMousePreviewViewController::_captureResolutionUpdated() {
    // While hidden the layout stays as it is; showEvent sets _appeared and comes back here.
    if (!_appeared) return;
    double ratio = 0;
    if (_captureResolution.isNull() || _captureResolution.height() == 0) {
        ratio = _defaultSize.height() > 0 ? _defaultSize.width() / _defaultSize.height() : 0;
        _noCameraTextField->show();
        _borderWidth = 1;
    } else {
        ratio = _captureResolution.width() / _captureResolution.height();
        _noCameraTextField->hide();
        _borderWidth = 0;
    }
    _viewConstraint = ratio;
    // Makes the parent layout ask sizeHint and heightForWidth again with the new ratio.
    updateGeometry();
    update();
}

void BVPHeadMousePreviewViewController::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!_shownFrame.isNull()) {
        const QRectF target = previewFittedRect(QSizeF(_shownFrame.size()), QRectF(rect()));
        painter.save();
        // Mirrored, as a person expects to see themselves.
        painter.translate(target.x() * 2 + target.width(), 0);
        painter.scale(-1, 1);
        painter.drawImage(target, _shownFrame);
        painter.restore();
    }
    if (_borderWidth > 0) {
        painter.setPen(QPen(palette().color(QPalette::PlaceholderText), _borderWidth));
        // A pen is centred on its path, so the half-pixel inset keeps the one-pixel line inside
        // the widget.
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}
