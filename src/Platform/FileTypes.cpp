/*
 * Keeps a fixed table of file types and uses it to look up identifiers, test files and build
 * dialog filters. Types are matched by name pattern, except executables, which are matched by the
 * file's permission. Because a name filter cannot express that permission, nameFilters() offers
 * every file for them and conforms() makes the real decision on the chosen path.
 */
#include "Platform/FileTypes.h"

#include "Platform/Localization.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace Platform {

namespace {

const QStringList& fileTypesShellPatterns() {
    static const QStringList patterns{QStringLiteral("*.sh"), QStringLiteral("*.bash"), QStringLiteral("*.zsh"),
                                      QStringLiteral("*.ksh"), QStringLiteral("*.csh")};
    return patterns;
}

// Built once, on first use. The script type starts from a copy of the shell patterns, so
// "build.sh" conforms to both public.script and public.shell-script, while "tool.py" conforms to
// public.script only.
const QList<FileType>& fileTypesTable() {
    static const QList<FileType> table = [] {
        QStringList scripts = fileTypesShellPatterns();
        scripts << QStringLiteral("*.py") << QStringLiteral("*.pl") << QStringLiteral("*.rb") << QStringLiteral("*.lua")
                << QStringLiteral("*.tcl") << QStringLiteral("*.kestrune");
        return QList<FileType>{
            {QStringLiteral("com.orvelle.kestrune.text"), QStringLiteral("fileType.scriptText"),
             {QStringLiteral("*.kestrune")}, false},
            {QStringLiteral("com.orvelle.kestrune.script"), QStringLiteral("fileType.compiledScript"),
             {QStringLiteral("*.kestrunec")}, false},
            {QStringLiteral("public.executable"), QStringLiteral("fileType.executable"), {}, true},
            {QStringLiteral("com.orvelle.application-file"), QStringLiteral("fileType.application"),
             {QStringLiteral("*.desktop")}, false},
            {QStringLiteral("public.script"), QStringLiteral("fileType.script"), scripts, false},
            {QStringLiteral("public.shell-script"), QStringLiteral("fileType.shellScript"), fileTypesShellPatterns(), false},
        };
    }();
    return table;
}

} // namespace

QString FileType::localizedDescription() const { return localized(descriptionKey, QStringLiteral("FileTypes")); }

std::optional<FileType> FileTypes::typeWithIdentifier(const QString& identifier) {
    for (const FileType& type : fileTypesTable())
        if (type.identifier == identifier) return type;
    return std::nullopt;
}

// One matching type is enough; an empty list matches nothing. Folders and missing paths are
// refused first, which matters because folders often carry the execute permission too.
bool FileTypes::conforms(const QString& path, const QList<FileType>& types) {
    const QFileInfo info(path);
    if (!info.isFile()) return false;
    for (const FileType& type : types) {
        if (type.executable && info.isExecutable()) return true;
        for (const QString& pattern : type.patterns) {
            // The converted pattern is anchored to the whole name and ignores case: "*.sh" takes
            // "Setup.SH" but not "setup.sh.txt".
            const QRegularExpression wildcard(QRegularExpression::wildcardToRegularExpression(pattern),
                                              QRegularExpression::CaseInsensitiveOption);
            if (wildcard.match(info.fileName()).hasMatch()) return true;
        }
    }
    return false;
}

// Patterns shared by several types appear once in the combined filter. For the script and shell
// script types, "*.sh" is listed once there but again in each type's own filter.
QStringList FileTypes::nameFilters(const QList<FileType>& types) {
    QStringList all;
    QStringList perType;
    for (const FileType& type : types) {
        const QStringList patterns = type.executable ? QStringList{QStringLiteral("*")} : type.patterns;
        for (const QString& pattern : patterns)
            if (!all.contains(pattern)) all << pattern;
        perType << QStringLiteral("%1 (%2)").arg(type.localizedDescription(), patterns.join(u' '));
    }
    // With a single type the combined filter would only repeat it, and with none there is nothing
    // to combine.
    if (types.size() < 2) return perType;
    // With every file offered anyway, the first filter is the type list.
    if (all.contains(QStringLiteral("*"))) all = {QStringLiteral("*")};
    return QStringList{QStringLiteral("%1 (%2)").arg(localized("fileType.allSupported", "FileTypes"), all.join(u' '))}
           + perType;
}

} // namespace Platform
