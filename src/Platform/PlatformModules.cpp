/*
 * Finds, opens and remembers the modules that hold the heavier services. Each public accessor
 * passes its file name to load, which works out the path, answers from the table of earlier
 * results or opens the library and asks its entry for the module's table. One mutex guards the
 * test folder and the results.
 */
#include "Platform/PlatformModules.h"

#include "Platform/Log.h"

#include <QDir>
#include <QFileInfo>
#include <map>
#include <mutex>

#include <dlfcn.h>

namespace Platform {

namespace {

struct ModuleLoader {
    std::mutex mutex;
    QString folderForTesting;
    // By path: the module's table, null for one that could not be loaded.
    std::map<QString, const void*> tables;
};

ModuleLoader& moduleLoader() {
    static ModuleLoader loader;
    return loader;
}

QString moduleFolderOfExecutable() {
    // The kernel's link names the executable itself, whatever started it.
    const QString executable = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    if (executable.isEmpty()) return {};
    // The build's folder is relative to the executable's, and cleanPath folds away any ".." in it.
    return QDir::cleanPath(QFileInfo(executable).absolutePath() + u'/' + QStringLiteral(BRIVEL_MODULE_DIR));
}

} // namespace

QString PlatformModules::folder() {
    auto& loader = moduleLoader();
    {
        std::lock_guard lock(loader.mutex);
        if (!loader.folderForTesting.isEmpty()) return loader.folderForTesting;
    }
    return moduleFolderOfExecutable();
}

void PlatformModules::setFolderForTesting(const QString& folder) {
    auto& loader = moduleLoader();
    std::lock_guard lock(loader.mutex);
    loader.folderForTesting = folder;
}

const void* PlatformModules::load(const QString& fileName, const char* what) {
    // Must come before the lock below: folder takes the same mutex, which is not recursive.
    const QString dir = folder();
    const QString path = dir + u'/' + fileName;
    auto& loader = moduleLoader();
    // Held while the library opens, so callers on several threads share one attempt. A module's
    // static initialisers must therefore not call back into this loader.
    std::lock_guard lock(loader.mutex);
    // Failures are found here too, as null, so they are neither retried nor logged again. Another
    // test folder makes another path and so a fresh attempt.
    if (const auto found = loader.tables.find(path); found != loader.tables.end()) return found->second;

    const void* table = nullptr;
    QString failure;
    if (dir.isEmpty()) {
        failure = QStringLiteral("the executable's folder is not known");
    } else if (!QFileInfo(path).isFile()) {
        failure = QStringLiteral("there is no such file");
    } else if (void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL)) {
        // A module stays loaded: the services it made may live until the process ends.
        using Entry = const void* (*)(int);
        if (const auto entry = reinterpret_cast<Entry>(dlsym(handle, kPlatformModuleEntry))) {
            // The module compares this number with the one it was built with and answers null when
            // they differ, before any table is read.
            table = entry(kPlatformModuleAbi);
            if (!table) failure = QStringLiteral("it was built for another version of the pane");
        } else {
            failure = QStringLiteral("it has no module entry");
        }
        // Closed only when refused; an accepted table lies inside the library and would dangle.
        if (!table) dlclose(handle);
    } else {
        failure = QString::fromLocal8Bit(dlerror());
    }
    if (table) BVLOG_INFO() << "Platform modules: loaded " << path;
    else BVLOG_ERROR() << "Platform modules: cannot load " << path << " (" << failure << "); " << what << " unavailable";
    loader.tables.emplace(path, table);
    return table;
}

const MultimediaModule* PlatformModules::multimedia() {
    // The cast is unchecked, so the file name and the table type must belong together. The text
    // ends in its verb because the log line adds "unavailable".
    return static_cast<const MultimediaModule*>(load(multimediaFile, "sound output, audio devices and cameras are"));
}

const SpeechModule* PlatformModules::speech() {
    return static_cast<const SpeechModule*>(load(speechFile, "speech is"));
}

const NetworkModule* PlatformModules::network() {
    return static_cast<const NetworkModule*>(load(networkFile, "network monitoring is"));
}

const PdfModule* PlatformModules::pdf() {
    return static_cast<const PdfModule*>(load(pdfFile, "drawing PDF documents is"));
}

} // namespace Platform
