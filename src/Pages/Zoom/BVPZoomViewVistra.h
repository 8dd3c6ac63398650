#pragma once

#include "Controls/BVPPanelView.h"
#include "Framework/NavKeys/NavKey.h"
#include "Vistra/View.h"

#include <optional>

class BVPZoomViewModel;
class BVZoomSettings;

// The zoom page: zoom by keyboard shortcuts, trackpad gesture and scroll
// gesture with its modifier keys, the zoom style with the display choice
// (full screen) or the size-and-location command (the other styles), the
// advanced options, and zoom of the touch strip where there is one. Most
// rows bind to the zoom settings object itself.
class BVPZoomViewVistra {
public:
    // Reads nothing: the controller has read what the page shows.
    explicit BVPZoomViewVistra(BVPZoomViewModel& model);

    BVPZoomViewModel* model;
    BVZoomSettings* zoomSettings;

    Vistra::View body() const;
    // The row that opens the sheet holding an anchor: the advanced button for
    // a key of the advanced sheet, the choose-display button for one of the
    // display choice; none otherwise.
    std::optional<AnyNavKey> deepLinkTarget(const QString& anchor) const;
    void openDeepLink(const QString& anchor) const;
    // The page contract every page view keeps: content() is what the page
    // wrapper shows and observes; make(model) is the page wrapped in
    // BVPPanelView for its panel, the one entry the registry's table calls
    // (after the controller has read what the page shows) and the page
    // fixture of the tests builds through. The caller owns the widget.
    BVPPageContent content() const;
    static Vistra::HostingWidget* make(BVPZoomViewModel& model);

private:
    Vistra::View mainSection() const;
    Vistra::View zoomStyleRow() const;
    Vistra::View glowRailSection() const;
    // The choose-display sheet when two or more displays can host zoom, the
    // no-display alert otherwise.
    void chooseDisplay() const;
};
