#include "Framework/BVPPanel.h"
#include "Pages/SwitchControl/BVPSwitchControlViewController.h"
#include "Pages/SwitchControl/BVPSwitchControlViewModel.h"
#include "Platform/Dictation/DictationPreferences.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Platform/Support/BVColorFilters.h"
#include "Support/AccessibilityAudit.h"
#include "Support/PageFixture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QButtonGroup>
#include <QComboBox>
#include <gtest/gtest.h>

#include <functional>

// The pickers that show no option chosen for a value none of their options
// holds (rather than the value as an entry of its own): each shows none,
// says so to assistive technology (a group of choices on the choice Tab
// stops on too), and writes nothing back.

namespace {

using namespace Platform;

class UnmatchedChoiceShowsNoneTest : public PageTest<> {
public:
    BVPSwitchControlViewModel& switchModel() { return *registeredOwner<BVPSwitchControlViewController>().model(); }
};

struct Case {
    const char* navKey;
    BVPPanel panel;
    std::function<void(UnmatchedChoiceShowsNoneTest&)> store;   // the unmatched value, before the page is built
    std::function<QVariant(UnmatchedChoiceShowsNoneTest&)> stored;   // where it stays
    QVariant unmatched;
    const char* openedBy = nullptr;   // the page's row whose sheet holds the picker
    bool storedOnceOpen = false;      // a value the page's model holds, set once it is shown
};

// The picker's chosen entries: the pop-up's current text, the checked radio buttons.
QStringList chosen(QWidget* control) {
    if (auto* popUp = qobject_cast<QComboBox*>(control)) return popUp->currentIndex() < 0 ? QStringList() : QStringList{popUp->currentText()};
    QStringList out;
    for (QAbstractButton* b : control->findChildren<QAbstractButton*>())
        if (b->isChecked()) out << b->text();
    return out;
}

int optionCount(QWidget* control) {
    if (auto* popUp = qobject_cast<QComboBox*>(control)) return popUp->count();
    return int(control->findChildren<QAbstractButton*>().size());
}

} // namespace

TEST_F(UnmatchedChoiceShowsNoneTest, AValueNoOptionHoldsShowsNoOptionChosenAndIsLeftAsStored) {
    using T = UnmatchedChoiceShowsNoneTest;
    const auto prefs = [] { return &Platform::Services::current().preferences(); };
    const Case cases[] = {
        {"AX_DISPLAY_FILTER_TYPE", BVPPanel::display, [](T&) { BVColorFilterSetType(1, 0); },
         [](T&) { return QVariant(BVColorFilterType(1)); }, 0},
        {"AX_VOICE_CONTROL_OVERLAY", BVPPanel::voiceControl,
         [prefs](T&) { prefs()->setValue(Dictation::DictationPreferences::domain, "AlwaysShowOverlayType", "Sparkles"); },
         [prefs](T&) {
             prefs()->synchronize();
             return prefs()->value(Dictation::DictationPreferences::domain, QStringLiteral("AlwaysShowOverlayType"));
         },
         QStringLiteral("Sparkles")},
        {"AX_SWITCH_CONTROL_APPEARANCE_TYPE", BVPPanel::switchControl,
         [](T& t) { t.switchModel().updateProgrammatically([&] { t.switchModel().selectedAppearance = QStringLiteral("zz-QQ"); }); },
         [](T& t) { return QVariant(t.switchModel().selectedAppearance.get()); }, QStringLiteral("zz-QQ"), nullptr, true},
        {"AX_SWITCH_CURSOR_SIZE", BVPPanel::switchControl,
         [](T& t) { t.switchModel().updateProgrammatically([&] { t.switchModel().cursorSize = BVSwitchControlCursorSize(0); }); },
         [](T& t) { return QVariant(int(t.switchModel().cursorSize.get())); }, 0, nullptr, true},
        {"AX_SWITCH_SCAN_CYCLE", BVPPanel::switchControl,
         [](T& t) { t.switchModel().updateProgrammatically([&] { t.switchModel().autoScanCycleCount = 11; }); },
         [](T& t) { return QVariant(qlonglong(t.switchModel().autoScanCycleCount.get())); }, qlonglong(11), nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.navKey);
        if (!c.storedOnceOpen) c.store(*this);
        const Vistra::Inspector page = openRegisteredPage(c.panel, QSize(700, 1600));
        if (c.storedOnceOpen) {
            c.store(*this);
            settle();
        }
        settle();
        if (c.openedBy) reveal(QString::fromLatin1(c.openedBy).toLower());
        const Vistra::Inspector shown = c.openedBy ? page.sheet() : page;
        if (c.openedBy) {
            ASSERT_TRUE(shown.isOpen());
        }
        QWidget* control = shown.row(QString::fromLatin1(c.navKey)).control();
        ASSERT_NE(control, nullptr);
        settle();
        EXPECT_GT(optionCount(control), 0);
        EXPECT_EQ(chosen(control), QStringList());
        EXPECT_EQ(control->accessibleDescription(), "No option chosen");
        // Of a group of choices, the one Tab stops on says so as well.
        for (QAbstractButton* choice : control->findChildren<QAbstractButton*>())
            if (choice->focusPolicy() & Qt::TabFocus)
                EXPECT_EQ(QAccessible::queryAccessibleInterface(choice)->text(QAccessible::Description), "No option chosen")
                    << choice->text().toStdString();
        EXPECT_TRUE(passesAccessibilityAudit(c.openedBy ? shown.window() : shown.root().widget(), shown));
        EXPECT_EQ(c.stored(*this), c.unmatched);
        dropRegisteredPage();
    }
}
