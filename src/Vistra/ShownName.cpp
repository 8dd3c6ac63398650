/*
 * Cuts long names in the middle for display and keeps the whole name beside the cut one. shownName
 * makes that pair; nameText, showName and showInAlert put a pair on a view, a widget or an alert,
 * adding the whole text only where the two differ.
 */
#include "Vistra/ShownName.h"

#include "Vistra/Text.h"
#include "Vistra/TextInput.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <vector>

namespace Vistra {

ShownText cutInTheMiddle(const QString& text, const MiddleCut& cut) {
    // Offsets of the user-perceived characters' boundaries, first 0, last the length.
    std::vector<qsizetype> bounds{0};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    while (finder.toNextBoundary() != -1) bounds.push_back(finder.position());
    if (bounds.back() != text.size()) bounds.push_back(text.size());
    const qsizetype count = qsizetype(bounds.size()) - 1;
    if (count <= cut.longestWhole) return {text, text};
    const qsizetype kept = std::clamp<qsizetype>(cut.kept, 0, count);
    // The offsets in bounds keep a surrogate pair or combining sequence from being split. With
    // limit 5, "abcdef" has count 6 and kept 2: "ab…ef".
    return {text.left(bounds[std::size_t(kept)]) + cut.ellipsis + text.mid(bounds[std::size_t(count - kept)]), text};
}

ShownText cutInTheMiddle(const QString& text, int limit) {
    return cutInTheMiddle(text, MiddleCut{limit, std::max(0, limit) / 2});
}

ShownText shownName(const QString& name) {
    // whole is name as given, so a short name whose line breaks became spaces also counts as cut.
    return {cutInTheMiddle(holdableText(name, TextLines::One), kShownNameLength).shown, name};
}

View withWholeName(const View& view, const ShownText& text) {
    if (!text.isCut()) return view;
    return view.accessibilityLabel(verbatim(text.whole)).help(verbatim(text.whole));
}

View nameText(const QString& name) {
    const ShownText text = shownName(name);
    return withWholeName(Text(verbatim(text.shown)), text);
}

namespace {
template <class Widget>
void showWhole(Widget* widget, const ShownText& text) {
    widget->setText(text.shown);
    // Cleared when uncut, or a reused widget would keep the previous name's tooltip.
    widget->setToolTip(text.isCut() ? text.whole : QString());
    widget->setAccessibleName(text.isCut() ? text.whole : QString());
}
} // namespace

void showName(QLabel* label, const ShownText& text) { showWhole(label, text); }

void showName(QAbstractButton* button, const ShownText& text) { showWhole(button, text); }

void showInAlert(QMessageBox& box, const ShownText& text, const QString& informativeText) {
    box.setText(text.shown);
    box.setInformativeText(informativeText);
    // Qt's own label, found by object name; without it the alert still shows the text, only
    // without the tooltip.
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) showName(label, text);
}

} // namespace Vistra
