#include "Extension/BrivelPrefSettings.h"
#include "Framework/BVPPanel.h"
#include "Framework/NavigationModel.h"
#include "Host/Lib/HostApplication.h"
#include "Host/Lib/SettingsWindow.h"
#include "Support/PostedEvents.h"
#include "Support/TestServices.h"

#include <QAccessible>
#include <QAccessibleInterface>

#include <climits>
#include <vector>

namespace {

// A screen reader's view of the window: it walks the whole accessible tree
// whenever something changes, and asks again by the ids and child counts it
// read a moment before, while the window goes on changing under it.
class ScreenReader {
public:
    // Reads every element once, and asks each for children past the count it
    // answered: the next question may come after its children changed. (The
    // bridge itself refuses a negative index.)
    void walk(QAccessibleInterface* iface, int depth = 0) {
        if (!iface || !iface->isValid() || depth > 60) return;
        ++_read;
        readElement(iface);
        _seen.push_back(QAccessible::uniqueId(iface));
        const int count = iface->childCount();
        for (int stale : {count, INT_MAX})
            EXPECT_EQ(iface->child(stale), nullptr)
                << "child " << stale << " of " << count << " under " << iface->text(QAccessible::Name).toStdString()
                << " (role " << int(iface->role()) << ")";
        for (int i = 0; i < count; ++i) walk(iface->child(i), depth + 1);
    }
    // Asks again every element read before, by its id alone.
    void askAgain() {
        for (QAccessible::Id id : _seen) {
            QAccessibleInterface* iface = QAccessible::accessibleInterface(id);
            if (!iface || !iface->isValid()) continue;
            readElement(iface);
            iface->child(iface->childCount());
        }
        _seen.clear();
    }
    int read() const { return _read; }

private:
    static void readElement(QAccessibleInterface* iface) {
        for (QAccessible::Text t : {QAccessible::Name, QAccessible::Description, QAccessible::Value})
            (void)iface->text(t);
        (void)iface->role();
        (void)iface->state();
        (void)iface->rect();
        if (QAccessibleInterface* parent = iface->parent()) (void)parent->indexOfChild(iface);
        for (const auto& relation : iface->relations())
            if (relation.first) (void)relation.first->text(QAccessible::Name);
        if (QAccessibleActionInterface* actions = iface->actionInterface()) (void)actions->actionNames();
        if (QAccessibleValueInterface* value = iface->valueInterface()) (void)value->currentValue();
    }
    std::vector<QAccessible::Id> _seen;
    int _read = 0;
};

class ScreenReaderWalkTest : public ServicesTest {
protected:
    void SetUp() override { QAccessible::setActive(true); }
    void TearDown() override {
        NavigationModel::shared().setPanelNavigationPath({});
        QAccessible::setActive(false);
        ServicesTest::TearDown();
    }
    // Runs the window's work one step at a time, the reader walking the
    // window and asking again between steps, as its requests arrive.
    void walkWhileSettling(ScreenReader& reader, QWidget& window) {
        do {
            reader.askAgain();
            reader.walk(QAccessible::queryAccessibleInterface(&window));
        } while (scheduler().runOneDueNow());
        deliverPostedEvents();
        reader.askAgain();
        reader.walk(QAccessible::queryAccessibleInterface(&window));
    }
};

} // namespace

// Every page is opened from the root and left again while a screen reader
// walks the window: a scroll area whose scroll bar comes or goes as the page
// switches must not hand out a child it no longer has. Then the window goes,
// and the reader's old ids lead nowhere.
TEST_F(ScreenReaderWalkTest, WalkingTheTreeWhilePagesOpenAndCloseReadsOnlyLiveElements) {
    NavigationModel& navigation = NavigationModel::shared();
    ScreenReader reader;
    {
        Host::HostApplication host(BrivelPrefSettings::shared(), navigation);
        host.show();
        QWidget& window = host.window();
        walkWhileSettling(reader, window);
        for (BVPPanel panel : BVPPanel::allCases()) {
            SCOPED_TRACE(panel.rawValue().toStdString());
            navigation.setPanelNavigationPath({panel});
            walkWhileSettling(reader, window);
            navigation.setPanelNavigationPath({});
            walkWhileSettling(reader, window);
        }
        reader.walk(QAccessible::queryAccessibleInterface(&window));
    }
    deliverPostedEvents();
    reader.askAgain();
    EXPECT_GT(reader.read(), 1000);
}
