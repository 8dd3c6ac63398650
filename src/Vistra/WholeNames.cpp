#include "Vistra/WholeNames.h"

#include <QHash>

namespace Vistra {

namespace {

// The whole names of the names cut lately, by their cut form: few are shown
// at once, so all are forgotten past a bound.
constexpr qsizetype kRememberedCutNames = 512;

QHash<QString, QString>& cutNames() {
    static QHash<QString, QString> names;
    return names;
}

} // namespace

void rememberCutName(const QString& cut, const QString& whole) {
    QHash<QString, QString>& names = cutNames();
    if (names.size() >= kRememberedCutNames && !names.contains(cut)) names.clear();
    names.insert(cut, whole);
}

QString withWholeNames(const QString& text) {
    if (!text.contains(QChar(0x2026))) return text;
    QString whole = text;
    for (auto it = cutNames().cbegin(); it != cutNames().cend(); ++it)
        if (whole.contains(it.key())) whole.replace(it.key(), it.value());
    return whole;
}

} // namespace Vistra
