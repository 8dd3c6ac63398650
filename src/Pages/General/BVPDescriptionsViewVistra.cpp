/*
 * Draws the audio-descriptions switch, bound to the model so that a flip reaches the controller
 * through the model's delegate. The lock is asked for in body, so it is as fresh as the last draw.
 */
#include "Pages/General/BVPDescriptionsViewVistra.h"

#include "Controls/BVPDetailText.h"
#include "Controls/BVPSettingRows.h"
#include "Framework/BVPPanel.h"
#include "Pages/General/DescriptionsNavKeys.h"
#include "Platform/MediaAccessibility.h"
#include "Vistra/Section.h"

using namespace Vistra;

// Locked while management forces the media-accessibility preference.
View BVPDescriptionsViewVistra::body() const {
    return Section{BVPSettingToggle(LocalizedString("audioDescriptions.title"), bind(model.descriptionsEnabled),
                                    BVPForcedBy(Platform::MediaAccessibility::prefersDescriptiveVideoIsForced()),
                                    DescriptionsNavKeys::AX_VIDEO_DESCRIPTION,
                                    {BVPDetailText(LocalizedString("audioDescriptions.subtitle"))})};
}

BVPPageContent BVPDescriptionsViewVistra::content() const {
    // Copied because make calls this on a temporary that is gone before the body closure runs. The
    // copy refers to the same model, which must outlive the widget.
    const BVPDescriptionsViewVistra page = *this;
    BVPPageContent content;
    content.typeName = QStringLiteral("BVPDescriptionsViewVistra");
    content.body = [page] { return page.body(); };
    content.observed = {&model};
    return content;
}

Vistra::HostingWidget* BVPDescriptionsViewVistra::make(BVPDescriptionsViewModel& model) {
    return BVPPanelView::make(BVPPanel::descriptions, BVPDescriptionsViewVistra{model}.content());
}
