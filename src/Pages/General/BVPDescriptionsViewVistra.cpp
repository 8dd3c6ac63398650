#include "Pages/General/BVPDescriptionsViewVistra.h"

#include "Controls/BVPRowControls.h"
#include "Framework/BVPPanel.h"
#include "Framework/NavKeys/DescriptionsNavKeys.h"
#include "Vistra/Modifiers.h"
#include "Vistra/Section.h"
#include "Vistra/Text.h"

using namespace Vistra;

// Always editable: the preference has no managed lock.
View BVPDescriptionsViewVistra::body() const {
    return Section{BVPToggle(LocalizedString("audioDescriptions.title"), bind(model.descriptionsEnabled),
                             DescriptionsNavKeys::AX_VIDEO_DESCRIPTION, QStringLiteral("audioDescriptions.title"),
                             {Text(LocalizedString("audioDescriptions.subtitle"))
                                  .foregroundStyle(Foreground::Secondary)
                                  .font(Font::Subheadline)})};
}

BVPPageContent BVPDescriptionsViewVistra::content() const {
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
