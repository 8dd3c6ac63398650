#pragma once

#include <QVariant>
#include <QtCore/qnamespace.h>
#include <functional>

class QUndoStack;
class QWidget;

namespace Vistra {

enum class ControlSize { Regular, Small, Mini, Large };
enum class PickerStyle { Automatic, Menu, RadioGroup, Segmented, Inline };
enum class ButtonStyle { Automatic, Bordered, Plain, Borderless, Link };
enum class ToggleStyle { Automatic, Switch, Checkbox };
enum class Font { Body, Headline, Subheadline, Caption, Title, Monospaced, MonospacedDigit };
// Critical: red text for what went wrong or went too far; Pink: pink text
// (a note the page draws in pink); each readable on the palette of the
// moment (light or dark).
enum class Foreground { Primary, Secondary, Tertiary, Accent, Critical, Pink };

// Values a view tree inherits from where it is shown. The host fills the
// first four; modifiers change the rest for a subtree.
struct Environment {
    QUndoStack* undoStack = nullptr;      // the host's undo proxy; none: changes are not recorded
    QWidget* window = nullptr;            // the window the tree is shown in
    Qt::LayoutDirection layoutDirection = Qt::LeftToRight;
    bool increasedContrast = false;

    ControlSize controlSize = ControlSize::Regular;
    PickerStyle pickerStyle = PickerStyle::Automatic;
    ButtonStyle buttonStyle = ButtonStyle::Automatic;
    ToggleStyle toggleStyle = ToggleStyle::Automatic;
    bool labelsHidden = false;
    Font font = Font::Body;
    Foreground foreground = Foreground::Primary;
    // A locked view around says on screen why it is locked (a text under
    // it): the rows inside it need not say so again.
    bool lockExplainedAround = false;

    // Closes the sheet or popover the view sits in; empty outside one.
    std::function<void()> dismiss;
    // Runs each change a control of the tree makes (a binding write, a
    // button's action, an undoable step as it is pushed); empty: the change
    // runs as it is. A sheet that takes back only what its own controls
    // wrote tells their writes from any other this way.
    std::function<void(const std::function<void()>&)> controlChanges;
    // Pushes a value on the enclosing navigation stack; empty outside one.
    std::function<void(const QVariant&)> navigate;
    // Has the models behind the tree show what is stored again after the
    // store refused a write a control of it made; empty: only a rebuild.
    std::function<void()> showStoredAfterRefusal;
};

} // namespace Vistra
