#include "Framework/BVPClassicAlert.h"
#include "Framework/BVPSymbolIcons.h"
#include "Framework/BVPUtilities.h"
#include "Support/ClassicAlerts.h"
#include "Support/KeyInput.h"

#include "Support/TestServices.h"
#include "Vistra/WidgetSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <optional>

namespace {

class ClassicAlertTest : public ServicesTest {
protected:
    void SetUp() override {
        window.resize(400, 300);
        window.show();
    }
    QWidget window;
};

} // namespace

TEST_F(ClassicAlertTest, ReturnAnswersTheFirstButtonAndEscapeTheCancelButton) {
    struct Case {
        const char* name;
        QStringList buttons;
        Qt::Key key;
        int response;
    } cases[] = {
        {"Return: the first", {"Turn Off", "Cancel"}, Qt::Key_Return, BVPAlertFirstButtonReturn},
        {"Enter: the first", {"Turn Off", "Cancel"}, Qt::Key_Enter, BVPAlertFirstButtonReturn},
        {"Escape: the second, titled Cancel", {"Turn Off", "Cancel"}, Qt::Key_Escape, BVPAlertSecondButtonReturn},
        {"Escape: Cancel in the middle", {"Log Out", "Cancel", "Log Out Later"}, Qt::Key_Escape,
         BVPAlertSecondButtonReturn},
        {"Escape: the last without Cancel", {"Delete", "Keep", "Archive"}, Qt::Key_Escape, BVPAlertThirdButtonReturn},
        {"Escape: the only button", {}, Qt::Key_Escape, BVPAlertFirstButtonReturn},
    };
    for (const auto& c : cases) {
        BVPClassicAlert alert;
        alert.messageText = QStringLiteral("Turn this off?");
        alert.buttons = c.buttons;
        std::vector<int> answers;
        QPointer<QMessageBox> box = alert.beginSheetModalForWindow(&window, [&](int r) { answers.push_back(r); });
        ASSERT_TRUE(box) << c.name;
        // Shown as a sheet and returned at once, without a nested event loop.
        EXPECT_TRUE(box->isVisible()) << c.name;
        EXPECT_EQ(box->windowModality(), Qt::WindowModal) << c.name;
        EXPECT_EQ(box->parentWidget(), &window) << c.name;
        EXPECT_TRUE(answers.empty()) << c.name;

        tapKey(box, c.key);
        EXPECT_EQ(answers, std::vector<int>{c.response}) << c.name;
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(box) << c.name << ": the alert goes once answered";
    }
}

TEST_F(ClassicAlertTest, TheStyleSetsTheIconAndTheButtonsKeepTheirOrder) {
    const std::pair<BVPAlertStyle, QMessageBox::Icon> styles[] = {
        {BVPAlertStyle::informational, QMessageBox::Information},
        {BVPAlertStyle::warning, QMessageBox::Warning},
        {BVPAlertStyle::critical, QMessageBox::Critical},
    };
    for (const auto& [style, icon] : styles) {
        BVPClassicAlert alert;
        alert.alertStyle = style;
        alert.messageText = QStringLiteral("Message");
        alert.informativeText = QStringLiteral("Details");
        alert.buttons = {QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")};
        int answer = 0;
        QMessageBox* box = alert.beginSheetModalForWindow(&window, [&](int r) { answer = r; });
        EXPECT_EQ(box->icon(), icon);
        EXPECT_EQ(box->text(), "Message");
        EXPECT_EQ(box->informativeText(), "Details");
        ASSERT_EQ(box->buttons().size(), 3);
        EXPECT_EQ(box->defaultButton()->text(), "One");
        for (QAbstractButton* button : box->buttons())
            if (button->text() == "Two") button->click();
        EXPECT_EQ(answer, BVPAlertSecondButtonReturn);
    }
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {
// Keys go to the widget that has the focus in the alert, as the keyboard sends them.
void tapFocused(QMessageBox* box, Qt::Key key) { tapKey(box->focusWidget() ? box->focusWidget() : box, key); }
} // namespace

// A destructive button is drawn as such and is never the default: while the
// focus has not moved, Return presses the default button (none when the
// destructive button is alone); once the focus is on a button, Return
// presses that one, destructive or not.
TEST_F(ClassicAlertTest, ReturnPressesTheFocusedButtonAndTheDefaultUntilTheFocusMoves) {
    struct Case {
        const char* name;
        QStringList buttons;
        int destructive;
        std::vector<int> onReturn;
    } cases[] = {
        {"first: Return cancels", {"Throw Away", "Cancel"}, 0, {BVPAlertSecondButtonReturn}},
        {"first of three: Return cancels", {"Throw Away", "Keep", "Cancel"}, 0, {BVPAlertThirdButtonReturn}},
        {"second: Return takes the first", {"Keep", "Throw Away"}, 1, {BVPAlertFirstButtonReturn}},
        {"alone: Return does nothing", {"Throw Away"}, 0, {}},
    };
    for (const auto& c : cases) {
        BVPClassicAlert alert;
        alert.messageText = QStringLiteral("Delete “Waves”?");
        alert.buttons = c.buttons;
        alert.destructiveButton = c.destructive;
        std::vector<int> answers;
        QPointer<QMessageBox> box = alert.beginSheetModalForWindow(&window, [&](int r) { answers.push_back(r); });
        QAbstractButton* destructive = nullptr;
        for (QAbstractButton* button : box->buttons())
            if (button->text() == c.buttons.at(c.destructive)) destructive = button;
        ASSERT_TRUE(destructive) << c.name;
        EXPECT_NE(box->defaultButton(), destructive) << c.name;
        EXPECT_EQ(destructive->palette().color(QPalette::ButtonText),
                  Vistra::criticalTextColor(destructive->palette()))
            << c.name;
        if (box->defaultButton()) {
            EXPECT_EQ(box->focusWidget(), box->defaultButton()) << c.name;
        }
        tapFocused(box, Qt::Key_Return);
        EXPECT_EQ(answers, c.onReturn) << c.name;
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // The focus moved to the destructive button: Return presses it.
        answers.clear();
        box = alert.beginSheetModalForWindow(&window, [&](int r) { answers.push_back(r); });
        for (QAbstractButton* button : box->buttons())
            if (button->text() == c.buttons.at(c.destructive)) button->setFocus(Qt::TabFocusReason);
        tapFocused(box, Qt::Key_Return);
        EXPECT_EQ(answers, std::vector<int>{BVPAlertFirstButtonReturn + c.destructive}) << c.name;
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (box) box->buttons().constFirst()->click();
    }
}

TEST_F(ClassicAlertTest, AnIconNameShowsThatSymbolInsteadOfTheStylesIcon) {
    BVPClassicAlert alert;
    alert.messageText = QStringLiteral("Delete “Waves”?");
    alert.iconName = QStringLiteral("ear.and.waveform");
    ASSERT_FALSE(BVPSymbolIcons::find(alert.iconName).isNull());   // a drawing of ours, not the placeholder
    QMessageBox* box = alert.beginSheetModalForWindow(&window, [](int) {});
    EXPECT_TRUE(showsAlertSymbol(box, alert.iconName));
    box->buttons().constFirst()->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The pages' confirmations name their buttons only: a title that begins with
// a destructive action makes the alert answer Return and Escape with Cancel,
// which has the focus; other confirmations keep Return on their first button.
TEST_F(ClassicAlertTest, AnAlertWhoseButtonDestroysByItsTitleDefaultsToCancel) {
    struct Case {
        const char* name;
        QStringList buttons;
        bool destroys;
        std::optional<int> named = std::nullopt;
    } cases[] = {
        {"a switch", {BVPLOCSTR("switch.deletePrompt.delete"), BVPLOCSTR("switch.deletePrompt.cancel")}, true},
        {"a caption style", {BVPLOCSTR("global.button.delete"), BVPLOCSTR("global.button.cancel")}, true},
        {"a hearing device",
         {BVPLOCSTR("jyx.hearing.aids.forget.this.device.confirmation.proceed"), BVPLOCSTR("global.button.cancel")},
         true},
        {"an exported file", {BVPLOCSTR("CommandImportExport.replaceButtonTitle"), BVPLOCSTR("global.button.cancel")}, true},
        {"with a mnemonic", {"&Remove", "Cancel"}, true},
        {"turning a feature off", {BVPLOCSTR("global.button.turnOff"), BVPLOCSTR("global.button.cancel")}, false},
        {"a deletion named later", {"Keep", "Delete"}, true},
        // An alert whose description names its default (a classic alert's
        // first button) answers Return with it, destructive or not.
        {"a switch, as a classic alert", {BVPLOCSTR("switch.deletePrompt.delete"), BVPLOCSTR("switch.deletePrompt.cancel")},
         true, 0},
    };
    for (const auto& c : cases) {
        BVPClassicAlert alert;
        alert.messageText = QStringLiteral("Delete this switch?");
        alert.buttons = c.buttons;
        alert.destructiveButton = c.named ? *c.named : -1;
        alert.defaultButton = c.named;
        std::vector<int> answers;
        QPointer<QMessageBox> box = alert.beginSheetModalForWindow(&window, [&](int r) { answers.push_back(r); });
        const int cancel = alert.cancelButtonIndex();
        ASSERT_GE(cancel, 0) << c.name;
        EXPECT_FALSE(alert.isDestructiveButton(cancel)) << c.name;
        EXPECT_EQ(box->escapeButton()->text(), c.buttons.at(cancel)) << c.name;
        const int onReturn = c.named ? *c.named : c.destroys ? cancel : 0;
        ASSERT_TRUE(box->defaultButton()) << c.name;
        EXPECT_EQ(box->defaultButton()->text(), c.buttons.at(onReturn)) << c.name;
        EXPECT_EQ(box->focusWidget(), box->defaultButton()) << c.name;
        tapKey(box, Qt::Key_Return);
        EXPECT_EQ(answers, std::vector<int>{BVPAlertFirstButtonReturn + onReturn}) << c.name;
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
