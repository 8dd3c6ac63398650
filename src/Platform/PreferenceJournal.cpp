#include "Platform/PreferenceJournal.h"

#include "Platform/PreferenceFile.h"
#include "Platform/PropertyList.h"

#include <QFile>
#include <QVariant>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace Platform {

// A file as a journal found it before its first write since it opened.
struct JournalledStore::Entry {
    JournalledFile file;
    bool existed = false;
    bool bytesKnown = false;  // false: it was there and could not be read as it is
    QByteArray bytes;         // the file as it was (existed)
    QVariantMap values;       // what it held
    QStringList keys;         // the keys written since, in the order first written
    // key -> what the store's last write of it left (invalid: removed); a
    // key not here was never written (a write that failed).
    QVariantMap lastWritten;
    QStringList othersChanged;  // keys another writer changed between the store's writes
};

namespace {

// A file as it is on the disk, read through a link but never blocking on
// what is not a regular file.
struct RawFile {
    bool exists = false;
    bool read = false;  // its bytes are in bytes
    QByteArray bytes;
};

RawFile rawFile(const QString& path) {
    RawFile out;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        out.exists = errno != ENOENT;
        return out;
    }
    out.exists = true;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || qint64(st.st_size) > PreferenceFiles::maxFileSize) {
        ::close(fd);
        return out;
    }
    QByteArray bytes;
    char piece[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, piece, sizeof piece);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 || bytes.size() + n > PreferenceFiles::maxFileSize) {
            ::close(fd);
            return out;
        }
        if (n == 0) break;
        bytes.append(piece, qsizetype(n));
    }
    ::close(fd);
    out.read = true;
    out.bytes = std::move(bytes);
    return out;
}

// Two values of a key, either of them possibly absent (invalid).
bool sameValue(const QVariant& a, const QVariant& b) {
    if (a.isValid() != b.isValid()) return false;
    return !a.isValid() || PropertyList::equal(a, b);
}

bool sameValues(const QVariantMap& a, const QVariantMap& b) {
    if (a.size() != b.size()) return false;
    for (auto it = a.begin(); it != a.end(); ++it)
        if (!b.contains(it.key()) || !PropertyList::equal(it.value(), b.value(it.key()))) return false;
    return true;
}

// What the file holds for key as the store's writes left it.
QVariant expectedValue(const JournalledStore::Entry& entry, const QString& key) {
    return entry.lastWritten.contains(key) ? entry.lastWritten.value(key) : entry.values.value(key);
}

// What restoring entry writes over a file that holds now.
std::optional<JournalPutBack> putBackOf(const JournalledStore::Entry& entry, const QVariantMap& now) {
    QVariantMap target = now;
    for (const QString& key : entry.keys) {
        // Another writer's value stays.
        if (entry.othersChanged.contains(key) || !sameValue(now.value(key), expectedValue(entry, key)))
            continue;
        if (entry.values.contains(key)) target.insert(key, entry.values.value(key));
        else target.remove(key);
    }
    QStringList changed;
    for (const QString& key : entry.keys)
        if (!sameValue(now.value(key), target.value(key))) changed << key;
    if (entry.bytesKnown && sameValues(target, entry.values)) {
        // Every value as it was: the very bytes (or no file at all).
        const RawFile raw = rawFile(entry.file.path);
        if (entry.existed ? raw.read && raw.bytes == entry.bytes : !raw.exists) return std::nullopt;
        return JournalPutBack{entry.existed ? JournalPutBack::Form::Bytes : JournalPutBack::Form::Absent, target,
                              entry.bytes, changed};
    }
    if (changed.isEmpty()) return std::nullopt;
    return JournalPutBack{JournalPutBack::Form::Values, target, {}, changed};
}
} // namespace

JournalledStore::JournalledStore() = default;

JournalledStore::~JournalledStore() {
    std::lock_guard lock(_journalMutex);
    for (Open& open : _openJournals) open.journal->_store = nullptr;
}

void JournalledStore::journalBeforeWrite(const JournalledFile& file, const QVariantMap& before,
                                         const QStringList& keys) {
    std::lock_guard lock(_journalMutex);
    std::optional<RawFile> raw;
    for (Open& open : _openJournals) {
        auto entry = std::find_if(open.entries.begin(), open.entries.end(),
                                  [&](const Entry& e) { return e.file.path == file.path; });
        if (entry == open.entries.end()) {
            if (!raw) raw = rawFile(file.path);
            open.entries.push_back(Entry{file, raw->exists, !raw->exists || raw->read, raw->bytes, before, {}, {}, {}});
            entry = std::prev(open.entries.end());
        }
        for (const QString& key : keys) {
            if (!entry->keys.contains(key)) entry->keys << key;
            if (!sameValue(before.value(key), expectedValue(*entry, key)) && !entry->othersChanged.contains(key))
                entry->othersChanged << key;
        }
    }
}

void JournalledStore::journalAfterWrite(const JournalledFile& file, const QVariantMap& after, const QStringList& keys) {
    std::lock_guard lock(_journalMutex);
    for (Open& open : _openJournals)
        for (Entry& entry : open.entries)
            if (entry.file.path == file.path)
                for (const QString& key : keys) entry.lastWritten.insert(key, after.value(key));
}

PreferenceJournal::PreferenceJournal(JournalledStore& store) : _store(&store) {
    std::lock_guard lock(store._journalMutex);
    store._openJournals.push_back(JournalledStore::Open{this, {}});
}

PreferenceJournal::~PreferenceJournal() { keep(); }

void PreferenceJournal::keep() {
    JournalledStore* store = std::exchange(_store, nullptr);
    if (!store) return;
    std::lock_guard lock(store->_journalMutex);
    std::erase_if(store->_openJournals, [this](const JournalledStore::Open& open) { return open.journal == this; });
}

QStringList PreferenceJournal::restore() {
    JournalledStore* store = std::exchange(_store, nullptr);
    if (!store) return {};
    std::vector<JournalledStore::Entry> entries;
    {
        std::lock_guard lock(store->_journalMutex);
        auto& open = store->_openJournals;
        const auto it = std::find_if(open.begin(), open.end(),
                                     [this](const JournalledStore::Open& o) { return o.journal == this; });
        if (it == open.end()) return {};
        entries = std::move(it->entries);
        open.erase(it);
    }
    QStringList domains;
    for (const JournalledStore::Entry& entry : entries) {
        const QStringList keys =
            store->putBack(entry.file, entry.keys, [&entry](const QVariantMap& now) { return putBackOf(entry, now); });
        if (!keys.isEmpty() && !domains.contains(entry.file.domain)) domains << entry.file.domain;
    }
    return domains;
}

} // namespace Platform
