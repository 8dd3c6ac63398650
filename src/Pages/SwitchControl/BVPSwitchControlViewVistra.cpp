/*
 * Lays out the switch-control page as four sections and two timing sheets, built from the model's
 * current values. Controls bind to model fields, whose setting kind reports edits to the delegate,
 * while buttons call the delegate or raise a flag that shows a sheet. The two scan intervals take
 * a longer way: their sheet marks a change as held and sends it when the row loses focus, on OK or
 * when the sheet goes. The page is also packed with its deep-link functions for the panel view,
 * where an anchor inside a sheet leads to the button that opens it.
 */
#include "Pages/SwitchControl/BVPSwitchControlViewVistra.h"

#include "Controls/BVPDetailText.h"
#include "Controls/BVPID.h"
#include "Controls/BVPNumberInputs.h"
#include "Controls/BVPRowControls.h"
#include "Controls/BVPSectionHeader.h"
#include "Controls/BVPSettingRows.h"
#include "Controls/BVPSheetForm.h"
#include "Controls/BVPSheetToolbar.h"
#include "Controls/BVPStepperWithUnit.h"
#include "Pages/Keyboard/BVPPanelEditorButton.h"
#include "Pages/SwitchControl/SwitchControlNavKeys.h"
#include "Pages/Keyboard/BVPSpokenStepperValue.h"
#include "Pages/SwitchControl/BVPSwitchesTable.h"
#include "Platform/Observable.h"
#include "Platform/Support/BVAssistiveControl.h"
#include "Platform/Support/BVSwitchControlSettings.h"
#include "Vistra/Button.h"
#include "Vistra/Layout.h"
#include "Vistra/Modifiers.h"
#include "Vistra/Picker.h"
#include "Vistra/Section.h"
#include "Vistra/StateObject.h"
#include "Vistra/Text.h"

#include <QLocale>
#include <functional>
#include <memory>

using namespace Vistra;
using SCKeys = SwitchControlNavKeys;
using SCModel = BVPSwitchControlViewModel;

namespace {

// The seconds inputs' number field.
constexpr int kSwitchControlSecondsWidth = 65;

const QString kSwitchControlPageIcon = QStringLiteral("com.orvelle.accessibility-settings.icon.switchcontrol");

// A switch row over the stored setting the controller writes.
View switchControlToggleRow(const char* titleKey, Platform::Published<bool>& field, const BVSetting<bool>& setting,
                            SCKeys key) {
    // Nothing ties the four arguments together: a title, field, setting or key taken from another
    // row still compiles, so all four have to be changed when a row is copied.
    return BVPSettingToggle(LocalizedString(QString::fromLatin1(titleKey)), bind(field), setting, key);
}

// A seconds row of a timing sheet, its bounds and step read from the model;
// locked while management forces its key.
// A timing row, locked while management forces its timing. around adds the
// stepper's own modifiers (focus, changes) on the stepper itself, inside the
// lock.
View switchControlSecondsRow(const SCModel& m, const char* titleKey, const AnyNavKey& key, const char* storeKey,
                             Platform::Published<double>& value, double low, double high, double step,
                             const std::function<View(View)>& around = {}) {
    const LocalizedString title(QString::fromLatin1(titleKey));
    // The spoken text takes the value as it is when the row is built, while edits go through the
    // binding. Both use two decimals, so what is heard agrees with what is shown.
    const View stepper = BVPStepperWithUnit(title, key, bind(value), BVPClosedRange{low, high}, step,
                                            "global.unit.seconds", 2,
                                            BVPSpokenStepperValue(title, value.get(), 2, "global.unit.seconds"))
                             .body(kSwitchControlSecondsWidth);
    return BVPLockedWhenForced(around ? around(stepper) : stepper, m.isTimingForced(storeKey));
}

// The handlers built here and in the other sections capture the model by reference, so the model
// must outlive the views made from it.
View featureSection(SCModel& m) {
    std::vector<PickerItem> appearances;
    // The name is already text for display, so it is shown verbatim instead of being looked up as
    // a label key; stringValue is what selectedAppearance is matched against.
    for (const BVPVirtualKBAppearanceEntry& entry : m.appearanceOptions.get())
        appearances.push_back(Option(verbatim(entry.localizedName), entry.stringValue));
    // Two separate conditions hold this toggle: management forcing the setting, and the model's
    // switchControlToggleAllowed being false.
    const View toggle = BVPLockedWhenForced(
        BVPToggle("switchControl.toggle", bind(m.switchControlToggle), SCKeys::AX_SWITCH_CONTROL_ENABLE,
                  QStringLiteral("switchControl.toggle"), {BVPDetailText("switchControl.desc")},
                  kSwitchControlPageIcon, true),
        BVSwitchControlIsEnabledSetting(), !m.switchControlToggleAllowed.get());
    const View editor = BVPPanelEditorButton(m, SCKeys::AX_SWITCH_PANEL_EDITOR,
                                             QStringLiteral("switchControl.panelEditor.desc"), [&m] {
                                                 // The delegate is fetched when the button is
                                                 // pressed, not when the page is built, so one set or
                                                 // cleared in between is respected; with none, the
                                                 // press does nothing.
                                                 if (auto* delegate = m.delegate()) delegate->pressOpenPanelEditor(nullptr);
                                             });
    // The inactivity stepper's bounds, 0 to 60, are written out here because the model has no
    // bounds for that field. The controller's kHideAfterDelayShownRange repeats them, so the two
    // must change together. The row is also held while hideAfterInactivity is off, as its delay
    // would then have no use.
    return Section{
        toggle,
        // An appearance none of the entries offers shows no option chosen and stays stored.
        BVPSettingPicker("switchControl.appearance", bind(m.selectedAppearance), BVSwitchControlCopyThemeSetting(),
                         std::move(appearances), SCKeys::AX_SWITCH_CONTROL_APPEARANCE_TYPE, PickerStyle::RadioGroup,
                         BVPUnmatchedValue::ShowsNoOption),
        switchControlToggleRow("switchControl.hideAfterInactivity", m.hideAfterInactivity,
                               BVSwitchControlHideUIEnabledSetting(), SCKeys::AX_SWITCH_HIDE_AFTER_DELAY),
        BVPLockedWhenForced(BVPStepperWithUnit("switchControl.inactivityDuration", SCKeys::AX_SWITCH_HIDE_AFTER_DELAY_AMOUNT,
                                               bind(m.hideAfterInactivityDuration), BVPClosedRange{0.0, 60.0}, 0.25,
                                               "global.unit.seconds", 2,
                                               BVPSpokenStepperValue("switchControl.inactivityDuration",
                                                                     m.hideAfterInactivityDuration.get(), 2,
                                                                     "global.unit.seconds"))
                                .body(),
                            m.isTimingForced(BVSwitchControlHideUITimeoutSetting().key), !m.hideAfterInactivity.get()),
        // A privileged file, not a preference management can force.
        BVPToggle("switchControl.allowPlatformSwitching", bind(m.allowPlatformSwitching),
                  SCKeys::AX_SWITCH_CONTROL_PLATFORM_SWITCHING, QStringLiteral("switchControl.allowPlatformSwitching"))
            .disabled(!m.allowPlatformSwitchingAllowed.get()),
        editor,
    };
}

View typingSection(SCModel& m) {
    // These three toggles do not share one family of settings: the hover-text row uses a
    // BVSwitchControl setting, the spacing and capitals rows use BVAssistiveControl ones.
    return Section{
        switchControlToggleRow("switchControl.hoverTextToolbarEnabled", m.hoverTextToolbarEnabled,
                               BVSwitchControlHoverTextToolbarEnabledSetting(), SCKeys::AX_SWITCH_HOVER_TEXT_TOOLBAR),
        switchControlToggleRow("switchControl.automaticSpaces", m.automaticSpaces,
                               BVAssistiveControlAutomaticSpaceEnabledSetting(), SCKeys::AX_SWITCH_AUTO_SPACING),
        switchControlToggleRow("switchControl.automaticCapitals", m.automaticCapitals,
                               BVAssistiveControlAutomaticShiftEnabledSetting(), SCKeys::AX_SWITCH_AUTO_CAPITALIZATION),
        BVPButton(
            SCKeys::AX_KB_PREFS_SWITCH_CONTROL, "global.keyboardPrefs",
            [&m] {
                if (auto* delegate = m.delegate()) delegate->showAssistiveTypingKeyboardPreferences(nullptr);
            },
            QStringLiteral("global.keyboardPrefs.description")),
    }
        .header(BVPSectionHeader("switchControl.header.typing", SCKeys::switchControlTyping));
}

View switchesSection(SCModel& m) {
    // Read once so that the explanation and the lock below cannot disagree within one build of the
    // section.
    const bool scanningAllowed = m.automaticScanningAllowed.get();
    std::vector<View> instructions;
    // The instructions explain the page's own lock alone. A toggle held because management forces
    // the setting, with scanning otherwise allowed, gets no such text.
    if (!scanningAllowed) instructions.push_back(BVPDetailText("switchControl.autoScanning.instructions"));
    // The button does no more than raise the flag the sheet is bound to. openDeepLink() raises the
    // same flag, so both ways in show the same sheet.
    const View timing =
        BVPID(Button("switchControl.switches.timing", [&m] { m.switchTimingSheetVisible = true; }),
              SwitchTimingNavKeys::AX_SWITCH_TIMING)
            .sheet(bind(m.switchTimingSheetVisible), [&m] { return View(SwitchTimingSheet{m}); },
                   SheetOptions{.allowsQuit = true});
    return Section{
        BVPSwitchesTable(m),
        BVPLockedWhenForced(BVPToggle("switchControl.autoScanning", bind(m.automaticScanning), SCKeys::AX_SWITCH_AUTOSCAN,
                                      QStringLiteral("switchControl.autoScanning"), std::move(instructions)),
                            BVSwitchControlAutoScanEnabledSetting(), !scanningAllowed),
        timing,
    }
        .header(BVPSectionHeader("switchControl.header.switches", SCKeys::switchControlSwitches));
}

View navigationSection(SCModel& m) {
    std::vector<PickerItem> feedback, restart, sizes, styles, cycles;
    // The loop limits must match the range the name function accepts: a value past it would add an
    // option with an empty label. The loop variable has the field's own type, so each option
    // carries the number as it is stored.
    for (BVSwitchControlNavigationFeedback v = 0; v <= 3; ++v)
        feedback.push_back(Option(LocalizedString(SCModel::navigationFeedbackName(v)), v));
    for (BVSwitchControlRestartOption v = 0; v <= 2; ++v)
        restart.push_back(Option(LocalizedString(SCModel::elementRestartOptionName(v)), v));
    // Starts at 1, unlike the two loops above, because 0 is not a cursor size and has no name.
    for (BVSwitchControlCursorSize v = 1; v <= 3; ++v)
        sizes.push_back(Option(LocalizedString(SCModel::cursorSizeName(v)), v));
    for (BVSwitchControlMouseMoveStyle v : {BVSwitchControlMouseMoveStyle(101), BVSwitchControlMouseMoveStyle(102)})
        styles.push_back(Option(LocalizedString(SCModel::pointerMoveStyleName(v)), v));
    // The counts 1 to 10 are their own labels, written with the digits of the user's locale and
    // marked verbatim so they are not taken for label keys.
    for (std::int64_t v = 1; v <= 10; ++v) cycles.push_back(Option(verbatim(QLocale().toString(qlonglong(v))), v));
    const View timing =
        BVPID(Button("switchControl.navigation.timing", [&m] { m.navigationTimingSheetVisible = true; }),
              NavigationTimingNavKeys::AX_NAVIGATION_TIMING)
            .sheet(bind(m.navigationTimingSheetVisible), [&m] { return View(NavigationTimingSheet{m}); },
                   SheetOptions{.allowsQuit = true});
    // The pickers for feedback, restart option and pointer style leave the handling of an unlisted
    // value to BVPSettingPicker's default; the cursor size and cycle count ask for ShowsNoOption
    // explicitly.
    return Section{
        BVPSettingPicker("switchControl.navigationFeedback", bind(m.navigationFeedback),
                         BVSwitchControlGetNavigationFeedbackSetting(), std::move(feedback), SCKeys::AX_SWITCH_NAV_FEEDBACK),
        BVPSettingPicker("switch.elementRestartOption", bind(m.elementRestartOption),
                         BVSwitchControlElementRestartOptionSetting(), std::move(restart), SCKeys::AX_SWITCH_SCAN_RESTART),
        switchControlToggleRow("switchControl.autoScanningAfterSelect", m.resumeAutoScanningAfterSelect,
                               BVSwitchControlResumeAutoScanningAfterSelectEnabledSetting(),
                               SCKeys::AX_SWITCH_RESUME_AUTO_SCANNING),
        switchControlToggleRow("switchControl.reverseMouseWhenReachingScreenEdge", m.reverseMouseWhenReachingScreenEdge,
                               BVSwitchControlReverseMouseWhenReachingScreenEdgeEnabledSetting(),
                               SCKeys::AX_SWITCH_MOUSE_CURSOR_EDGE),
        // A size or count no option carries (read as stored) shows no option
        // chosen and is neither corrected nor written back.
        BVPSettingPicker("switchControl.cursorSize", bind(m.cursorSize), BVSwitchControlGetCursorSizeSetting(),
                         std::move(sizes), SCKeys::AX_SWITCH_CURSOR_SIZE, PickerStyle::Automatic,
                         BVPUnmatchedValue::ShowsNoOption),
        BVPSettingPicker("switchControl.pointerMoveStyle", bind(m.pointerMoveStyle),
                         BVSwitchControlGetMouseMoveStyleSetting(), std::move(styles), SCKeys::AX_SWITCH_MOUSE_MOVE_STYLE,
                         PickerStyle::RadioGroup),
        BVPSettingPicker("switchControl.autoScanCycleCount", bind(m.autoScanCycleCount),
                         BVSwitchControlAutoScanCycleCountSetting(), std::move(cycles), SCKeys::AX_SWITCH_SCAN_CYCLE,
                         PickerStyle::Automatic, BVPUnmatchedValue::ShowsNoOption),
        timing,
    }
        .header(BVPSectionHeader("switchControl.header.navigation", SCKeys::switchControlNavigation));
}

// What the navigation-timing sheet has not yet passed on. It outlives the
// sheet's state so the sheet's going can still pass a held change on.
struct NavigationTimingPending {
    // Set by a change of the panel interval and cleared by navigationTimingSendPanel(). The
    // element flag works the same way with its own sender, so one row can be held while the other
    // has been sent.
    bool panel = false;
    bool element = false;
};

class NavigationTimingSheetState : public Platform::ObservableObject {
public:
    // One focus field per row: with a shared one, moving straight from one row to the other would
    // not show as the first row losing focus.
    Platform::Published<bool> panelsFocused{this, false};
    Platform::Published<bool> elementsFocused{this, false};
    // Shared so that handlers can keep their own copy of the pointer. It is not a published field,
    // so marking a change as held does not in itself announce a change of this state.
    std::shared_ptr<NavigationTimingPending> pending = std::make_shared<NavigationTimingPending>();
};

void navigationTimingSendPanel(SCModel& m, NavigationTimingPending& pending) {
    // Cleared before the delegate is called, so a handler that runs during or after the call finds
    // nothing held and does not send the value again. The interval is read at this moment, so a
    // run of steps from 1.00 over 1.05 to 1.10 arrives as one call with 1.10.
    pending.panel = false;
    if (auto* delegate = m.delegate()) delegate->setAutoScanPanelStepInterval(m.autoScanPanelInterval.get());
}

void navigationTimingSendElement(SCModel& m, NavigationTimingPending& pending) {
    // Clears its own flag and leaves the panel's alone, so a panel change still waiting is not
    // lost.
    pending.element = false;
    if (auto* delegate = m.delegate()) delegate->setAutoScanElementStepInterval(m.autoScanElementInterval.get());
}

// A scan interval row's own modifiers: a change is held (held in pending)
// while the row has focus and passed on (send) when focus leaves it. A row
// left unchanged passes nothing on, so tabbing through writes nothing.
std::function<View(View)> navigationTimingHeld(SCModel& m, Platform::Published<bool>& focused,
                                               Platform::Published<double>& interval,
                                               const std::shared_ptr<NavigationTimingPending>& pending,
                                               bool NavigationTimingPending::*held,
                                               void (*send)(SCModel&, NavigationTimingPending&)) {
    // held and send must belong to the same interval. With a mismatched pair, send would clear the
    // other row's flag, and this one would stay set and send again at each loss of focus. The
    // fields are captured by reference and must outlive the row, while pending is captured as a
    // shared pointer.
    return [&m, &focused, &interval, pending, held, send](const View& row) {
        return row.focused(bind(focused))
            .onChange<double>(interval, [pending, held](const double&) { (*pending).*held = true; })
            .onChange<bool>(focused, [&m, pending, held, send](const bool& isFocused) {
                // For example, stepping from 1.00 to 1.10 sets the flag twice and sends nothing;
                // leaving the row then sends 1.10 once. Coming back and leaving without a change
                // finds the flag clear. Gaining focus also triggers this handler, hence the first
                // test.
                if (!isFocused && (*pending).*held) send(m, *pending);
            });
    };
}

} // namespace

View BVPSwitchControlViewVistra::body() const {
    // model is a reference member, so this const method can still hand the sections a model they
    // may change.
    SCModel& m = model;
    return Group{featureSection(m), typingSection(m), switchesSection(m), navigationSection(m)};
}

std::optional<AnyNavKey> BVPSwitchControlViewVistra::deepLinkTarget(const QString& anchor) const {
    // Rows inside a sheet are not on the page itself, so an anchor for one of them is answered
    // with the button that opens its sheet. Any other anchor gives nullopt, which includes those
    // of the page's own rows.
    if (navKeyForAnchor<SwitchTimingNavKeys>(anchor)) return AnyNavKey(SwitchTimingNavKeys::AX_SWITCH_TIMING);
    if (navKeyForAnchor<NavigationTimingNavKeys>(anchor)) return AnyNavKey(NavigationTimingNavKeys::AX_NAVIGATION_TIMING);
    return std::nullopt;
}

void BVPSwitchControlViewVistra::openDeepLink(const QString& anchor) const {
    // Uses the same two key sets as deepLinkTarget(), so an anchor that is sent to a sheet's
    // button also opens that sheet. An anchor in neither set changes nothing.
    if (navKeyForAnchor<SwitchTimingNavKeys>(anchor)) model.switchTimingSheetVisible = true;
    else if (navKeyForAnchor<NavigationTimingNavKeys>(anchor)) model.navigationTimingSheetVisible = true;
}

BVPPageContent BVPSwitchControlViewVistra::content() const {
    // The functions below keep a copy of the page because this object may be a temporary, as it is
    // in make(). Copies are cheap and refer to the same model, which therefore has to outlive the
    // content.
    const BVPSwitchControlViewVistra page = *this;
    BVPPageContent content;
    content.typeName = QStringLiteral("BVPSwitchControlViewVistra");
    content.body = [page] { return page.body(); };
    content.observed = {&model};
    content.deepLinkTarget = [page](const QString& anchor) { return page.deepLinkTarget(anchor); };
    content.openDeepLink = [page](const QString& anchor) { page.openDeepLink(anchor); };
    return content;
}

Vistra::HostingWidget* BVPSwitchControlViewVistra::make(BVPSwitchControlViewModel& model) {
    // Unlike BVPSwitchControlViewGenerator, which hosts the bare body, this goes through the panel
    // view and so brings the deep-link functions along.
    return BVPPanelView::make(BVPPanel::switchControl, BVPSwitchControlViewVistra{model}.content());
}

View SwitchTimingSheet::body() const {
    SCModel& m = model;
    View form = BVPSheetForm([&m] {
        // One step, 0.1 by default, serves all three rows, while each has bounds of its own: the
        // hold before repeat starts at 0.3, the other two at 0.
        const double step = m.switchTimingIncrement.get();
        return View(Section{
            switchControlSecondsRow(m, "switchControl.switches.timing.holdBeforePerform",
                                    SwitchTimingNavKeys::AX_SWITCH_MIN_DURATION,
                                    BVSwitchControlMinimumPressDurationSetting().key, m.holdBeforePerformDuration, m.holdBeforePerformDurationMin.get(),
                                    m.holdBeforePerformDurationMax.get(), step),
            switchControlSecondsRow(m, "switchControl.switches.timing.ignoreRepeats", SwitchTimingNavKeys::AX_SWITCH_COALESCE,
                                    BVSwitchControlCoalescePressesDurationSetting().key, m.coalesceInterval, m.coalesceIntervalMin.get(), m.coalesceIntervalMax.get(), step),
            switchControlSecondsRow(m, "switchControl.switches.timing.holdBeforeRepeat",
                                    SwitchTimingNavKeys::AX_SWITCH_REPEAT_HOLD,
                                    BVSwitchControlHoldBeforeRepeatDurationSetting().key, m.holdBeforeRepeatDuration,
                                    m.holdBeforeRepeatDurationMin.get(), m.holdBeforeRepeatDurationMax.get(), step),
        });
    });
    // The OK action is empty because these three fields are settings that report each assignment
    // to the controller as it is made; nothing is left to send when the sheet closes.
    return BVPID(BVPSheetToolbar(form, [] {}, true), SwitchTimingNavKeys::switchTiming);
}

View NavigationTimingSheet::body() const {
    SCModel& m = model;
    // The focus fields and held flags are kept in a state object because the handlers need them
    // long after body() has returned, when its locals are gone.
    return StateObject<NavigationTimingSheetState>(
        [] { return std::make_unique<NavigationTimingSheetState>(); },
        [&m](NavigationTimingSheetState& state) {
            // The closing and OK handlers below take this copy and not the state itself, so they
            // do not depend on the state still being there. The raw pointer after it is for the
            // focus fields used while the form is built.
            const std::shared_ptr<NavigationTimingPending> pending = state.pending;
            NavigationTimingSheetState* s = &state;
            View form = BVPSheetForm([&m, s, pending] {
                // This row needs the extra modifiers because autoScanPanelInterval is a plain
                // published value: assigning it calls no delegate method, so without them a change
                // would stay in the model.
                const View panels =
                    switchControlSecondsRow(m, "switchControl.navigation.timing.autoScanPanels",
                                            NavigationTimingNavKeys::AX_SWITCH_SCAN_SPEED,
                                            BVSwitchControlAutoScanPanelIntervalSetting().key, m.autoScanPanelInterval,
                                            m.autoScanPanelIntervalMin.get(), m.autoScanPanelIntervalMax.get(),
                                            m.autoScanPanelIntervalIncrement.get(),
                                            navigationTimingHeld(m, s->panelsFocused, m.autoScanPanelInterval, pending,
                                                                 &NavigationTimingPending::panel,
                                                                 &navigationTimingSendPanel));
                const View elements =
                    switchControlSecondsRow(m, "switchControl.navigation.timing.autoScanElements",
                                            NavigationTimingNavKeys::AX_SWITCH_ELEMENT_SPEED,
                                            BVSwitchControlAutoScanElementIntervalSetting().key, m.autoScanElementInterval,
                                            m.autoScanElementIntervalMin.get(), m.autoScanElementIntervalMax.get(),
                                            m.autoScanElementIntervalIncrement.get(),
                                            navigationTimingHeld(m, s->elementsFocused, m.autoScanElementInterval,
                                                                 pending, &NavigationTimingPending::element,
                                                                 &navigationTimingSendElement));
                // The sweeping-cursor and first-item rows get no extra modifiers: their fields are
                // settings and report on assignment. Within this one sheet, then, two rows are
                // passed on at once and the two scan rows are held.
                return View(Section{
                    switchControlSecondsRow(m, "switchControl.navigation.timing.sweepingCursor",
                                            NavigationTimingNavKeys::AX_SWITCH_CURSOR_SPEED,
                                            BVSwitchControlSweepingCursorSpeedSetting().key, m.sweepingCursorInterval,
                                            m.sweepingCursorIntervalMin.get(), m.sweepingCursorIntervalMax.get(),
                                            m.sweepingCursorIncrement.get()),
                    panels,
                    elements,
                    switchControlSecondsRow(m, "switchControl.navigation.timing.firstItem",
                                            NavigationTimingNavKeys::AX_SWITCH_FIRST_ITEM_DELAY,
                                            BVSwitchControlFirstElementDelaySetting().key, m.firstItemDelay,
                                            m.firstItemDelayMin.get(), m.firstItemDelayMax.get(),
                                            m.firstItemDelayIncrement.get()),
                });
            });
            // A change still held when the sheet goes without OK (Escape, the
            // page closing) is passed on rather than lost.
            form = form.onDisappear([&m, pending] {
                // Also runs after OK, but the senders have cleared the flags by then, so nothing
                // is sent twice. The two tests are independent because both rows can be held at
                // the same time.
                if (pending->panel) navigationTimingSendPanel(m, *pending);
                if (pending->element) navigationTimingSendElement(m, *pending);
            });
            // OK passes on what is still held; what was not changed is not
            // written again.
            return BVPID(BVPSheetToolbar(form,
                                         [&m, pending] {
                                             // OK can be given while a scan row still has focus,
                                             // before its focus handler has run, so the held value
                                             // is sent from here. If focus left first, the flag is
                                             // already clear and this does nothing.
                                             if (pending->panel) navigationTimingSendPanel(m, *pending);
                                             if (pending->element) navigationTimingSendElement(m, *pending);
                                         },
                                         true),
                         NavigationTimingNavKeys::navigationTiming);
        });
}
