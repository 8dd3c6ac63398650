#include "Controls/BVPPanelView.h"
#include "Extension/BrivelPrefClass.h"
#include "Vistra/Section.h"
#include "Vistra/Text.h"

namespace {
// A page whose subsystem has not landed: it says so and offers its help.
QWidget* unavailablePage(BVPPanel panel) {
    BVPPageContent content;
    content.typeName = QStringLiteral("BVPUnavailablePageVistra");
    content.body = [] {
        return Vistra::Section{Vistra::Text("global.pageNotAvailable").navigationKey(QStringLiteral("AX_PAGE_NOT_AVAILABLE"))};
    };
    return BVPPanelView::make(panel, std::move(content));
}
} // namespace

QWidget* BrivelPrefClass::makePage(BVPPanel panel) {
    switch (panel) {
    default: return unavailablePage(panel);
    }
}
