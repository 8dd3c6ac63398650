// Head-pointer camera preview figures, with a 1280×720 synthetic camera at
// 30 frames/s shown in a 640×360 preview:
//  - frame draw: one paint of the mirrored, aspect-kept frame (target under
//    8 ms, inside the 33 ms interval);
//  - frame pipeline: one interval end to end (pattern drawn on the camera's
//    worker, handed to the preview, painted); its counter "fps" is the rate
//    the pipeline sustains at 30 frames/s, late frames dropped;
//  - first frame to aspect: from the camera handing over its first frame to
//    the preview's aspect updated on the main queue.
// Figures are read from a Release build.

#include "BenchSupport.h"
#include "Pages/PointerControl/BVPHeadMousePreviewViewController.h"
#include "Platform/Simulated/ScriptedCameraList.h"
#include "Platform/MotionTrackingInputManager.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace {

const Platform::MotionTrackingInput kPreviewBenchCamera{QStringLiteral("bench-camera"), QStringLiteral("Bench Camera")};

struct PreviewBenchRig {
    BenchServices environment{kOwnWarningsOnly};
    std::shared_ptr<Platform::SyntheticCamera> camera = Platform::ScriptedCameraList::shared().addSynthetic(kPreviewBenchCamera, {{1280, 720}});
    Platform::BVMotionTrackingInputManager manager;
    std::unique_ptr<BVPHeadMousePreviewViewController> preview;

    PreviewBenchRig() {
        preview = std::make_unique<BVPHeadMousePreviewViewController>(manager);
        manager.setDelegate(preview.get());
        preview->resize(640, 360);
        preview->show();
        environment.settle();
    }
    ~PreviewBenchRig() {
        manager.setDelegate(nullptr);
        preview.reset();
    }
    // Paints the preview as the window would, into an image of its size.
    void paint() {
        target.fill(Qt::black);
        preview->render(&target);
    }
    QImage target{640, 360, QImage::Format_ARGB32_Premultiplied};

    void runFrame() {
        Platform::Services::current().virtualScheduler()->advance(camera->frameIntervalMs());
        camera->waitUntilIdle();
        if (const auto queue = preview->videoDataOutputQueue()) queue->waitUntilIdle();
        environment.settle();
    }
};

void BM_HeadMousePreviewFrameDraw(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    PreviewBenchRig rig;
    rig.runFrame();
    if (rig.preview->videoRect().isEmpty()) state.SkipWithError("no frame to draw");
    for (auto _ : state) rig.paint();
}
BENCHMARK(BM_HeadMousePreviewFrameDraw)->Unit(benchmark::kMillisecond);

void BM_HeadMousePreviewFramePipeline(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    PreviewBenchRig rig;
    const int before = rig.camera->framesDrawn();
    double busyMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        rig.runFrame();
        rig.paint();
        busyMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    const double frames = double(rig.camera->framesDrawn() - before);
    const double perFrameMs = frames > 0 ? busyMs / frames : 0;
    // At 30 frames/s a frame that takes longer than its interval makes the next one late.
    const double interval = rig.camera->frameIntervalMs();
    state.counters["fps"] = perFrameMs > 0 ? 1000.0 / std::max(interval, perFrameMs) : 0;
    state.counters["ms_per_frame"] = perFrameMs;
}
BENCHMARK(BM_HeadMousePreviewFramePipeline)->Unit(benchmark::kMillisecond);

void BM_HeadMousePreviewFirstFrameToAspect(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    PreviewBenchRig rig;
    for (auto _ : state) {
        state.PauseTiming();
        rig.preview->hide();
        rig.preview->show();
        rig.environment.settle();
        Platform::Services::current().virtualScheduler()->advance(rig.camera->frameIntervalMs());
        rig.camera->waitUntilIdle();  // the first frame is handed over
        state.ResumeTiming();
        if (const auto queue = rig.preview->videoDataOutputQueue()) queue->waitUntilIdle();
        rig.environment.settle();
        if (!rig.preview->firstFrameReceived()) state.SkipWithError("the first frame did not arrive");
    }
}
BENCHMARK(BM_HeadMousePreviewFirstFrameToAspect)->Unit(benchmark::kMicrosecond);

} // namespace
