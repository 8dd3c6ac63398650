/*
 * Carries camera frames from a source to a session's two consumers, the display and a
 * sample-buffer delegate, and supplies a synthetic source that draws its own. A scheduler timer
 * asks the camera's worker queue for a frame; the drawn image goes through the session's callback,
 * which queues it for the delegate and tells the main thread that something can be drawn. State
 * used by several threads sits behind a mutex in CaptureSession::Shared, and callbacks hold it
 * weakly so they may outlive the session. Stopping a synthetic source cancels its timer first and
 * then drains the worker.
 */
#include "Platform/CameraCapture.h"

#include "Platform/NotificationCenter.h"
#include "Platform/PlatformModules.h"
#include "Platform/Scheduler.h"
#include "Platform/Services.h"
#include "Platform/ServicesBound.h"

#include <algorithm>
#include <map>
#include <vector>

namespace Platform {

namespace {

// Holds the added synthetic cameras by unique id and keeps them alive; the mutex guards the map
// for lookups from different threads.
struct CaptureSyntheticRegistry {
    std::mutex mutex;
    std::map<QString, std::shared_ptr<SyntheticCamera>> cameras;
};

} // namespace

// ---- SerialQueue

SerialQueue::SerialQueue(const QString& label) : _label(label) {
    // The thread starts in the constructor body, once the mutex, condition and task list that
    // loop() uses are built.
    _thread.reset(QThread::create([this] { loop(); }));
    _thread->setObjectName(label);
    _thread->start();
}

SerialQueue::~SerialQueue() {
    {
        std::lock_guard lock(_mutex);
        // Set under the lock so the worker cannot miss it between testing its condition and going
        // to sleep.
        _stopping = true;
    }
    _changed.notify_all();
    _thread->wait();
}

void SerialQueue::loop() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(_mutex);
            _changed.wait(lock, [this] { return _stopping || !_tasks.empty(); });
            // The wait ends only on a task or on stopping, so an empty list here means stopping.
            // Tasks still queued at that point run first.
            if (_tasks.empty()) return;
            task = std::move(_tasks.front());
            _tasks.pop_front();
            // Counted under the same lock as the pop, so pending() and waitUntilIdle() never see a
            // task that is neither queued nor running.
            ++_running;
        }
        // Runs without the lock, so a task may itself call async() or pending() on this queue.
        task();
        {
            std::lock_guard lock(_mutex);
            --_running;
        }
        _changed.notify_all();
    }
}

void SerialQueue::async(std::function<void()> task) {
    {
        std::lock_guard lock(_mutex);
        _tasks.push_back(std::move(task));
    }
    // The worker and callers of waitUntilIdle() share one condition, so waking a single thread
    // could wake the wrong one.
    _changed.notify_all();
}

void SerialQueue::waitUntilIdle() {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [this] { return _tasks.empty() && _running == 0; });
}

int SerialQueue::pending() const {
    std::lock_guard lock(_mutex);
    // With two tasks queued and one running this answers 3.
    return int(_tasks.size()) + _running;
}

// ---- CaptureDevice

std::shared_ptr<CaptureDevice> CaptureDevice::forInput(const MotionTrackingInput& input) {
    // A synthetic camera wins over a real one with the same id.
    if (auto synthetic = SyntheticCamera::find(input.uniqueId)) return synthetic;
    // Real cameras are opened only when the machine's own list is installed, so a scripted list
    // never reaches the hardware.
    if (!dynamic_cast<QtCameraList*>(&CameraList::current())) return nullptr;
    const auto* module = PlatformModules::multimedia();
    return module ? module->cameraDevice(input.uniqueId) : nullptr;
}

std::optional<CaptureFormat> CaptureDevice::widestFormat(const QList<CaptureFormat>& formats) {
    // Only a strictly greater width replaces the choice: 1280x720 followed by 1280x960 keeps
    // 1280x720, as height is not compared.
    std::optional<CaptureFormat> widest;
    for (const CaptureFormat& format : formats)
        if (!widest || format.width > widest->width) widest = format;
    return widest;
}

// ---- CaptureSession

struct CaptureSession::Shared {
    std::mutex mutex;
    std::function<void(const QImage*)> delegate;
    std::shared_ptr<SerialQueue> queue;
    // True from queuing a frame for the delegate until the delegate returns, so at most one frame
    // waits or runs there.
    bool delegateBusy = false;
    QImage displayFrame;
    // True from posting the display handler until takeDisplayFrame() is called, which keeps posts
    // from piling up on the main queue.
    bool displayPending = false;
    std::function<void()> displayHandler;  // main thread only
};

CaptureSession::CaptureSession() : _shared(std::make_shared<Shared>()) {}

CaptureSession::~CaptureSession() { stopRunning(); }

void CaptureSession::addInput(std::unique_ptr<CaptureSource> source) {
    // A second source is not kept; it is destroyed when this call returns.
    if (canAddInput()) _source = std::move(source);
}

void CaptureSession::setSampleBufferDelegate(std::function<void(const QImage*)> delegate,
                                             std::shared_ptr<SerialQueue> queue) {
    // The frame callback reads both fields on the source's thread, so they change together under
    // the lock. A frame already queued holds its own copy and still reaches the former delegate.
    std::lock_guard lock(_shared->mutex);
    _shared->delegate = std::move(delegate);
    _shared->queue = std::move(queue);
}

void CaptureSession::setDisplayHandler(std::function<void()> frameReady) { _shared->displayHandler = std::move(frameReady); }

QImage CaptureSession::takeDisplayFrame() {
    std::lock_guard lock(_shared->mutex);
    _shared->displayPending = false;
    return _shared->displayFrame;
}

void CaptureSession::startRunning() {
    if (_running || !_source) return;
    _running = true;
    // Weak, so a callback that arrives late neither keeps the session's state alive nor touches it
    // once it is gone.
    const std::weak_ptr<Shared> weak = _shared;
    _source->start(
        [weak](const QImage& image) {
            const auto shared = weak.lock();
            if (!shared) return;
            std::function<void(const QImage*)> delegate;
            std::shared_ptr<SerialQueue> queue;
            bool postDisplay = false;
            {
                std::lock_guard lock(shared->mutex);
                if (shared->delegate && shared->queue && !shared->delegateBusy) {
                    shared->delegateBusy = true;
                    delegate = shared->delegate;
                    queue = shared->queue;
                }
                // The newest image replaces one not yet taken. Three frames before a take cause
                // one handler post, and the take returns the third.
                shared->displayFrame = image;
                postDisplay = !shared->displayPending;
                shared->displayPending = true;
            }
            if (queue) {
                // Queued after the lock is released; the task captures the image by value, so the
                // pointer given to the delegate is valid only during that call.
                queue->async([weak, delegate, image] {
                    delegate(&image);
                    if (const auto s = weak.lock()) {
                        std::lock_guard lock(s->mutex);
                        s->delegateBusy = false;
                    }
                });
            }
            if (postDisplay) {
                Scheduler::main().post([weak] {
                    const auto s = weak.lock();
                    if (s && s->displayHandler) {
                        // Copied so the handler may replace itself through setDisplayHandler()
                        // while it runs.
                        const auto handler = s->displayHandler;
                        handler();
                    }
                });
            }
        },
        [weak](const QString& reason) {
            // Moves the error from the source's thread to the main one, and drops it if the
            // session has been destroyed by then.
            Scheduler::main().post([weak, reason] {
                if (!weak.lock()) return;
                Services::current().localCenter().post(QString::fromLatin1(kCaptureSessionRuntimeErrorNotification),
                                                       {{QStringLiteral("error"), reason}});
            });
        });
}

void CaptureSession::stopRunning() {
    if (!_running) return;
    _running = false;
    // The source is kept, so startRunning() can start it again.
    if (_source) _source->stop();
}

// ---- SyntheticCamera

class SyntheticCamera::Source final : public CaptureSource {
public:
    Source(std::shared_ptr<SyntheticCamera> camera) : _camera(std::move(camera)) {}
    ~Source() override { stop(); }
    void start(std::function<void(const QImage&)> onFrame, std::function<void(const QString&)> onError) override {
        if (_timer) return;
        _onFrame = std::move(onFrame);
        _onError = std::move(onError);
        _camera->_activeSource = this;
        // Uses the configured format, else the widest, else 640x480; the default formats give
        // 1280x720. It is fixed here, so a later setActiveFormat() takes effect at the next start.
        const CaptureFormat format = _camera->_active.value_or(
            CaptureDevice::widestFormat(_camera->_formats).value_or(CaptureFormat{640, 480}));
        _timer = Scheduler::main().repeat(_camera->_frameIntervalMs, [this, format] {
            SyntheticCamera& camera = *_camera;
            // A skipped tick does not advance _frame, so the pattern slows down rather than
            // jumping.
            if (camera._worker.pending() > 0) return;  // still drawing the last one: this one is late
            const int n = _frame++;
            camera._worker.async([this, format, n] {
                const QImage image = drawPattern(format, n);
                ++_camera->_framesDrawn;
                _onFrame(image);
            });
        });
    }
    void stop() override {
        if (!_timer) return;
        // The timer goes first so no new frame is queued; the wait then lets a frame being drawn
        // finish, because its task uses this source.
        Scheduler::main().cancel(*_timer);
        _timer.reset();
        _camera->_worker.waitUntilIdle();
        // Another source of the same camera may have started since and must stay registered.
        if (_camera->_activeSource == this) _camera->_activeSource = nullptr;
    }
    void fail(const QString& reason) {
        // Copied into the task, which therefore does not need this source to exist when it runs.
        const auto onError = _onError;
        _camera->_worker.async([onError, reason] { onError(reason); });
    }

private:
    std::shared_ptr<SyntheticCamera> _camera;
    std::function<void(const QImage&)> _onFrame;
    std::function<void(const QString&)> _onError;
    std::optional<Scheduler::TimerId> _timer;
    int _frame = 0;
};

SyntheticCamera::SyntheticCamera(const MotionTrackingInput& input, QList<CaptureFormat> formats, int frameIntervalMs)
    : _input(input), _formats(std::move(formats)), _frameIntervalMs(std::max(1, frameIntervalMs)) {}

// _worker is the last member and so is destroyed first, finishing its queue while the other
// members still exist.
SyntheticCamera::~SyntheticCamera() = default;

std::shared_ptr<SyntheticCamera> SyntheticCamera::add(const MotionTrackingInput& input, QList<CaptureFormat> formats) {
    auto camera = std::make_shared<SyntheticCamera>(input, std::move(formats));
    {
        auto& registry = perServices<CaptureSyntheticRegistry>();
        std::lock_guard lock(registry.mutex);
        // Adding the same id again replaces the registered camera; holders of the earlier one keep
        // it.
        registry.cameras[input.uniqueId] = camera;
    }
    return camera;
}

std::shared_ptr<SyntheticCamera> SyntheticCamera::find(const QString& uniqueId) {
    if (uniqueId.isEmpty()) return nullptr;
    auto& registry = perServices<CaptureSyntheticRegistry>();
    std::lock_guard lock(registry.mutex);
    const auto it = registry.cameras.find(uniqueId);
    return it == registry.cameras.end() ? nullptr : it->second;
}

std::optional<CaptureFormat> SyntheticCamera::activeFormat() const { return _active; }

bool SyntheticCamera::lockForConfiguration(QString* error) {
    if (_refusesConfiguration) {
        if (error) *error = QStringLiteral("the synthetic camera %1 refuses configuration").arg(_input.uniqueId);
        return false;
    }
    _locked = true;
    return true;
}

void SyntheticCamera::setActiveFormat(const CaptureFormat& format) {
    // Ignored unless the camera is locked for configuration and lists the format.
    if (_locked && _formats.contains(format)) _active = format;
}

void SyntheticCamera::unlockForConfiguration() { _locked = false; }

std::unique_ptr<CaptureSource> SyntheticCamera::open(QString* error) {
    if (_failsToOpen) {
        if (error) *error = QStringLiteral("the synthetic camera %1 cannot be opened").arg(_input.uniqueId);
        return nullptr;
    }
    // The source shares ownership of the camera, so the camera must itself be held by a
    // shared_ptr, as add() arranges.
    return std::make_unique<Source>(shared_from_this());
}

void SyntheticCamera::failWhileRunning(const QString& reason) {
    if (_activeSource) _activeSource->fail(reason);
}

void SyntheticCamera::waitUntilIdle() { _worker.waitUntilIdle(); }

QImage SyntheticCamera::drawPattern(const CaptureFormat& format, int n) {
    static constexpr QRgb kBars[] = {0xffc0c0c0, 0xffc0c000, 0xff00c0c0, 0xff00c000,
                                     0xffc000c0, 0xffc00000, 0xff0000c0, 0xff101010};
    const int width = std::max(1, format.width);
    const int height = std::max(1, format.height);
    QImage image(width, height, QImage::Format_ARGB32);  // B, G, R, A in memory on little-endian machines
    // At least 1, since widths below 8 would otherwise divide by zero in the bar index.
    const int barWidth = std::max(1, width / 8);
    const int shift = (n * 4) % width;
    std::vector<QRgb> row(static_cast<std::size_t>(width));
    // The bars move left 4 pixels a frame. At width 640 a bar is 80 wide; frame 5 shifts by 20, so
    // x = 60 is the first pixel of the second colour, and x = 639 gives 659 / 80 = 8, which wraps
    // to the first.
    for (int x = 0; x < width; ++x) row[std::size_t(x)] = kBars[((x + shift) / barWidth) % 8];
    const int lineY = (n * 4) % height;
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Draws a white band up to 7 rows high that moves down 4 rows a frame: frame 5 at height
        // 480 covers rows 17 to 23.
        if (std::abs(y - lineY) < 4) std::fill(line, line + width, QRgb(0xffffffff));
        else std::copy(row.begin(), row.end(), line);
    }
    return image;
}

} // namespace Platform
