/*
 * Lists the machine's cameras, reports changes to that list, and opens a camera as a stream of
 * images. The list and the capture side meet only in the identifier string: an input's id goes to
 * QtCameraDevices::device(), which looks the camera up afresh, and the CaptureDevice it returns
 * holds the chosen format until open() builds a CaptureSource from it. The list keeps its state in
 * a shared object, so a subscription may outlive the list. Its camera list and observers are
 * guarded by a mutex, while following the hardware happens on the main thread.
 */
#include "Platform/QtCameraDevices.h"

#include <QCamera>
#include <QCameraDevice>
#include <QCameraFormat>
#include <QCoreApplication>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QThread>
#include <QVideoFrame>
#include <QVideoSink>
#include <mutex>
#include <vector>

namespace Platform {

namespace {

// Undoes the QString::fromUtf8 with which uniqueId() and machineInputs() turn ids into strings;
// the two conversions must change together, or device() finds no match.
QByteArray captureQtDeviceId(const QString& uniqueId) { return uniqueId.toUtf8(); }

class CaptureQtDevice final : public CaptureDevice {
public:
    explicit CaptureQtDevice(const QCameraDevice& device) : _device(device) {}
    QString uniqueId() const override { return QString::fromUtf8(_device.id()); }
    QList<CaptureFormat> formats() const override {
        QList<CaptureFormat> formats;
        // Only the size is kept, so a camera that offers 1280x720 at two frame rates yields two
        // equal entries here.
        for (const QCameraFormat& format : _device.videoFormats())
            formats.append({format.resolution().width(), format.resolution().height()});
        return formats;
    }
    std::optional<CaptureFormat> activeFormat() const override { return _active; }
    bool lockForConfiguration(QString* error) override {
        if (_device.isNull()) {
            if (error) *error = QStringLiteral("the camera is gone");
            return false;
        }
        return true;
    }
    void setActiveFormat(const CaptureFormat& format) override { _active = format; }
    void unlockForConfiguration() override {}
    std::unique_ptr<CaptureSource> open(QString* error) override;

private:
    QCameraDevice _device;
    std::optional<CaptureFormat> _active;
};

class CaptureQtSource final : public CaptureSource {
public:
    CaptureQtSource(const QCameraDevice& device, std::optional<CaptureFormat> format)
        : _camera(device) {
        if (format) {
            // The first format of the wanted size wins, whatever its pixel format or frame rate.
            // If no size matches, no format is set and the camera keeps its default.
            for (const QCameraFormat& f : device.videoFormats())
                if (f.resolution() == QSize(format->width, format->height)) {
                    _camera.setCameraFormat(f);
                    break;
                }
        }
        _session.setCamera(&_camera);
        _session.setVideoSink(&_sink);
    }
    ~CaptureQtSource() override { stop(); }
    void start(std::function<void(const QImage&)> onFrame, std::function<void(const QString&)> onError) override {
        // With a direct connection onFrame runs on whichever thread delivers the frame, so it must
        // not count on being on the main thread. Each start adds connections; call stop before
        // starting again, or frames arrive twice.
        QObject::connect(&_sink, &QVideoSink::videoFrameChanged, &_sink,
                         [onFrame](const QVideoFrame& frame) {
                             if (frame.isValid()) onFrame(frame.toImage().convertToFormat(QImage::Format_ARGB32));
                         },
                         Qt::DirectConnection);
        QObject::connect(&_camera, &QCamera::errorOccurred, &_camera,
                         [onError](QCamera::Error, const QString& text) { onError(text); });
        _camera.start();
    }
    void stop() override {
        // The handlers are cut off before the camera stops, so stopping it does not set off new
        // calls to them. Stopping twice does no harm, which the destructor relies on after an
        // explicit stop.
        QObject::disconnect(&_sink, nullptr, nullptr, nullptr);
        QObject::disconnect(&_camera, &QCamera::errorOccurred, nullptr, nullptr);
        _camera.stop();
    }

private:
    QCamera _camera;
    QMediaCaptureSession _session;
    QVideoSink _sink;
};

std::unique_ptr<CaptureSource> CaptureQtDevice::open(QString* error) {
    if (_device.isNull()) {
        if (error) *error = QStringLiteral("the camera is gone");
        return nullptr;
    }
    // The format is passed by value: a later setActiveFormat affects the next open, not a source
    // already made.
    return std::make_unique<CaptureQtSource>(_device, _active);
}

// The machine's cameras, followed from the first look on the main thread.
class QtMachineCameraList final : public CameraList {
public:
    QList<MotionTrackingInput> inputs() const override {
        _state->followIfNeeded();
        std::lock_guard lock(_state->mutex);
        return _state->inputs;
    }

    Subscription observe(std::function<void()> changed) override {
        _state->followIfNeeded();
        // A std::function cannot be compared, so the shared pointer serves as the observer's
        // identity when the subscription removes it.
        auto observer = std::make_shared<std::function<void()>>(std::move(changed));
        {
            std::lock_guard lock(_state->mutex);
            _state->observers.push_back(observer);
        }
        // The weak pointer lets a subscription end after the list is gone; there is then nothing
        // left to remove.
        return Subscription([weak = std::weak_ptr<State>(_state), observer] {
            if (const auto state = weak.lock()) {
                std::lock_guard lock(state->mutex);
                std::erase(state->observers, observer);
            }
        });
    }

private:
    struct State {
        std::mutex mutex;
        QList<MotionTrackingInput> inputs;
        std::vector<std::shared_ptr<std::function<void()>>> observers;
        std::unique_ptr<QMediaDevices> devices;  // made on the main thread when first needed

        static QList<MotionTrackingInput> machineInputs() {
            QList<MotionTrackingInput> now;
            for (const QCameraDevice& device : QMediaDevices::videoInputs())
                now.append({QString::fromUtf8(device.id()), device.description(), true});
            return now;
        }
        // Starts following the machine's cameras; only the main thread can.
        void followIfNeeded() {
            // On another thread this does nothing, so until the main thread's first look inputs()
            // is empty, while observers can already be registered.
            if (devices || !QCoreApplication::instance() ||
                QThread::currentThread() != QCoreApplication::instance()->thread())
                return;
            devices = std::make_unique<QMediaDevices>();
            // Connected before the list is read, so that later changes are reported. This first
            // fill calls no observer.
            QObject::connect(devices.get(), &QMediaDevices::videoInputsChanged, devices.get(), [this] { refresh(); });
            const QList<MotionTrackingInput> now = machineInputs();
            std::lock_guard lock(mutex);
            inputs = now;
        }
        void refresh() {
            const QList<MotionTrackingInput> now = machineInputs();
            decltype(observers) toCall;
            {
                std::lock_guard lock(mutex);
                if (now == inputs) return;
                inputs = now;
                toCall = observers;
            }
            // Observers are called from a copy with the mutex released, because one that calls
            // inputs() or ends its subscription would otherwise deadlock. One removed during the
            // round stays alive in the copy and may still be called.
            for (const auto& observer : toCall) (*observer)();
        }
    };
    std::shared_ptr<State> _state = std::make_shared<State>();
};

} // namespace

std::unique_ptr<CameraList> QtCameraDevices::makeList() { return std::make_unique<QtMachineCameraList>(); }

std::shared_ptr<CaptureDevice> QtCameraDevices::device(const QString& uniqueId) {
    const QByteArray id = captureQtDeviceId(uniqueId);
    for (const QCameraDevice& device : QMediaDevices::videoInputs())
        if (device.id() == id) return std::make_shared<CaptureQtDevice>(device);
    return nullptr;
}

bool QtCameraDevices::machineHasCameras() { return !QMediaDevices::videoInputs().isEmpty(); }

} // namespace Platform
