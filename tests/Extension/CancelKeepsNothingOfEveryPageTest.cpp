#include "Controls/HotKeys/BVPVoiceControlConfigKeyEditor.h"
#include "Extension/BrivelPrefClass.h"
#include "Framework/BVPPanel.h"
#include "Pages/SpokenContent/BVPSpeakSelectionHotKeyCaptureField.h"
#include "Platform/AccessoryManager.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/Localization.h"
#include "Platform/Services.h"
#include "Platform/Simulated/ScriptedCameraList.h"
#include "Platform/Simulated/SimulatedAccessoryManager.h"
#include "Platform/Support/BVPreferences.h"
#include "Support/ClassicAlerts.h"
#include "Support/ForcedSweep.h"
#include "Support/ForcedSweepSubjects.h"
#include "Support/KeyInput.h"
#include "Support/MouseInput.h"
#include "Support/PageTestSupport.h"
#include "Support/PostedEvents.h"
#include "Support/PreferenceFileBytes.h"
#include "Support/TestServices.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Inspector.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>
#include <QSet>
#include <QStringList>

// Cancel keeps nothing: every sheet with Cancel that a search key of a
// registry page reveals is opened as the host opens it (debug switch on,
// every row shown), and everything it holds is operated as a user would:
// every control, each shortcut field records Ctrl+Shift+K, each alert a
// control raises is answered with its first choice, and each sheet a control
// opens is operated the same way and closed with OK. Then Cancel: every
// preference file is as it was before the sheet was opened (its page
// shown, its opener not yet run), byte for byte, and a file or key that was
// not there is not there. A sheet whose own Cancel is meant to keep some
// writes is named in the table of exemptions below, with why and with the
// keys it may keep; anything else it keeps fails as any sheet's would.

namespace {

using AccessibilityAuditDetail::operate;
using AccessibilityAuditDetail::sweptControls;

// A camera, so the head pointer's camera options open.
void addCamera() { Platform::ScriptedCameraList::shared().add({QStringLiteral("cam-1"), QStringLiteral("Desk Camera")}); }

// Every row shown, and the camera.
const SweptSetup kCancelSweepSetup{.prepare = [] {
    BVSetShowAllPrefPaneUIForDebugging(true);
    addCamera();
}};

bool isCancelButton(const QAbstractButton* button) {
    return button->objectName() == QLatin1String("AX_CANCEL") ||
           button->text() == Platform::localized(QStringLiteral("global.button.cancel"));
}

bool isClosingButton(const QWidget* w) {
    const QString name = w->objectName();
    const auto* button = qobject_cast<const QAbstractButton*>(w);
    return name == QLatin1String("AX_OK") || name == QLatin1String("AX_HELP_BUTTON") || (button && isCancelButton(button));
}

// Answers every alert on screen with its first choice (a confirmation goes
// ahead: a restore, a removal).
void answerAlerts() {
    for (int i = 0; i < 4; ++i) {
        QMessageBox* box = visibleClassicAlert();
        if (!box) return;
        QAbstractButton* first = nullptr;
        for (QAbstractButton* button : box->buttons())
            if (button->property("vistraButtonIndex").toInt() == 0 && button->property("vistraButtonIndex").isValid())
                first = button;
        if (!first) first = box->defaultButton();
        if (!first && !box->buttons().isEmpty()) first = box->buttons().first();
        if (!first) return;
        first->click();
        settle();
    }
}

// Each shortcut field not recorded into yet records Ctrl+Shift+K.
void recordShortcuts(QWidget* root, QSet<const QWidget*>& recorded) {
    QList<QWidget*> fields;
    for (auto* field : root->findChildren<BVPVoiceControlConfigKeyEditor*>()) fields << field;
    for (auto* field : root->findChildren<BVPSpeakSelectionHotKeyCaptureField*>()) fields << field;
    for (QWidget* field : fields) {
        if (!field->isVisible() || recorded.contains(field)) continue;
        recorded.insert(field);
        QPointer<QWidget> alive(field);
        field->setFocus(Qt::MouseFocusReason);
        sendLeftMouse(field, QEvent::MouseButtonPress, field->rect().center());
        if (alive) sendLeftMouse(field, QEvent::MouseButtonRelease, field->rect().center());
        if (alive) tapKey(field, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
        settle();
    }
}

// Operates everything the topmost sheet of host holds (it is the depth-th
// sheet open there); answers whether it is still open.
bool operateSheet(Vistra::HostingWidget& host, int depth) {
    QPointer<QWidget> window = Vistra::Inspector(host).sheet().window();
    if (!window) return false;
    QSet<const QWidget*> recorded;
    recordShortcuts(window, recorded);
    for (const auto& control : sweptControls(window)) {
        if (!window || Vistra::Inspector(host).openSheetCount() < depth) return false;
        if (!control.widget || !control.widget->isVisible() || isClosingButton(control.widget)) continue;
        if (qobject_cast<BVPVoiceControlConfigKeyEditor*>(control.widget)) continue;
        operate(control.widget);
        settle();
        answerAlerts();
        if (window) recordShortcuts(window, recorded);
        // A sheet the control opened: operated, then kept with OK.
        if (depth < 3 && Vistra::Inspector(host).openSheetCount() > depth) {
            if (operateSheet(host, depth + 1)) {
                Vistra::Inspector nested = Vistra::Inspector(host).sheet();
                if (!nested.pressDefault()) nested.cancel();
                settle();
                answerAlerts();
            }
            while (Vistra::Inspector(host).openSheetCount() > depth) {
                Vistra::Inspector(host).sheet().cancel();
                settle();
                answerAlerts();
            }
        }
    }
    return window && Vistra::Inspector(host).openSheetCount() >= depth;
}

bool hasCancel(QWidget* window) {
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->isVisible() && isCancelButton(button)) return true;
    return false;
}

// Headphones that take accommodations, connected, with the section shown:
// "Custom Audio Setup" opens the set-up.
void connectAccommodationHeadphones() {
    kCancelSweepSetup.prepare();
    Platform::Services::current().featureFlags().simulateEnabled("Accessibility", "QTAEverywhere", true);
    auto& accessories = Platform::SimulatedAccessoryManager::shared();
    const QString address = QStringLiteral("AA:BB:CC:DD:EE:07");
    accessories.setQTAEverywhereSupported(address, true);
    Platform::AccessoryRoute route;
    route.route = {{QStringLiteral("name"), QStringLiteral("Headphones")}};
    route.address = address;
    accessories.setCurrentRoute(route);
}

// Sheets no search key reveals, opened by a row of their page: by its
// navigation key, or by the text (a strings key) of a button with none.
struct OpenedSheet {
    BVPPanel panel;
    const char* row;
    SweptSetup setup = kCancelSweepSetup;
    bool byText = false;
};
const OpenedSheet kOpenedSheets[] = {
    {BVPPanel::audio, "AX_BACKGROUND_SOUND_TIMER_CHOOSE"},
    {BVPPanel::audio, "AX_BACKGROUND_SOUND_FILTER_CHOOSE"},
    // Its Cancel asks first; Stop Setup is the first answer.
    {BVPPanel::audio, "AX_QTA_SETUP", {.prepare = connectAccommodationHeadphones}},
    // The reader's options, through the button beside its switch.
    {BVPPanel::spokenContent, "accessibilityReader.options", kCancelSweepSetup, true},
    // The caption-style editor over a style Add has just made.
    {BVPPanel::captions, "AX_CAPTIONING_ADD_PROFILE"},
};

// The sheets whose Cancel takes back only what it is meant to, and
// everything else it may leave changed ("<file name>/<key>"). Every other
// key it leaves changed still fails, and so does an entry whose sheet is
// not swept: no sheet is left out of the sweep unseen.
struct CancelExemption {
    const char* sheet;  // as the sweep names it
    QStringList mayKeep;
    const char* reason;
};
const CancelExemption kCancelExemptions[] = {
    {"spokenContent (sheet revealed by speakAnnouncementsOptions)",
     {"com.orvelle.speech.synthesis.general.prefs.plist/TalkingAlertsCustomPhraseArray"},
     "Cancel puts back voice, phrase choice and delay; the phrases its phrase editor stored with OK stay"},
    {"spokenContent (sheet opened by accessibilityReader.options)",
     {"com.orvelle.brivel.plist/AccessibilityReaderHotkeys", "com.orvelle.brivel.plist/accessibilityReaderAutoStartSpeaking"},
     "Cancel writes automatic speaking back as it was when the sheet opened; a shortcut recorded meanwhile is "
     "the system's at once and stays"},
    {"captions (sheet opened by AX_CAPTIONING_ADD_PROFILE)",
     {"com.orvelle.mediaaccessibility.plist/Profiles", "com.orvelle.mediaaccessibility.plist/ActiveProfileID"},
     "Cancel writes the style's own copy back; the style Add made just before the editor opened stays, chosen"},
};

const CancelExemption* exemptionOf(const QString& where) {
    for (const CancelExemption& exemption : kCancelExemptions)
        if (where == QLatin1String(exemption.sheet)) return &exemption;
    return nullptr;
}

// Writes every read of a page makes, so also the read that follows Cancel's
// put-back (announced as a write is): the head pointer writes back the
// sensitivity and the tolerance it read.
bool isWrittenByReading(const QString& change) {
    return change == QLatin1String("com.orvelle.brivel.plist/headMouseSensitivity") ||
           change == QLatin1String("com.orvelle.brivel.plist/headMouseTolerance");
}

// Operates the sheet subject holds, cancels it and names what Cancel kept
// of what was written since before (taken before the sheet's opener ran), or
// that the sheet closed before Cancel could be pressed.
QStringList cancelKept(const AuditSubject& subject, const PreferenceFileBytes& before, const QString& where,
                       QStringList& swept) {
    auto* sweptSubject = static_cast<ForcedSweepDetail::SweptSubject*>(subject.owner.get());
    Vistra::HostingWidget* host = sweptSubject->sheetHost;
    if (!host) return {where + QStringLiteral(": no page")};
    settle();
    if (!operateSheet(*host, 1)) return {where + QStringLiteral(": closed before Cancel could be pressed")};
    Vistra::Inspector(*host).sheet().cancel();
    settle();
    answerAlerts();  // a set-up asks before it stops
    settle();
    deliverPostedEvents();
    swept << where;
    const CancelExemption* exemption = exemptionOf(where);
    QStringList kept;
    for (const QString& change : preferenceFileChanges(before, preferenceFileBytes()))
        if (!isWrittenByReading(change) && !(exemption && exemption->mayKeep.contains(change)))
            kept << where + QStringLiteral(": Cancel kept ") + change;
    return kept;
}

using CancelKeepsNothingOfEveryPageTest = ServicesTest;

} // namespace

TEST_F(CancelKeepsNothingOfEveryPageTest, EverySheetWithCancelLeavesEveryPreferenceFileAsItWas) {
    QStringList faults, swept;
    for (const BVPPanel panel : BVPPanel::allCases()) {
        if (isPlaceholderPage(panel)) continue;
        for (const QString& key : sheetRevealingKeys(panel, addCamera)) {
            const QString where = panel.rawValue() + QStringLiteral(" (sheet revealed by ") + key + u')';
            SCOPED_TRACE(where.toStdString());
            PreferenceFileBytes before;
            AuditSubject subject =
                sweptRevealedSheet(panel, key, addCamera, [&before] { before = preferenceFileBytes(); })({});
            if (!subject.root || !hasCancel(subject.root)) continue;
            faults << cancelKept(subject, before, where, swept);
        }
    }
    for (const OpenedSheet& opened : kOpenedSheets) {
        const QString where = opened.panel.rawValue() + QStringLiteral(" (sheet opened by ") + opened.row + u')';
        SCOPED_TRACE(where.toStdString());
        const QString row = QString::fromLatin1(opened.row);
        const bool byText = opened.byText;
        PreferenceFileBytes before;
        AuditSubject subject = sweptRegisteredSheet(
            opened.panel,
            [row, byText, &before](const Vistra::Inspector& page) {
                before = preferenceFileBytes();
                (byText ? page.rowWithText(Platform::localized(row)) : page.row(row)).press();
            },
            opened.setup)({});
        ASSERT_NE(subject.root, nullptr);
        faults << cancelKept(subject, before, where, swept);
    }
    // The sheets the trials saw keep what Cancel took back are among them.
    for (const char* instance : {"zoom (sheet revealed by zoomAdvancedOptions)",
                                 "spokenContent (sheet revealed by speakSelectionOptions)",
                                 "pointerControl (sheet revealed by headPointerOptions)",
                                 "audio (sheet opened by AX_QTA_SETUP)"})
        EXPECT_TRUE(swept.contains(QLatin1String(instance))) << instance;
    for (const CancelExemption& exemption : kCancelExemptions)
        EXPECT_TRUE(swept.contains(QLatin1String(exemption.sheet))) << "exempted, but not swept: " << exemption.sheet;
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("\n")).toStdString();
}
