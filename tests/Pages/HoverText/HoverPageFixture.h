#pragma once

#include "Framework/BVPPanel.h"
#include "Pages/HoverText/BVPHoverTextViewModel.h"
#include "Pages/HoverText/BVPHoverTextViewVistra.h"
#include "Pages/Zoom/BVPZoomViewController.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Support/BVPreferences.h"
#include "Support/PageFixture.h"
#include "Vistra/Inspector.h"

// The hover-text page as the registry builds it (openRegisteredPage: the zoom
// controller that owns the model reads what the page shows, then
// BVPHoverTextViewVistra::make), shown offscreen under the test scheduler.
class HoverPageTest : public PageTest<> {
protected:
    BVPHoverTextViewModel& model() { return *registeredOwner<BVPZoomViewController>().hoverTextModel(); }
    void showPage() { openRegisteredPage(BVPPanel::hoverText, QSize(500, 600)); }
    Vistra::Inspector page() { return pageInspector(); }
    Vistra::Inspector sheet() { return page().sheet(); }
    // Presses the info button of a page row ("Hover Text", "Hover Color", "Hover Typing").
    bool pressOptions(const QString& rowTitle) {
        const bool pressed = page().rowWithText(rowTitle + QStringLiteral(" Options")).press();
        settle();
        return pressed;
    }
    QVariantMap stored() { return services().preferences().values(BVPreferencesDomain); }
};
