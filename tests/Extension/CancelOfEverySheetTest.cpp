#include "Controls/HotKeys/BVPVoiceControlConfigKeyEditor.h"
#include "Extension/BrivelPrefClass.h"
#include "Framework/BVPPanel.h"
#include "Pages/SpokenContent/BVPSpeakSelectionHotKeyCaptureField.h"
#include "Platform/AccessoryManager.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/Localization.h"
#include "Platform/PreferenceStore.h"
#include "Platform/PropertyList.h"
#include "Platform/Scheduler.h"
#include "Platform/Services.h"
#include "Platform/Simulated/ScriptedCameraList.h"
#include "Platform/Simulated/SimulatedAccessoryManager.h"
#include "Platform/Support/BVPreferences.h"
#include "Support/ClassicAlerts.h"
#include "Support/EveryPageAndSheet.h"
#include "Support/ForcedSweep.h"
#include "Support/ForcedSweepSubjects.h"
#include "Support/KeyInput.h"
#include "Support/MouseInput.h"
#include "Support/PageTestSupport.h"
#include "Support/PostedEvents.h"
#include "Support/PreferenceFileBytes.h"
#include "Support/PreferenceWriters.h"
#include "Support/TestServices.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Inspector.h"

#include "Support/SheetClosing.h"
#include "Support/ShownValues.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

// Cancel as each sheet's own: every sheet with Cancel that everyPageAndSheet
// finds (those a search key of a registry page reveals, and those a button
// of its page opens), and the headphone set-up, is opened (debug switch on, every row shown), and everything it holds is operated as a user would:
// every control, each shortcut field records Ctrl+Shift+K, each alert a
// control raises is answered with its first choice, and each sheet a control
// opens is operated the same way and closed with OK. Then, with the sheet
// still open, another part of this process writes a key (as a background job
// or another page does) and another program changes a key the sheet never
// wrote. Then Cancel. The table below says, sheet by sheet, the keys its
// Cancel restores (each written while the sheet was open, each back as it
// was before the sheet's opener ran) and the keys it keeps, with why; any
// other key left changed fails, and so does either outside write taken back.
// Then each sheet is opened afresh and, while it is open, another window
// changes every key operating it stored: its controls show the new values,
// and Cancel, touching nothing, leaves each as that window set it. A sheet
// with Cancel the table does not name fails.

namespace {

using AccessibilityAuditDetail::currentControl;
using AccessibilityAuditDetail::operate;
using AccessibilityAuditDetail::StoreAccessRecorder;
using AccessibilityAuditDetail::SweptControl;
using AccessibilityAuditDetail::sweptControls;
using Access = Platform::PreferenceStore::Access;

// A camera, so the head pointer's camera options open.
void addCamera() { Platform::ScriptedCameraList::shared().add({QStringLiteral("cam-1"), QStringLiteral("Desk Camera")}); }

bool isClosingButton(const QWidget* w) {
    const QString name = w->objectName();
    return name == QLatin1String("AX_OK") || name == QLatin1String("AX_HELP_BUTTON") || isSheetCancelButton(w);
}

bool isVoiceControlKeyField(const QWidget* w) { return qobject_cast<const BVPVoiceControlConfigKeyEditor*>(w); }

// The controls of a sheet the sweep does not operate, and why.
struct NotOperated {
    const char* what;
    bool (*is)(const QWidget*);
    const char* why;
};
const NotOperated kNotOperated[] = {
    {"OK, Cancel and Help", isClosingButton, "the sweep closes the sheet itself: a nested one with OK, the swept one with Cancel"},
    {"a voice-control key field", isVoiceControlKeyField, "it records Ctrl+Shift+K (recordShortcuts) instead"},
};

bool isNotOperated(const QWidget* w) {
    return std::any_of(std::begin(kNotOperated), std::end(kNotOperated), [w](const NotOperated& n) { return n.is(w); });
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

// Called once the shortcuts of the first sheet are recorded (with no
// control), then after each of its controls is operated, with what that
// opened done.
using AfterEach = std::function<void(const SweptControl* control)>;

// Operates everything the topmost sheet of host holds (it is the depth-th
// sheet open there); answers whether it is still open.
bool operateSheet(Vistra::HostingWidget& host, int depth, const AfterEach& afterEach = {}) {
    QPointer<QWidget> window = Vistra::Inspector(host).sheet().window();
    if (!window) return false;
    QSet<const QWidget*> recorded;
    recordShortcuts(window, recorded);
    if (afterEach) afterEach(nullptr);
    for (const auto& control : sweptControls(window)) {
        if (!window || Vistra::Inspector(host).openSheetCount() < depth) return false;
        if (!control.widget || !control.widget->isVisible() || isNotOperated(control.widget)) continue;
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
        if (afterEach) afterEach(&control);
    }
    return window && Vistra::Inspector(host).openSheetCount() >= depth;
}

// Headphones that take accommodations, connected, with the section shown:
// "Custom Audio Setup" opens the set-up.
void connectAccommodationHeadphones() {
    BVSetShowAllPrefPaneUIForDebugging(true);
    Platform::Services::current().featureFlags().simulateEnabled("Accessibility", "QTAEverywhere", true);
    auto& accessories = Platform::SimulatedAccessoryManager::shared();
    const QString address = QStringLiteral("AA:BB:CC:DD:EE:07");
    accessories.setQTAEverywhereSupported(address, true);
    Platform::AccessoryRoute route;
    route.route = {{QStringLiteral("name"), QStringLiteral("Headphones")}};
    route.address = address;
    accessories.setCurrentRoute(route);
}

// The headphone set-up opens only with headphones that take accommodations
// connected, which the services the sheet listing runs under have not: it
// is opened by its row. Its Cancel asks first; Stop Setup is the first answer.
struct OpenedSheet {
    BVPPanel panel;
    const char* row;
    SweptSetup setup;
};
const OpenedSheet kHeadphoneSetUp{BVPPanel::audio, "AX_QTA_SETUP", {.prepare = connectAccommodationHeadphones}};

// What one sheet's Cancel restores and what it keeps ("<file name>/<key>").
struct CancelRow {
    const char* sheet;  // as the sweep names it
    QStringList restores;
    QStringList keeps;
    const char* why;  // why it keeps them
};

#define BRIVEL_KEYS(file, ...) prefixed(QStringLiteral(file ".plist/"), {__VA_ARGS__})
QStringList prefixed(const QString& file, std::initializer_list<const char*> keys) {
    QStringList out;
    for (const char* key : keys) out << file + QLatin1String(key);
    return out;
}

const std::vector<CancelRow>& cancelRows() {
    static const std::vector<CancelRow> rows{
        {"zoom: sheet revealed by zoomAdvancedOptions",
         BRIVEL_KEYS("com.orvelle.brivel", "zoomDisableSpanDesk", "zoomFlashScreenOnNotificationEnabled",
                     "zoomFocusActivationZone", "zoomFocusFollowMode", "zoomFocusMovement", "zoomFocusMovementDelay",
                     "zoomIndividualDisplays", "zoomInvertColors", "zoomKeepZoomWindowStationary",
                     "zoomLargerBookmarkedZoomScale", "zoomPanningMode", "zoomQuickSwitchHotKeysEnabled",
                     "zoomResizeHotKeysEnabled", "zoomRestoreZoomFactorOnStartup", "zoomScreenShareEnabled",
                     "zoomSmallerBookmarkedZoomScale", "zoomSmoothImages",
                     "zoomTemporarilyDetachFromPointerHotKeyEnabled", "zoomTemporarilyFreezePanningHotKeyEnabled",
                     "zoomTemporarilyToggleZoomHotKeyEnabled"),
         BRIVEL_KEYS("com.orvelle.brivel", "ZoomHotkeys"),
         "Cancel undoes the zoom settings' scope alone: a recorded combination and the restored defaults are the "
         "system's at once, through the shortcut table, which Cancel does not call"},
        {"spokenContent: sheet revealed by speakAnnouncementsOptions",
         BRIVEL_KEYS("com.orvelle.speech.synthesis.general.prefs", "TalkingAlertsPhraseSelectionStrategy",
                     "TalkingAlertsSelectedPhraseIndex", "TalkingAlertsSelectedVoiceCreator",
                     "TalkingAlertsSelectedVoiceID", "TalkingAlertsSpeakPhraseFlag", "TalkingAlertsStartDelay"),
         BRIVEL_KEYS("com.orvelle.speech.synthesis.general.prefs", "TalkingAlertsCustomPhraseArray"),
         "Cancel writes back the cached voice, phrase choice and delay; the phrases its editor stored with OK stay"},
        {"spokenContent: sheet revealed by speakSelectionOptions",
         BRIVEL_KEYS("com.orvelle.brivel", "speakSelectionHighlightOptions", "speakSelectionSentenceHighlightColor",
                     "speakSelectionSentenceStyle", "speakSelectionWordHighlightColor", "spokenContentControllerMode"),
         BRIVEL_KEYS("com.orvelle.speech.synthesis.general.prefs", "SpokenUIUseSpeakingHotKeyActive"),
         "closing, by OK or Cancel, sets the key's switch to speak selection's state again"},
        {"spokenContent: sheet revealed by speakItemUnderPointerOptions",
         BRIVEL_KEYS("com.orvelle.brivel", "speakItemUnderMouseDelayTime", "speakItemUnderMouseMode",
                     "speakItemUnderMouseVerbosity"),
         {}, ""},
        {"spokenContent: sheet revealed by typingEchoOptions", BRIVEL_KEYS("com.orvelle.brivel", "typingEchoOptions"),
         {}, ""},
        {"audio: sheet revealed by backgroundSoundSelect", {}, {}, ""},
        {"keyboard: sheet revealed by stickyKeysOptions",
         BRIVEL_KEYS("com.orvelle.brivel", "stickyKeysBeepOnModifier", "stickyKeysDisplayModifiers",
                     "stickyKeysShiftToggles"),
         {}, ""},
        {"keyboard: sheet revealed by slowKeysOptions",
         BRIVEL_KEYS("com.orvelle.brivel", "slowKeysBeepOnKey", "slowKeysDelay"), {}, ""},
        {"pointerControl: sheet revealed by mouseOptions",
         BRIVEL_KEYS("com.orvelle.hidSystem.testhost", "HIDMouseScrollAcceleration") +
             BRIVEL_KEYS("com.orvelle.machineSettings", "com.orvelle.scrollwheel.scaling") +
             BRIVEL_KEYS("com.orvelle.brivel", "mouseScrollEnabled"),
         {}, ""},
        {"pointerControl: sheet revealed by trackpadOptions",
         BRIVEL_KEYS("com.orvelle.brivel", "trackpadScrollEnabled") +
             BRIVEL_KEYS("com.orvelle.hidSystem.testhost", "HIDTrackpadScrollAcceleration") +
             BRIVEL_KEYS("com.orvelle.machineSettings.testhost", "com.orvelle.trackpad.tapBehavior",
                         "com.orvelle.trackpad.threeFingerDrag") +
             BRIVEL_KEYS("com.orvelle.machineSettings", "com.orvelle.trackpad.scrolling"),
         {}, ""},
        {"pointerControl: sheet revealed by mouseKeysOptions",
         BRIVEL_KEYS("com.orvelle.brivel", "mouseDriverIgnoreTrackpad", "mouseDriverInitialDelay",
                     "mouseDriverMaxSpeed", "mouseDriverOptionToggle"),
         {}, ""},
        {"pointerControl: sheet revealed by headPointerOptions",
         BRIVEL_KEYS("com.orvelle.brivel", "headMouseMode", "headMousePauseResumeSwitchEnabled",
                     "headMouseRecalibrateSwitchEnabled", "headMouseSwitches"),
         BRIVEL_KEYS("com.orvelle.brivel", "headMouseExpressionConfiguration"),
         "Cancel restores mode, speed, distance, both switches and the switch list it cached; the camera and the "
         "sensitivities kept with OK of the camera options stay"},
        {"audio: sheet opened by AX_BACKGROUND_SOUND_TIMER_CHOOSE",
         BRIVEL_KEYS("com.orvelle.hearing.backgroundsounds", "TimerEnabled", "TimerOnlyFirstSession", "TimerOption"),
         {}, ""},
        {"audio: sheet opened by AX_BACKGROUND_SOUND_FILTER_CHOOSE",
         BRIVEL_KEYS("com.orvelle.hearing.backgroundsounds", "TinnitusFilterEnabled"),
         BRIVEL_KEYS("com.orvelle.hearing.backgroundsounds", "TinnitusBalance"),
         "Cancel restores sounds, filter, mode and point; the balance is not restored"},
        {"audio: sheet opened by AX_QTA_SETUP",
         BRIVEL_KEYS("com.orvelle.personalaudio", "AccommodationTypes", "PersonalMediaEnabled"), {},
         "Stop Setup writes the progress; what its transparency nodes and Skip wrote stays"},
        {"spokenContent: sheet opened by Reader Options#0",
         BRIVEL_KEYS("com.orvelle.brivel", "accessibilityReaderAutoStartSpeaking"),
         BRIVEL_KEYS("com.orvelle.brivel", "AccessibilityReaderHotkeys"),
         "a shortcut recorded meanwhile is the system's at once and stays"},
        // Sheets that store only on their Save or Add: Cancel closes them and writes nothing.
        {"liveSpeech: sheet opened by AX_LIVE_SPEECH_ADD_CATEGORY", {}, {}, ""},
        {"avs: sheet opened by AX_ADAPTIVE_VOICE_SHORTCUTS_ONBOARDING", {}, {}, ""},
        {"nameRecognition: sheet opened by AX_NAME_RECOGNITION_ONBOARDING", {}, {}, ""},
        {"captions: sheet opened by AX_CAPTIONING_ADD_PROFILE", {},
         BRIVEL_KEYS("com.orvelle.mediaaccessibility", "Profiles", "ActiveProfileID"),
         "Cancel writes the style's own copy back; the style Add made just before the editor opened stays, chosen"},
    };
    return rows;
}

const CancelRow* rowOf(const QString& where) {
    for (const CancelRow& row : cancelRows())
        if (where == QLatin1String(row.sheet)) return &row;
    return nullptr;
}

// Writes every read of a page makes, so also the read that follows Cancel's
// put-back (announced as a write is): the head pointer writes back the
// sensitivity and the tolerance it read.
bool isWrittenByReading(const QString& change) {
    return change == QLatin1String("com.orvelle.brivel.plist/headMouseSensitivity") ||
           change == QLatin1String("com.orvelle.brivel.plist/headMouseTolerance");
}

// The two outside writes made while each sheet is open, to a file most
// sheets write: one by this process, one by another program.
constexpr char kOutsideDomain[] = "com.orvelle.brivel";
constexpr char kInProcessKey[] = "cancelSweepInProcessWrite";
constexpr char kOtherProgramKey[] = "cancelSweepOtherProgramWrite";
bool isOutsideWrite(const QString& change) {
    return change == QStringLiteral("com.orvelle.brivel.plist/") + QLatin1String(kInProcessKey) ||
           change == QStringLiteral("com.orvelle.brivel.plist/") + QLatin1String(kOtherProgramKey);
}

// What operating a sheet stored, key by key, and what its controls showed
// then: the values another window stores while the sheet is open afresh.
struct OperatedSheet {
    using Key = std::tuple<QString, QString, Platform::PreferenceScope>;  // domain, key, scope
    struct Stored {
        QVariant value;
        int control;  // the one whose operation stored it (in shown), -1 none showing a setting
    };
    std::map<Key, std::vector<Stored>> stored;
    struct Shown {
        SweptControl control;
        QString shown;
    };
    std::vector<Shown> shown;
    PostedNotices notices;  // what the operations posted
};

// Notes, after each operation, each key it stored with the value it has now.
AfterEach noting(OperatedSheet& operated, StoreAccessRecorder& recorder) {
    return [&operated, &recorder](const SweptControl* control) {
        int shown = -1;
        if (control && control->widget && control->widget->isVisible() && showsASetting(control->widget)) {
            shown = int(operated.shown.size());
            operated.shown.push_back({*control, shownBy(control->widget)});
        }
        Platform::PreferenceStore& store = Platform::Services::current().preferences();
        QSet<QString> seen;
        for (const Access& access : recorder.take()) {
            if (access.kind != Access::Kind::Written || access.key.isEmpty()) continue;
            const QString id = access.domain + u'/' + access.key + u'/' + QString::number(int(access.scope));
            if (seen.contains(id)) continue;
            seen.insert(id);
            const QVariant value = store.storedValue(access.domain, access.key, access.scope);
            if (value.isValid()) operated.stored[{access.domain, access.key, access.scope}].push_back({value, shown});
        }
    };
}

// Operates the sheet subject holds, writes from outside it, cancels it and
// names each departure from its row of the table.
QStringList cancelFaults(const AuditSubject& subject, const PreferenceFileBytes& before, const QString& where,
                         QStringList& swept, int serial, OperatedSheet& operated) {
    Vistra::HostingWidget* host = sweptSheetHost(subject);
    if (!host) return {where + QStringLiteral(": no page")};
    settle();
    {
        StoreAccessRecorder recorder;
        PostRecorder posts(Platform::Services::current());
        const bool open = operateSheet(*host, 1, noting(operated, recorder));
        operated.notices = posts.take();
        if (!open) return {where + QStringLiteral(": closed before Cancel could be pressed")};
    }
    const QStringList during = preferenceFileChanges(before, preferenceFileBytes());
    // A background job of this process, then another program.
    Platform::Services& services = Platform::Services::current();
    Platform::Scheduler::main().post([&services, serial] {
        services.preferences().setValue(QString::fromLatin1(kOutsideDomain), QString::fromLatin1(kInProcessKey), serial);
    });
    settle();
    writeAsAnotherProcess(services, QString::fromLatin1(kOutsideDomain), {{QString::fromLatin1(kOtherProgramKey), serial}});
    settle();
    Vistra::Inspector(*host).sheet().cancel();
    settle();
    answerAlerts();  // a set-up asks before it stops
    settle();
    deliverPostedEvents();
    swept << where;
    QStringList faults;
    Platform::PreferenceStore& store = services.preferences();
    store.synchronize(QString::fromLatin1(kOutsideDomain));
    for (const char* key : {kInProcessKey, kOtherProgramKey})
        if (store.storedValue(QString::fromLatin1(kOutsideDomain), QString::fromLatin1(key)) != QVariant(serial))
            faults << where + QStringLiteral(": Cancel took back ") + QLatin1String(key);
    const CancelRow* row = rowOf(where);
    if (!row) return faults << where + QStringLiteral(": a sheet with Cancel not in the table");
    const QStringList after = preferenceFileChanges(before, preferenceFileBytes());
    for (const QString& change : after) {
        // A file rewritten with the values it had keeps no setting.
        if (!change.contains(u'/') || isWrittenByReading(change) || isOutsideWrite(change)) continue;
        if (!row->keeps.contains(change)) faults << where + QStringLiteral(": Cancel kept ") + change;
    }
    for (const QString& key : row->restores) {
        if (!during.contains(key)) faults << where + QStringLiteral(": never wrote ") + key + QStringLiteral(", which its row says Cancel restores");
        else if (after.contains(key)) faults << where + QStringLiteral(": Cancel did not restore ") + key;
    }
    return faults;
}

// A stored value as a fault names it.
QString shownValue(const QVariant& value) {
    if (!value.isValid()) return QStringLiteral("(none)");
    const std::optional<QByteArray> xml = Platform::PropertyList::write(QVariantMap{{QStringLiteral("v"), value}});
    return xml ? QString::fromUtf8(*xml).simplified() : value.toString();
}

// A sheet opened afresh, and the page it sits on.
struct ReopenedSheet {
    AuditSubject subject;
    Vistra::HostingWidget* host = nullptr;
};
std::optional<ReopenedSheet> reopened(const AuditSubjectMaker& make) {
    ReopenedSheet sheet{make({})};
    sheet.host = sweptSheetHost(sheet.subject);
    if (!sheet.subject.root || !sheet.host) return std::nullopt;
    settle();
    return sheet;
}

// Cancels the sheet host shows and names each key of files Cancel left
// other than the other window stored it (what: how that value is named).
QStringList cancelKeeping(Vistra::HostingWidget& host, const FileValues& files, const QString& where,
                          const QString& what) {
    Vistra::Inspector(host).sheet().cancel();
    settle();
    answerAlerts();
    settle();
    deliverPostedEvents();
    Platform::PreferenceStore& store = Platform::Services::current().preferences();
    store.synchronize();
    QStringList faults;
    for (const auto& [file, values] : files)
        for (auto it = values.begin(); it != values.end(); ++it) {
            const QVariant now = store.storedValue(file.first, it.key(), file.second);
            if (!Platform::PropertyList::equal(now, it.value()))
                faults << where + QStringLiteral(": Cancel stored %1 = %2 over %3 %4")
                                      .arg(it.key(), shownValue(now), what, shownValue(it.value()));
        }
    return faults;
}

// Opens the sheet afresh; another window stores, all in one write, each key
// operating it stored, with the last value stored that differs from what is
// stored now, and posts its change (the folder watcher looks later). Each control whose operation stored
// those values must show then what it showed when it stored them; then
// Cancel, touching nothing, must leave every one as the other window set it.
// (A key whose value adds an entry is left: the sheet's own new entry, a
// caption style Add made, is another than the one operating it made.)
QStringList outsideChangeFaults(const AuditSubjectMaker& make, const OperatedSheet& operated, const QString& where) {
    const std::optional<ReopenedSheet> sheet = reopened(make);
    if (!sheet) return {where + QStringLiteral(": opened nothing the second time")};
    Platform::PreferenceStore& store = Platform::Services::current().preferences();
    FileValues files;
    std::map<OperatedSheet::Key, int> storedBy;
    for (const auto& [k, values] : operated.stored) {
        const auto& [domain, key, scope] = k;
        const QVariant now = store.storedValue(domain, key, scope);
        for (auto it = values.rbegin(); it != values.rend(); ++it) {
            if (Platform::PropertyList::equal(it->value, now)) continue;
            if (!addsAnEntry(now, it->value)) {
                files[{domain, scope}].insert(key, it->value);
                storedBy[k] = it->control;
            }
            break;
        }
    }
    if (files.empty()) return {};
    writeAsAnotherWindowThenWatcherLooks(Platform::Services::current(), files, operated.notices);
    QStringList faults;
    for (int i = 0; i < int(operated.shown.size()); ++i) {
        bool all = true, any = false;
        for (const auto& [k, values] : operated.stored)
            for (const OperatedSheet::Stored& s : values)
                if (s.control == i) {
                    any = true;
                    all = all && storedBy.count(k) && storedBy.at(k) == i;
                }
        if (!any || !all) continue;
        const OperatedSheet::Shown& was = operated.shown[size_t(i)];
        const QString shown = shownBy(currentControl(sheet->subject.root, was.control));
        if (shown != was.shown)
            faults << where + QStringLiteral(": %1 shows \"%2\" after another window stored what it showed as \"%3\"")
                                  .arg(was.control.what, shown, was.shown);
    }
    return faults << cancelKeeping(*sheet->host, files, where, QStringLiteral("another window's, untouched,"));
}

// A value neither the key held before the sheet (before) nor what the sheet
// stored (sheet): one operating stored in the first pass (a value the sheet
// itself offers, so no read of it writes it back); else, for a switch, its
// other state or its absence; for a whole number, one next to the sheet's
// (none below 0); for a real, halfway to what was stored before, or half
// more; for a text, the sheet's with a mark added; for a dictionary, the
// sheet's with each entry the sheet changed given such a value.
std::optional<QVariant> thirdValue(const QVariant& before, const QVariant& sheet,
                                   const std::vector<OperatedSheet::Stored>& operated = {}) {
    const auto isThird = [&](const QVariant& value) {
        return !Platform::PropertyList::equal(value, before) && !Platform::PropertyList::equal(value, sheet);
    };
    for (auto it = operated.rbegin(); it != operated.rend(); ++it)
        if (isThird(it->value) && !addsAnEntry(sheet, it->value)) return it->value;
    std::vector<QVariant> near;
    switch (sheet.typeId()) {
    case QMetaType::Bool: near = {!sheet.toBool(), QVariant()}; break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: {
        const qlonglong v = sheet.toLongLong();
        near = {v + 1, v - 1, v + 2};
        std::erase_if(near, [](const QVariant& n) { return n.toLongLong() < 0; });
        break;
    }
    case QMetaType::Double: {
        const double v = sheet.toDouble();
        if (before.typeId() == QMetaType::Double || before.typeId() == QMetaType::LongLong)
            near.push_back((v + before.toDouble()) / 2);
        near.push_back(v + 0.5);
        break;
    }
    case QMetaType::QString: near.push_back(sheet.toString() + QStringLiteral(" *")); break;
    case QMetaType::QVariantMap: {
        // Every entry the sheet changed (a take-back may hold each apart).
        QVariantMap map = sheet.toMap();
        const QVariantMap was = before.toMap();
        for (auto it = map.begin(); it != map.end(); ++it) {
            if (Platform::PropertyList::equal(it.value(), was.value(it.key()))) continue;
            const std::optional<QVariant> entry = thirdValue(was.value(it.key()), it.value());
            if (!entry) return std::nullopt;
            it.value() = *entry;
        }
        near.push_back(map);
        break;
    }
    default: break;
    }
    for (const QVariant& value : near)
        if (isThird(value)) return value;
    return std::nullopt;
}

// Opens the sheet afresh and operates again each control whose operation
// stored a key; then, with the sheet open, another window stores in each key
// the sheet changed a third value (neither what it held before the sheet
// nor what the sheet stored), and Cancel must leave each as that window set
// it: a take-back puts back only what still holds the sheet's own value.
QStringList thirdValueFaults(const AuditSubjectMaker& make, const OperatedSheet& operated, const QString& where) {
    if (operated.stored.empty()) return {};  // a sheet that stores only on OK
    const std::optional<ReopenedSheet> sheet = reopened(make);
    if (!sheet) return {where + QStringLiteral(": opened nothing the third time")};
    Vistra::HostingWidget* host = sheet->host;
    Platform::Services& services = Platform::Services::current();
    Platform::PreferenceStore& store = services.preferences();
    std::map<OperatedSheet::Key, QVariant> opening;
    std::set<int> storing;
    for (const auto& [k, values] : operated.stored) {
        opening[k] = store.storedValue(std::get<0>(k), std::get<1>(k), std::get<2>(k));
        for (const OperatedSheet::Stored& stored : values)
            if (stored.control >= 0) storing.insert(stored.control);
    }
    PostRecorder posts(services);
    // The sheet's writes no control showing a setting made (a set-up's
    // Continue): the sheet operated whole, as the first time.
    if (storing.empty()) operateSheet(*host, 1);
    for (const int i : storing) {
        if (Vistra::Inspector(*host).openSheetCount() < 1) break;
        QWidget* control = currentControl(sheet->subject.root, operated.shown[size_t(i)].control);
        if (!control || !control->isVisible()) continue;
        operate(control);
        settle();
        answerAlerts();
    }
    if (Vistra::Inspector(*host).openSheetCount() < 1) return {where + QStringLiteral(": closed before the third value")};
    FileValues files;
    for (const auto& [k, values] : operated.stored) {
        const auto& [domain, key, scope] = k;
        const QVariant sheet = store.storedValue(domain, key, scope);
        if (Platform::PropertyList::equal(sheet, opening[k])) continue;  // the sheet left it as it was
        if (const std::optional<QVariant> third = thirdValue(opening[k], sheet, values))
            files[{domain, scope}].insert(key, *third);
    }
    // A sheet whose operation stores keys is tried over at least one of them.
    if (files.empty())
        return {where + QStringLiteral(": operated again, it changed no key a third value could be stored in")};
    writeAsAnotherWindowThenWatcherLooks(Platform::Services::current(), files, posts.take());
    return cancelKeeping(*host, files, where, QStringLiteral("another window's third value"));
}

using CancelOfEverySheetTest = ServicesTest;

} // namespace

TEST_F(CancelOfEverySheetTest, EverySheetsCancelRestoresWhatItsOwnCancelSaysAndNothingWrittenElsewhere) {
    QStringList faults, outside, third, swept;
    int serial = 0;
    // Cancel as the table says, then Cancel over another window's change,
    // untouched and over the sheet's own; a sheet without Cancel is passed
    // over. The files as the sheet's opener found them.
    PreferenceFileBytes before;
    const auto sweepOne = [&](const QString& where, const AuditSubjectMaker& make) {
        SCOPED_TRACE(where.toStdString());
        OperatedSheet operated;
        {
            const AuditSubject subject = make({});
            if (!subject.root || !sheetCancelButton(subject.root)) return;
            faults << cancelFaults(subject, before, where, swept, ++serial, operated);
        }
        outside << outsideChangeFaults(make, operated, where);
        third << thirdValueFaults(make, operated, where);
    };
    for (const SweptCase& sheet : everyPageAndSheet(addCamera, [&before] { before = preferenceFileBytes(); }))
        if (sheet.isSheet()) sweepOne(sheet.name, sheet.make);   // a page has no Cancel
    // The headphone set-up, which opens only with headphones that take
    // accommodations connected (see kHeadphoneSetUp).
    const QString setUpRow = QString::fromLatin1(kHeadphoneSetUp.row);
    sweepOne(kHeadphoneSetUp.panel.rawValue() + QStringLiteral(": sheet opened by ") + setUpRow,
             sweptRegisteredWindow(
                 kHeadphoneSetUp.panel,
                 [&before, setUpRow](Vistra::HostingWidget& page) -> QWidget* {
                     before = preferenceFileBytes();
                     Vistra::Inspector(page).row(setUpRow).press();
                     settle();
                     const Vistra::Inspector shown = Vistra::Inspector(page).sheet();
                     return shown.isOpen() ? shown.window() : nullptr;
                 },
                 kHeadphoneSetUp.setup));
    // No row of the table is left unswept.
    for (const CancelRow& row : cancelRows())
        EXPECT_TRUE(swept.contains(QLatin1String(row.sheet))) << "in the table, but not swept: " << row.sheet;
    EXPECT_TRUE(everySweptCaseOpened());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("\n")).toStdString();
    EXPECT_TRUE(outside.isEmpty()) << "over another window's change:\n" << outside.join(QStringLiteral("\n")).toStdString();
    EXPECT_TRUE(third.isEmpty()) << "over a third value:\n" << third.join(QStringLiteral("\n")).toStdString();
}
