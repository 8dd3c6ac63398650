/*
 * Builds the three option sheets as declarative views over one shared view model. In a sheet's
 * body() a lambda lays out the rows, the form gets its navigation key, and a common toolbar adds
 * OK and Cancel. The rows edit model fields through bindings, and a row whose setting is forced is
 * locked. Cancel goes to the page's delegate, with a member pointer choosing the method for that
 * sheet. Bindings and lambdas refer to the model and its fields by reference, so the model has to
 * outlive the views made here.
 */
#include "Pages/PointerControl/BVPPointerControlOptionSheets.h"

#include "Controls/BVPID.h"
#include "Controls/BVPRowControls.h"
#include "Controls/BVPForcedReason.h"
#include "Controls/BVPSettingRows.h"
#include "Controls/BVPSheetForm.h"
#include "Controls/BVPSheetToolbar.h"
#include "Controls/BVPSlider.h"
#include "Controls/BVPStepperWithUnit.h"
#include "Framework/AccessibilityRuntimeFeatureFlag.h"
#include "Pages/PointerControl/PointerControlNavKeys.h"
#include "Pages/PointerControl/PointerStepTables.h"
#include "Platform/Support/BVIOHIDUtilities.h"
#include "Platform/Support/BVMouseSettings.h"
#include "Platform/Support/BVPreferences.h"
#include "Vistra/Modifiers.h"
#include "Vistra/Layout.h"
#include "Vistra/Picker.h"
#include "Vistra/Section.h"
#include "Vistra/Text.h"

#include <cmath>

using namespace Vistra;
using PointerSheetModel = BVPPointerControlViewModel;

// A float converts to double exactly, so reading loses nothing; writing rounds to the nearest
// float, which keeps small whole steps such as 7.0 unchanged. Both lambdas hold the field by
// reference, so the field must outlive the binding.
Binding<double> BVPPointerControlBindings::wide(BVField<float>& field) {
    return Binding<double>(field.owner(), [&field] { return double(field.get()); }, [&field](const double& v) { field = float(v); });
}

namespace {

// Applies no lock of its own. A caller whose setting can be forced, or which depends on another
// switch, wraps the result in BVPLockedWhenForced, as the trackpad inertia row does.
View pointerSheetToggle(const char* titleKey, BVField<bool>& field, const AnyNavKey& navKey,
                        std::vector<View> details = {}) {
    return BVPToggle(QString::fromLatin1(titleKey), bind(field), navKey, {}, std::move(details));
}

// One edge of the inactive region, from 0 to 100 percent in steps of 5. The field, the key and the
// edge number of a call must name the same side: the edge decides the lock while the field
// receives the value, so a mix-up would lock one side for another side's setting.
View pointerRegionStepper(const char* titleKey, BVField<double>& field, TrackpadOptionsNavKeys key, int edge) {
    return BVPSettingStepper(BVPStepperWithUnit(QString::fromLatin1(titleKey), key, bind(field),
                                                BVPClosedRange{0.0, 100.0}, 5.0, "global.unit.percent", 0),
                             BVTrackpadInactiveRegionIsForced(edge));
}

// A scroll speed is written to the HID system and as a machine preference.
bool pointerScrollSpeedIsForced(const char* property, const char* machineKey) {
    // One forced place is enough to lock the row, because a single slider step stores the same
    // factor in both.
    return BVHIDPropertyIsForced(property) || BVMachineSettingIsForced(machineKey);
}

// OK only closes: every control wrote already. Cancel asks the controller to
// put back what it kept, then closes.
View pointerSheetToolbar(View form, PointerSheetModel& m, void (BVPPointerControlViewModelDelegate::*discard)()) {
    // The model is captured by reference and its delegate is looked up when Cancel is pressed, not
    // when the sheet is built. Without a delegate at that moment nothing is put back.
    return BVPSheetToolbar(std::move(form), [] {}, true, [&m, discard] {
        if (auto* controller = m.pageDelegate()) (controller->*discard)();
    });
}

} // namespace

bool TrackpadOptionsSheet::offersInactiveRegions() {
    return isFeatureEnabled(AccessibilityRuntimeFeatureFlag::TrackpadInactiveRegionCustomization);
}

// The form's lambda captures the model through the local reference and not through this, so it
// does not depend on the sheet object, which may be a temporary that was just converted to a View.
View TrackpadOptionsSheet::body() const {
    PointerSheetModel& m = model;
    View form = BVPID(BVPSheetForm([&m] {
                          std::vector<View> sections;
                          // The last argument of BVPLockedWhenForced adds a lock that comes from
                          // the page itself. The inertia row gets the negated scroll switch, since
                          // inertia has no effect while trackpad scrolling is off. The speed
                          // slider has no such tie and gets just its forced state; it moves in
                          // whole steps from 0 to the model's maximum.
                          sections.push_back(Section(std::vector<View>{
                              BVPSettingToggle("pointerControl.trackpadOptions.enableScroll",
                                               bind(m.trackpadScrollEnabled), BVTrackpadScrollEnabledSetting(),
                                               TrackpadOptionsNavKeys::AX_TRACKPAD_SCROLL, {}, kPointerToggleLook),
                              BVPLockedWhenForced(pointerSheetToggle("pointerControl.trackpadOptions.scrollWithInertia",
                                                                     m.trackpadScrollUseInertia,
                                                                     TrackpadOptionsNavKeys::AX_TRACKPAD_SCROLL_BEHAVIOR),
                                                  BVTrackpadScrollUsingInertiaEnabledSetting(),
                                                  !m.trackpadScrollEnabled.get()),
                              BVPLockedWhenForced(
                                  BVPSpeedSlider("pointerControl.trackpadOptions.scrollSpeed",
                                                 TrackpadOptionsNavKeys::AX_TRACKPAD_SCROLL_SPEED,
                                                 BVPPointerControlBindings::wide(m.trackpadScrollSpeed),
                                                 BVPClosedRange{0.0, double(m.trackpadScrollSpeedMax)}, 1.0)
                                      .readAs(PointerStepValueTexts::scrollSpeed),
                                  pointerScrollSpeedIsForced(BVHIDTrackpadScrollAccelerationProperty,
                                                             BVMachineSettingsTrackpadScrollingKey))}));
                          // The picker works with int tags and the field with a 64-bit integer, so
                          // the binding converts both ways. The tags match what the controller
                          // reads and writes: 0 is tap-dragging without lock, 1 with lock, 2
                          // three-finger drag.
                          const Binding<int> style(&m, [&m] { return int(m.trackpadDraggingStyle.get()); },
                                                   [&m](const int& v) { m.trackpadDraggingStyle = qint64(v); });
                          // Dragging and its style are written as the tap
                          // behaviour and three-finger drag together.
                          const bool draggingForced = BVMachineSettingIsForced(BVMachineSettingsTrackpadTapBehaviorKey) ||
                                                      BVMachineSettingIsForced(BVMachineSettingsThreeFingerDragKey);
                          // One forced flag serves both rows, so they lock together. The style
                          // picker also needs dragging to be on and the style to be allowed: with
                          // nothing forced and dragging off, !(allowed && false) is true and the
                          // picker locks while the switch stays usable.
                          sections.push_back(Section(BVPExplainedOnceWhenForced({
                              BVPSettingToggle("pointerControl.trackpadOptions.draggingEnabled",
                                               bind(m.trackpadDraggingEnabled), draggingForced,
                                               TrackpadOptionsNavKeys::AX_TRACKPAD_DRAGGING, {}, kPointerToggleLook),
                              BVPLockedWhenForced(
                                  BVPID(Picker("pointerControl.trackpadOptions.draggingStyle", style,
                                               {Option("pointerControl.trackpadOptions.draggingStyle.withoutLock", 0),
                                                Option("pointerControl.trackpadOptions.draggingStyle.withLock", 1),
                                                Option("pointerControl.trackpadOptions.draggingStyle.threeFinger", 2)}),
                                        TrackpadOptionsNavKeys::AX_TRACKPAD_DRAGGING_BEHAVIOR),
                                  draggingForced,
                                  !(m.trackpadDraggingStyleAllowed.get() && m.trackpadDraggingEnabled.get()))},
                              draggingForced)));
                          // Without the feature the whole section is left out, not shown locked.
                          // The show-visuals switch has the opposite sense of the stored setting,
                          // which says whether visuals are disabled; the controller negates the
                          // value on reading and on writing, so the row can bind to the field
                          // directly.
                          if (offersInactiveRegions())
                              sections.push_back(
                                  Section(std::vector<View>{
                                              BVPSettingToggle(
                                                  "pointerControl.trackpadOptions.inactiveRegions",
                                                  bind(m.trackpadInactiveRegionEnabled),
                                                  BVTrackpadInactiveRegionEnabledSetting(),
                                                  TrackpadOptionsNavKeys::AX_TRACKPAD_DEAD_REGION_ENABLED,
                                                  {Text(LocalizedString(
                                                            "pointerControl.trackpadOptions.inactiveRegions.desc"))
                                                       .foregroundStyle(Foreground::Secondary)
                                                       .font(Font::Subheadline)},
                                                  kPointerToggleLook),
                                              BVPSettingToggle("pointerControl.trackpadOptions.inactiveRegions.showVisuals",
                                                               bind(m.trackpadInactiveRegionShowVisuals),
                                                               BVTrackpadInactiveRegionDisableVisualsSetting(),
                                                               TrackpadOptionsNavKeys::AX_TRACKPAD_DEAD_REGION_SHOW_VISUALS,
                                                               {}, kPointerToggleLook),
                                              pointerRegionStepper("pointerControl.trackpadOptions.inactiveRegions.top",
                                                                   m.trackpadInactiveRegionTopPercent,
                                                                   TrackpadOptionsNavKeys::AX_TRACKPAD_DEAD_REGION_TOP, BVTrackpadEdgeTop),
                                              pointerRegionStepper("pointerControl.trackpadOptions.inactiveRegions.bottom",
                                                                   m.trackpadInactiveRegionBottomPercent,
                                                                   TrackpadOptionsNavKeys::AX_TRACKPAD_DEAD_REGION_BOTTOM, BVTrackpadEdgeBottom),
                                              pointerRegionStepper("pointerControl.trackpadOptions.inactiveRegions.left",
                                                                   m.trackpadInactiveRegionLeftPercent,
                                                                   TrackpadOptionsNavKeys::AX_TRACKPAD_DEAD_REGION_LEFT, BVTrackpadEdgeLeft),
                                              pointerRegionStepper("pointerControl.trackpadOptions.inactiveRegions.right",
                                                                   m.trackpadInactiveRegionRightPercent,
                                                                   TrackpadOptionsNavKeys::AX_TRACKPAD_DEAD_REGION_RIGHT, BVTrackpadEdgeRight)})
                                      .header(Text(LocalizedString("pointerControl.trackpadOptions.inactiveRegions.title"))
                                                  .font(Font::Headline)));
                          return View(Group(std::move(sections)));
                      }),
                      TrackpadOptionsNavKeys::trackpadOptions);
    return pointerSheetToolbar(std::move(form), m, &BVPPointerControlViewModelDelegate::dismissTrackpadOptionsSheetDiscardingChanges);
}

// Follows the same pattern as the trackpad sheet, except that the first two rows depend on what
// the controller found attached, so the rows are collected in a vector before the section is made.
View MouseOptionsSheet::body() const {
    PointerSheetModel& m = model;
    View form = BVPID(BVPSheetForm([&m] {
                          // Read once per build of the form, so both optional rows follow the same
                          // answer. It overrides the hidden flags, which the controller does not
                          // update while this switch is on.
                          const bool debugging = BVShowAllPrefPaneUIForDebugging();
                          std::vector<View> rows;
                          // With the row marked hidden and debugging off, !true || false is false
                          // and the row is left out. When it is shown, it locks if either the
                          // touch-mouse key or the general scroll setting is forced.
                          if (!m.mouseScrollEnabledHidden.get() || debugging)
                              rows.push_back(BVPLockedWhenForced(
                                  pointerSheetToggle("pointerControl.mouseOptions.enableScroll", m.mouseScrollEnabled,
                                                     MouseOptionsNavKeys::AX_MOUSE_SCROLL),
                                  BVTouchMouseSettingIsForced("MouseHorizontalScroll") ||
                                      BVMouseScrollEnabledSetting().isForced()));
                          // Decided by its own hidden flag, and locked as well while mouse
                          // scrolling is off.
                          if (!m.mouseScrollUseInertiaHidden.get() || debugging)
                              rows.push_back(BVPLockedWhenForced(
                                  pointerSheetToggle("pointerControl.mouseOptions.scrollWithInertia",
                                                     m.mouseScrollUseInertia, MouseOptionsNavKeys::AX_MOUSE_SCROLL_BEHAVIOR),
                                  BVTouchMouseSettingIsForced("MouseMomentumScroll") ||
                                      BVMouseScrollUsingInertiaEnabledSetting().isForced(),
                                  !m.mouseScrollEnabled.get()));
                          // Added without a condition, so the section has at least this row when
                          // no touch mouse is attached.
                          rows.push_back(BVPLockedWhenForced(
                              BVPSpeedSlider("pointerControl.mouseOptions.scrollSpeed",
                                             MouseOptionsNavKeys::AX_MOUSE_SCROLL_SPEED,
                                             BVPPointerControlBindings::wide(m.mouseScrollSpeed),
                                             BVPClosedRange{0.0, double(m.mouseScrollSpeedMax)}, 1.0)
                                  .readAs(PointerStepValueTexts::scrollSpeed),
                              pointerScrollSpeedIsForced(BVHIDMouseScrollAccelerationProperty,
                                                         BVMachineSettingsScrollWheelScalingKey)));
                          return View(Section(std::move(rows)));
                      }),
                      MouseOptionsNavKeys::mouseOptions);
    return pointerSheetToolbar(std::move(form), m, &BVPPointerControlViewModelDelegate::dismissMouseOptionsSheetDiscardingChanges);
}

// The marks are worked out once, from the maximum the model has at construction. body() reads the
// maximum again for the slider's range, so the two agree as long as the maximum stays the same
// during the sheet's life.
MouseKeysOptionsSheet::MouseKeysOptionsSheet(BVPPointerControlViewModel& model)
    : model(model), delaySliderMarks(delayMarks(model.mouseKeysInitialDelayMax)) {}

// For a maximum of 4 the marks are 0 with the short label, then 1, 2 and 3 without text, then 4
// with the long label. The loop stops below the whole part, so the maximum is not added twice. A
// maximum of 1 gives just the two labelled ends.
std::vector<SliderMark> MouseKeysOptionsSheet::delayMarks(float maximum) {
    std::vector<SliderMark> marks{{0.0, LocalizedString("global.delay.short")}};
    const auto whole = static_cast<long>(std::trunc(maximum));
    for (long i = 1; i < whole; ++i) marks.push_back({double(i), {}});
    marks.push_back({double(maximum), LocalizedString("global.delay.long")});
    return marks;
}

View MouseKeysOptionsSheet::body() const {
    PointerSheetModel& m = model;
    // The marks are copied into the lambda, so the form can be built after the sheet object is
    // gone.
    const std::vector<SliderMark> marks = delaySliderMarks;
    View form = BVPID(
        BVPSheetForm([&m, marks] {
            // Beside the forced setting, the shortcut locks when the model says it may not change,
            // which the controller sets while mouse keys ignore the trackpad.
            const View shortcut = BVPLockedWhenForced(
                pointerSheetToggle("pointerControl.mouseKeys.enableKeybordShortcut", m.mouseKeysEnableKeyboardShortcut,
                                   MouseKeysOptionsNavKeys::AX_MOUSE_KEYS_SHORTCUT),
                BVMouseKeysEnableWithOptionKeyIsEnabledSetting(), !m.mouseKeysEnableKeyboardShortcutAllowed.get());
            const View ignore = BVPSettingToggle("pointerControl.mouseKeys.ignoreTrackpad", bind(m.mouseKeysIgnoreTrackpad),
                                                 BVMouseKeysIgnoreTrackpadForMouseKeysIsEnabledSetting(),
                                                 MouseKeysOptionsNavKeys::AX_MOUSE_KEYS_IGNORE_TRACKPAD, {},
                                                 kPointerToggleLook);
            // The slider's value is an index into the controller's delay table, not a time;
            // valueText turns the index into what is read out. This slider takes the marks
            // prepared in the constructor, whereas the speed row below is built by BVPSpeedSlider.
            const View delay = BVPLockedWhenForced(
                BVPID(Slider("pointerControl.mouseKeys.initialDelay", BVPPointerControlBindings::wide(m.mouseKeysInitialDelay),
                             SliderOptions{.minimum = 0.0,
                                           .maximum = double(m.mouseKeysInitialDelayMax),
                                           .step = 1.0,
                                           .marks = marks,
                                           .valueText = PointerStepValueTexts::mouseKeysInitialDelay,
                                           .showsValueText = false}),
                      MouseKeysOptionsNavKeys::AX_MOUSE_KEYS_DELAY),
                BVMouseKeysInitialDelaySetting());
            // As with the delay, the value is a table index that readAs puts into words, here
            // against the maximum held in the model.
            const View speed = BVPLockedWhenForced(
                BVPSpeedSlider("pointerControl.mouseKeys.maxSpeed", MouseKeysOptionsNavKeys::AX_MOUSE_KEYS_SPEED,
                               BVPPointerControlBindings::wide(m.mouseKeysMaxSpeed),
                               BVPClosedRange{0.0, double(m.mouseKeysMaxSpeedMax)}, 1.0)
                    .readAs(PointerStepValueTexts::mouseKeysMaxSpeed),
                BVMouseKeysMaximumSpeedSetting());
            // These four rows have no condition: one that cannot be used is locked in place and
            // not removed.
            return View(Section(std::vector<View>{shortcut, ignore, delay, speed}));
        }),
        MouseKeysOptionsNavKeys::mouseKeysOptions);
    return pointerSheetToolbar(std::move(form), m,
                               &BVPPointerControlViewModelDelegate::dismissMouseKeysOptionsSheetDiscardingChanges);
}
