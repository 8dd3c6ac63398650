/*
 * Stacks the keyboard sections into one page and routes deep links to the sheets behind them.
 * deepLinkTarget and openDeepLink test an anchor against the same four key sets in the same order,
 * so the row named and the sheet opened stay paired; a set added to one must be added to the
 * other. content packs the page into closures for the panel wrapper. The struct holds references,
 * so the models must outlive whatever is built from it.
 */
#include "Pages/Keyboard/BVPKeyboardViewVistra.h"

#include "Pages/Keyboard/KeyboardNavKeys.h"
#include "Pages/Keyboard/BVPKeyboardAccessViewVistra.h"
#include "Pages/Keyboard/BVPPhysicalKeyboardViewVistra.h"
#include "Pages/Keyboard/BVPVirtualKeyboardViewVistra.h"
#include "Vistra/Layout.h"

using namespace Vistra;

View BVPKeyboardViewVistra::body() const {
    return Group{View(BVPKeyboardAccessViewVistra{keyboardAccessModel}),
                 View(BVPPhysicalKeyboardViewVistra{physicalKeyboardModel}),
                 View(BVPVirtualKeyboardViewVistra{virtualKeyboardModel})};
}

std::optional<AnyNavKey> BVPKeyboardViewVistra::deepLinkTarget(const QString& anchor) const {
    if (navKeyForAnchor<KeyboardAccessNavKeys>(anchor)) return AnyNavKey(KeyboardNavKeys::AX_FKA_ENABLE_CHECKBOX);
    // An anchor inside the sticky keys sheet gives the row on the page, not the anchor's own key,
    // because that control exists only within the sheet.
    if (navKeyForAnchor<StickyKeysNavKeys>(anchor)) return AnyNavKey(KeyboardNavKeys::AX_STICKY_KEYS);
    if (navKeyForAnchor<SlowKeysNavKeys>(anchor)) return AnyNavKey(KeyboardNavKeys::AX_SLOW_KEYS);
    if (navKeyForAnchor<VirtualKeyboardNavKeys>(anchor)) return AnyNavKey(KeyboardNavKeys::AX_VIRTUAL_KEYBOARD);
    return std::nullopt;
}

void BVPKeyboardViewVistra::openDeepLink(const QString& anchor) const {
    // Each sheet opens at once. The sticky and slow keys sheets first have
    // their controller read and keep the options Cancel puts back; the
    // on-screen keyboard's options are prepared once the host window is
    // known (or after about 1.1 s without one), while its sheet shows.
    if (navKeyForAnchor<KeyboardAccessNavKeys>(anchor))
        keyboardAccessModel.showingFullKeyboardAccessSheet = true;
    else if (navKeyForAnchor<StickyKeysNavKeys>(anchor))
        BVPPhysicalKeyboardSheets::openStickyKeysSheet(physicalKeyboardModel);
    else if (navKeyForAnchor<SlowKeysNavKeys>(anchor))
        BVPPhysicalKeyboardSheets::openSlowKeysSheet(physicalKeyboardModel);
    else if (navKeyForAnchor<VirtualKeyboardNavKeys>(anchor))
        BVPVirtualKeyboardSheets::openOptionsSheet(virtualKeyboardModel);
}

BVPPageContent BVPKeyboardViewVistra::content() const {
    // The closures below run after this call returns, so they capture a copy of the page instead
    // of this; the copy still refers to the same models.
    const BVPKeyboardViewVistra page = *this;
    BVPPageContent content;
    content.typeName = QStringLiteral("BVPKeyboardViewVistra");
    content.body = [page] { return page.body(); };
    content.observed = {&keyboardAccessModel, &physicalKeyboardModel, &virtualKeyboardModel};
    content.deepLinkTarget = [page](const QString& anchor) { return page.deepLinkTarget(anchor); };
    content.openDeepLink = [page](const QString& anchor) { page.openDeepLink(anchor); };
    return content;
}

Vistra::HostingWidget* BVPKeyboardViewVistra::make(const BVPKeyboardViewVistra& page) {
    return BVPPanelView::make(BVPPanel::keyboard, page.content());
}
