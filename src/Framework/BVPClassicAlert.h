#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QMessageBox;
class QWidget;

// The answers of a classic alert: the first button answers 1000, the
// second 1001, the third 1002, and so on.
inline constexpr int BVPAlertFirstButtonReturn = 1000;
inline constexpr int BVPAlertSecondButtonReturn = 1001;
inline constexpr int BVPAlertThirdButtonReturn = 1002;

enum class BVPAlertStyle { informational, warning, critical };

// A classic alert shown as a sheet: window-modal on the given window, opened
// without a nested event loop, answering through its completion once.
// The default button has the focus as the alert opens: the first button
// (unless defaultButton names another), also when it destroys the user's
// data, as the alerts' descriptions have it. Return presses the button that
// has the focus, so the default one until the focus moves (Tab, the arrows)
// to another. Escape (and closing the window) presses the cancel button: the
// one titled Cancel, else the last one that destroys nothing.
//
// A button destroys when it is marked (destructiveButton) or when its title
// begins with the word of a destructive action ("Delete", "Remove",
// "Forget Device", "Replace": global.alert.destructiveActions): it is drawn
// in the critical colour and Escape never presses it.
//
//   BVPClassicAlert alert;
//   alert.messageText = BVPLOCSTR("switch.disableConfirm.message");
//   alert.buttons = {BVPLOCSTR("global.button.turnOff"), BVPLOCSTR("global.button.cancel")};
//   alert.iconName = QStringLiteral("ear.and.waveform");   // optional
//   alert.beginSheetModalForWindow(deepestWindow(), [this](int response) {
//       if (response == BVPAlertFirstButtonReturn) ...
//   });
struct BVPClassicAlert {
    BVPAlertStyle alertStyle = BVPAlertStyle::warning;
    QString messageText;
    // Where messageText shows a name cut short (Vistra/ShownName.h): the
    // message with the name whole, its tooltip and what assistive
    // technology reads.
    QString wholeMessageText;
    QString informativeText;
    // Button titles (already localised), in order; none gives one OK button.
    QStringList buttons;
    // A symbol name ("ear.and.waveform") shown instead of the style's icon.
    QString iconName;
    // The index of a button that destroys whatever its title; -1: none.
    // Destructive buttons are drawn in the critical colour.
    int destructiveButton = -1;
    // The button Return presses when not the first (an alert of our own
    // that guards a file the user did not choose to replace: Cancel).
    std::optional<int> defaultButton;

    // Shows the alert on window (application-modal when there is none) and
    // returns at once. The alert deletes itself once answered; the returned
    // box is for tests.
    QMessageBox* beginSheetModalForWindow(QWidget* window, std::function<void(int response)> completion) const;

    // Whether the button at index destroys the user's data (see above).
    bool isDestructiveButton(int index) const;
    // The index of the button Escape presses (-1: none, every button destroys).
    int cancelButtonIndex() const;
    static int cancelButtonIndex(const QStringList& buttons);
    // The index of the button Return presses (-1: none).
    int defaultButtonIndex() const;
};
