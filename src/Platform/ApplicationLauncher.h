#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <vector>

namespace Platform {

// Finds applications by their identifier (the desktop-entry id) and opens
// them or files.
class ApplicationLauncher {
public:
    virtual ~ApplicationLauncher() = default;
    // Every application registered under the identifier, in lookup order.
    virtual QStringList applicationPathsForIdentifier(const QString& identifier) const = 0;
    // Opens a file or application; false when it could not be started.
    virtual bool open(const QString& path) = 0;
    // Opens an application with extra environment pairs, brought to front.
    virtual bool openWithEnvironment(const QString& path, const QProcessEnvironment& extra) = 0;
};

// Desktop entries (<id>.desktop) in the XDG application folders.
class DesktopEntryLauncher final : public ApplicationLauncher {
public:
    QStringList applicationPathsForIdentifier(const QString& identifier) const override;
    bool open(const QString& path) override;
    bool openWithEnvironment(const QString& path, const QProcessEnvironment& extra) override;

    // The program and arguments a desktop entry's Exec line runs, without
    // its field codes (%f, %U, ...); empty when the entry does not read.
    static QStringList commandOf(const QString& desktopFile);
};

// Knows only the applications a test or scenario registers (and the paths
// it places), and records what it was asked to open. Only those paths open;
// asking for any other answers false, as a path with nothing there does.
class SimulatedApplicationLauncher final : public ApplicationLauncher {
public:
    struct Opened {
        QString path;
        QProcessEnvironment environment;
    };
    void registerApplication(const QString& identifier, const QString& path);
    // Something that opens lies at path, registered under no identifier.
    void placeAt(const QString& path);
    QStringList applicationPathsForIdentifier(const QString& identifier) const override;
    bool open(const QString& path) override;
    bool openWithEnvironment(const QString& path, const QProcessEnvironment& extra) override;

    // Every request, also those that opened nothing.
    std::vector<Opened> opened;

private:
    bool opens(const QString& path) const;

    std::vector<std::pair<QString, QString>> _registered;
    QStringList _placed;
};

} // namespace Platform
