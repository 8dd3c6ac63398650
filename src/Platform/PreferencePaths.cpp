/*
 * Turns a domain name and a scope into a file path, with an empty string as the answer for
 * anything refused. Names pass through fileStem, which admits plain identifiers and the one global
 * domain, before filePath adds the folders of the scope. validatedPath adds the logged reason for
 * a refusal, and writablePath builds on that to create the folder a write needs. Apart from that
 * folder, nothing here touches the preference files.
 */
#include "Platform/PreferencePaths.h"

#include "Platform/Log.h"

#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <cstring>

namespace Platform {

namespace {
// The reserved file name of the global domain (no plain domain name starts with '.').
const QString kGlobalFileStem = QStringLiteral(".GlobalPreferences");
} // namespace

bool PreferencePaths::isValidDomainName(const QString& name) {
    // Dot-separated labels of ASCII letters, digits, '-' and '_'.
    if (name.isEmpty() || name.size() > 200) return false;
    // True at the start and after each dot, so an empty label is caught wherever it falls: ".a"
    // and "a..b" fail at a dot, "a." fails at the final return, and "a.b" passes.
    bool atLabelStart = true;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (u == u'.') {
            if (atLabelStart) return false;
            atLabelStart = true;
            continue;
        }
        // Since '/' is not allowed, an accepted name cannot add a folder level to a path it is put
        // into.
        const bool allowed = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
                             u == u'-' || u == u'_';
        if (!allowed) return false;
        atLabelStart = false;
    }
    return !atLabelStart;
}

QString PreferencePaths::thisHostId() {
    const QString id = QString::fromLatin1(QSysInfo::machineUniqueId());
    return id.isEmpty() ? QSysInfo::machineHostName() : id;
}

bool PreferencePaths::isGlobalDomain(const QString& name) { return name == QLatin1String(globalDomain); }

QString PreferencePaths::fileStem(const QString& domain) {
    // Tested before the general check, which the global domain's name would fail because of its
    // spaces. The reserved stem begins with a dot, so no valid domain can share its file.
    if (isGlobalDomain(domain)) return kGlobalFileStem;
    return isValidDomainName(domain) ? domain : QString();
}

QString PreferencePaths::filePath(const QString& domain, PreferenceScope scope) const {
    const QString stem = fileStem(domain);
    if (stem.isEmpty()) return {};
    switch (scope) {
    case PreferenceScope::User: return _locations.preferenceHome + QStringLiteral("/Preferences/") + stem + QStringLiteral(".plist");
    case PreferenceScope::Host:
        // The host id becomes part of the file name and must pass the same test as a domain. An
        // empty id, or one with a space, leaves only this scope without a path.
        if (!isValidDomainName(_locations.hostId)) return {};
        return _locations.preferenceHome + QStringLiteral("/Preferences/ByHost/") + stem + u'.' + _locations.hostId +
               QStringLiteral(".plist");
    case PreferenceScope::Container:
        if (isGlobalDomain(domain)) return {};  // every application's domain has no container of its own
        return _locations.containerHome + QStringLiteral("/Library/Containers/") + domain +
               QStringLiteral("/Data/Library/Preferences/") + domain + QStringLiteral(".plist");
    case PreferenceScope::AnyUserCurrentHost:
        if (_locations.systemRoot.isEmpty()) return {};
        return QDir::cleanPath(_locations.systemRoot + QStringLiteral("/etc/brivel/Preferences/") + stem +
                               QStringLiteral(".plist"));
    }
    return {};
}

QString PreferencePaths::managedFilePath(const QString& domain) const {
    return fileStem(domain).isEmpty() ? QString() : managedPath(domain);
}

// Expects a name that fileStem accepts. A refused one has an empty stem and would yield "/.plist"
// under the managed root instead of an empty string, which is why managedFilePath checks first.
QString PreferencePaths::managedPath(const QString& domain) const {
    return _locations.managedRoot + u'/' + fileStem(domain) + QStringLiteral(".plist");
}

QString PreferencePaths::validatedPath(const QString& domain, PreferenceScope scope) const {
    const QString path = filePath(domain, scope);
    if (path.isEmpty()) {
        // filePath does not say why it refused, so the reason is found by elimination. User has no
        // condition beyond the name, so the last branch can only be the Host scope with an
        // unusable id.
        if (fileStem(domain).isEmpty())
            BVLOG_ERROR() << "BrivelPrefs: refused preference domain name \"" << domain << "\"";
        else if (scope == PreferenceScope::Container)
            BVLOG_ERROR() << "BrivelPrefs: refused the container scope of \"" << domain << "\"";
        else if (scope == PreferenceScope::AnyUserCurrentHost)
            BVLOG_ERROR() << "BrivelPrefs: no machine-wide preferences here for \"" << domain << "\"";
        else
            BVLOG_ERROR() << "BrivelPrefs: refused host identifier \"" << _locations.hostId << "\"";
    }
    return path;
}

QString PreferencePaths::writablePath(const QString& domain, PreferenceScope scope, const QString& what,
                                      std::optional<PreferenceFileFailure>* failure) const {
    const QString path = validatedPath(domain, scope);
    if (path.isEmpty()) return {};
    // Checked before mkpath, so a refused machine-wide write creates no folder. failure stays
    // unset here, and the caller has only the empty path to go by.
    if (scope == PreferenceScope::AnyUserCurrentHost) {
        BVLOG_ERROR() << "BrivelPrefs: " << what << " is machine-wide: only the privileged writer writes it";
        return {};
    }
    const QString folder = QFileInfo(path).absolutePath();
    // mkpath returns only a bool. Clearing errno keeps a value left by earlier work from being
    // taken for the cause.
    errno = 0;
    if (!QDir().mkpath(folder)) {
        // Saved at once, since the logging below may itself change errno.
        const int error = errno;
        BVLOG_ERROR() << "BrivelPrefs: cannot create " << folder << ": " << std::strerror(error);
        // 0 means no cause was recorded and EEXIST that the name is already taken; both are told
        // as NotWritable, and other values are left to causeOf.
        if (failure)
            *failure = PreferenceFileFailure{error == 0 || error == EEXIST ? PreferenceFileCause::NotWritable : PreferenceFiles::causeOf(error),
                               QStringLiteral("cannot create ") + folder};
        return {};
    }
    return path;
}

QStringList PreferencePaths::preferenceFolders() const {
    QStringList folders{_locations.preferenceHome + QStringLiteral("/Preferences"),
                        _locations.preferenceHome + QStringLiteral("/Preferences/ByHost"), _locations.managedRoot};
    // An empty root would otherwise yield the machine's real /etc/brivel/Preferences. cleanPath
    // matches filePath, so a root of "/" gives "/etc/..." in both places, not "//etc/...".
    if (!_locations.systemRoot.isEmpty())
        folders << QDir::cleanPath(_locations.systemRoot + QStringLiteral("/etc/brivel/Preferences"));
    return folders;
}

} // namespace Platform
