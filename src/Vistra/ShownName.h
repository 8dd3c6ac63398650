#pragma once

// Names that come from the user or a device (a style's, a switch's, a
// camera's, a category's) can be of any length and hold line breaks: a row,
// a header or an alert shows them on one line and cut in the middle, so no
// row grows past its window and no alert is wider than it. The cut gives
// the name as it shows and whole together; whatever shows it (a row, a
// header, an alert's sentence, a classic label or button) takes its tooltip
// and what assistive technology reads from the whole one.

#include "Vistra/View.h"

#include <QString>

class QAbstractButton;
class QLabel;
class QMessageBox;

namespace Vistra {

// A text as it shows and as it is read: where a name in it shows cut short,
// whole holds the name whole.
struct ShownText {
    QString shown;
    QString whole;

    bool isCut() const { return shown != whole; }
    bool operator==(const ShownText&) const = default;
    // The same sentence around both forms: {sentence(shown), sentence(whole)}.
    template <class Sentence>
    ShownText in(Sentence&& sentence) const {
        return {sentence(shown), sentence(whole)};
    }
};

// The most user-perceived characters a row or an alert shows of a name.
inline constexpr int kShownNameLength = 60;

// How a text is cut in the middle: one of more than longestWhole
// user-perceived characters shows its first and last `kept` around the
// ellipsis.
struct MiddleCut {
    int longestWhole = kShownNameLength;
    int kept = kShownNameLength / 2;
    QString ellipsis = QString(QChar(0x2026));
};

// text cut that way; text itself when it is not longer.
ShownText cutInTheMiddle(const QString& text, const MiddleCut& cut);

// text past limit user-perceived characters: its first and last limit / 2
// around an ellipsis (limit 0 or 1: the ellipsis alone); text itself when it
// is not longer.
ShownText cutInTheMiddle(const QString& text, int limit);

// name as a row or an alert shows it: its tabs and line breaks as spaces,
// cut in the middle past kShownNameLength characters.
ShownText shownName(const QString& name);

// Text showing shownName(name), read whole.
View nameText(const QString& name);

// view, which shows text.shown (a check box titled by it, a button, a
// header): where that is cut, text.whole is its tooltip and what assistive
// technology reads.
View withWholeName(const View& view, const ShownText& text);

// A classic label or button showing text that way.
void showName(QLabel* label, const ShownText& text);
void showName(QAbstractButton* button, const ShownText& text);

// An alert's sentence (its text) showing text that way, and its
// informative text.
void showInAlert(QMessageBox& box, const ShownText& text, const QString& informativeText);

} // namespace Vistra
