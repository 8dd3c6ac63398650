#pragma once

#include "Controls/BVPPanelView.h"
#include "Pages/HearingDevices/BVPHearingAidsViewModel.h"
#include "Vistra/View.h"

#include <QString>
#include <optional>

// The hearing-devices page: Bluetooth off shows the Bluetooth switch alone;
// otherwise the educational text with the searching section (the last list
// was empty) or the nearby devices (each with its connect button), and the
// warning; a paired device shows its name, availability and batteries, then
// its controls while either hearing aid is connected. The footer holds the
// forget button while a device is paired, and the help button. Showing the
// page tells the controller on the next turn; hiding it, at once.
struct BVPHearingAidsViewVistra {
    BVPHearingAidsViewModel& model;
    BVPCustomizableHearingAidsListEntry& currentlyPairedHearingAids;

    Vistra::View body() const;
    std::optional<Vistra::View> footer() const;

    // The page contract (see BVPZoomViewVistra).
    BVPPageContent content() const;
    static Vistra::HostingWidget* make(BVPHearingAidsViewModel& model);
};

// The page's footer: the forget button while a device is paired, then the
// help button.
struct BVPHearingAidsFooterViewVistra {
    BVPHearingAidsViewModel& model;
    BVPCustomizableHearingAidsListEntry& currentlyPairedHearingAids;
    Vistra::View body() const;
};

// The battery of one ear: nothing at 0 or below (or not a number), else the
// ear's label (read as the battery's percentage) and its battery symbol.
struct HearingAidsBatteryView {
    double batteryLevel = 0;
    std::optional<QString> side;  // "left" or "right"
    Vistra::View body() const;
    // What assistive technology reads for the battery.
    QString accessibilityText() const;
};

