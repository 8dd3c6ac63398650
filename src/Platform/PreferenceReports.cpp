/*
 * Remembers which preference files failed and tells observers about them without repeating itself.
 * tellFailure stores a failure under the file's path, and forgetFailure takes it out after a
 * successful write and announces the recovery. noteRead only decides whether an unreadable file is
 * news and returns the entry, which the caller then hands to report. One mutex guards the shared
 * records, and observers are copied under it but called after its release, so they may call back
 * into this object.
 */
#include "Platform/PreferenceReports.h"

#include "Platform/Log.h"

#include <algorithm>
#include <utility>

namespace Platform {

void PreferenceReports::report(PreferenceSetAsideFile file) {
    SetAsideObserver observer;
    {
        std::lock_guard lock(_mutex);
        _setAside.push_back(file);
        observer = _setAsideObserver;
    }
    if (observer) observer(file);
}

void PreferenceReports::setSetAsideObserver(SetAsideObserver observer) {
    std::vector<PreferenceSetAsideFile> earlier;
    {
        // Setting the observer and copying the list under one lock puts each file on exactly one
        // side: it is either in earlier or reported to the new observer. Two separate steps could
        // miss a file or tell it twice.
        std::lock_guard lock(_mutex);
        _setAsideObserver = observer;
        earlier = _setAside;
    }
    if (observer)
        for (const PreferenceSetAsideFile& file : earlier) observer(file);
}

std::vector<PreferenceSetAsideFile> PreferenceReports::setAsideFiles() const {
    std::lock_guard lock(_mutex);
    return _setAside;
}

void PreferenceReports::setWriteFailureObserver(WriteFailureObserver observer) {
    std::lock_guard lock(_mutex);
    _failureObserver = std::move(observer);
}

void PreferenceReports::setWriteRecoveryObserver(WriteFailureObserver observer) {
    std::lock_guard lock(_mutex);
    _recoveryObserver = std::move(observer);
}

// Each cause once per file and key: the same failure again tells nothing new.
void PreferenceReports::tellFailure(const PreferenceDomainFile& file, const QStringList& keys,
                                    const PreferenceFileFailure& failure, const QMap<QString, QString>& shownNames,
                                    bool writingBack) {
    using Cause = PreferenceFileCause;
    // Counted before the early returns, so write-backs and repeated failures that no observer
    // hears of are in the total too.
    ++_refusedWrites;
    if (writingBack) {
        // Not the user's change: logged, never told as one.
        BVLOG_ERROR() << "BrivelPrefs: not writing back " << keys.join(QStringLiteral(", ")) << " of " << file.domain
                      << ": " << failure.problem;
        std::lock_guard lock(_mutex);
        _refusedWriteBacks.insert(file.path);
        return;
    }
    if (failure.cause == Cause::Changing || failure.cause == Cause::Locked)
        BVLOG_ERROR() << "BrivelPrefs: not writing " << keys.join(QStringLiteral(", ")) << " of " << file.domain
                      << " now: " << failure.problem;
    PreferenceWriteFailure told{file.domain, file.scope, file.path, keys, failure.cause, failure.problem, {}};
    for (const QString& key : keys)
        if (const auto name = shownNames.constFind(key); name != shownNames.cend()) told.shownNames.insert(key, *name);
    WriteFailureObserver observer;
    {
        std::lock_guard lock(_mutex);
        // try_emplace leaves an existing entry alone, so when added is false, it->second is still
        // the earlier failure. One with a different cause skips the merge and is replaced, along
        // with its keys.
        const auto [it, added] = _toldFailures.try_emplace(file.path, told);
        if (!added && it->second.cause == failure.cause) {
            // Told again only for a key not told yet, with the keys told
            // before: none of them is saved (a save would have ended it).
            QStringList all = it->second.keys;
            for (const QString& key : keys)
                if (!all.contains(key)) all << key;
            // all starts from the keys already told and only grows, so an equal size means nothing
            // new. With a and b told, a failure of b returns here, while one of b and c is told as
            // a, b, c.
            if (all.size() == it->second.keys.size()) return;
            told.keys = all;
            // A name given with this failure wins; earlier names only fill the gaps.
            for (auto name = it->second.shownNames.cbegin(); name != it->second.shownNames.cend(); ++name)
                if (!told.shownNames.contains(name.key())) told.shownNames.insert(name.key(), name.value());
        }
        it->second = told;
        observer = _failureObserver;
    }
    if (observer) observer(told);
}

std::optional<PreferenceWriteFailure> PreferenceReports::toldFailure(const QString& path) const {
    std::lock_guard lock(_mutex);
    const auto it = _toldFailures.find(path);
    if (it == _toldFailures.end()) return std::nullopt;
    return it->second;
}

void PreferenceReports::forgetFailure(const QString& path) {
    WriteFailureObserver observer;
    std::optional<PreferenceWriteFailure> over;
    {
        std::lock_guard lock(_mutex);
        const auto it = _toldFailures.find(path);
        // Ordinary successful writes end here: with no failure told, there is no recovery to
        // announce.
        if (it == _toldFailures.end()) return;
        over = std::move(it->second);
        _toldFailures.erase(it);
        observer = _recoveryObserver;
    }
    if (observer) observer(*over);
}

std::optional<PreferenceSetAsideFile> PreferenceReports::noteRead(const PreferenceDomainFile& file,
                                                                  const PreferenceFileRead& read) {
    using Reason = PreferenceSetAsideFile::Reason;
    std::lock_guard lock(_mutex);
    if (read.status != PreferenceFileRead::Status::Unreadable) {
        // Any other status, even Missing or Corrupt, ends the unreadable state. The file's
        // Unreadable entry leaves the list, entries with other reasons stay, and a later
        // unreadable read counts as new.
        if (_toldUnreadable.erase(file.path) > 0)
            std::erase_if(_setAside, [&](const PreferenceSetAsideFile& told) {
                return told.reason == Reason::Unreadable && told.file == file.path;
            });
        return std::nullopt;
    }
    // The path is marked as told here, before report runs. A caller that drops the returned entry
    // gets no second one until the file has been found in another state.
    if (!_toldUnreadable.insert(file.path).second) return std::nullopt;
    return PreferenceSetAsideFile{file.domain, file.scope, file.path, file.path, Reason::Unreadable,
                                  read.problem, {}, read.found};
}

bool PreferenceReports::skipsWriteBack(const QString& path, bool writingBack) {
    std::lock_guard lock(_mutex);
    // The mark is cleared before this write's outcome is known, so write-backs get another try
    // even if it fails.
    if (!writingBack) {
        _refusedWriteBacks.erase(path);
        return false;
    }
    return _refusedWriteBacks.count(path) > 0;
}

void PreferenceReports::fileChanged(const QString& path) {
    std::lock_guard lock(_mutex);
    _refusedWriteBacks.erase(path);
}

} // namespace Platform
