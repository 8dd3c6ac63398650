#pragma once

// What a text field takes in, wherever it was made (a view's field, a
// classic window's, a list's cell editor): only characters the settings
// files can hold, and no more text than a user expects of the field.

#include <QString>

class QLineEdit;
class QWidget;

namespace Vistra {

// Whether a field takes one line (a name, a phrase, a number) or several
// (a text to paste).
enum class TextLines { One, Several };

// The longest text a field takes, unless it has a limit of its own: a line
// is a name or a phrase, counted in user-perceived characters (an emoji of
// several code points is one); several lines hold a text to paste, counted
// in UTF-16 units and kept far below the size a settings file may reach.
inline constexpr int kLongestLine = 256;
inline constexpr int kLongestText = 100000;

// text without the characters a settings file cannot hold or a setting is
// not to: control characters other than tab, newline and return (DEL and the
// C1 range too), unpaired surrogates, and U+FFFE and U+FFFF. On one line a tab, newline or return (a run of them)
// becomes one space, as a line shows no break.
QString holdableText(const QString& text, TextLines lines);

// From now on every text field of the application (line edits and text
// edits, wherever made) takes only holdable text: what is typed, pasted,
// dropped, or set by assistive technology or an input method is cleaned as
// it comes in, never refused whole, and cut at the longest text. A paste
// from the keyboard stays one step the field's undo takes back. A line's
// limit holds for what the user brings in (typed, pasted, an assistive
// client's edit), and typing past it leaves the field and its undo as they
// were: a longer text its owner sets (stored before) shows whole and can be
// shortened, never cut unseen. Called by the first hosting widget; a field
// met before that is guarded when it takes the focus.
void guardTextInput();

// Guards field now (a field edited before it was ever shown or focused).
// Does nothing to other widgets, to a number field's own line edit, or to a
// field guarded already.
void guardTextField(QWidget* field);

// incoming, as field takes it in place of the characters from..to of its
// text: holdable on one line, and cut where the field would pass its limit
// (its own, else the longest line or the longer text its owner set).
QString fittedLine(const QLineEdit* field, const QString& incoming, int from, int to);

// field takes a line as long as a line edit holds, not cut at the longest
// line: a web address, which is no name.
void takeLongLine(QLineEdit* field);
bool takesLongLine(const QLineEdit* field);

} // namespace Vistra
