#pragma once

#include "Controls/BVPPanelView.h"
#include "Framework/NavKeys/NavKey.h"
#include "Pages/SpokenContent/BVPSpokenContentViewModel.h"
#include "Vistra/View.h"

#include <memory>
#include <optional>

class BVPAccessibilityReaderViewModel;

// The spoken-content page: the reader's section (under its feature flag or
// the debug switch), speak selection, the item under the pointer,
// spoken announcements and typing feedback (each a switch with the info
// button of its sheet), the voice section (system speech language, system
// voice, language detection) and the pronunciations switch with its sheet.
struct BVPSpokenContentViewVistra {
    BVPSpokenContentViewModel& model;
    // The reader's model, one per page view (made with its content).
    std::shared_ptr<BVPAccessibilityReaderViewModel> accessibilityReaderModel{};

    Vistra::View body() const;
    // The row of the sheet that holds the anchor's key; none for the page's own keys.
    std::optional<AnyNavKey> deepLinkTarget(const QString& anchor) const;
    // Opens that sheet, prepared as its info button does.
    void openDeepLink(const QString& anchor) const;

    BVPPageContent content() const;
    static Vistra::HostingWidget* make(BVPSpokenContentViewModel& model);
};
