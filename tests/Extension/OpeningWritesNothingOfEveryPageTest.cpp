#include "Extension/BrivelPrefClass.h"
#include "Extension/BrivelPrefRootView.h"
#include "Extension/BrivelPrefSettings.h"
#include "Framework/BVPPanel.h"
#include "Platform/Support/BVPreferences.h"
#include "Support/ForcedSweepSubjects.h"
#include "Support/PageTestSupport.h"
#include "Support/PostedEvents.h"
#include "Support/PreferenceFileBytes.h"
#include "Support/TestServices.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Inspector.h"

#include <QStringList>

// Opening writes nothing: every registry page, and every sheet a search key
// of it reveals, is opened as the host opens it (debug switch on, every row
// shown) and closed again (a sheet with OK or Done, then the page leaves the
// screen). No preference file changes, but for the writes the table below
// names: each is a write the page's or sheet's own description asks for.

namespace {

const SweptSetup kOpeningSweepSetup{.prepare = [] { BVSetShowAllPrefPaneUIForDebugging(true); }};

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
    // OK of the navigation-timing sheet passes both scan intervals on, also
    // unchanged, and each timing setter writes its value.
    {"switchControl", "com.orvelle.brivel.plist/switchControlAutoScanPanelInterval", "the scan intervals on OK"},
    {"switchControl", "com.orvelle.brivel.plist/switchControlAutoScanElementInterval", "the scan intervals on OK"},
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

using OpeningWritesNothingOfEveryPageTest = ServicesTest;

} // namespace

TEST_F(OpeningWritesNothingOfEveryPageTest, OpeningAndClosingAPageOrSheetWritesOnlyWhatItAsksFor) {
    QStringList faults;
    for (const BVPPanel panel : BVPPanel::allCases()) {
        if (isPlaceholderPage(panel)) continue;
        SCOPED_TRACE(panel.rawValue().toStdString());
        {
            PreferenceFileBytes before;
            const AuditSubject page = sweptPage(
                [panel, &before] {
                    before = preferenceFileBytes();
                    return sweptRegisteredPageMaker(panel)();
                },
                kOpeningSweepSetup)({});
            ASSERT_NE(page.root, nullptr);
            settle();
            page.root->hide();
            settle();
            for (const QString& change : preferenceFileChanges(before, preferenceFileBytes()))
                if (!isAsked(panel, change)) faults << panel.rawValue() + QStringLiteral(": opening wrote ") + change;
        }
        for (const QString& key : sheetRevealingKeys(panel)) {
            // The page first: what its own opening writes is the page's.
            PreferenceFileBytes before;
            const AuditSubject sheet =
                sweptRevealedSheet(panel, key, {}, [&before] { before = preferenceFileBytes(); })({});
            if (!sheet.root) continue;
            auto* swept = static_cast<ForcedSweepDetail::SweptSubject*>(sheet.owner.get());
            Vistra::Inspector shown = Vistra::Inspector(*swept->sheetHost).sheet();
            if (!shown.pressDefault()) shown.cancel();
            settle();
            deliverPostedEvents();
            const QString where = panel.rawValue() + QStringLiteral(" (sheet revealed by ") + key + u')';
            for (const QString& change : preferenceFileChanges(before, preferenceFileBytes()))
                if (!isAsked(panel, change)) faults << where + QStringLiteral(": opening wrote ") + change;
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("\n")).toStdString();
}
