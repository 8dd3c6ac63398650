/*
 * Turns the macro's stringified case list into names, in order and without empty parts, so that a
 * name's index equals its case's value: "A, B" gives A at 0 and B at 1.
 */
#include "Framework/NavKeys/NavKey.h"

namespace NavKeys {

QStringList splitCaseList(std::string_view list) {
    QStringList names;
    for (const QString& part : QString::fromUtf8(list.data(), qsizetype(list.size())).split(u','))
        if (const QString name = part.trimmed(); !name.isEmpty()) names << name;
    return names;
}

} // namespace NavKeys
