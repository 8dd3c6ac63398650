#pragma once

#include <QLatin1String>
#include <QString>

namespace Platform {

// The family name without a trailing foundry tag: the font database writes a
// family that several foundries make as "<family> [<foundry>]" ("C059 [urw]":
// "C059").
inline QString plainFontFamilyName(const QString& family) {
    const QString trimmed = family.trimmed();
    if (!trimmed.endsWith(u']')) return trimmed;
    const qsizetype open = trimmed.lastIndexOf(QLatin1String(" ["));
    if (open <= 0) return trimmed;
    return trimmed.left(open).trimmed();
}

} // namespace Platform
