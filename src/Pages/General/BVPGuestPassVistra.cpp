/*
 * Shows one fixed text saying that guest access is unavailable, wrapped in the same page contract
 * as the other pages. With no model, nothing is listed as observed.
 */
#include "Pages/General/BVPGuestPassVistra.h"

#include "Framework/BVPPanel.h"
#include "Pages/General/GuestPassNavKeys.h"
#include "Framework/NavKeys/NavKey.h"
#include "Vistra/Section.h"
#include "Vistra/Text.h"

using namespace Vistra;

// The guest-access settings: this machine offers none, and the view says so.
View BVPGuestPassVistra::body() const {
    return Section{Text(LocalizedString("guestPass.unavailable"))
                       .navigationKey(rawValue(GuestPassNavKeys::UZ_YPQWS_LXOD))};
}

BVPPageContent BVPGuestPassVistra::content() const {
    // The struct has no fields, so this copy only gives the closure an object to call after the
    // temporary made in make is gone.
    const BVPGuestPassVistra page = *this;
    BVPPageContent content;
    content.typeName = QStringLiteral("BVPGuestPassVistra");
    content.body = [page] { return page.body(); };
    return content;
}

Vistra::HostingWidget* BVPGuestPassVistra::make() {
    return BVPPanelView::make(BVPPanel::guestPass, BVPGuestPassVistra{}.content());
}
