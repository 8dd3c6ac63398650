#include "Extension/BrivelPrefClass.h"
#include "Extension/BrivelPrefRootView.h"
#include "Extension/BrivelPrefSettings.h"
#include "Framework/BVPPanel.h"
#include "Platform/Support/BVPreferences.h"
#include "Platform/ColorPanel.h"
#include "Support/EveryPageAndSheet.h"
#include "Support/ForcedSweep.h"
#include "Support/ForcedSweepSubjects.h"
#include "Support/PageTestSupport.h"
#include "Support/PostedEvents.h"
#include "Support/PreferenceFileBytes.h"
#include "Support/SheetClosing.h"
#include "Support/StoredValueSeeds.h"
#include "Support/TabWalk.h"
#include "Support/TestServices.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Inspector.h"
#include "Vistra/Picker.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <map>
#include <set>
#include <tuple>

// Opening writes nothing: every registry page, and every sheet the renderer
// opens over it (everyPageAndSheet), is opened as the host opens it (debug
// switch on, every row shown) and closed again (a sheet with OK or Done, one
// a button opens with its Cancel where it has one, since its OK keeps what
// it makes; then the page leaves the screen). No preference file changes,
// but for the writes the tables below name: each is a write the page's or
// sheet's own description asks for, or its opener's.

namespace {

// A write that opening asks for: on the page of panel (empty: any page or
// sheet), the key of the file.
struct AskedWrite {
    const char* panel;
    const char* change;  // "<file name>/<key>", as preferenceFileChanges names it
    const char* why;
};
const AskedWrite kAskedWrites[] = {
    // The text-size categories are migrated on a first run: "global",
    // the five applications and the version are written at once.
    {"display", "com.orvelle.brivel.plist/FontSizeCategory", "text sizes on a first run"},
    // The motion-cues sheet shows the cues while it is shown: mode on, and
    // the mode it found put back when it closes.
    {"motion", "com.orvelle.brivel.plist/motionCuesMode", "motion cues while their sheet shows"},
    // Done saves the manager's whole pronunciation list, an empty one too.
    {"spokenContent", "com.orvelle.brivel.plist/pronunciationsList", "the pronunciation list on Done"},
    // The speak-selection key records instead of speaking while its sheet
    // shows: off on showing, the setting's state on closing.
    {"spokenContent", "com.orvelle.speech.synthesis.general.prefs.plist/SpokenUIUseSpeakingHotKeyActive",
     "the speak-selection key while its sheet shows"},
    // With styles and none active, the first style becomes the active one.
    {"captions", "com.orvelle.mediaaccessibility.plist/ActiveProfileID", "the first caption style made active"},
    // The saved phrases are written back on every start, an empty list
    // when there are none, so that the list is never absent.
    {"liveSpeech", "com.orvelle.livespeech.plist/SavedPhrases", "the empty saved-phrase list"},
    // A timer end of 0 or less (none stored) is replaced by now on reading.
    {"audio", "com.orvelle.hearing.backgroundsounds.plist/TimerEndTime", "a missing timer end"},
    // Showing the headphone accommodations starts the set-up over: its
    // progress is stored as 0, also where none was stored.
    {"audio", "com.orvelle.personalaudio.plist/EnrollmentProgress", "the set-up progress reset on showing"},
    // The stored list of the accessibility shortcut's features is written
    // back on every start while one is stored.
    {"shortcut", "com.orvelle.brivel.plist/BVAXShortcutExposedFeatures", "the shortcut list"},
    // Each opening of the text sizes tells the services whether a custom
    // size is in force.
    {"display", "com.orvelle.brivel.plist/HasUserCustomFontsSet", "the custom text-size report"},
    // Reading full keyboard access installs the command map, which stores it.
    {"keyboard", "com.orvelle.brivel.plist/fullKeyboardAccessCommandMap", "the command map installed on reading"},
    // Each refresh of full keyboard access stores its focus-ring delay within
    // its range, the default where none is stored.
    {"keyboard", "com.orvelle.brivel.plist/fullKeyboardAccessFocusRingTimeout", "the focus-ring delay on reading"},
    // Each read of the head pointer writes back the sensitivity and the
    // tolerance it read.
    {"pointerControl", "com.orvelle.brivel.plist/headMouseSensitivity", "the head pointer's values on reading"},
    {"pointerControl", "com.orvelle.brivel.plist/headMouseTolerance", "the head pointer's values on reading"},
    // Hover text's switches are written back as they are read, wherever its
    // model is made (its page, and zoom's, which shows it).
    {"hoverText", "com.orvelle.brivel.plist/hoverTextEnabled", "the hover switches on reading"},
    {"hoverText", "com.orvelle.brivel.plist/hoverTypingEnabled", "the hover switches on reading"},
    {"hoverText", "com.orvelle.brivel.plist/hoverColorEnabled", "the hover switches on reading"},
    {"zoom", "com.orvelle.brivel.plist/hoverTextEnabled", "the hover switches on reading"},
    {"zoom", "com.orvelle.brivel.plist/hoverTypingEnabled", "the hover switches on reading"},
    {"zoom", "com.orvelle.brivel.plist/hoverColorEnabled", "the hover switches on reading"},
    // A shortcut list made writes each of its rows back: zoom's in its
    // advanced sheet, the reader's on the spoken-content page.
    {"zoom", "com.orvelle.brivel.plist/ZoomHotkeys", "the zoom shortcuts when their list is made"},
    {"spokenContent", "com.orvelle.brivel.plist/AccessibilityReaderHotkeys", "the reader shortcuts when their list is made"},
    // Live captions write their font and colours back in their stored forms
    // when their model is made.
    {"systemTranscription", "com.orvelle.brivel.plist/systemTranscriptionTranscriptionViewFont",
     "the live-captions font on reading"},
    {"systemTranscription", "com.orvelle.brivel.plist/systemTranscriptionTranscriptionViewCustomFontColor",
     "the live-captions colours on reading"},
    {"systemTranscription", "com.orvelle.brivel.plist/systemTranscriptionTranscriptionViewCustomBackgroundColor",
     "the live-captions colours on reading"},
};

bool isAsked(const BVPPanel& panel, const QString& change) {
    for (const AskedWrite& asked : kAskedWrites)
        if ((!*asked.panel || panel.rawValue() == QLatin1String(asked.panel)) && change == QLatin1String(asked.change))
            return true;
    return false;
}

// A write a button's sheet asks for: the button (its object name), the change.
struct AskedByOpener {
    const char* panel;
    const char* opener;
    const char* change;
    const char* why;
};
const AskedByOpener kAskedByOpeners[] = {
    // Add makes a style, active at once, that stays whatever closes its editor.
    {"captions", "AX_CAPTIONING_ADD_PROFILE", "com.orvelle.mediaaccessibility.plist/Profiles", "the style Add made"},
    {"captions", "AX_CAPTIONING_ADD_PROFILE", "com.orvelle.mediaaccessibility.plist/ActiveProfileID",
     "the style Add made"},
};

bool isAskedByOpener(const BVPPanel& panel, const QString& opener, const QString& change) {
    for (const AskedByOpener& asked : kAskedByOpeners)
        if (panel.rawValue() == QLatin1String(asked.panel) && opener == QLatin1String(asked.opener) &&
            change == QLatin1String(asked.change))
            return true;
    return false;
}

using OpeningWritesNothingOfEveryPageTest = ServicesTest;

} // namespace

TEST_F(OpeningWritesNothingOfEveryPageTest, OpeningAndClosingAPageOrSheetWritesOnlyWhatItAsksFor) {
    QStringList faults;
    // For a sheet, the page first: what its own opening writes is the page's.
    PreferenceFileBytes before;
    for (const SweptCase& swept : everyPageAndSheet({}, [&before] { before = preferenceFileBytes(); })) {
        SCOPED_TRACE(swept.name.toStdString());
        const AuditSubject subject = swept.make({});
        if (!subject.root) continue;
        settle();
        if (!swept.isSheet()) {
            subject.root->hide();
        } else {
            Vistra::HostingWidget& host = *sweptSheetHost(subject);
            if (swept.kind != SweptCase::Kind::pressedSheet || !closeSheet(host, Closing::cancel))
                if (!closeSheet(host, Closing::okOrDone)) closeSheet(host, Closing::escape);
        }
        settle();
        deliverPostedEvents();
        for (const QString& change : preferenceFileChanges(before, preferenceFileBytes()))
            if (!isAsked(swept.panel, change) &&
                !(swept.kind == SweptCase::Kind::pressedSheet && isAskedByOpener(swept.panel, swept.opener, change)))
                faults << swept.name + QStringLiteral(": opening wrote ") + change;
    }
    EXPECT_TRUE(everySweptCaseOpened());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("\n")).toStdString();
}

// The paths users take, under stored values that are not the defaults:
// every key a page or its revealed sheets read is stored, in turn, as a
// value of each kind (a switch on, a number no choice holds, a fraction no
// step reaches, a text no option is); the caption styles hold one style as
// another program stores it, chosen. Each page is opened, Tabbed through
// (each colour picker's "Change Custom Color…" chosen and its panel left
// with Escape: what that choice writes is the user's) and closed; each
// button of it that opens a sheet is pressed, and each sheet (those buttons open, and those a search key reveals) Tabbed through
// and closed by each of its ways: OK or Done, Cancel, Escape and its window
// closing. The files stay byte for byte, but for
// the writes the tables name.
namespace {

// Writes asked for beyond opening's: values reading replaces or keeps within
// range when what is stored cannot be used.
const AskedWrite kAskedUnderStoredValues[] = {
    // A timing stored outside its range is stored within it on reading.
    {"switchControl", "com.orvelle.brivel.plist/switchControlHideUITimeout", "a timing stored within its range"},
    {"switchControl", "com.orvelle.brivel.plist/switchControlCoalescePressesDuration", "a timing stored within its range"},
    {"switchControl", "com.orvelle.brivel.plist/switchControlMinimumPressDuration", "a timing stored within its range"},
    {"switchControl", "com.orvelle.brivel.plist/switchControlFirstElementDelay", "a timing stored within its range"},
    {"switchControl", "com.orvelle.brivel.plist/switchControlAutoScanElementInterval", "a timing stored within its range"},
    {"switchControl", "com.orvelle.brivel.plist/switchControlAutoScanPanelInterval", "a timing stored within its range"},
    {"switchControl", "com.orvelle.brivel.plist/switchControlSweepingCursorSpeed", "a timing stored within its range"},
    {"switchControl", "com.orvelle.brivel.plist/switchControlHoldBeforeRepeatDuration", "a timing stored within its range"},
    {"keyboard", "com.orvelle.brivel.plist/fullKeyboardAccessFocusRingTimeout", "a timing stored within its range"},
    // The display that zooms now is stored where another one is (zoom's
    // controller, which the hover-text page makes too).
    {"zoom", "com.orvelle.brivel.plist/zoomDisplayID", "the display that zooms"},
    {"hoverText", "com.orvelle.brivel.plist/zoomDisplayID", "the display that zooms"},
};

// What opening may write besides (opening: the page itself, not a sheet
// over it, where reading stores what it cannot use).
bool isAskedUnderStoredValues(const BVPPanel& panel, const QString& change, bool opening, const QString& opener = {}) {
    if (isAsked(panel, change)) return true;
    // A stored list of another type is kept aside under a key of its own.
    if (opening && change.contains(QLatin1String(".setAside-"))) return true;
    for (const AskedWrite& asked : kAskedUnderStoredValues)
        if (opening && panel.rawValue() == QLatin1String(asked.panel) && change == QLatin1String(asked.change))
            return true;
    return isAskedByOpener(panel, opener, change);
}

// Tabs once round every control of window, as a user does.
void tabThrough(QWidget* window) {
    if (!window) return;
    const QList<QWidget*> chain = tabFocusChain(window);
    if (chain.isEmpty()) return;
    focusStopsOfTabWalk(window, chain.first());
    settle();
    deliverPostedEvents();
}

// Each colour picker's "Change Custom Color…" chosen, and the colour panel
// it opens left with Escape, as a user who changes their mind. Choosing it
// writes the custom colour (Escape puts the colour back): the keys those
// choices wrote are answered, as the user's own.
QStringList leaveEachCustomColorPanel(QWidget* window) {
    QStringList chosen;
    if (!window) return chosen;
    for (const QPointer<QComboBox> combo : window->findChildren<QComboBox*>()) {
        if (!combo || !combo->isVisible() || !combo->isEnabled()) continue;
        for (int i = 0; i < combo->count(); ++i) {
            if (combo->itemData(i, Vistra::kPickerItemIdentifierRole).toString() !=
                QLatin1String("AX_CHOOSE_CUSTOM_COLOR"))
                continue;
            const PreferenceFileBytes before = preferenceFileBytes();
            combo->setCurrentIndex(i);
            Q_EMIT combo->activated(i);
            settle();
            Platform::ColorPanel& panel = Platform::Services::current().colorPanel();
            if (panel.isVisible()) panel.cancel();
            settle();
            chosen << preferenceFileChanges(before, preferenceFileBytes());
            break;
        }
    }
    return chosen;
}

} // namespace

TEST_F(OpeningWritesNothingOfEveryPageTest, WalkingEveryPageAndSheetUnderStoredValuesWritesOnlyWhatItAsksFor) {
    QStringList faults;
    const auto check = [&faults](const BVPPanel& panel, const QString& where, const PreferenceFileBytes& before,
                                 bool opening, const QString& opener = {}, const QStringList& chosen = {}) {
        for (const QString& change : preferenceFileChanges(before, preferenceFileBytes()))
            if (!chosen.contains(change) && !isAskedUnderStoredValues(panel, change, opening, opener))
                faults << where + QStringLiteral(" wrote ") + change;
    };
    std::map<BVPPanel, std::set<SeededKey>> keysOf;
    for (const BVPPanel panel : BVPPanel::allCases()) keysOf[panel] = keysReadBy(panel, sheetRevealingKeys(panel));
    // What the subject being made is seeded with, and the files as its own
    // opening found them.
    std::function<void()> seed;
    PreferenceFileBytes before;
    const std::vector<SweptCase> cases =
        everyPageAndSheet([&seed] { seed(); }, [&before] { before = preferenceFileBytes(); });
    for (const SeedKind& kind : kSeedKinds) {
        for (const SweptCase& swept : cases) {
            // The page's walk presses each of its buttons and closes each
            // sheet that opens every way: those sheets are walked there.
            if (swept.kind == SweptCase::Kind::pressedSheet) continue;
            const BVPPanel panel = swept.panel;
            SCOPED_TRACE(swept.name.toStdString());
            const QString seeded = swept.name + QStringLiteral(" (") + QLatin1String(kind.name) + u')';
            seed = seeding(keysOf[panel], kind.value);
            if (swept.isSheet()) {
                // Tabbed through and closed by each way.
                for (const Closing closing : kClosings) {
                    const AuditSubject sheet = swept.make({});
                    if (!sheet.root) continue;
                    tabThrough(sheet.root);
                    const QStringList chosen = leaveEachCustomColorPanel(sheet.root);
                    if (!closeSheet(*sweptSheetHost(sheet), closing)) continue;
                    check(panel, seeded + QStringLiteral(" closed by ") + QLatin1String(closingName(closing)), before,
                          false, {}, chosen);
                }
                continue;
            }
            // The page: opened, Tabbed through, each sheet a button opens
            // closed by each way, then its window closed.
            const AuditSubject page = swept.make({});
            if (!page.root) continue;
            settle();
            tabThrough(page.root);
            const QStringList chosenOnPage = leaveEachCustomColorPanel(page.root);
            check(panel, seeded + QStringLiteral(": opening and Tab"), before, true, {}, chosenOnPage);
            const QPointer<QWidget> root(page.root);
            Vistra::HostingWidget* host = hostOf(root);
            for (const auto& control : AccessibilityAuditDetail::sweptControls(root)) {
                if (!root || !root->isVisible() || !host) break;
                QPointer<QWidget> w(AccessibilityAuditDetail::currentControl(root, control));
                auto* button = qobject_cast<QAbstractButton*>(w.data());
                if (!button || button->isCheckable() || !button->isVisible() || !button->isEnabled()) continue;
                for (const Closing closing : kClosings) {
                    if (!w || !root || !root->isVisible()) break;
                    const PreferenceFileBytes pressed = preferenceFileBytes();
                    const QList<QWidget*> dialogs = AccessibilityAuditDetail::shownDialogs();
                    qobject_cast<QAbstractButton*>(w.data())->click();
                    settle();
                    deliverPostedEvents();
                    if (Vistra::Inspector(*host).openSheetCount() == 0) {
                        // No sheet: what the press did is the user's own.
                        AccessibilityAuditDetail::closeDialog(AccessibilityAuditDetail::dialogShownSince(dialogs));
                        break;
                    }
                    tabThrough(Vistra::Inspector(*host).sheet().window());
                    const QStringList chosen = leaveEachCustomColorPanel(Vistra::Inspector(*host).sheet().window());
                    const bool closed = closeSheet(*host, closing);
                    if (closed)
                        check(panel,
                              seeded + QStringLiteral(": the sheet of ") + control.id + QStringLiteral(" closed by ") +
                                  QLatin1String(closingName(closing)),
                              pressed, false, control.id.section(u'|', 0, 0), chosen);
                }
            }
            if (root) {
                const PreferenceFileBytes shown = preferenceFileBytes();
                root->close();
                settle();
                deliverPostedEvents();
                check(panel, seeded + QStringLiteral(": its window closing"), shown, false);
            }
        }
    }
    seed = {};
    EXPECT_TRUE(everySweptCaseOpened());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("\n")).toStdString();
}
