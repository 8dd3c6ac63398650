#include "Pages/Keyboard/BVPKeyboardViewVistra.h"

#include "Framework/NavKeys/KeyboardNavKeys.h"
#include "Pages/Keyboard/BVPPhysicalKeyboardViewVistra.h"
#include "Vistra/Layout.h"

using namespace Vistra;

View BVPKeyboardViewVistra::body() const { return Group{View(BVPPhysicalKeyboardViewVistra{physicalKeyboardModel})}; }

std::optional<AnyNavKey> BVPKeyboardViewVistra::deepLinkTarget(const QString& anchor) const {
    if (navKeyForAnchor<StickyKeysNavKeys>(anchor)) return AnyNavKey(KeyboardNavKeys::AX_STICKY_KEYS);
    if (navKeyForAnchor<SlowKeysNavKeys>(anchor)) return AnyNavKey(KeyboardNavKeys::AX_SLOW_KEYS);
    return std::nullopt;
}

void BVPKeyboardViewVistra::openDeepLink(const QString& anchor) const {
    if (navKeyForAnchor<StickyKeysNavKeys>(anchor))
        BVPPhysicalKeyboardSheets::openStickyKeysSheet(physicalKeyboardModel);
    else if (navKeyForAnchor<SlowKeysNavKeys>(anchor))
        BVPPhysicalKeyboardSheets::openSlowKeysSheet(physicalKeyboardModel);
}

BVPPageContent BVPKeyboardViewVistra::content() const {
    const BVPKeyboardViewVistra page = *this;
    BVPPageContent content;
    content.typeName = QStringLiteral("BVPKeyboardViewVistra");
    content.body = [page] { return page.body(); };
    content.observed = {&physicalKeyboardModel};
    content.deepLinkTarget = [page](const QString& anchor) { return page.deepLinkTarget(anchor); };
    content.openDeepLink = [page](const QString& anchor) { page.openDeepLink(anchor); };
    return content;
}

Vistra::HostingWidget* BVPKeyboardViewVistra::make(const BVPKeyboardViewVistra& page) {
    return BVPPanelView::make(BVPPanel::keyboard, page.content());
}
