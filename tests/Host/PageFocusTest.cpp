#include "Extension/BrivelPrefClass.h"
#include "Extension/BrivelPrefRootView.h"
#include "Extension/BrivelPrefSettings.h"
#include "Framework/BVPPanel.h"
#include "Framework/BrivelPrefClassExtend.h"
#include "Framework/NavigationModel.h"
#include "Host/Lib/HostApplication.h"
#include "Platform/Support/BVPreferences.h"
#include "Support/KeyInput.h"
#include "Support/PageTestSupport.h"
#include "Support/PostedEvents.h"
#include "Support/TestServices.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Inspector.h"
#include "Vistra/WindowFocus.h"

#include <QAccessible>
#include <QApplication>
#include <QStringList>

// However a page opens (its row on the root page pressed from the keyboard,
// or a reveal of the page), the keyboard focus is inside it, and Tab moves
// it on: a page never opens with the focus on nothing, or on a control of
// the page it replaced. Back from the page, the focus is on the row left.

namespace {

QString describeFocus() {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) return QStringLiteral("nothing");
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(focus);
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(focus->metaObject()->className()),
                                            a ? a->text(QAccessible::Name) : QString());
}

class PageFocusTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        BVSetShowAllPrefPaneUIForDebugging(true);   // every page's row shows
    }
    void TearDown() override {
        resetNavigation();
        settle();
        BrivelPrefClassExtend::shared().setInternalWindow(nullptr);
        ServicesTest::TearDown();
    }

    // What is wrong with the focus on the page of panel, shown now (empty: fine).
    static QString focusFault(Host::HostApplication& host, BVPPanel panel) {
        QWidget* page = BrivelPrefClass::getView(panel);
        if (!page || !page->isVisible()) return QStringLiteral("the page does not show");
        QWidget* focus = QApplication::focusWidget();
        if (!focus || !page->isAncestorOf(focus))
            return QStringLiteral("the focus is on %1, not in the page").arg(describeFocus());
        if (QApplication::activeWindow() != &host.window()) return QStringLiteral("the window is not active");
        tapKey(focus, Qt::Key_Tab);
        QWidget* next = QApplication::focusWidget();
        if (!next || next == focus || next->window() != &host.window())
            return QStringLiteral("Tab from %1 moves the focus to %2").arg(QString::fromLatin1(focus->metaObject()->className()),
                                                                            describeFocus());
        return {};
    }
};

} // namespace

TEST_F(PageFocusTest, EveryPageOpensWithTheFocusInIt) {
    NavigationModel& navigation = NavigationModel::shared();
    Host::HostApplication host(BrivelPrefSettings::shared(), navigation);
    host.show();
    settle();
    Vistra::activateNow(&host.window());
    QStringList faults;
    for (const BVPPanel panel : BVPPanel::allCases()) {
        const QString name = panel.rawValue();
        // From its row on the root page, pressed from the keyboard.
        if (BrivelPrefRootView::hasRow(panel)) {
            Vistra::Row row = Vistra::Inspector(host.window().hostingWidget()).row(QStringLiteral("AX_FEATURE_") + name.toUpper());
            if (row.isShown()) {
                QWidget* control = row.control();
                control->setFocus(Qt::TabFocusReason);
                tapKey(control, Qt::Key_Space);
                settle();
                deliverPostedEvents();
                if (const QString fault = focusFault(host, panel); !fault.isEmpty())
                    faults << name + QStringLiteral(" from its row: ") + fault;
                // Back, from the keyboard: the focus is on the row left.
                QWidget* back = host.window().backButton();
                back->setFocus(Qt::TabFocusReason);
                tapKey(back, Qt::Key_Space);
                settle();
                deliverPostedEvents();
                if (QApplication::focusWidget() !=
                    Vistra::Inspector(host.window().hostingWidget()).row(QStringLiteral("AX_FEATURE_") + name.toUpper()).control())
                    faults << name + QStringLiteral(" back from its page: the focus is on %1, not on its row")
                                         .arg(describeFocus());
            }
        }
        // By a reveal of the page, from the root page (the page it leads to,
        // where another shows it).
        BrivelPrefSettings::shared().revealElementForKey(name);
        settle();
        deliverPostedEvents();
        const auto& path = navigation.panelNavigationPath();
        if (!path.empty()) {
            if (const QString fault = focusFault(host, path.back()); !fault.isEmpty())
                faults << name + QStringLiteral(" by a reveal: ") + fault;
        }
        resetNavigation();
        settle();
        deliverPostedEvents();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}
