/*
 * Builds the pointer-control settings page on top of a shared model and routes deep links to its
 * option sheets. The rows of the two sections are bound to model properties, while hidden, allowed
 * and forced states are read as the rows are built. Options buttons and deep links both go through
 * the functions in BVPPointerControlSheets, which call the page controller first and then raise
 * the model flag that the matching sheet is bound to. content() packs the body and the deep-link
 * callbacks, and make() hands them to the panel. Apart from the head pointer row's appearance
 * callbacks, which tolerate a vanished model, the closures refer to the model directly, so it must
 * outlive them.
 */
#include "Pages/PointerControl/BVPPointerControlViewVistra.h"

#include "Controls/BVPID.h"
#include "Controls/BVPRowControls.h"
#include "Controls/BVPSectionHeader.h"
#include "Controls/BVPSettingRows.h"
#include "Controls/BVPSlider.h"
#include "Controls/BVPSwitchWithOptions.h"
#include "Pages/PointerControl/PointerControlNavKeys.h"
#include "Pages/PointerControl/PointerStepTables.h"
#include "Pages/PointerControl/AlternatePointerActionsOptionsSheet.h"
#include "Pages/PointerControl/BVPPointerControlOptionSheets.h"
#include "Pages/PointerControl/HeadPointerOptionsSheet.h"
#include "Platform/Scheduler.h"
#include "Platform/Localization.h"
#include "Platform/Support/BVMouseSettings.h"
#include "Platform/Support/BVPointerControlSettingsDomain.h"
#include "Platform/Support/BVPreferences.h"
#include "Vistra/Button.h"
#include "Vistra/Layout.h"
#include "Vistra/Modifiers.h"
#include "Vistra/Section.h"
#include "Vistra/Text.h"

using namespace Vistra;
using PointerModel = BVPPointerControlViewModel;

namespace {

// The info button's name of a switch row with options.
QString pointerOptionsLabel(const char* titleKey) {
    // Two lookups are nested: the localized title fills the place marker of the localized button
    // text, so a translation of the button text has to keep its marker or the title is lost. The
    // key is read as Latin-1, which suits plain ASCII keys.
    return Platform::localized("pointerControl.optionsButton").arg(Platform::localized(QString::fromLatin1(titleKey)));
}

// Rows appear in the order they are pushed. The hidden flags are read with get() while the vector
// is built, so a changed flag takes effect when the body is built again, not in rows that already
// exist.
View pointerMouseAndTrackpadSection(PointerModel& m) {
    // This affects just the ignore-trackpad row below; the two options buttons follow their own
    // hidden flags even while debugging.
    const bool debugging = BVShowAllPrefPaneUIForDebugging();
    std::vector<View> rows;
    // The speed is written as the threshold and as the machine preference.
    rows.push_back(BVPLockedWhenForced(
        BVPSpeedSlider("pointerControl.doubleClickSpeed", PointerControlNavKeys::AX_MOUSE_DOUBLE_CLICK_SPEED,
                       BVPPointerControlBindings::wide(m.doubleClickSpeed), BVPClosedRange{0.0, 10.0}, 1.0)
            .readAs(PointerStepValueTexts::doubleClickSpeed),
        BVMachineSettingIsForced(BVMachineSettingsDoubleClickThresholdKey) ||
            BVMachineSettingIsForced(BVMachineSettingsDoubleClickTimeKey)));
    // The switch is bound to the same property that the delay slider below reads to decide whether
    // it is usable.
    rows.push_back(BVPSettingToggle("pointerControl.springLoading", bind(m.springLoadingToggle),
                                    BVSystemSpringingEnabledSetting(), PointerControlNavKeys::AX_SPRING_LOADING, {},
                                    kPointerToggleLook));
    // Two independent conditions reach the lock: the forced state of the delay setting, and the
    // inverse of the spring-loading switch. With the switch off the last argument is true, because
    // a delay has no effect without spring loading.
    rows.push_back(BVPLockedWhenForced(BVPSpeedSlider("pointerControl.springLoadingDelay",
                                                      PointerControlNavKeys::AX_SPRING_LOADING_DELAY,
                                                      BVPPointerControlBindings::wide(m.springLoadingDelay),
                                                      BVPClosedRange{0.0, 1.0})
                                           .readAs(PointerStepValueTexts::springLoadingDelay),
                                       BVSystemGetSpringingDelaySetting(), !m.springLoadingToggle.get()));
    // The row is left out when the hidden flag is true and debugging is off. With hidden true and
    // debugging true it is built all the same.
    if (!m.ignoreTrackpadWhenExternalMouseHidden.get() || debugging)
        rows.push_back(BVPSettingToggle("pointerControl.ignoreTrackpadWhenExternalMouse",
                                        bind(m.ignoreTrackpadWhenExternalMouse),
                                        BVIgnoreTrackpadWhenExternalMouseEnabledSetting(),
                                        PointerControlNavKeys::AX_IGNORE_TRACKPAD, {}, kPointerToggleLook));
    // The sheet is attached to the button, so a hidden button takes its sheet presentation with
    // it. The sheet's content comes from a closure that captures the model, not a copy of its
    // values, so it sees the model's state at the time it is built.
    if (!m.trackpadOptionsButtonHidden.get())
        rows.push_back(BVPButton(TrackpadOptionsNavKeys::AX_TRACKPAD_OPTIONS, "pointerControl.trackpadOptions",
                                 [&m] { BVPPointerControlSheets::openTrackpadOptions(m); })
                           .sheet(bind(m.trackpadOptionsSheetVisible), [&m] { return View(TrackpadOptionsSheet{m}); },
                                  SheetOptions{.allowsQuit = true}));
    if (!m.mouseOptionsButtonHidden.get())
        rows.push_back(BVPButton(MouseOptionsNavKeys::AX_MOUSE_OPTIONS, "pointerControl.mouseOptions",
                                 [&m] { BVPPointerControlSheets::openMouseOptions(m); })
                           .sheet(bind(m.mouseOptionsSheetVisible), [&m] { return View(MouseOptionsSheet{m}); },
                                  SheetOptions{.allowsQuit = true}));
    return Section(std::move(rows))
        .header(BVPSectionHeader("pointerControl.mouseAndTrackpad.heading", PointerControlNavKeys::mouseAndTrackpad,
                                 BVPSectionHeaderStyle::headline));
}

// The head pointer's switch, with its options behind the info button. While
// the row shows, the page controller follows the camera input: it hears of
// the row's appearance a main-queue turn later and of its leaving at once.
View pointerHeadPointerRow(PointerModel& m) {
    // Read once, so the description and the disabled state below cannot disagree: when it is false
    // the row shows the no-camera text and is disabled.
    const bool allowed = m.headPointerToggleAllowed.get();
    const char* description = allowed ? "pointerControl.headPointer.desc" : "pointerControl.headPointer.desc.noCamera";
    // The appearance callbacks can run after the model is gone. A QPointer turns null when its
    // object is destroyed, whereas a plain reference would dangle.
    const QPointer<PointerModel> target(&m);
    return BVPSwitchWithOptions({.title = "pointerControl.headPointer",
                                 .details = {description},
                                 .isOn = bind(m.headPointerToggle),
                                 .navKey = PointerControlNavKeys::AX_HEAD_MOUSE,
                                 .optionsLabel = pointerOptionsLabel("pointerControl.headPointer"),
                                 .openOptions = [&m] { BVPPointerControlSheets::openHeadPointerOptions(m); },
                                 .forced = BVHeadMouseIsEnabledSetting(),
                                 .disabled = !allowed,
                                 .sheetShown = &m.headPointerOptionsSheetVisible,
                                 .sheet = [&m] { return View(HeadPointerOptionsSheet{m}); }})
        .onAppear([target] {
            // The null check sits inside the posted task because the model may be destroyed
            // between posting and running. The delegate is likewise looked up when the task runs,
            // so a controller attached or removed in between is respected.
            Platform::Scheduler::main().post([target] {
                if (!target) return;
                if (auto* controller = target->pageDelegate()) controller->viewDidAppear();
            });
        })
        .onDisappear([target] {
            // This runs directly, without a trip through the queue, yet it still needs both
            // checks: the model may be gone, or it may have no delegate.
            if (!target) return;
            if (auto* controller = target->pageDelegate()) controller->viewDidDisappear();
        });
}

// The three switch rows share one pattern: the switch binds to a toggle, the info button calls an
// opener, and sheetShown points at the very flag that opener raises. A new row must keep the
// opener and sheetShown on the same flag, or its sheet will not appear.
View pointerAlternateMethodsSection(PointerModel& m) {
    // Unlike the other two rows, this one has no allowed flag and leaves .disabled at its default;
    // a forced setting is still passed on.
    const View mouseKeys =
        BVPSwitchWithOptions({.title = "pointerControl.mouseKeys",
                              .details = {"pointerControl.mouseKeys.desc"},
                              .isOn = bind(m.mouseKeysToggle),
                              .navKey = PointerControlNavKeys::AX_MOUSE_KEYS,
                              .optionsLabel = pointerOptionsLabel("pointerControl.mouseKeys"),
                              .openOptions = [&m] { BVPPointerControlSheets::openMouseKeysOptions(m); },
                              .forced = BVMouseKeysIsEnabledSetting(),
                              .sheetShown = &m.mouseKeysOptionsSheetVisible,
                              .sheet = [&m] { return View(MouseKeysOptionsSheet{m}); }});
    // The model's allowed flag is inverted here, so false disables the switch.
    const View alternatePointerActions =
        BVPSwitchWithOptions({.title = "pointerControl.altActions",
                              .details = {"pointerControl.altActions.desc"},
                              .isOn = bind(m.altPointerActionsToggle),
                              .navKey = PointerControlNavKeys::AX_ALT_MOUSE_BUTTONS,
                              .optionsLabel = pointerOptionsLabel("pointerControl.altActions"),
                              .openOptions = [&m] { BVPPointerControlSheets::openAlternatePointerActions(m); },
                              .forced = BVAlternateMouseButtonsEnabledSetting(),
                              .disabled = !m.altPointerActionsToggleAllowed.get(),
                              .sheetShown = &m.altPointerActionsOptionsSheetVisible,
                              .sheet = [&m] { return View(AlternatePointerActionsOptionsSheet{m}); }});
    // The vector's order is the order on the page, with the head pointer row last.
    return Section(std::vector<View>{mouseKeys, alternatePointerActions, pointerHeadPointerRow(m)})
        .header(BVPSectionHeader("pointerControl.altActions.heading", PointerControlNavKeys::alternateControlMethods,
                                 BVPSectionHeaderStyle::headline));
}

} // namespace

namespace BVPPointerControlSheets {

// Without a delegate the controller step is skipped but the flag is still set, so the sheet opens
// over whatever the model already holds. The other openers behave the same way.
void openTrackpadOptions(PointerModel& model) {
    if (auto* controller = model.pageDelegate()) controller->openTrackpadOptions(nullptr);
    model.trackpadOptionsSheetVisible = true;
}

void openMouseOptions(PointerModel& model) {
    if (auto* controller = model.pageDelegate()) controller->openMouseOptions(nullptr);
    model.mouseOptionsSheetVisible = true;
}

void openMouseKeysOptions(PointerModel& model) {
    if (auto* controller = model.pageDelegate()) controller->openMouseKeysOptions(nullptr);
    model.mouseKeysOptionsSheetVisible = true;
}

// The controller is asked for its setup step here instead of an open call with a null argument;
// raising the flag afterwards works as in the other openers.
void openAlternatePointerActions(PointerModel& model) {
    if (auto* controller = model.pageDelegate()) controller->setupAlternateMouseButtonsViewControllerIfNeeded();
    model.altPointerActionsOptionsSheetVisible = true;
}

void openHeadPointerOptions(PointerModel& model) {
    if (auto* controller = model.pageDelegate()) controller->openHeadMouseOptions(nullptr);
    model.headPointerOptionsSheetVisible = true;
}

} // namespace BVPPointerControlSheets

// The method is const, but the model member is a reference, so the sections still receive a model
// they can change.
View BVPPointerControlViewVistra::body() const {
    return Group{pointerMouseAndTrackpadSection(model), pointerAlternateMethodsSection(model)};
}

// Groups are tested in turn and the first match wins. Mouse and trackpad anchors lead to their
// buttons; the other three lead to the switch row whose info button opens the sheet. For example,
// an anchor known just to MouseKeysOptionsNavKeys fails the first two tests and yields
// AX_MOUSE_KEYS.
std::optional<AnyNavKey> BVPPointerControlViewVistra::deepLinkTarget(const QString& anchor) const {
    if (navKeyForAnchor<MouseOptionsNavKeys>(anchor)) return AnyNavKey(MouseOptionsNavKeys::AX_MOUSE_OPTIONS);
    if (navKeyForAnchor<TrackpadOptionsNavKeys>(anchor)) return AnyNavKey(TrackpadOptionsNavKeys::AX_TRACKPAD_OPTIONS);
    if (navKeyForAnchor<MouseKeysOptionsNavKeys>(anchor)) return AnyNavKey(PointerControlNavKeys::AX_MOUSE_KEYS);
    if (navKeyForAnchor<AlternatePointerActionsOptionsNavKeys>(anchor))
        return AnyNavKey(PointerControlNavKeys::AX_ALT_MOUSE_BUTTONS);
    if (navKeyForAnchor<HeadPointerOptionsNavKeys>(anchor)) return AnyNavKey(PointerControlNavKeys::AX_HEAD_MOUSE);
    // An anchor outside these five groups has no sheet here, so the caller gets no target row.
    return std::nullopt;
}

// The groups are tested in the same order as in deepLinkTarget; keep the two in step, so that the
// row revealed and the sheet opened belong together. An unmatched anchor changes nothing.
void BVPPointerControlViewVistra::openDeepLink(const QString& anchor) const {
    if (navKeyForAnchor<MouseOptionsNavKeys>(anchor)) {
        BVPPointerControlSheets::openMouseOptions(model);
    } else if (navKeyForAnchor<TrackpadOptionsNavKeys>(anchor)) {
        BVPPointerControlSheets::openTrackpadOptions(model);
    } else if (navKeyForAnchor<MouseKeysOptionsNavKeys>(anchor)) {
        BVPPointerControlSheets::openMouseKeysOptions(model);
    } else if (navKeyForAnchor<AlternatePointerActionsOptionsNavKeys>(anchor)) {
        BVPPointerControlSheets::openAlternatePointerActions(model);
    } else if (navKeyForAnchor<HeadPointerOptionsNavKeys>(anchor)) {
        BVPPointerControlSheets::openHeadPointerOptions(model);
    }
}

BVPPageContent BVPPointerControlViewVistra::content() const {
    // The callbacks capture this copy rather than the object itself, so they stay usable after a
    // temporary view is destroyed. The copy still refers to the same model.
    const BVPPointerControlViewVistra page = *this;
    BVPPageContent content;
    content.typeName = QStringLiteral("BVPPointerControlViewVistra");
    content.body = [page] { return page.body(); };
    content.observed = {&model};
    content.deepLinkTarget = [page](const QString& anchor) { return page.deepLinkTarget(anchor); };
    content.openDeepLink = [page](const QString& anchor) { page.openDeepLink(anchor); };
    return content;
}

// The view is a temporary that ends with this statement; the copies inside its content carry on,
// which makes the model's lifetime the one that matters for the returned widget.
Vistra::HostingWidget* BVPPointerControlViewVistra::make(BVPPointerControlViewModel& model) {
    return BVPPanelView::make(BVPPanel::pointerControl, BVPPointerControlViewVistra{model}.content());
}

