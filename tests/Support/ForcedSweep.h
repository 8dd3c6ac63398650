#pragma once

// The forced sweep of a page or sheet, apart from the accessibility audit
// whose controls audit it runs:
//
// auditForcedSweep(make) finds every key the page reads while it is
// built and shown (no list written by hand), forces each in the managed
// folder (one at a time, or all at once), builds the page afresh and
// operates every control that is not locked: none may try a write the
// store refuses as forced, none may silently not take a change it takes
// while nothing is forced, and every locked row shows why. It runs the
// controls audit on the page as first built. Under a forced key it
// operates the controls that wrote that key while nothing was forced,
// and those it could not operate or find then: a control that changes
// other keys alone meets no refusal of this one.

#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Support/AccessibilityAudit.h"
#include "Support/PreferenceWriters.h"

#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

// What the sweep audits, made afresh for each set of forced values: a page,
// or a sheet shown over it. The subject is shown and settled when made.
struct AuditSubject {
    std::shared_ptr<void> owner;   // keeps the page (and what it needs) while audited
    QWidget* root = nullptr;       // the page, or the sheet's window
};
// Makes the subject under forced values already written in the installed
// services' managed folder. A maker that installs services of its own
// forces them there with forceValues(services, forced) before building.
using AuditSubjectMaker = std::function<AuditSubject(const ForcedValues& forced)>;

struct ForcedSweepOptions {
    enum class Mode { OneAtATime, AllAtOnce } mode = Mode::OneAtATime;
    // Keys never forced ("key", or "domain/key").
    QStringList skippedKeys{};
    // Whether the controls audit runs on the subject as first made.
    bool controlsAudit = true;
};

namespace AccessibilityAuditDetail {

// Records what the stores of the process are asked while it lives.
class StoreAccessRecorder {
public:
    StoreAccessRecorder() {
        Platform::PreferenceStore::setAccessObserver([this](const Platform::PreferenceStore::Access& access) {
            std::lock_guard lock(_mutex);
            _accesses.push_back(access);
        });
    }
    ~StoreAccessRecorder() { Platform::PreferenceStore::setAccessObserver(nullptr); }
    std::vector<Platform::PreferenceStore::Access> take() {
        std::lock_guard lock(_mutex);
        return std::exchange(_accesses, {});
    }

private:
    std::mutex _mutex;
    std::vector<Platform::PreferenceStore::Access> _accesses;
};

// A control found in the tree, by an identity that survives a rebuild of
// the page: its nearest identifier, role, name and rank among the same.
struct SweptControl {
    QPointer<QWidget> widget;
    QString id;
    QString what;
};

std::vector<SweptControl> sweptControls(QWidget* root);

// What operating a control came to, and how to put it back as it was.
enum class Operated {
    NotOperable,   // locked, disabled or gone: nothing done
    Acted,         // a button pressed, a menu's items chosen
    Took,          // a value changed and stayed
    DidNotTake,    // a value was given and did not stay
};
struct Operation {
    Operated outcome = Operated::NotOperable;
    std::function<void()> putBack{};   // set where a value changed
};

// Operates one control as the user would, through its accessibility action
// where that acts at once; a changed value can be put back the same way, so
// the next control meets the page as it was.
Operation operate(QWidget* w);

// Whether a locked control is locked with the row around it (a check box
// in a locked list): that row says why, once.
bool isLockedWithItsRow(const QWidget* w);

} // namespace AccessibilityAuditDetail

// The forced sweep of a page or sheet (see the note at the top). make builds
// the subject afresh each time it is called; the sweep runs under the
// installed test services and leaves their managed folder empty.
//
//   EXPECT_TRUE(auditForcedSweep([&](const ForcedValues&) { return showMyPage(); }));
::testing::AssertionResult auditForcedSweep(const AuditSubjectMaker& make, ForcedSweepOptions options = {});
