#pragma once

#include "Controls/BVPPanelView.h"
#include "Framework/NavKeys/NavKey.h"
#include "Pages/SwitchControl/BVPSwitchControlViewModel.h"
#include "Vistra/View.h"

#include <QString>
#include <optional>

// The switch-control page: the feature, typing, switches and navigation
// sections over the page model. Settings rows write through the model,
// whose setters tell the controller; the buttons that are no setting reach
// the controller through the model's delegate and do nothing once it is
// gone. The two timing sheets show while their model flags are set.
struct BVPSwitchControlViewVistra {
    BVPSwitchControlViewModel& model;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }

    // The timing button whose sheet holds the anchor (matched ignoring case),
    // else none: the page's own keys scroll to their row and open nothing.
    std::optional<AnyNavKey> deepLinkTarget(const QString& anchor) const;
    // Opens the timing sheet that holds the anchor; other anchors do nothing.
    void openDeepLink(const QString& anchor) const;

    BVPPageContent content() const;
    static Vistra::HostingWidget* make(BVPSwitchControlViewModel& model);
};

// Hold before perform, ignore repeats and hold before repeat. Each change
// reaches the controller at once; OK only closes.
struct SwitchTimingSheet {
    BVPSwitchControlViewModel& model;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};

// Sweeping cursor, the two scan intervals and the first-item delay. The
// sweeping cursor and first-item delay reach the controller at once; a scan
// interval is passed on when its row loses focus, on OK, and when the sheet
// goes any other way (Escape) while a change is still held.
struct NavigationTimingSheet {
    BVPSwitchControlViewModel& model;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};
