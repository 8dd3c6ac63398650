/*
 * Lists the machine's font families: the scripted faces' families when there are any, otherwise
 * the font database's, reduced to plain names.
 */
#include "Platform/FontManager.h"

#include "Platform/FontFaces.h"
#include "Platform/FontFamilyName.h"

#include <QFontDatabase>
#include <QSet>

namespace Platform {

QStringList FontManager::availableFontFamilies() {
    // Faces scripted for the installed services stand for the whole machine.
    FontFaces& faces = fontFaces();
    if (faces.isScripted()) return faces.families();
    return plainFamilyNames(QFontDatabase::families());
}

QString FontManager::plainFamilyName(const QString& family) { return plainFontFamilyName(family); }

QStringList FontManager::plainFamilyNames(const QStringList& families) {
    QStringList out;
    QSet<QString> seen;
    for (const QString& family : families) {
        const QString plain = plainFamilyName(family);
        // Tags gone, "C059 [urw]" and a plain "C059" are one name; the first keeps its place and
        // later ones are dropped.
        if (plain.isEmpty() || seen.contains(plain)) continue;
        seen.insert(plain);
        out << plain;
    }
    return out;
}

} // namespace Platform
