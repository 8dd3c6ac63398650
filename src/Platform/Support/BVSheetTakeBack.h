#pragma once

#include "Platform/PreferenceStore.h"
#include "Platform/Support/BVSetting.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

// What a sheet with Cancel takes back: its own writes and nothing else. Every
// such sheet keeps one (its controller, its model or the settings object it
// edits owns it) and:
//
// - open(keys) as the sheet opens: the keys the sheet may write, in the
//   order its Cancel sends them back;
// - runs each write it makes through noting(): a key whose stored value the
//   write changed is noted with the value it stores now, and with what it
//   held before the sheet's own writes (the value the write found, unless
//   that is what the sheet itself stored last). A sheet whose controls write
//   on their own (bindings of settings objects) has them noted as its
//   controls change (Framework/BVPSheetWrites.h);
// - putBack() on Cancel: in one write group, each noted key whose stored
//   value is still what the sheet stored goes back to what it held before
//   (a key then absent is removed again; a value out of range or of another
//   type is put back as it was). A key another window or program stored
//   since (a third value) is theirs and stays; a key the sheet never
//   changed, or one management forces, is not written. An untouched sheet's
//   Cancel writes nothing. What it put back is forgotten; the keys stay
//   taken until the sheet opens again;
// - close() where a sheet's OK ends what it may put back.
//
// A key may name an entry inside a stored dictionary (entry: the path of
// dictionary keys below the stored key): it is noted and put back on its
// own, the rest of the dictionary left as it is. Main thread only.
class BVSheetTakeBack {
public:
    struct Key {
        QString domain;
        QString key;
        Platform::PreferenceScope scope = Platform::PreferenceScope::User;
        QString notification = {};  // posted when putting it back changes the file; empty: the domain's own
        Platform::PreferenceCenter center = Platform::PreferenceCenter::Distributed;
        QStringList entry = {};  // inside the stored dictionary; empty: the stored value itself
    };
    // A key of the accessibility domain, announced as its settings domain is.
    static Key accessibility(const char* key, const BVSettingsDomain& domain);
    // A setting of the support library.
    template <class T>
    static Key setting(const BVSetting<T>& setting) {
        return accessibility(setting.key, setting.domain);
    }
    // Key, inside its stored dictionary at entry.
    static Key within(Key key, QStringList entry);

    BVSheetTakeBack();
    ~BVSheetTakeBack();
    BVSheetTakeBack(const BVSheetTakeBack&) = delete;
    BVSheetTakeBack& operator=(const BVSheetTakeBack&) = delete;

    // The sheet opens: forgets what an earlier one noted.
    void open(std::vector<Key> keys);
    // Forgets the sheet: nothing to put back, nothing noted until it opens again.
    void close();
    // Whether a sheet opened (its keys taken) and was not closed.
    bool isOpen() const;

    // Runs write, a write of the open sheet, and notes each of its keys the
    // write changed. Before a sheet opened it only runs write. A write that
    // opens the sheet or puts back (Cancel) notes nothing.
    void noting(const std::function<void()>& write);
    // Whether the open sheet changed key (of its keys) since it opened.
    bool changed(const Key& key) const;

    // Cancel: puts back what the sheet changed (above). Answers false when
    // the store refused a write.
    bool putBack();
    // As putBack(), for those of the sheet's keys named in keys (a key name
    // of its domain) alone; the others stay noted.
    bool putBack(const QStringList& keys);

    // Runs a write through noting() while this take-back lives, and only
    // runs it after: what a sheet's controls hand each change to.
    std::function<void(const std::function<void()>&)> noter() const;

private:
    struct State;
    static void noteWrite(const std::shared_ptr<State>& state, const std::function<void()>& write);
    bool putBackWhere(const std::function<bool(const Key&)>& which);
    std::shared_ptr<State> _state;
};
