/*
 * Finds the optional plug-in library below the system root, loads it at first use and calls its
 * exported function to get the page widgets. The function found for a path, or null for a failed
 * lookup, is kept in a process-wide table. The widgets are not kept: each call of
 * allViewControllers runs the function again.
 */
#include "Extension/Legacy/BVPInternalSettingsPlugin.h"

#include "Platform/Log.h"
#include "Platform/Services.h"

#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QWidget>

namespace {

// The placeholder takes the bundle's name, so the folder ends in
// Accessibility/AccessibilityInternalSettings.bundle, and executablePath appends
// /AccessibilityInternalSettings.so.
constexpr char kInternalSettingsFolder[] = "/OrvelleInternal/Library/Application Support/Accessibility/%1";
constexpr char kInternalSettingsBundle[] = "AccessibilityInternalSettings.bundle";
constexpr char kInternalSettingsLibrary[] = "AccessibilityInternalSettings.so";

// The function of each library path looked up so far (null: none there).
QHash<QString, BVPInternalSettingsAllViewControllersFunction>& internalSettingsFunctions() {
    // The table has no lock, so its callers must stay on one thread, as the widgets they ask for
    // require anyway.
    static QHash<QString, BVPInternalSettingsAllViewControllersFunction> functions;
    return functions;
}

// A miss is remembered as well: a library put in place after the first lookup is not picked up by
// this process, although executableExists, which asks the disk each time, reports it.
BVPInternalSettingsAllViewControllersFunction internalSettingsFunction(const QString& path) {
    auto& functions = internalSettingsFunctions();
    if (auto found = functions.constFind(path); found != functions.constEnd()) return *found;
    BVPInternalSettingsAllViewControllersFunction function = nullptr;
    if (QFileInfo(path).isFile()) {
        // Kept loaded for the life of the process (its pages' code lives
        // there): a library stays loaded after its QLibrary goes unless
        // unloaded.
        QLibrary library(path);
        // Binds all symbols at load time, so a library with an unresolved symbol fails here, where
        // the reason is logged, and not later inside one of its pages.
        library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        // resolve loads the library when needed and answers null if either the load or the lookup
        // fails. The cast checks nothing: the export must have exactly the declared signature.
        function = reinterpret_cast<BVPInternalSettingsAllViewControllersFunction>(
            library.resolve(BVPInternalSettingsFunctionName));
        if (!function)
            qCInfo(Platform::logBrivel()) << "BrivelPrefs: no internal settings in" << path << library.errorString();
    }
    functions.insert(path, function);
    return function;
}

} // namespace

namespace BVPInternalSettingsPlugin {

QString bundlePath() {
    return Platform::Services::current().paths().systemRoot +
           QString::fromLatin1(kInternalSettingsFolder).arg(QLatin1String(kInternalSettingsBundle));
}

QString executablePath() { return bundlePath() + QLatin1Char('/') + QLatin1String(kInternalSettingsLibrary); }

bool executableExists() { return QFileInfo(executablePath()).isFile(); }

QList<QWidget*> allViewControllers() {
    const QString path = executablePath();
    if (path.isEmpty()) return {};
    BVPInternalSettingsAllViewControllersFunction function = internalSettingsFunction(path);
    return function ? function() : QList<QWidget*>();
}

} // namespace BVPInternalSettingsPlugin
