#pragma once

#include "Controls/BVPPanelView.h"
#include "Framework/NavKeys/NavKey.h"
#include "Pages/Keyboard/BVPKeyboardAccessViewModel.h"
#include "Pages/Keyboard/BVPPhysicalKeyboardViewModel.h"
#include "Pages/Keyboard/BVPVirtualKeyboardViewModel.h"
#include "Vistra/View.h"

#include <optional>

// The keyboard page: full keyboard access, the physical keyboard and the
// on-screen keyboard, one after another, each on the model of its own
// controller. The page has no controller of its own; its deep links open the
// options sheet that holds a revealed key.
struct BVPKeyboardViewVistra {
    BVPKeyboardAccessViewModel& keyboardAccessModel;
    BVPPhysicalKeyboardViewModel& physicalKeyboardModel;
    BVPVirtualKeyboardViewModel& virtualKeyboardModel;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }

    // The page row whose sheet holds the anchor (matched ignoring case), else
    // none: the page's own keys open no sheet.
    std::optional<AnyNavKey> deepLinkTarget(const QString& anchor) const;
    // Opens the sheet deepLinkTarget names, at once (the on-screen keyboard's
    // options are prepared once the host window is known); other anchors do
    // nothing.
    void openDeepLink(const QString& anchor) const;

    // The page contract: what the wrapper shows and observes, and the page
    // wrapped in BVPPanelView as the registry builds it (the caller owns it).
    BVPPageContent content() const;
    static Vistra::HostingWidget* make(const BVPKeyboardViewVistra& page);
};
