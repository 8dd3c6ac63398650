#include "Pages/Keyboard/BVPKeyboardViewVistra.h"

#include "Pages/Keyboard/KeyboardNavKeys.h"
#include "Pages/Keyboard/BVPKeyboardAccessViewVistra.h"
#include "Pages/Keyboard/BVPPhysicalKeyboardViewVistra.h"
#include "Pages/Keyboard/BVPVirtualKeyboardViewVistra.h"
#include "Vistra/Layout.h"

#include <QPointer>

using namespace Vistra;

View BVPKeyboardViewVistra::body() const {
    return Group{View(BVPKeyboardAccessViewVistra{keyboardAccessModel}),
                 View(BVPPhysicalKeyboardViewVistra{physicalKeyboardModel}),
                 View(BVPVirtualKeyboardViewVistra{virtualKeyboardModel})};
}

std::optional<AnyNavKey> BVPKeyboardViewVistra::deepLinkTarget(const QString& anchor) const {
    if (navKeyForAnchor<KeyboardAccessNavKeys>(anchor)) return AnyNavKey(KeyboardNavKeys::AX_FKA_ENABLE_CHECKBOX);
    if (navKeyForAnchor<StickyKeysNavKeys>(anchor)) return AnyNavKey(KeyboardNavKeys::AX_STICKY_KEYS);
    if (navKeyForAnchor<SlowKeysNavKeys>(anchor)) return AnyNavKey(KeyboardNavKeys::AX_SLOW_KEYS);
    if (navKeyForAnchor<VirtualKeyboardNavKeys>(anchor)) return AnyNavKey(KeyboardNavKeys::AX_VIRTUAL_KEYBOARD);
    return std::nullopt;
}

void BVPKeyboardViewVistra::openDeepLink(const QString& anchor) const {
    if (!deepLinkTarget(anchor)) return;
    // The sheet opens once the host window it goes over is known (or after
    // about 1.1 s without one), on the main queue.
    QPointer<BVPKeyboardAccessViewModel> access(&keyboardAccessModel);
    QPointer<BVPPhysicalKeyboardViewModel> physical(&physicalKeyboardModel);
    QPointer<BVPVirtualKeyboardViewModel> onScreen(&virtualKeyboardModel);
    keyboardAccessModel.fetchInternalWindowAsync([access, physical, onScreen, anchor] {
        if (navKeyForAnchor<KeyboardAccessNavKeys>(anchor)) {
            if (access) access->showingFullKeyboardAccessSheet = true;
        } else if (navKeyForAnchor<StickyKeysNavKeys>(anchor)) {
            if (physical) BVPPhysicalKeyboardSheets::openStickyKeysSheet(*physical);
        } else if (navKeyForAnchor<SlowKeysNavKeys>(anchor)) {
            if (physical) BVPPhysicalKeyboardSheets::openSlowKeysSheet(*physical);
        } else if (onScreen) {
            onScreen->requestDisplayOptions();
            onScreen->showVirtualKeyboardSheet = true;
        }
    });
}

BVPPageContent BVPKeyboardViewVistra::content() const {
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
