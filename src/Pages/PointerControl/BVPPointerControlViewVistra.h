#pragma once

#include "Controls/BVPPanelView.h"
#include "Pages/PointerControl/BVPPointerControlViewModel.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/View.h"

#include <optional>

// The pointer-control page: the mouse-and-trackpad section (double-click
// speed, spring loading, ignoring the built-in trackpad, the trackpad and
// mouse options) and the alternate-control-methods section (mouse keys,
// alternate pointer actions and the head pointer, each with its options).
// It talks only to its model; the page controller is reached through the
// model's delegate, and each sheet's presence is a model flag.
struct BVPPointerControlViewVistra {
    BVPPointerControlViewModel& model;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }

    // The page row that leads to the sheet holding the anchored row.
    std::optional<AnyNavKey> deepLinkTarget(const QString& anchor) const;
    // Opens the sheet holding the anchored row.
    void openDeepLink(const QString& anchor) const;

    BVPPageContent content() const;
    static Vistra::HostingWidget* make(BVPPointerControlViewModel& model);
};

namespace BVPPointerControlSheets {
// Tells the controller (when there is one) to read and keep the sheet's
// settings, then shows the sheet.
void openTrackpadOptions(BVPPointerControlViewModel& model);
void openMouseOptions(BVPPointerControlViewModel& model);
void openMouseKeysOptions(BVPPointerControlViewModel& model);
void openAlternatePointerActions(BVPPointerControlViewModel& model);
void openHeadPointerOptions(BVPPointerControlViewModel& model);
} // namespace BVPPointerControlSheets
