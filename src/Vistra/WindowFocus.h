#pragma once

// Keyboard focus across the windows of the process, the same for every
// window, page, sheet, alert and classic window, once watchWindowFocus() ran
// (every hosting widget runs it):
//
// - Return and Enter press the focused button as Space does, unless it is
//   locked (Lock.h: it presses by no key) or a check box, radio button or
//   switch (Qt leaves them to a dialog's default button): in an alert,
//   Return presses the button that has the focus, and the default button
//   while the focus has not moved from it.
// - A dialog shown over a window (a sheet, an alert, a classic sheet) is
//   made the active window once it shows, so the keyboard reaches it without
//   a window manager.
// - When such a dialog closes while it (or nothing) was the active window,
//   the window beneath is activated again, without waiting for a window
//   manager, and the control that had the focus when the dialog opened gets
//   it back; when that control is gone, the window's first control does.

class QMessageBox;
class QWidget;

namespace Vistra {

void watchWindowFocus();

// The control a dialog shown over a window gives the focus back to as it
// closes, while that control lives (null: none).
QWidget* focusOpenerOf(const QWidget* dialog);

// Makes window the active window now: asks the platform (a window manager,
// if any) and tells the application at once, so the keyboard reaches it.
void activateNow(QWidget* window);

// Opens an alert (window-modal, no nested event loop) with the focus on its
// default button, so Return presses that button until the focus moves and a
// screen reader reads that button as focused (no default button: the focus
// on the alert, and Return presses nothing).
void showAlertBox(QMessageBox* box);

} // namespace Vistra
