#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace Platform {

// A kind of file by its type identifier ("public.shell-script"), as open
// panels filter by it: name patterns, or for executables the permission to
// run the file.
struct FileType {
    QString identifier;
    QString descriptionKey;  // strings table "FileTypes"
    QStringList patterns;    // "*.sh"; empty for executables
    bool executable = false;

    QString localizedDescription() const;
};

// The type identifiers this platform knows: script text and compiled scripts
// of the system's own script language, executables, applications (desktop
// entries), scripts and shell scripts.
class FileTypes {
public:
    // The type with that identifier, or none for an identifier we do not know.
    static std::optional<FileType> typeWithIdentifier(const QString& identifier);
    // Whether the file at path is a file of one of the types.
    static bool conforms(const QString& path, const QList<FileType>& types);
    // An open panel's name filters for the types: all their patterns first,
    // then one filter per type ("Shell script (*.sh *.bash)"); executables,
    // which no pattern finds, are offered as every file, so the chosen file
    // needs checking with conforms().
    static QStringList nameFilters(const QList<FileType>& types);
};

} // namespace Platform
