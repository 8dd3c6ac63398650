#pragma once

#include "Platform/PreferenceFile.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace Platform {

// Which file of a domain a call reaches.
enum class PreferenceScope {
    User,       // <preferenceHome>/Preferences/<domain>.plist
    Host,       // <preferenceHome>/Preferences/ByHost/<domain>.<host id>.plist
    Container,  // a sandboxed application's own file:
                // <containerHome>/Library/Containers/<suite>/Data/Library/Preferences/<suite>.plist
    // Machine-wide, for any user of this computer: <systemRoot>/etc/brivel/Preferences/<domain>.plist.
    // Read only: the privileged writer writes it; a file that does not read
    // is logged and reads as empty, never moved.
    AnyUserCurrentHost,
};

// One file of a domain.
struct PreferenceDomainFile {
    QString domain;
    PreferenceScope scope = PreferenceScope::User;
    QString path;
};

// Where the files of a preference store lie, and which names may become
// them. Names: a domain or suite name is a plain reverse-DNS identifier
// (letters, digits, '.', '-', '_'; no "..", no leading or trailing '.');
// anything else is refused with a logged error and never becomes a path.
// The one exception is the global domain, exactly globalDomain ("Orvelle
// Global Domain"), which maps to the reserved file ".GlobalPreferences.plist"
// (host scope ".GlobalPreferences.<host id>.plist"; it has no container); a
// name that merely looks like it is refused as any other. Holds no state
// but its locations; safe on any thread.
class PreferencePaths {
public:
    struct Locations {
        QString preferenceHome;  // Preferences/ lives here
        QString managedRoot;     // forced values, read only
        QString containerHome;   // Library/Containers/ (application containers) lives here
        QString hostId;          // names the host-scope files
        QString systemRoot = {}; // machine-wide files (AnyUserCurrentHost); empty: none
    };

    // The domain every application shares (text sizes, menu sizes).
    static constexpr char globalDomain[] = "Orvelle Global Domain";

    explicit PreferencePaths(Locations locations) : _locations(std::move(locations)) {}

    // The file behind a domain, or empty when the name is refused.
    QString filePath(const QString& domain, PreferenceScope scope) const;
    // As filePath, logging why a refused one is refused.
    QString validatedPath(const QString& domain, PreferenceScope scope) const;
    // The file a write of domain goes to, its folder made; empty (logged,
    // naming what) when the name is refused, the scope is machine-wide or
    // the folder cannot be made (failure, when given, says why).
    QString writablePath(const QString& domain, PreferenceScope scope, const QString& what,
                         std::optional<PreferenceFileFailure>* failure = nullptr) const;
    // The managed file that forces values of a domain, or empty when the name is refused.
    QString managedFilePath(const QString& domain) const;
    // The same for a name already checked.
    QString managedPath(const QString& domain) const;
    // The folders domain files lie in: the user's, the host scope's, the
    // managed and the machine-wide one.
    QStringList preferenceFolders() const;

    // A plain reverse-DNS identifier (what may become a file name as it is).
    static bool isValidDomainName(const QString& name);
    // Exactly globalDomain.
    static bool isGlobalDomain(const QString& name);
    // The file name of a domain without ".plist"; empty when refused.
    static QString fileStem(const QString& domain);
    // This machine's identifier for host-scope files: the machine id, or the
    // host name when there is none.
    static QString thisHostId();

private:
    Locations _locations;
};

} // namespace Platform
