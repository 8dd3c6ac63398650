#include "Platform/PreferenceStore.h"
#include "Platform/PropertyList.h"
#include "Platform/Scheduler.h"
#include "Platform/Services.h"
#include "Support/EveryPageAndSheet.h"
#include "Support/ForcedSweep.h"
#include "Support/PreferenceWriters.h"
#include "Support/ShownValues.h"

#include <QLineEdit>
#include <QPointer>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

// Another program changes a setting while a page or sheet shows it: every
// page and sheet the registry builds, and every key a control of it writes.
// The sweep learns what each control writes by operating it once (as
// another window would), then opens the subject afresh and has another
// program store that value (its own store: a temporary file renamed over
// the file), announced as the folder watcher announces it. Within the
// watcher's time the control shows the new value. Then another window of
// this program on the same home puts the old value back and stores the new
// one again, each announced by its own posts, which come before the watcher
// looks: the control shows each. A key nothing held as the subject opened
// is then removed by another program: the control shows again what it
// showed at opening. And a sheet's OK or Done, pressed without touching
// that control, keeps the value last stored.

namespace {

using namespace AccessibilityAuditDetail;
using Access = Platform::PreferenceStore::Access;

struct WrittenKey {
    QString domain, key;
    Platform::PreferenceScope scope;
    QVariant value;    // what operating the control stored
    QVariant putBack;  // what putting it back stored (invalid: none)
};

// A control, what it shows before and after it is operated, and what it stores.
struct Learned {
    SweptControl control;
    QString before, after;
    std::vector<WrittenKey> keys;
    PostedNotices notices;         // what operating it posted
    PostedNotices putBackNotices;  // what putting it back posted
    QString putBackShown;          // what it showed then
};

void advance(int ms) {
    Platform::Services::current().virtualScheduler()->advance(ms);
    settleQueue();
}

// Operates each value control of the subject once and notes what it stored.
std::vector<Learned> learn(const SweptCase& swept) {
    std::vector<Learned> learned;
    StoreAccessRecorder recorder;
    const AuditSubject subject = swept.make({});
    PostRecorder posts(Platform::Services::current());
    if (!subject.root) return learned;
    Platform::PreferenceStore& store = Platform::Services::current().preferences();
    const QPointer<QWidget> root(subject.root);
    for (const SweptControl& control : sweptControls(subject.root)) {
        if (!root) break;
        QWidget* w = currentControl(root, control);
        if (!w || !showsASetting(w) || !w->isVisible()) continue;
        const QPointer<QWidget> alive(w);
        const QString before = shownBy(w);
        recorder.take();
        posts.take();
        const Operation operation = operate(w);
        advance(kRereadWithinMs);
        std::vector<WrittenKey> keys;
        for (const Access& access : recorder.take()) {
            if (access.kind != Access::Kind::Written || access.key.isEmpty()) continue;
            const QVariant value = store.storedValue(access.domain, access.key, access.scope);
            const auto same = std::find_if(keys.begin(), keys.end(), [&](const WrittenKey& k) {
                return std::tie(k.domain, k.key, k.scope) == std::tie(access.domain, access.key, access.scope);
            });
            if (same == keys.end() && value.isValid()) keys.push_back({access.domain, access.key, access.scope, value, {}});
        }
        const bool took = operation.outcome == Operated::Took && alive && !keys.empty();
        if (took) learned.push_back({control, before, shownBy(alive), std::move(keys), posts.take(), {}, {}});
        if (operation.putBack) operation.putBack();
        advance(kRereadWithinMs);
        if (!took) continue;
        learned.back().putBackNotices = posts.take();
        learned.back().putBackShown = shownBy(alive);
        // A put-back that also wrote other keys shows what those hold too.
        const std::vector<Access> putBack = recorder.take();
        const bool sameKeys = std::all_of(putBack.begin(), putBack.end(), [&](const Access& access) {
            const std::vector<WrittenKey>& keys = learned.back().keys;
            return access.kind != Access::Kind::Written ||
                   std::any_of(keys.begin(), keys.end(), [&](const WrittenKey& k) {
                       return std::tie(k.domain, k.key, k.scope) == std::tie(access.domain, access.key, access.scope);
                   });
        });
        if (!sameKeys) continue;
        for (WrittenKey& k : learned.back().keys) k.putBack = store.storedValue(k.domain, k.key, k.scope);
    }
    return learned;
}

// Stores the keys as another program does and lets the watcher announce them.
void storeAsAnotherProgram(const std::vector<WrittenKey>& keys) {
    Platform::Services& services = Platform::Services::current();
    std::map<std::pair<QString, int>, QVariantMap> files;
    for (const WrittenKey& k : keys) files[{k.domain, int(k.scope)}].insert(k.key, k.value);
    for (const auto& [file, values] : files)
        writeValuesAsAnotherProcess(services, file.first, values, Platform::PreferenceScope(file.second));
    services.preferences().checkForOutsideChanges();
    advance(kRereadWithinMs);
}

// Removes the keys as another program does and lets the watcher announce it.
void removeAsAnotherProgram(const std::vector<WrittenKey>& keys) {
    Platform::Services& services = Platform::Services::current();
    for (const WrittenKey& k : keys) removeKeysAsAnotherProcess(services, k.domain, {k.key}, k.scope);
    services.preferences().checkForOutsideChanges();
    advance(kRereadWithinMs);
}

// Another window stores the keys as operating the control stored them, or
// as putting it back stored them, and posts what that posted here; its
// posts come first, the folder watcher later.
void storeAsAnotherWindow(const Learned& l, bool puttingBack) {
    Platform::Services& services = Platform::Services::current();
    FileValues files;
    for (const WrittenKey& k : l.keys) files[{k.domain, k.scope}].insert(k.key, puttingBack ? k.putBack : k.value);
    writeAsAnotherWindowThenWatcherLooks(services, files, puttingBack ? l.putBackNotices : l.notices);
}

// Whether putting the control back stored another value of each key (a
// control whose put-back removes a key, or leaves one as operating it
// stored it, shows nothing another window could store).
bool putsBackValues(const Learned& l) {
    return std::all_of(l.keys.begin(), l.keys.end(), [](const WrittenKey& k) {
        return k.putBack.isValid() && !Platform::PropertyList::equal(k.putBack, k.value);
    });
}

QString keyNames(const std::vector<WrittenKey>& keys) {
    QStringList names;
    for (const WrittenKey& k : keys) names << k.key;
    return names.join(QStringLiteral(", "));
}

// OK, else Done (the default button), of the sheet shown.
void confirm(const AuditSubject& subject) {
    Vistra::Inspector sheet = sweptInspector(subject);
    if (sheet.row(QStringLiteral("AX_OK")).exists()) sheet.row(QStringLiteral("AX_OK")).press();
    else sheet.pressDefault();
    advance(kRereadWithinMs);
}

// A sheet making a new entry (a new caption style) stores it under a key of
// its own, another each time it opens: what the learning run stored for its
// entry is what another writer stores for this sheet's, renamed to it. False
// where the entries do not pair one to one (another program storing the
// learning run's entry would store another entry, not the one this sheet shows).
bool renameToTheSheetsOwnEntry(std::vector<WrittenKey>& keys) {
    Platform::PreferenceStore& store = Platform::Services::current().preferences();
    for (WrittenKey& k : keys) {
        const QVariant now = store.storedValue(k.domain, k.key, k.scope);
        if (!addsAnEntry(now, k.value)) continue;
        if (now.typeId() != QMetaType::QVariantMap) return false;
        const QVariantMap here = now.toMap(), learned = k.value.toMap();
        QStringList theirs, ours;
        for (auto it = learned.keyBegin(); it != learned.keyEnd(); ++it)
            if (!here.contains(*it)) theirs << *it;
        for (auto it = here.keyBegin(); it != here.keyEnd(); ++it)
            if (!learned.contains(*it)) ours << *it;
        if (theirs.size() != 1 || ours.size() != 1) return false;
        const auto renamed = [&](const QVariant& value) {
            QVariantMap entries = value.toMap();
            if (!entries.contains(theirs.first())) return value;
            entries.insert(ours.first(), entries.take(theirs.first()));
            return QVariant(entries);
        };
        k.value = renamed(k.value);
        if (k.putBack.isValid()) k.putBack = renamed(k.putBack);
    }
    return true;
}

void sweepOne(const SweptCase& swept, QStringList& faults, int& checked) {
    for (Learned l : learn(swept)) {
        const AuditSubject subject = swept.make({});
        if (!subject.root) continue;
        QWidget* w = currentControl(subject.root, l.control);
        // A control that opens otherwise than it did (a list's order) is not this sweep's.
        if (!w || shownBy(w) != l.before) continue;
        if (swept.isSheet() && !renameToTheSheetsOwnEntry(l.keys)) continue;
        ++checked;
        Platform::PreferenceStore& store = Platform::Services::current().preferences();
        const bool absentAtOpening = std::all_of(l.keys.begin(), l.keys.end(), [&](const WrittenKey& k) {
            return !store.storedValue(k.domain, k.key, k.scope).isValid();
        });
        const auto expectShown = [&](const QString& expected, const QString& by) {
            const QString shown = shownBy(currentControl(subject.root, l.control));
            if (shown != expected)
                faults << swept.name + QStringLiteral(": ") + l.control.what +
                              QStringLiteral(" shows \"%1\" after %2 %3; it should show \"%4\"")
                                  .arg(shown, by, keyNames(l.keys), expected);
        };
        storeAsAnotherProgram(l.keys);
        expectShown(l.after, QStringLiteral("another program stored"));
        if (putsBackValues(l)) {
            storeAsAnotherWindow(l, true);
            expectShown(l.putBackShown, QStringLiteral("another window stored"));
            storeAsAnotherWindow(l, false);
            expectShown(l.after, QStringLiteral("another window stored"));
        }
        if (absentAtOpening) {
            removeAsAnotherProgram(l.keys);
            expectShown(l.before, QStringLiteral("another program removed"));
            storeAsAnotherProgram(l.keys);
        }
        if (!swept.isSheet()) continue;
        confirm(subject);
        for (const WrittenKey& k : l.keys) {
            const QVariant now = store.storedValue(k.domain, k.key, k.scope);
            if (!Platform::PropertyList::equal(now, k.value))
                faults << swept.name + QStringLiteral(": OK or Done, ") + l.control.what +
                              QStringLiteral(" untouched, stored %1 = %2 over %3, stored outside last")
                                  .arg(k.key, now.toString(), k.value.toString());
        }
    }
}

void sweep(bool sheets) {
    QStringList faults;
    int checked = 0;
    for (const SweptCase& swept : everyPageAndSheet()) {
        if (swept.isSheet() != sheets) continue;
        sweepOne(swept, faults, checked);
    }
    EXPECT_GT(checked, 0);
    EXPECT_TRUE(everySweptCaseOpened());
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(u'\n').toStdString();
}

} // namespace

TEST(OutsideChangesOfEveryPageTest, EveryPageShowsAnotherProgramsChangeOfWhatItShows) { sweep(false); }

TEST(OutsideChangesOfEverySheetTest, EverySheetShowsAnotherProgramsChangeAndItsOkKeepsIt) { sweep(true); }
