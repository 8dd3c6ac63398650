#pragma once

// The forced sweep of a page or sheet, apart from the accessibility audit
// whose controls audit it runs:
//
// auditForcedSweep(make) finds every key the page reads while it is
// built and shown (no list written by hand), forces each in the managed
// folder (one at a time, or all at once), builds the page afresh and
// operates every control that is not locked: none may try a write the
// store refuses as forced, none may silently not take a change it takes
// while nothing is forced, and every locked row shows why, once for a list
// or a run of rows one key locks. Every locked control is pressed by
// Return, Enter, Space and each assistive action: none may open, write or
// change anything. It runs the
// controls audit on the page as first built. Under a forced key it
// operates the controls that wrote that key while nothing was forced,
// and those it could not operate or find then: a control that changes
// other keys alone meets no refusal of this one.
//
// A key the page reads while nothing stores it is forced as a value of the
// kind the page writes there: an empty list where it writes a list (with
// listsOnly, also the longest list it wrote), an empty dictionary where it
// writes one, else the number 0.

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
    // Only keys holding lists of entries (an array, a dictionary of
    // dictionaries by key, or a dictionary of arrays, entries grouped by
    // key) are forced, each in turn: as stored, or, left
    // unset, empty and as the page wrote it while nothing was forced. A
    // control that changed the list itself while nothing was forced must be
    // locked (with its reason): one left operable, or merely disabled,
    // fails, but for the confirming button of a sheet with no Cancel.
    bool listsOnly = false;
    // Where set, before the controls of the page and of each sheet are
    // operated, each list or table there that takes a selection has one
    // entry selected, as a user clicks it: the first showing this text, else
    // the first. What edits or deletes a chosen entry is then operated too.
    QString selectedEntry{};
    // A button that opens a sheet or an alert is followed into it (to one
    // sheet or alert over the first): what is there is operated as the
    // page's controls are, what is typed or chosen there kept until its
    // buttons are pressed, and what it writes counts as the button's, so a
    // button whose sheet writes a forced key must be locked itself or lead
    // to controls that are. Items of menus that destroy are chosen too, and
    // keys first read in those sheets are swept as well.
    bool entersSheets = false;
    // Lists a button's opening of its sheet writes as read ("domain/key"):
    // those writes belong to the sheet's opening, not to the button, so the
    // button that opens a sheet over such a forced list stays operable.
    QStringList writtenWhenASheetOpens{};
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
// the next control meets the page as it was. A menu's items that destroy
// are chosen only with destroying (after the others).
Operation operate(QWidget* w, bool destroying = false);

QList<QWidget*> shownDialogs();
// The dialog (a sheet, an alert, a classic window) shown since before was
// taken (shownDialogs()), if any; of several, the first by name
// (dialogName), so a control that opens more than one leads to the same.
QWidget* dialogShownSince(const QList<QWidget*>& before);
// A dialog told apart from another opened by the same control: its title,
// and an alert's text.
QString dialogName(const QWidget* dialog);
// The controls of a dialog entered by the sweep, as sweptControls gives
// them, but the button that cancels it (an alert's escape button where it
// has more than one, a sheet's Cancel): the sweep leaves with Escape.
std::vector<SweptControl> sweptControlsOfDialog(QWidget* dialog);
// Whether a dialog can be left other than by confirming it (Cancel, or an
// alert's other buttons).
bool canBeCancelled(QWidget* dialog);
// The control listed as control under root, now: its widget, else (a render
// made it anew) the one listed there now under the same id; null: gone.
QWidget* currentControl(QWidget* root, const SweptControl& control);
// Closes a dialog the sweep entered, as Escape would (a sheet's Cancel).
void closeDialog(QWidget* dialog);

// Selects, in each list or table under root that takes a selection and has
// none, the first entry showing text (else the first entry), as a click would.
void selectAnEntry(QWidget* root, const QString& text);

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
