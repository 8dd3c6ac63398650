#pragma once

// What assistive technology reads of a control beyond its name: the
// accessibility value and traits of its view.

#include "Vistra/LockedControl.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

class QAbstractButton;
class QAbstractItemView;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace Vistra {

struct AccessibilityTraits;

// Gives the control the view's accessibility value (a text; invalid: the
// control's own) and traits (null: the control's own role and state).
// Buttons, labels, sliders and plain containers answer with them; other
// controls keep their own answers. Returns whether anything changed.
bool exposeAccessibility(QWidget* control, const QVariant& value, const AccessibilityTraits* traits);

// The accessibility value the control was last given (invalid: none).
// Names the text field of an editable pop-up as the pop-up (its own name,
// else its label), now and each time it is shown, unless the field has a
// name of its own. A pop-up made before assistive technology was first
// asked about (a page's own) is reached this way.
void nameTextFieldOfPopUp(QWidget* control);
QVariant accessibilityValueOf(const QWidget* control);

// The control of a locked view: assistive technology reads it as unavailable
// (its state says disabled, still focusable) and its actions and value
// interface refuse every change. Buttons, labels, sliders, spin boxes with a
// range and plain containers are answered here; so are pop-up buttons while
// locked (with their current text as value). A text field is always
// answered here (TextAccessibility.h): its text is read as it shows, locked
// or not, and while locked it is read-only. Item views keep Qt's own
// interfaces, which read them as enabled: their input is refused by the
// lock itself (Lock.h), and the inspector reports them disabled. Returns
// whether anything changed.
bool exposeLocked(QWidget* control, bool locked);
// isLockedControl (LockedControl.h) answers whether it is.

// The buttons inside a locked control that are not controls of their own
// views (the radio buttons of a locked group, the segments of a locked
// segmented control) read as unavailable with it: disabled, still
// focusable, no action but focus, and its description (why it is locked)
// after their own. They follow the lock of the widgets around them
// (Lock.h); this hands the interfaces Qt made before the lock over.
void exposeLockedParts(QWidget* control);

// A control that is no button but acts as one (a label that starts
// recording a shortcut on Return): assistive technology's press action
// runs press. Returns nothing; the control is answered here from now on.
void exposePressAction(QWidget* control, std::function<void()> press);

// A picker's pop-up button: read by its own name (the row's title, else
// its label) with its current entry as its value. Qt's own interface
// names a pop-up button by its current entry on this platform, so five
// pickers showing "Default" would all be read as "Default". Its list is its
// child; its press and show-menu actions open the list (without a nested
// event loop); locked, it refuses them.
void exposePopUpButton(QComboBox* popUp);

// Takes over the interfaces this file answers from now on (once the
// application exists; the first page does it): among them every pop-up
// button that is not editable, wherever made, named by its label, never by
// its current entry, as exposePopUpButton describes.
void answerAccessibility();

// The item view of a List or Table (rows or cells holding widgets): read as
// a list of rows or a table of cells, each cell named by its row's text and
// holding the row's widgets; a cell that holds one check box or switch reads
// as checkable with its state, and its toggle and press actions are those of
// that control (a cell with one button: its press); focus on a control in a
// row is announced as focus on its cell. A locked view reads as unavailable.
void exposeItemView(QAbstractItemView* view);

// The button opens menu (a popup it shows itself): assistive technology
// reads a menu button (role ButtonMenu, state has-popup, expanded while the
// menu shows, the open menu as its child) whose press and show-menu actions
// click it.
void exposeMenuButton(QAbstractButton* button, QWidget* menu);

// The field records key combinations (a shortcut field) rather than
// taking text: assistive technology reads it as a hot-key field whose text
// is the combination it shows, and cannot type into it (the keyboard's keys
// are its input).
void exposeKeyCapture(QLineEdit* field);

// The label reads as the label of control (its Labelled relation, and the
// control's Label relation), and control is named by text when it has no
// name of its own. The control's own interface finds its label among its
// sibling widgets only; where the label is elsewhere in the tree, the
// relation is answered here (controls this factory answers) or a hidden,
// empty label named by the text is put beside the control as its buddy, for
// Qt's own interfaces (pop-ups) to find.
void exposeLabelRelation(QLabel* label, QWidget* control, const QString& text);

// A link inside a control's text: read as a child of the control with the
// link role, named by its text; the press action follows it.
struct AccessibleLink {
    QString text;
    std::function<void()> activate;
};

// The control (text with links) answers with the links as children from
// now on; text that is one link and nothing else reads as that link itself
// (where Tab stops on it, a screen reader hears the link). Returns whether
// anything changed.
bool exposeLinks(QWidget* control, const std::vector<AccessibleLink>& links);

// A number the row shows, in the row's own units: what assistive technology
// reads as the control's value (the text, with its unit where the row shows
// one) and sets through the value interface (set: as the user's input).
struct AccessibleRange {
    double minimum = 0;
    double maximum = 0;
    double step = 0;
    double current = 0;
    QString text;
    std::function<void(double)> set;
    // What the control reads at another value in its range (text is
    // textAt(current)); null where it reads only numbers.
    std::function<QString(double)> textAt;
};

// Sliders and spin boxes answer with the range from now on; a changed
// value is announced. Returns whether anything changed.
bool exposeRange(QWidget* control, const AccessibleRange& range);
// The range the control was last given (null: none).
const AccessibleRange* accessibleRangeOf(const QWidget* control);

} // namespace Vistra
