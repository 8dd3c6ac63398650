#pragma once

#include "Platform/BatchedBackgroundJob.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <optional>
#include <utility>

namespace Platform {

// Where the desktop entries of an application list are looked for, in the
// order they are visited.
struct ApplicationEntryWalk {
    QStringList firstOf;       // the first of these files that exists, before all others
    QStringList folders;       // then the immediate entries of each folder (no descent), by name,
    QDir::Filters filters = QDir::Files | QDir::Hidden | QDir::System;  // those these filters
    QStringList nameFilters;   // and these names (none: every name) keep
    QStringList lastFiles;     // then these files, as given
};

// Application discovery: the walk's paths are read off the main thread,
// read(path, inFolder) making the item of each (or none; inFolder: found in
// one of the folders), and the items are handed to take on the main queue
// a batch per turn, so a list fills in while the rest is read and input is
// answered between two batches; finished runs once after the last. read
// runs on one thread, path after path, and may keep what it has seen.
// Nothing runs once owner is destroyed.
template <class Item, class Read>
void discoverApplications(QObject* owner, ApplicationEntryWalk walk, Read read,
                          std::function<void(std::vector<Item>)> take, std::function<void()> finished,
                          int batchSize = 32) {
    runBatchedBackgroundJob<Item>(
        owner,
        [walk = std::move(walk), read = std::move(read)](const auto& deliver,
                                                          const JobCancellation& cancellation) mutable {
            const auto visit = [&](const QString& path, bool inFolder) {
                if (std::optional<Item> item = read(path, inFolder)) deliver(std::move(*item));
            };
            for (const QString& candidate : walk.firstOf) {
                if (!QFileInfo::exists(candidate)) continue;
                visit(candidate, false);
                break;
            }
            for (const QString& folder : walk.folders) {
                const QDir dir(folder);
                if (!dir.exists()) continue;
                for (const QString& name : dir.entryList(walk.nameFilters, walk.filters, QDir::Name)) {
                    if (cancellation.isCancelled()) return;
                    visit(dir.filePath(name), true);
                }
            }
            for (const QString& path : walk.lastFiles) {
                if (cancellation.isCancelled()) return;
                visit(path, false);
            }
        },
        std::move(take), std::move(finished), batchSize);
}

} // namespace Platform
