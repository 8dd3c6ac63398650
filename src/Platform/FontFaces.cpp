/*
 * Maps between font families and PostScript-style names that it derives from family and style,
 * without reading them from the font files. The lookups call load() first, which fills the three
 * tables once and then returns early until refresh() or script() marks them stale. The faces come
 * from a scripted list if one is set, otherwise from QFontDatabase.
 */
#include "Platform/FontFaces.h"

#include "Platform/FontFamilyName.h"
#include "Platform/ServicesBound.h"

#include <QFontDatabase>

namespace Platform {

// "Noto Sans" with "Bold Italic" gives "NotoSans-BoldItalic"; with "Regular" or an empty style it
// gives just "NotoSans".
QString FontFaces::postScriptName(const QString& family, const QString& style) {
    QString name = family;
    name.remove(u' ');
    if (isRegularStyle(style)) return name;
    QString suffix = style;
    suffix.remove(u' ');
    return name + u'-' + suffix;
}

bool FontFaces::isRegularStyle(const QString& style) {
    const QString s = style.trimmed().toLower();
    return s.isEmpty() || s == u"regular" || s == u"book" || s == u"normal" || s == u"roman";
}

QStringList FontFaces::families() {
    load();
    return _families;
}

QString FontFaces::familyForPostScriptName(const QString& postScriptName) {
    load();
    return _familyByPostScriptName.value(postScriptName);
}

QString FontFaces::regularPostScriptName(const QString& family) {
    load();
    return _regularByFamily.value(family);
}

// Only marks the tables stale; the next lookup rebuilds them.
void FontFaces::refresh() { _loaded = false; }

// An empty optional goes back to the installed fonts, while an empty list means no fonts at all.
void FontFaces::script(std::optional<QList<Face>> faces) {
    _scripted = std::move(faces);
    _loaded = false;
}

void FontFaces::load() {
    if (_loaded) return;
    _loaded = true;
    _families.clear();
    _familyByPostScriptName.clear();
    _regularByFamily.clear();
    QList<Face> faces;
    if (_scripted) {
        faces = *_scripted;
    } else {
        for (const QString& tagged : QFontDatabase::families()) faces.append(Face{tagged, QFontDatabase::styles(tagged)});
    }
    for (Face& face : faces) {
        face.family = plainFontFamilyName(face.family);
        if (face.family.isEmpty()) continue;
        if (!_families.contains(face.family)) _families << face.family;
        QString regular;
        for (const QString& style : face.styles) {
            const QString name = postScriptName(face.family, style);
            // The first family keeps a name that two produce, as "Noto Sans" and "NotoSans" would.
            if (!_familyByPostScriptName.contains(name)) _familyByPostScriptName.insert(name, face.family);
            if (regular.isEmpty() && isRegularStyle(style)) regular = name;
        }
        // Without a regular style the first one stands in: "Light" and "Bold" give the "-Light"
        // name.
        if (regular.isEmpty())
            regular = postScriptName(face.family, face.styles.isEmpty() ? QString() : face.styles.first());
        // The style loop added nothing for such a face, so its bare name is entered here.
        if (face.styles.isEmpty()) _familyByPostScriptName.insert(regular, face.family);
        if (!_regularByFamily.contains(face.family)) _regularByFamily.insert(face.family, regular);
    }
}

FontFaces& fontFaces() { return perServices<FontFaces>(); }

} // namespace Platform
