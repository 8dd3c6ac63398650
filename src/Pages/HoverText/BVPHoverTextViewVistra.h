#pragma once

#include "Controls/BVPPanelView.h"
#include "Framework/NavKeys/NavKey.h"
#include "Pages/HoverText/BVPHoverTextViewModel.h"
#include "Vistra/View.h"

#include <optional>

// The hover-text page: the hover text, hover colour and hover typing switches,
// each with an info button that loads and opens its option sheet. What it
// shows and which sheet is open live in the model (the zoom page
// controller's hoverTextModel).
struct BVPHoverTextViewVistra {
    BVPHoverTextViewModel& model;

    Vistra::View body() const;

    // The page row whose sheet holds the anchor: the hover-text row for a
    // hover-text sheet key, the hover-typing row for a hover-typing one, else
    // none. The hover-colour sheet is not reached by anchor.
    std::optional<AnyNavKey> deepLinkTarget(const QString& anchor) const;
    // Loads and opens the sheet deepLinkTarget names; other anchors do nothing.
    void openDeepLink(const QString& anchor) const;

    // The page contract (see BVPZoomViewVistra): what the page wrapper shows
    // and observes, and the page wrapped in BVPPanelView, as the registry
    // builds it (the caller owns the widget).
    BVPPageContent content() const;
    static Vistra::HostingWidget* make(BVPHoverTextViewModel& model);
};
