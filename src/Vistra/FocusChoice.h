#pragma once

// Who gave a control the keyboard focus. The user chooses a control by
// clicking it or by moving the focus to it (Tab, Backtab, the arrows, a
// mnemonic); the pane places the focus by itself as a page or sheet opens,
// as a reveal or a search result shows a row, and as a render keeps the
// focus in its view. What the wheel changes only follows the user's choice
// (takeWheelOnlyWithFocus in WidgetSupport.h).

class QWidget;

namespace Vistra {

// From the first call on, the focus changes and mouse presses of every
// window are watched (placeFocus and the wheel's rule call it).
void watchFocusChoice();

// Gives w the keyboard focus as the pane places it by itself: shown and
// selected as after Tab, yet not the user's choice.
void placeFocus(QWidget* w);

// Whether the user chose the control that has the focus at w (w itself,
// or its focus proxy): clicked it or moved the focus to it. Kept while its
// window hands the keyboard to another window or a pop-up and takes it
// back; gone with the focus. Focus the pane placed (placeFocus) or a
// program gave (setFocus with no reason of the user's) is not chosen until
// the user clicks the control or moves the focus away and back.
bool focusChosenByUser(const QWidget* w);

} // namespace Vistra
