#include "Framework/BVPClassicAlert.h"
#include "Framework/BVPSymbolIcons.h"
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

// A destructive button is drawn as such and Return never presses it, even
// first or alone; a click still does.
TEST_F(ClassicAlertTest, ADestructiveButtonIsNeverTheDefault) {
    struct Case {
        const char* name;
        QStringList buttons;
        int destructive;
        std::vector<int> onReturn;
    } cases[] = {
        {"first: Return cancels", {"Delete", "Cancel"}, 0, {BVPAlertSecondButtonReturn}},
        {"first of three: Return takes the next", {"Delete", "Keep", "Cancel"}, 0, {BVPAlertSecondButtonReturn}},
        {"second: Return takes the first", {"Keep", "Delete"}, 1, {BVPAlertFirstButtonReturn}},
        {"alone: Return does nothing", {"Delete"}, 0, {}},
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
        destructive->setFocus(Qt::TabFocusReason);
        tapKey(box, Qt::Key_Return);
        EXPECT_EQ(answers, c.onReturn) << c.name;
        if (box) destructive->click();
        if (c.onReturn.empty()) {
            EXPECT_EQ(answers, std::vector<int>{BVPAlertFirstButtonReturn + c.destructive}) << c.name;
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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
