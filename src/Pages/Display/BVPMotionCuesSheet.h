#pragma once

#include "Pages/Display/BVPMotionViewModel.h"
#include "Vistra/View.h"

#include <QString>
#include <memory>

// While the sheet shows, motion cues that are off are switched on (mode 1,
// no banner) so the user sees the cues being adjusted; the mode found is put
// back when the sheet goes: when it disappears, and also when it is torn
// down without disappearing (its window closed, the pane quitting), since
// the preview must never leave cues on.
class BVPMotionCuesPreview {
public:
    BVPMotionCuesPreview() = default;
    ~BVPMotionCuesPreview() { end(); }
    BVPMotionCuesPreview(const BVPMotionCuesPreview&) = delete;
    BVPMotionCuesPreview& operator=(const BVPMotionCuesPreview&) = delete;

    void begin();
    void end();
    bool isPreviewing() const { return _previousMotionCuesMode.has_value(); }

private:
    std::optional<BVMotionCuesMode> _previousMotionCuesMode;
};

// The motion-cue appearance sheet: pattern, tint, larger and denser cues,
// each bound to the shared motion model (which writes every change at once),
// and a Done button.
struct BVPMotionCuesSheet {
    BVPMotionViewModel& model;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};
