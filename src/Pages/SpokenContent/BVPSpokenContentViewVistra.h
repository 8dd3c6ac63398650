#pragma once

#include "Controls/BVPPanelView.h"
#include "Framework/NavKeys/NavKey.h"
#include "Pages/SpokenContent/BVPSpokenContentViewModel.h"
#include "Vistra/View.h"

#include <optional>

// The spoken-content page: speak selection, the item under the pointer,
// spoken announcements and typing feedback (each a switch with the info
// button of its sheet), the voice section (system speech language, system
// voice, language detection) and the pronunciations switch.
struct BVPSpokenContentViewVistra {
    BVPSpokenContentViewModel& model;

    Vistra::View body() const;
    // The row of the sheet that holds the anchor's key; none for the page's own keys.
    std::optional<AnyNavKey> deepLinkTarget(const QString& anchor) const;
    // Opens that sheet, prepared as its info button does.
    void openDeepLink(const QString& anchor) const;

    BVPPageContent content() const;
    static Vistra::HostingWidget* make(BVPSpokenContentViewModel& model);
};
