#pragma once

#include <QByteArray>
#include <QIcon>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

namespace Platform {

struct ServicePaths;

// A desktop entry (<id>.desktop): the keys of its
// [Desktop Entry] group that the pane uses. Our own small parser, as values
// hold commas that a settings reader would split. Comments, other groups
// and keys of the wrong type are ignored (a wrong-typed key reads as
// absent); the escapes \s, \n, \t, \r and \\ are decoded.
struct DesktopEntry {
    QString path;        // the file read (empty for parsed bytes)
    QString type;        // "Application", "Link", ...
    QString name;        // Name, localised through Name[locale]
    QString icon;        // a theme name or an absolute path
    QString exec;        // escapes decoded, field codes (%f, ...) left as written
    bool noDisplay = false;
    bool hidden = false;
    bool dynamicType = false;    // X-Brivel-DynamicType=true
    bool containerized = false;  // X-Brivel-Containerized=true

    // The entry is an application that can be opened.
    bool opens() const { return type == QLatin1String("Application"); }

    // Larger files are skipped unread.
    static constexpr qint64 maxFileSize = 64 * 1024;

    // locale is "lang_COUNTRY.ENCODING@MODIFIER", every part but lang
    // optional; Name[...] falls back lang_COUNTRY@MODIFIER, lang_COUNTRY,
    // lang@MODIFIER, lang, then the plain Name.
    static DesktopEntry parse(const QByteArray& bytes, const QString& locale);
    // Nothing (logged) when path is not a regular readable file of at most
    // maxFileSize bytes (a dangling or looping link, a folder, a pipe...).
    static std::optional<DesktopEntry> read(const QString& path, const QString& locale = currentLocale());
    // The language desktop entries are shown in: the user's locale.
    static QString currentLocale();
    // The image of an Icon value: the file an absolute path names, else the
    // icon theme's icon of that name; the generic file icon when there is
    // none (no value, a missing file, a name the theme lacks). Main thread.
    static QIcon iconImage(const QString& icon);
    // The style's generic file icon, one shared image read when first drawn.
    static QIcon genericFileIcon();

    // "<id>.desktop"; empty for an id that is not a plain file name (empty,
    // or holding '/' or NUL), so an id never leaves its folder.
    static QString fileName(const QString& id);
    // The id of a file name ending exactly in ".desktop"; otherwise empty.
    static QString idOf(const QString& fileName);
    // Where applications are looked up, in order: applications/ below the
    // user's data folder, then below each of the system's data folders.
    static QStringList applicationFolders(const ServicePaths& paths);
    // The first entry with the id through applicationFolders() that reads;
    // entries that do not read are skipped (logged).
    static std::optional<DesktopEntry> find(const QString& id, const ServicePaths& paths,
                                            const QString& locale = currentLocale());
};

} // namespace Platform
