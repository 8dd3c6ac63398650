#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace Platform {

enum class PreferenceScope;  // PreferenceStore.h
class PreferenceJournal;

// One preference file as its store writes it.
struct JournalledFile {
    QString domain;
    PreferenceScope scope;
    QString path;
};

// What a journal's restore writes over one file, decided under its lock.
struct JournalPutBack {
    enum class Form {
        Values,  // values written out
        Bytes,   // the file's bytes as they were
        Absent,  // the file removed: there was none
    };
    Form form = Form::Values;
    QVariantMap values;  // what the file holds afterwards
    QByteArray bytes;    // Bytes
    QStringList keys;    // the keys whose values this changes, announced as written
    // Given the file's values now: what to write, or nothing.
    using Decide = std::function<std::optional<JournalPutBack>(const QVariantMap& now)>;
};

// The side of a preference store its journals see (PreferenceStore derives
// from it): the store reports each write it makes to the journals open on
// it, and writes a file back for a restore.
class JournalledStore {
public:
    JournalledStore(const JournalledStore&) = delete;
    JournalledStore& operator=(const JournalledStore&) = delete;

    // What a journal noted of one file (PreferenceJournal.cpp).
    struct Entry;

    // The store's report of each write, under the file's lock: before it
    // writes keys of file (before: the file's values now) ...
    void journalBeforeWrite(const JournalledFile& file, const QVariantMap& before, const QStringList& keys);
    // ... and once they are written (after: the file's values now).
    void journalAfterWrite(const JournalledFile& file, const QVariantMap& after, const QStringList& keys);

protected:
    JournalledStore();
    ~JournalledStore();  // the journals still open close, keeping every write

    // A restore's write: under the lock of file, decide gets the values the
    // file holds now and answers what to write, if anything. The store writes
    // it as one of its own writes (the journals still open note it) and
    // announces the keys put back as a write of them is announced: the
    // domain's notice and each notice those keys were written with. Answers
    // the keys put back; a failure is told as any failed write of keys is.
    virtual QStringList putBack(const JournalledFile& file, const QStringList& keys,
                                const JournalPutBack::Decide& decide) = 0;

private:
    friend class PreferenceJournal;
    struct Open {
        PreferenceJournal* journal = nullptr;
        std::vector<Entry> entries;  // in the order first written
    };
    std::mutex _journalMutex;  // guards _openJournals
    std::vector<Open> _openJournals;  // oldest first
};

// What a sheet's Cancel takes back. While a journal of a store is open, every
// write the store makes (any thread, any caller, a write group's included)
// first notes the file as it was before the journal's first write of it: its
// bytes, or that there was none. restore() puts back each key written since
// to what it held then (removed where it was absent), leaving alone a key
// another writer changed in between (in the file before one of the store's
// writes, or since the last); a file whose values all come back is put back
// byte for byte, and one that was not there is removed again. A restore is
// announced as a write is, so what shows the keys reads them again. Journals
// nest: an inner one's restore is a write the outer ones note. Closing a
// journal without restore keeps every write, as does the store going.
// Main thread: open, restore and close.
class PreferenceJournal {
public:
    explicit PreferenceJournal(JournalledStore& store);
    ~PreferenceJournal();
    PreferenceJournal(const PreferenceJournal&) = delete;
    PreferenceJournal& operator=(const PreferenceJournal&) = delete;

    // Puts back what was written since the journal opened (see above) and
    // closes the journal. Answers the domains put back.
    QStringList restore();
    // Closes the journal, keeping every write.
    void keep();
    bool isOpen() const { return _store != nullptr; }
    // Whether this journal notes the writes of store.
    bool notes(const JournalledStore& store) const { return _store == &store; }

private:
    friend class JournalledStore;
    JournalledStore* _store;  // null once closed
};

} // namespace Platform
