#pragma once

#include "Platform/BackgroundJob.h"
#include "Platform/DesktopEntry.h"
#include "Platform/Observable.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>


// The installed applications that can follow the system text size: desktop
// entries that declare dynamic type, and the five system applications with
// handlers of their own wherever the test says. Listed from the
// applications folders (the user's, then the system's), the internal
// installation's folder and the accessibility resources folder, one level
// deep, sorted by name.
class BVPFontsApplicationProvider : public Platform::ObservableObject {
    Q_OBJECT
public:
    explicit BVPFontsApplicationProvider(QObject* parent = nullptr);

    struct BVPFontsApplication {
        QString url;   // the entry's file, links resolved
        QString path;  // the same path
        QString name;  // what a file manager shows for it: its Name in the user's language
        Platform::DesktopEntry bundle;
        QString bundleIdentifier;  // the entry id

        const QString& id() const { return bundleIdentifier; }
        bool operator==(const BVPFontsApplication& other) const;
    };

    // Set from the large-text opt-in switch by its maker; the listing does not consult it.
    Platform::Published<bool> useDynamicTypePlistCheck{this, true};

    std::vector<BVPFontsApplication> fetchApplications() const;

    // What fetchApplications reads from the installed services, taken on
    // the main thread, so that the listing itself can run on any thread.
    struct Listing {
        QStringList folders;
        QStringList defaultPaths;
        QHash<QString, QString> names;  // the names looked up before
        QString locale;
    };
    Listing listing() const;
    // The applications of a listing, sorted by name; any thread. Nothing
    // once cancelled.
    static std::vector<BVPFontsApplication> list(const Listing& listing, const Platform::JobCancellation& cancellation);
    // Keeps the first name seen for the application's path (main thread).
    static void rememberName(const BVPFontsApplication& application);

    // The folders scanned, in order. The last two are settings kept under
    // the installed services' system root.
    static QStringList applicationFolders();
    static QString internalApplicationsFolder();
    static QString accessibilityResourcesFolder();
    // The entries of the five system applications in the system applications folders.
    static const QStringList& defaultApplicationPaths();
    static const QStringList& defaultApplicationIds();
    // The name key of one of the five system applications, for its row when
    // no desktop entry names it; none for any other identifier.
    static std::optional<QString> defaultApplicationNameKey(const QString& id);
    // The entry id of a path ending exactly in ".desktop"; empty otherwise.
    static QString applicationId(const QString& path);
};
