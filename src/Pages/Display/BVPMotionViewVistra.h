#pragma once

#include "Controls/BVPPanelView.h"
#include "Framework/NavKeys/NavKey.h"
#include "Pages/Display/BVPMotionViewModel.h"
#include "Vistra/View.h"

#include <optional>

// The motion page: reduce motion, animated images and the non-blinking
// cursor; where motion cues are allowed, their switch (which carries the
// motion-cues sheet) and the button that opens the sheet.
struct BVPMotionViewVistra {
    BVPMotionViewModel& model;

    Vistra::View body() const;

    // The motion-cues switch for a key of the motion-cues sheet while motion
    // cues are allowed; otherwise none.
    std::optional<AnyNavKey> deepLinkTarget(const QString& anchor) const;
    // Opens the motion-cues sheet under the same condition.
    void openDeepLink(const QString& anchor) const;

    // The page contract (see BVPZoomViewVistra).
    BVPPageContent content() const;
    static Vistra::HostingWidget* make(BVPMotionViewModel& model);
};
