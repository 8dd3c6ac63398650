/*
 * Composes the settings root page and the navigation from it to the other pages. The form is
 * assembled from the page manifest and the gates, then placed in a navigation stack whose path is
 * read from and written to the shared navigation model. Path entries travel as raw panel strings
 * and are turned back into panels when the path is stored or a destination is built. Page widgets
 * come from the registry, so the stack hosts them without creating them itself.
 */
#include "Extension/BrivelPrefRootView.h"

#include "Controls/BVPPanelView.h"
#include "Controls/BVPRowControls.h"
#include "Extension/BrivelPrefClass.h"
#include "Extension/BrivelPrefSearchGates.h"
#include "Framework/BVPHelp.h"
#include "Framework/BrivelPrefClassExtend.h"
#include "Framework/Host/SettingsHostFramework.h"
#include "Framework/NavigationModel.h"
#include "Platform/Localization.h"
#include "Platform/Log.h"
#include "Vistra/Form.h"
#include "Vistra/Hosted.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Layout.h"
#include "Vistra/NavigationStack.h"
#include "Vistra/Section.h"
#include "Vistra/Text.h"

#include <QDebug>

using namespace Vistra;

namespace {
constexpr const char* kRootHelpAnchor = "accessibility";
// The pane's own icon, shown on the placard.
constexpr const char* kPaneIcon = "com.orvelle.graphic-icon.accessibility";

// The root page's sections, as the page manifest names them.
enum class RootSection { seeing, hearing, interacting, speech, general, searchOnly };

// The manifest include expands to one case per page, so a page's section is changed in the
// manifest, not here. A panel that matches no case counts as reached by search only.
RootSection sectionOf(BVPPanel panel) {
    switch (panel) {
#define BVP_PAGE(page, navKeys, anchor, anchorText, icon, theme, section, ...) \
    case BVPPanel::page: return RootSection::section;
#include "Framework/BVPPages.def"
#undef BVP_PAGE
    }
    return RootSection::searchOnly;
}

// The rows of a section: its pages in the manifest's order.
View section(const char* titleKey, const char* identifier, const PageGateInputs& gates, RootSection rows) {
    std::vector<View> views;
    for (BVPPanel panel : BVPPanel::allCases()) {
        if (sectionOf(panel) != rows) continue;
        // A gated page still gets its link, marked absent, so the section is built from the same
        // pages in the same order whatever the gates say.
        views.push_back(BVPNavigationLink(panel).absent(!BrivelPrefSearchGates::isPageShown(panel, gates)));
    }
    return Section(std::move(views)).header(Text(titleKey).navigationKey(QString::fromLatin1(identifier)));
}

View placard() {
    // Joins the placard text and a link in the form "info [learn more](target)".
    const QString text = Platform::localized("accessibilityPlacardInfo") + QStringLiteral(" [") +
                         Platform::localized("global.link.learnMore") + QStringLiteral("](") +
                         BVPHelp::linkTarget(QString::fromLatin1(kRootHelpAnchor)) + u')';
    return Section{SettingsHostFramework::placard(QString::fromLatin1(kPaneIcon), verbatim(text))}.navigationKey(
        QStringLiteral("AX_PLACARD"));
}

QString describe(QWidget* window) {
    if (!window) return QStringLiteral("none");
    QString text;
    // The temporary QDebug writes into the string and is destroyed at the end of this statement,
    // so the text is complete before it is returned.
    QDebug(&text).nospace() << window;
    return text;
}
} // namespace

bool BrivelPrefRootView::hasRow(BVPPanel panel) { return sectionOf(panel) != RootSection::searchOnly; }

View BrivelPrefRootView::rootForm() const {
    using S = RootSection;
    const auto& g = _gates;
    // Speech is built apart from the others because its own gate can remove the whole section,
    // header included; in the other sections the gates act on single rows.
    View speech = section("category.speech.title", "AX_SPEECH_TITLE", g, S::speech);
    return Form{
        placard(),
        section("category.seeing.title", "AX_VISION_TITLE", g, S::seeing),
        section("category.hearing.title", "AX_HEARING_TITLE", g, S::hearing),
        section("category.interacting.title", "AX_MOTOR_TITLE", g, S::interacting),
        speech.absent(!PageGates::speechSection(g)),
        section("category.general.title", "AX_GENERAL_TITLE", g, S::general),
    }
        .footer(BVPPanelHelpButton(QString::fromLatin1(kRootHelpAnchor)));
}

View BrivelPrefRootView::body() const {
    // The getter and setter mirror each other through raw values. An entry that names no panel is
    // dropped on the way back, so three values with one unknown store a path of two panels.
    Binding<QVariantList> path{
        &NavigationModel::shared(), [] {
            QVariantList values;
            for (BVPPanel p : NavigationModel::shared().panelNavigationPath()) values << p.rawValue();
            return values;
        },
        [](const QVariantList& values) {
            std::vector<BVPPanel> panels;
            for (const QVariant& v : values)
                if (auto p = BVPPanel::fromRawValue(v.toString())) panels.push_back(*p);
            NavigationModel::shared().setPanelNavigationPath(std::move(panels));
        }};
    auto destination = [](const QVariant& value) -> View {
        const auto panel = BVPPanel::fromRawValue(value.toString());
        if (!panel) return View();
        // getView returns the kept page while it exists, so going back to a page shows the same
        // widget. Its title and history icon are set on each visit, before it is hosted.
        QWidget* page = BrivelPrefClass::getView(*panel);
        SettingsHostFramework::setNavigationDestination(page, panel->localizedTitle(), panel->historyIconName());
        return Hosted(page);
    };
    return EnvironmentReader([root = rootForm(), path, destination](const Environment& env) {
        // A guarded pointer, because the appear handler runs later: if the window is destroyed
        // first, the handler logs "none" and passes on null.
        QPointer<QWidget> window = env.window;
        return View(NavigationStack(path, root, destination)).onAppear([window] {
            BVLOG_INFO() << "BrivelPrefs: setting internalWindow to " << describe(window);
            BrivelPrefClassExtend::shared().setInternalWindow(window);
        });
    });
}

Vistra::HostingWidget* BrivelPrefRootView::mainView() {
    // The builder lambda shares ownership of the root, which keeps it alive after this function
    // returns. Every rebuild therefore uses the gates read here.
    auto root = std::make_shared<BrivelPrefRootView>(currentPageGateInputs());
    auto* view = new Vistra::HostingWidget([root] { return root->body(); }, {&NavigationModel::shared()});
    // The root form's entry in the host's navigation history.
    view->setProperty(SettingsHostFramework::kNavigationHistoryIcon, QString::fromLatin1(kPaneIcon));
    return view;
}
