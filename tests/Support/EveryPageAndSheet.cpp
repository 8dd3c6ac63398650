#include "Support/EveryPageAndSheet.h"

#include "Extension/BrivelPrefRootView.h"
#include "Extension/BrivelPrefSettings.h"
#include "Framework/NavKeys/SearchKeys.h"
#include "Platform/Support/BVPreferences.h"
#include "Support/PostedEvents.h"

namespace {

constexpr char kPlaceholderRowKey[] = "AX_PAGE_NOT_AVAILABLE";

void openEveryGate() { BVSetShowAllPrefPaneUIForDebugging(true); }

} // namespace

bool isPlaceholderPage(BVPPanel panel) {
    ScopedTestServices services;
    openEveryGate();
    std::unique_ptr<QWidget> page(BrivelPrefClass::makePage(panel));
    auto* host = qobject_cast<Vistra::HostingWidget*>(page.get());
    const bool placeholder = !host || Vistra::Inspector(*host).row(QString::fromLatin1(kPlaceholderRowKey)).exists();
    page.reset();
    BVPPageObjects().clear();
    deliverPostedEvents();
    return placeholder;
}

QStringList sheetRevealingKeys(BVPPanel panel) {
    ScopedTestServices services;
    openEveryGate();
    const SweptSetup setup;
    std::unique_ptr<Vistra::HostingWidget> root(BrivelPrefRootView::mainView());
    root->resize(setup.size);
    root->show();
    settle();
    QStringList keys, titles;
    for (const AnyNavKey& key : BVPPanel::searchKeys(panel)) {
        BrivelPrefSettings::shared().revealElementForKey(key.text());
        settle();
        if (auto* page = qobject_cast<Vistra::HostingWidget*>(BrivelPrefClass::getView(panel))) {
            Vistra::Inspector sheet = Vistra::Inspector(*page).sheet();
            if (sheet.isOpen()) {
                const QString title = sheet.window()->windowTitle();
                if (!titles.contains(title)) {
                    titles << title;
                    keys << key.text();
                }
                sheet.cancel();
                settle();
            }
        }
        resetNavigation();
        settle();
        deliverPostedEvents();
    }
    root.reset();
    resetNavigation();
    BrivelPrefClassExtend::shared().setInternalWindow(nullptr);
    BVPPageObjects().clear();
    return keys;
}

std::vector<SweptCase> everyPageAndSheet(std::function<void()> prepare) {
    const SweptSetup setup{.prepare = [prepare] {
        openEveryGate();
        if (prepare) prepare();
    }};
    std::vector<SweptCase> cases;
    std::vector<BVPPanel> built;
    for (const BVPPanel panel : BVPPanel::allCases()) {
        if (isPlaceholderPage(panel)) continue;
        built.push_back(panel);
        cases.push_back({panel.rawValue(), sweptRegisteredPage(panel, setup)});
    }
    for (const BVPPanel panel : built)
        for (const QString& key : sheetRevealingKeys(panel))
            cases.push_back({panel.rawValue() + QStringLiteral(": sheet revealed by ") + key,
                             sweptSheet([] { return SweptPageParts{nullptr, BrivelPrefRootView::mainView()}; },
                                        [panel, key] {
                                            BrivelPrefSettings::shared().revealElementForKey(key);
                                            settle();
                                            return qobject_cast<Vistra::HostingWidget*>(BrivelPrefClass::getView(panel));
                                        },
                                        setup)});
    return cases;
}

Vistra::Inspector sweptRowsOf(const AuditSubject& subject) {
    auto* swept = static_cast<ForcedSweepDetail::SweptSubject*>(subject.owner.get());
    if (swept->sheetHost) return Vistra::Inspector(*swept->sheetHost).sheet();
    return Vistra::Inspector(*qobject_cast<Vistra::HostingWidget*>(swept->page.get()));
}
