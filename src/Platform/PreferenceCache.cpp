/*
 * Keeps two maps under one mutex: cached values that answer reads, and known files with the values
 * last announced. ifCurrent answers while the file's stamp matches the one given to remember;
 * lastRead does not look at the stamp. learn adds a known file, and learnOwnWrite and
 * changesSinceAnnounced move its announced values forward. The observer and readNow run with the
 * mutex released.
 */
#include "Platform/PreferenceCache.h"

#include "Platform/PropertyList.h"

#include <utility>

namespace Platform {

std::optional<QVariantMap> PreferenceCache::ifCurrent(const QString& path, bool completeOnly, FileStamp* stamp) const {
    // The file is asked before the mutex is taken, so a slow disk does not hold up other threads.
    const FileStamp now = PreferenceFileStamp::of(path);
    std::lock_guard lock(_mutex);
    const auto it = _cache.find(path);
    if (it == _cache.end() || it->second.stale || it->second.stamp != now || (completeOnly && !it->second.complete))
        return std::nullopt;
    if (stamp) *stamp = now;
    return it->second.values;
}

std::optional<QVariantMap> PreferenceCache::lastRead(const QString& path) const {
    std::lock_guard lock(_mutex);
    const auto it = _cache.find(path);
    if (it == _cache.end()) return std::nullopt;
    return it->second.values;
}

void PreferenceCache::remember(const QString& path, const QVariantMap& values, bool complete,
                               const std::optional<FileStamp>& stamp) {
    std::lock_guard lock(_mutex);
    // Without a stamp the entry starts stale, so ifCurrent refuses it while lastRead still answers
    // it. A default stamp is different: it keeps matching as long as the file is missing.
    _cache[path] = CachedFile{stamp.value_or(FileStamp{}), values, complete, !stamp};
}

// The values are kept, not forgotten: a file another program is still
// rewriting answers what was last read from it, never the defaults.
void PreferenceCache::markStale(const QString& path) {
    std::lock_guard lock(_mutex);
    if (path.isEmpty()) {
        for (auto& [file, cached] : _cache) cached.stale = true;
        return;
    }
    if (const auto it = _cache.find(path); it != _cache.end()) it->second.stale = true;
}

void PreferenceCache::learn(const PreferenceDomainFile& file, Kind kind, const QVariantMap& values) {
    std::function<void(const QString&)> observer;
    {
        std::lock_guard lock(_mutex);
        // Only the first call for a path gets past this; later ones leave the announced values
        // alone, or a change would be lost unannounced.
        if (!_known.try_emplace(file.path, KnownFile{file.domain, file.scope, kind, values}).second) return;
        observer = _knownFileObserver;
    }
    if (observer) observer(file.path);
}

void PreferenceCache::learnOwnWrite(const QString& path, const QStringList& keys, const QVariantMap& after) {
    std::lock_guard lock(_mutex);
    const auto it = _known.find(path);
    if (it == _known.end()) return;
    // Only the written keys move, so another program's change to other keys still counts as news.
    for (const QString& key : keys) {
        if (after.contains(key)) it->second.announced.insert(key, after.value(key));
        else it->second.announced.remove(key);
    }
}

bool PreferenceCache::differsFromAnnounced(const QString& path, const QVariantMap& values) const {
    std::lock_guard lock(_mutex);
    const auto it = _known.find(path);
    return it != _known.end() && !PropertyList::equal(it->second.announced, values);
}

QStringList PreferenceCache::knownFiles() const {
    std::lock_guard lock(_mutex);
    QStringList files;
    for (const auto& [path, known] : _known) files << path;
    return files;
}

void PreferenceCache::setKnownFileObserver(std::function<void(const QString& file)> observer) {
    std::lock_guard lock(_mutex);
    _knownFileObserver = std::move(observer);
}

std::vector<PreferenceCache::Changed> PreferenceCache::changesSinceAnnounced(
    const std::function<QVariantMap(const PreferenceDomainFile& file, Kind kind)>& readNow) {
    std::vector<std::pair<QString, KnownFile>> known;
    {
        std::lock_guard lock(_mutex);
        known.assign(_known.begin(), _known.end());
    }
    std::vector<Changed> changed;
    for (const auto& [path, file] : known) {
        const PreferenceDomainFile domainFile{file.domain, file.scope, path};
        // Called without the mutex, which is not recursive: a readNow that calls back into this
        // cache would otherwise deadlock.
        const QVariantMap now = readNow(domainFile, file.kind);
        QStringList keys;
        {
            std::lock_guard lock(_mutex);
            QVariantMap& announced = _known[path].announced;
            // With {a:1, b:2} announced and {b:3, c:4} read, this loop finds b and c, and the next
            // one finds the removed a.
            for (auto it = now.begin(); it != now.end(); ++it)
                if (!announced.contains(it.key()) || !PropertyList::equal(announced.value(it.key()), it.value()))
                    keys << it.key();
            for (auto it = announced.begin(); it != announced.end(); ++it)
                if (!now.contains(it.key())) keys << it.key();
            // From here on the values count as announced, so the next call does not report them
            // again.
            announced = now;
        }
        if (!keys.isEmpty()) changed.push_back({domainFile, keys});
    }
    return changed;
}

} // namespace Platform
