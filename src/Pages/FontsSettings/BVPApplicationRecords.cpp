/*
 * Looks up an application's desktop entry by turning its identifier into a file name and trying
 * that name in one folder after another.
 */
#include "Pages/FontsSettings/BVPApplicationRecords.h"

#include "Pages/FontsSettings/BVPFontsApplicationProvider.h"

#include <QFileInfo>

std::optional<Platform::DesktopEntry> BVPApplicationRecords::find(const QString& bundleID) {
    const QString file = Platform::DesktopEntry::fileName(bundleID);
    if (file.isEmpty()) return std::nullopt;  // not a plain file name: never a path
    for (const QString& folder : BVPFontsApplicationProvider::applicationFolders()) {
        const QString path = folder + u'/' + file;
        if (!QFileInfo::exists(path)) continue;
        // An entry that exists but cannot be read does not end the search.
        if (auto entry = Platform::DesktopEntry::read(path)) return entry;
    }
    return std::nullopt;
}
