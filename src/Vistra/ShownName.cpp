#include "Vistra/ShownName.h"

#include "Vistra/Text.h"
#include "Vistra/TextInput.h"
#include "Vistra/WholeNames.h"

#include <QLabel>
#include <QTextBoundaryFinder>

#include <vector>

namespace Vistra {

namespace {
constexpr QChar kEllipsis(0x2026);
} // namespace

QString shownName(const QString& name) {
    const QString line = holdableText(name, TextLines::One);
    // Offsets of the user-perceived characters' boundaries, first 0, last the length.
    std::vector<qsizetype> bounds{0};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, line);
    while (finder.toNextBoundary() != -1) bounds.push_back(finder.position());
    if (bounds.back() != line.size()) bounds.push_back(line.size());
    const qsizetype count = qsizetype(bounds.size()) - 1;
    if (count <= kShownNameLength) return line;
    const qsizetype half = kShownNameLength / 2;
    const QString cut = line.left(bounds[std::size_t(half)]) + kEllipsis + line.mid(bounds[std::size_t(count - half)]);
    rememberCutName(cut, name);
    return cut;
}

View withWholeName(const View& view, const QString& name) {
    if (shownName(name) == name) return view;
    return view.accessibilityLabel(verbatim(name)).help(verbatim(name));
}

View nameText(const QString& name) { return withWholeName(Text(verbatim(shownName(name))), name); }

void showName(QLabel* label, const QString& name) {
    const QString shown = shownName(name);
    label->setText(shown);
    label->setToolTip(shown == name ? QString() : name);
    label->setAccessibleName(shown == name ? QString() : name);
}

} // namespace Vistra
