/*
 * Renders the root page with its gates open and checks that no two page rows show the same
 * picture. The fixture installs a host framework that draws icons from the symbol set; the test
 * then walks the rendered row tree for icon labels, finds each page's label by its icon identifier
 * and compares the pixmaps. The framework must be in place before the page renders, since it is
 * what answers for icons.
 */
#include "Extension/BrivelPrefRootView.h"
#include "Framework/BVPSymbolIcons.h"
#include "Framework/Host/SettingsHostFramework.h"
#include "Framework/NavigationModel.h"

#include "Support/TestServices.h"
#include "Vistra/Inspector.h"
#include "Vistra/Vistra.h"

#include <QImage>
#include <QLabel>
#include <algorithm>

using namespace Vistra;

namespace {

// Answers icons as the host application does: type identifiers through the
// symbol icons, applications that are not installed through the page's own.
class SymbolHostFramework final : public SettingsHostFramework {
public:
    QIcon icon(const QString& identifier, IconKind kind) const override {
        return kind == IconKind::typeIdentifier ? BVPSymbolIcons::icon(identifier) : BVPSymbolIcons::find(identifier);
    }
};

// Walks the tree parent first. An icon row whose widget is not a QLabel is still recorded, with a
// null pointer, so the test can tell it from an icon that is missing.
void collectRowIcons(const Row& row, std::vector<std::pair<QString, QLabel*>>& found) {
    if (row.typeName() == "SettingsIcon")
        found.emplace_back(row.value().toString(), qobject_cast<QLabel*>(row.widget()));
    for (const Row& child : row.children()) collectRowIcons(child, found);
}

class RootPageIconsTest : public ServicesTest {
protected:
    void SetUp() override { previous = SettingsHostFramework::install(std::make_shared<SymbolHostFramework>()); }
    void TearDown() override {
        // The widget observes NavigationModel, so it goes before the path is cleared and is not
        // told of that change.
        host.reset();
        SettingsHostFramework::install(previous);
        NavigationModel::shared().setPanelNavigationPath({});
    }
    std::shared_ptr<SettingsHostFramework> previous;
    std::unique_ptr<HostingWidget> host;
};

} // namespace

TEST_F(RootPageIconsTest, EveryRowOfTheRootPageShowsAnIconOfItsOwn) {
    // Every gate open: every page that has a row shows it.
    PageGateInputs gates;
    gates.showAllForDebugging = true;
    gates.hearingAidsFlag = gates.showHearingDevicesFeature = gates.lowEnergyHearingAidsSupported = true;
    gates.softwareRTTSupported = gates.systemTranscriptionsSupported = true;
    auto root = std::make_shared<BrivelPrefRootView>(gates);
    host = std::make_unique<HostingWidget>([root] { return root->body(); },
                                           std::vector<Platform::ObservableObject*>{&NavigationModel::shared()});
    host->resize(500, 1400);
    host->show();
    scheduler().runUntilIdle();

    Inspector inspect(*host);
    std::vector<std::pair<QString, QLabel*>> icons;
    collectRowIcons(inspect.root(), icons);
    std::vector<std::pair<QString, QImage>> rows;
    for (BVPPanel panel : BVPPanel::allCases()) {
        if (!BrivelPrefRootView::hasRow(panel)) continue;  // reached by search only
        ASSERT_TRUE(inspect.row(QStringLiteral("AX_FEATURE_") + panel.rawValue().toUpper()).isShown())
            << panel.rawValue().toStdString();
        const QString identifier = panel.iconName() ? *panel.iconName() : *panel.appIcon();
        // Two pages with one identifier both find the first such label, so their images match and
        // the comparison below fails.
        const auto found =
            std::find_if(icons.begin(), icons.end(), [&](const auto& icon) { return icon.first == identifier; });
        ASSERT_NE(found, icons.end()) << identifier.toStdString();
        ASSERT_NE(found->second, nullptr);
        // QImage equality also compares the format, so without one common format the same picture
        // could count as two different ones.
        const QImage image = found->second->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(image.isNull()) << identifier.toStdString();
        for (const auto& [other, otherImage] : rows)
            EXPECT_NE(image, otherImage) << panel.rawValue().toStdString() << " shows the icon of "
                                         << other.toStdString();
        rows.emplace_back(panel.rawValue(), image);
    }
    // Without this the test would pass if no panel had a row.
    EXPECT_FALSE(rows.empty());
}
