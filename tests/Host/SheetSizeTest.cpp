#include "Extension/BrivelPrefClass.h"
#include "Extension/BrivelPrefSettings.h"
#include "Framework/NavigationModel.h"
#include "Host/Lib/HostApplication.h"
#include "Platform/Simulated/SimulatedTunePipSettingManager.h"
#include "Support/PageTestSupport.h"
#include "Support/TestServices.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Inspector.h"
#include "Vistra/PendingLayout.h"

#include <QAbstractButton>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <functional>

// A sheet takes the size its content wants within the window it belongs to:
// its texts show whole and its rows do not scroll while the window has room;
// it is never larger than the window, and only a window too small for it
// makes it scroll.

using namespace Vistra;

namespace {

class SheetSizeTest : public ServicesTest {
protected:
    void TearDown() override {
        resetNavigation();
        ServicesTest::TearDown();
    }
};

// The one-line texts of the sheet drawn shorter than they are.
QStringList cutTexts(QWidget* sheet) {
    QStringList cut;
    for (QLabel* label : sheet->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->wordWrap() || label->text().isEmpty()) continue;
        if (label->fontMetrics().horizontalAdvance(label->text()) > label->contentsRect().width()) cut << label->text();
    }
    return cut;
}

// Whether any scroll area of the sheet scrolls.
bool scrolls(QWidget* sheet) {
    for (QScrollArea* area : sheet->findChildren<QScrollArea*>())
        if (area->isVisible() && (area->verticalScrollBar()->maximum() > 0 || area->horizontalScrollBar()->maximum() > 0))
            return true;
    return false;
}

HostingWidget& pageOf(BVPPanel panel) { return *static_cast<HostingWidget*>(BrivelPrefClass::getView(panel)); }

} // namespace

TEST_F(SheetSizeTest, ASheetTakesTheRoomItsContentWantsWithinTheWindow) {
    Platform::SimulatedTunePipSettingManager::shared().pair("AA:BB:CC:DD:EE:01", "Reach");
    Platform::SimulatedTunePipSettingManager::shared().pair("AA:BB:CC:DD:EE:03", "Orrin");
    struct Case {
        const char* key;
        BVPPanel page;
        QSize window;
        bool fits;   // the window has room for the sheet's content
        std::function<void(HostingWidget&)> open;   // after the reveal
    } cases[] = {
        {"AX_SPOKEN_POINTER_ELEMENT_MODE", BVPPanel::spokenContent, {720, 560}, true, {}},
        {"AX_SPOKEN_SELECTION_HIGHLIGHT_CONTENT", BVPPanel::spokenContent, {720, 560}, true, {}},
        {"AX_VOICE_CONTROL_COMMANDS", BVPPanel::voiceControl, {720, 560}, false, {}},
        {"headphones", BVPPanel::audio, {720, 420}, false,
         [](HostingWidget& page) {
             Inspector(page).row("AX_HEADPHONES.AA:BB:CC:DD:EE:01").press();
         }},
        {"AX_SPOKEN_POINTER_ELEMENT_MODE", BVPPanel::spokenContent, {300, 200}, false, {}},
    };
    NavigationModel& shared = NavigationModel::shared();
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 in %2×%3").arg(c.key).arg(c.window.width()).arg(c.window.height()).toStdString());
        Host::HostApplication host(BrivelPrefSettings::shared(), shared);
        host.window().resize(c.window);
        host.show(QString::fromLatin1(c.key));
        settle();
        HostingWidget& page = pageOf(c.page);
        if (c.open) {
            c.open(page);
            settle();
        }
        layOutPending();
        Inspector inspect(page);
        ASSERT_TRUE(inspect.sheet().isOpen());
        QWidget* sheet = inspect.sheet().window();
        EXPECT_TRUE(host.window().geometry().contains(sheet->geometry()))
            << sheet->width() << "×" << sheet->height() << " at " << sheet->x() << "," << sheet->y();
        if (c.fits) {
            EXPECT_TRUE(cutTexts(sheet).isEmpty()) << cutTexts(sheet).join(u'|').toStdString();
            EXPECT_FALSE(scrolls(sheet));
        } else {
            EXPECT_TRUE(scrolls(sheet)) << "what the window has no room for is out of reach";
        }
        inspect.sheet().cancel();
        settle();
        shared.setPanelNavigationPath({});
        settle();
    }
}

// A sheet grows with its content: the tinnitus filter's chart, shown once
// the filter is on, gets its room rather than a scroll area.
TEST_F(SheetSizeTest, ASheetGrowsWhenItsContentDoes) {
    NavigationModel& shared = NavigationModel::shared();
    Host::HostApplication host(BrivelPrefSettings::shared(), shared);
    host.window().resize(720, 800);
    host.show(QStringLiteral("AX_BACKGROUND_SOUND_FILTER_CHOOSE"));
    settle();
    HostingWidget& page = pageOf(BVPPanel::audio);
    ASSERT_TRUE(Inspector(page).row("AX_BACKGROUND_SOUND_FILTER_CHOOSE").press());
    settle();
    Inspector sheet = Inspector(page).sheet();
    ASSERT_TRUE(sheet.isOpen());
    const int before = sheet.window()->height();
    ASSERT_TRUE(sheet.row("AX_BACKGROUND_SOUNDS_FILTER").set(true));
    settle();
    layOutPending();   // as the event loop does before the sheet paints
    EXPECT_GT(sheet.window()->height(), before);
    EXPECT_FALSE(scrolls(sheet.window()));
    EXPECT_TRUE(host.window().geometry().contains(sheet.window()->geometry()));
    sheet.cancel();
    settle();
}
