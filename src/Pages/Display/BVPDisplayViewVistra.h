#pragma once

#include "Controls/BVPPanelView.h"
#include "Framework/NavKeys/NavKey.h"
#include "Pages/Display/BVPDisplayViewModel.h"
#include "Vistra/View.h"

#include <optional>

// The display page: general display options, text, pointer and colour
// filters. Every row edits a field of the page model, whose controller
// writes it; a row whose key management forces is locked, and a row whose
// Allowed flag is off is disabled.
//
// Under custom fonts (or the debug switch) the text section starts with the
// text-size row, and anchors of the text-size sheets lead to it and open
// them; otherwise they answer no target and "AX_MENU_FONT_SIZE" scrolls to
// the legacy menu-bar picker.
struct BVPDisplayViewVistra {
    BVPDisplayViewModel& model;
    // Fixed when the page is made.
    bool showMenuSizePicker = true;

    explicit BVPDisplayViewVistra(BVPDisplayViewModel& model);

    Vistra::View body() const;

    std::optional<AnyNavKey> deepLinkTarget(const QString& anchor) const;
    void openDeepLink(const QString& anchor) const;

    // The page contract (see BVPZoomViewVistra).
    BVPPageContent content() const;
    static Vistra::HostingWidget* make(BVPDisplayViewModel& model);

    // Whether the text-size row and its sheets are offered: under custom
    // fonts or the debug switch.
    static bool offersTextSize();

    // Loads the stored pointer colours into the model without sending them
    // back (the pointer section does so each time it comes on screen).
    static void loadPointerColors(BVPDisplayViewModel& model);
};

