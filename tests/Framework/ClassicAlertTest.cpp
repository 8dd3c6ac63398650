/*
 * Tests alerts shown as window-modal sheets. A BVPClassicAlert holds the settings,
 * beginSheetModalForWindow builds a QMessageBox from them and returns at once, and the answer
 * arrives later through the callback. That answer is the button's position in the alert's list,
 * counted from BVPAlertFirstButtonReturn. The cases settle which button Return and Escape reach,
 * and how style, symbol and destructive colour show. An answered box goes by deferred deletion, so
 * the tests deliver that event themselves.
 */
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

// Gives the sheets a parent window that is already shown. As a fixture member it outlives the
// alerts opened in a test body.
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
    // Escape goes to the button titled Cancel wherever it stands, and to the last one when no
    // title matches: Delete, Keep, Archive answers with the third. An empty list still gives a box
    // with one button, which answers as the first.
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
        // A list instead of a single number, so that a callback run twice fails the comparison
        // just as one never run does.
        std::vector<int> answers;
        // The QPointer turns null when the box is destroyed, which is how the end of the loop can
        // see that it went.
        QPointer<QMessageBox> box = alert.beginSheetModalForWindow(&window, [&](int r) { answers.push_back(r); });
        ASSERT_TRUE(box) << c.name;
        // Shown as a sheet and returned at once, without a nested event loop.
        EXPECT_TRUE(box->isVisible()) << c.name;
        EXPECT_EQ(box->windowModality(), Qt::WindowModal) << c.name;
        EXPECT_EQ(box->parentWidget(), &window) << c.name;
        EXPECT_TRUE(answers.empty()) << c.name;

        tapKey(box, c.key);
        EXPECT_EQ(answers, std::vector<int>{c.response}) << c.name;
        // No event loop runs in the test, so the pending deletion happens only when it is
        // delivered by hand.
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
        // The button is looked up by its text because QMessageBox may list its buttons in another
        // order than they were given. The answer must follow the order of alert.buttons, where Two
        // is the second.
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

// A destructive button is drawn in the critical colour. Until the focus
// has moved, Return presses the default button, the first, destructive or
// not; once the focus is on another button, Return presses that one.
TEST_F(ClassicAlertTest, ReturnPressesTheFocusedButtonAndTheDefaultUntilTheFocusMoves) {
    // The destructive field is an index into buttons. It changes how that button is drawn, while
    // the default stays the first button, even in the row where the destructive one is second.
    struct Case {
        const char* name;
        QStringList buttons;
        int destructive;
    } cases[] = {
        {"first", {"Throw Away", "Cancel"}, 0},
        {"first of three", {"Throw Away", "Keep", "Cancel"}, 0},
        {"second", {"Keep", "Throw Away"}, 1},
        {"alone", {"Throw Away"}, 0},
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
        // Stops before a null button is used below, should no text match.
        ASSERT_TRUE(destructive) << c.name;
        // The expected colour is worked out from the button's own palette, not from a constant.
        EXPECT_EQ(destructive->palette().color(QPalette::ButtonText),
                  Vistra::criticalTextColor(destructive->palette()))
            << c.name;
        ASSERT_TRUE(box->defaultButton()) << c.name;
        EXPECT_EQ(box->defaultButton()->text(), c.buttons.constFirst()) << c.name;
        EXPECT_EQ(box->focusWidget(), box->defaultButton()) << c.name;
        tapFocused(box, Qt::Key_Return);
        EXPECT_EQ(answers, std::vector<int>{BVPAlertFirstButtonReturn}) << c.name;
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // The focus moved to the last button: Return presses it.
        answers.clear();
        // The same alert opens a second time with its settings unchanged, and box now watches the
        // new message box. The answers were cleared first because the check below expects exactly
        // one entry.
        box = alert.beginSheetModalForWindow(&window, [&](int r) { answers.push_back(r); });
        // With three buttons last is 2 and Return must answer with the third. With one button it
        // is 0, so this round presses the default button again.
        const int last = int(c.buttons.size()) - 1;
        for (QAbstractButton* button : box->buttons())
            if (button->text() == c.buttons.at(last)) button->setFocus(Qt::TabFocusReason);
        tapFocused(box, Qt::Key_Return);
        EXPECT_EQ(answers, std::vector<int>{BVPAlertFirstButtonReturn + last}) << c.name;
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A box that Return failed to close still refers to this round's answers. Clicking a
        // button ends it before they go out of scope.
        if (box) box->buttons().constFirst()->click();
    }
}

TEST_F(ClassicAlertTest, AnIconNameShowsThatSymbolInsteadOfTheStylesIcon) {
    BVPClassicAlert alert;
    alert.messageText = QStringLiteral("Delete “Waves”?");
    alert.iconName = QStringLiteral("ear.and.waveform");
    ASSERT_FALSE(BVPSymbolIcons::find(alert.iconName).isNull());   // a drawing of ours, not the placeholder
    // The callback is empty because this test looks at the picture alone.
    QMessageBox* box = alert.beginSheetModalForWindow(&window, [](int) {});
    EXPECT_TRUE(showsAlertSymbol(box, alert.iconName));
    // Answered just to end the sheet, so that it is deleted while the parent window still exists.
    box->buttons().constFirst()->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A classic alert answers Return with its first button, also one that
// destroys (drawn in the critical colour), unless it names another default;
// Escape answers its cancel button, never a destructive one.
TEST_F(ClassicAlertTest, ReturnAnswersTheFirstButtonUnlessAnotherIsNamedAndEscapeNeverDestroys) {
    // An empty named field leaves the first button as the default; a number is the index of the
    // button that takes its place. Only the last row sets it, to 1, which moves Return away from
    // the replacing button to the cancelling one.
    struct Case {
        const char* name;
        QStringList buttons;
        std::optional<int> named = std::nullopt;
    } cases[] = {
        {"a switch", {BVPLOCSTR("switch.deletePrompt.delete"), BVPLOCSTR("switch.deletePrompt.cancel")}},
        {"a caption style", {BVPLOCSTR("global.button.delete"), BVPLOCSTR("global.button.cancel")}},
        {"a hearing device",
         {BVPLOCSTR("jyx.hearing.aids.forget.this.device.confirmation.proceed"), BVPLOCSTR("global.button.cancel")}},
        {"with a mnemonic", {"&Remove", "Cancel"}},
        {"turning a feature off", {BVPLOCSTR("global.button.turnOff"), BVPLOCSTR("global.button.cancel")}},
        {"a deletion named later", {"Keep", "Delete"}},
        {"a file never chosen", {BVPLOCSTR("CommandImportExport.replaceButtonTitle"), BVPLOCSTR("global.button.cancel")}, 1},
    };
    for (const auto& c : cases) {
        BVPClassicAlert alert;
        alert.messageText = QStringLiteral("Delete this switch?");
        alert.buttons = c.buttons;
        alert.defaultButton = c.named;
        std::vector<int> answers;
        QPointer<QMessageBox> box = alert.beginSheetModalForWindow(&window, [&](int r) { answers.push_back(r); });
        // The table does not fix the cancel index. The test asks the alert for it, requires that
        // it is not destructive, and then holds the box's escape button to the same choice.
        const int cancel = alert.cancelButtonIndex();
        ASSERT_GE(cancel, 0) << c.name;
        EXPECT_FALSE(alert.isDestructiveButton(cancel)) << c.name;
        EXPECT_EQ(box->escapeButton()->text(), c.buttons.at(cancel)) << c.name;
        // For the row that names 1 the expected answer is BVPAlertFirstButtonReturn + 1, for the
        // others BVPAlertFirstButtonReturn itself.
        const int onReturn = c.named.value_or(0);
        ASSERT_TRUE(box->defaultButton()) << c.name;
        // Texts are compared as given, mnemonic included, so "&Remove" keeps its ampersand on the
        // button.
        EXPECT_EQ(box->defaultButton()->text(), c.buttons.at(onReturn)) << c.name;
        EXPECT_EQ(box->focusWidget(), box->defaultButton()) << c.name;
        tapKey(box, Qt::Key_Return);
        EXPECT_EQ(answers, std::vector<int>{BVPAlertFirstButtonReturn + onReturn}) << c.name;
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
