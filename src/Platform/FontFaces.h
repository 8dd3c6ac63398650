#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace Platform {

// Installed font faces by PostScript name, for settings that store a face
// rather than a family (caption styles). A PostScript name here is the family
// without spaces, "-" and the style ("DejaVuSans-Bold"); a regular face
// (Regular, Book, Normal, Roman or no style) is the family alone
// ("DejaVuSans").
//
// Answers come from Qt's font database, read once and kept until refresh();
// tests script the faces instead (script()). One object per installed
// services: fontFaces().
class FontFaces {
public:
    struct Face {
        QString family;
        QStringList styles;
    };

    static QString postScriptName(const QString& family, const QString& style);
    static bool isRegularStyle(const QString& style);

    // The installed families, in the font database's order (plain names).
    QStringList families();
    // The family of the installed face with that PostScript name; empty when none.
    QString familyForPostScriptName(const QString& postScriptName);
    // The PostScript name of the family's regular face (its first face when
    // it has no regular one); empty when the family is not installed.
    QString regularPostScriptName(const QString& family);

    // Reads the font database again at the next question.
    void refresh();
    // From now on only these faces are installed (tests); none goes back to
    // the font database. A family may carry the database's foundry tag
    // ("C059 [urw]"): it is folded into the plain name as the database's are.
    void script(std::optional<QList<Face>> faces);
    bool isScripted() const { return _scripted.has_value(); }

private:
    void load();

    bool _loaded = false;
    std::optional<QList<Face>> _scripted;
    QStringList _families;
    QHash<QString, QString> _familyByPostScriptName;
    QHash<QString, QString> _regularByFamily;
};

// The font faces of the installed services.
FontFaces& fontFaces();

} // namespace Platform
