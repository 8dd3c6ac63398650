#pragma once

#include "Platform/CameraList.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace Platform {

// Posted on the local notification centre, on the main thread, when a
// running capture session fails; userInfo "error" holds the reason.
inline constexpr char kCaptureSessionRuntimeErrorNotification[] = "BVCaptureSessionRuntimeErrorNotification";

// One format a camera can deliver.
struct CaptureFormat {
    int width = 0;
    int height = 0;
    bool operator==(const CaptureFormat&) const = default;
};

// A serial queue of work on one worker thread of its own, named by its label
// (the thread's objectName carries the whole label).
class SerialQueue {
public:
    explicit SerialQueue(const QString& label);
    ~SerialQueue();  // runs what is queued, then ends the thread
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    const QString& label() const { return _label; }
    void async(std::function<void()> task);
    // Blocks until everything queued so far has run. Not from the queue itself.
    void waitUntilIdle();
    // Tasks queued and not yet finished.
    int pending() const;

private:
    void loop();
    QString _label;
    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<std::function<void()>> _tasks;
    int _running = 0;
    bool _stopping = false;
    std::unique_ptr<QThread> _thread;
};

// A camera that is open and delivering frames. Frames (BGRA, QImage
// Format_ARGB32) and errors reach the handlers on the source's own thread.
class CaptureSource {
public:
    virtual ~CaptureSource() = default;
    virtual void start(std::function<void(const QImage&)> onFrame, std::function<void(const QString&)> onError) = 0;
    virtual void stop() = 0;
};

// A camera that can be configured and opened.
class CaptureDevice {
public:
    virtual ~CaptureDevice() = default;
    virtual QString uniqueId() const = 0;
    virtual QList<CaptureFormat> formats() const = 0;
    virtual std::optional<CaptureFormat> activeFormat() const = 0;
    // False, with the reason, when the device refuses to be configured.
    virtual bool lockForConfiguration(QString* error) = 0;
    virtual void setActiveFormat(const CaptureFormat& format) = 0;
    virtual void unlockForConfiguration() = 0;
    // Opens the camera for capture; none, with the reason, when it cannot.
    virtual std::unique_ptr<CaptureSource> open(QString* error) = 0;

    // The device behind a camera input of the installed services: a
    // synthetic camera added for it, else a camera of the machine when the
    // machine's camera list is installed; none otherwise.
    static std::shared_ptr<CaptureDevice> forInput(const MotionTrackingInput& input);
    // The widest format (the first among equally wide ones); none without formats.
    static std::optional<CaptureFormat> widestFormat(const QList<CaptureFormat>& formats);
};

// Runs an opened camera: every frame goes to the display sink (the latest
// frame, for drawing) and, while a sample-buffer delegate is set, to that
// delegate on its serial queue. A frame that arrives while the delegate has
// not finished the previous one is dropped, as is a display frame that
// arrives before the previous one was taken. Runtime errors are posted as
// kCaptureSessionRuntimeErrorNotification on the main queue. Main thread.
class CaptureSession {
public:
    CaptureSession();
    ~CaptureSession();  // stops
    CaptureSession(const CaptureSession&) = delete;
    CaptureSession& operator=(const CaptureSession&) = delete;

    bool canAddInput() const { return !_source; }
    void addInput(std::unique_ptr<CaptureSource> source);
    // Frames to this delegate on queue; an empty delegate detaches it. Any thread.
    void setSampleBufferDelegate(std::function<void(const QImage*)> delegate, std::shared_ptr<SerialQueue> queue);
    // Called on the main queue when a new frame can be drawn (takeDisplayFrame).
    void setDisplayHandler(std::function<void()> frameReady);
    QImage takeDisplayFrame();

    void startRunning();
    void stopRunning();
    bool isRunning() const { return _running; }

private:
    struct Shared;
    std::shared_ptr<Shared> _shared;
    std::unique_ptr<CaptureSource> _source;
    bool _running = false;
};

// A camera of our own that draws a moving test pattern on a worker thread:
// one frame per interval of the installed scheduler while it runs. Tests,
// benchmarks and simulations add it; it can be told to refuse configuration
// or opening, and to fail while running.
class SyntheticCamera final : public CaptureDevice, public std::enable_shared_from_this<SyntheticCamera> {
public:
    explicit SyntheticCamera(const MotionTrackingInput& input, QList<CaptureFormat> formats = {{640, 480}, {1280, 720}},
                             int frameIntervalMs = 33);
    ~SyntheticCamera() override;

    // Makes a camera for the input and lets CaptureDevice::forInput find it
    // (ScriptedCameraList::addSynthetic also lists the input).
    static std::shared_ptr<SyntheticCamera> add(const MotionTrackingInput& input,
                                                QList<CaptureFormat> formats = {{640, 480}, {1280, 720}});
    static std::shared_ptr<SyntheticCamera> find(const QString& uniqueId);

    QString uniqueId() const override { return _input.uniqueId; }
    QList<CaptureFormat> formats() const override { return _formats; }
    std::optional<CaptureFormat> activeFormat() const override;
    bool lockForConfiguration(QString* error) override;
    void setActiveFormat(const CaptureFormat& format) override;
    void unlockForConfiguration() override;
    std::unique_ptr<CaptureSource> open(QString* error) override;

    void setRefusesConfiguration(bool refuses) { _refusesConfiguration = refuses; }
    void setFailsToOpen(bool fails) { _failsToOpen = fails; }
    // Reports a runtime error from the running source, on its worker thread.
    void failWhileRunning(const QString& reason);
    // Blocks until every frame asked for so far is drawn and handed on.
    void waitUntilIdle();
    int framesDrawn() const { return _framesDrawn.load(); }
    bool isRunning() const { return _activeSource != nullptr; }
    int frameIntervalMs() const { return _frameIntervalMs; }

    // Draws frame number n of the pattern at the given size (BGRA).
    static QImage drawPattern(const CaptureFormat& format, int n);

private:
    class Source;
    MotionTrackingInput _input;
    QList<CaptureFormat> _formats;
    std::optional<CaptureFormat> _active;
    int _frameIntervalMs;
    bool _refusesConfiguration = false;
    bool _failsToOpen = false;
    bool _locked = false;
    std::atomic<int> _framesDrawn{0};
    Source* _activeSource = nullptr;
    SerialQueue _worker{QStringLiteral("SyntheticCamera.patternQueue")};
};

// The machine's cameras, with hot-plug, through the multimedia module
// (PlatformModules.h), loaded when the list is first asked; it starts
// following them when first asked on the main thread, so installing it
// (CameraList::install) costs nothing until the head pointer looks. Without
// the module there are no cameras.
class QtCameraList final : public CameraList {
public:
    QtCameraList();
    ~QtCameraList() override;
    QList<MotionTrackingInput> inputs() const override;
    Subscription observe(std::function<void()> changed) override;
    // True when the machine lists at least one camera.
    static bool machineHasCameras();

private:
    struct Impl;
    std::shared_ptr<Impl> _impl;
};

} // namespace Platform
