/*
 * Draws the sticky keys and slow keys rows and the options sheet behind each. A row's info button
 * calls its open function, which has the delegate prepare the options and then raises the flag the
 * sheet is bound to. Inside a sheet the controls are bound to model fields, so each change tells
 * the controller and is written at once, and Cancel asks the delegate to undo it. The settings
 * passed beside the bindings let a row lock when management forces its value.
 */
#include "Pages/Keyboard/BVPPhysicalKeyboardViewVistra.h"

#include "Controls/BVPID.h"
#include "Controls/BVPRowControls.h"
#include "Controls/BVPSettingRows.h"
#include "Controls/BVPSheetForm.h"
#include "Controls/BVPSheetToolbar.h"
#include "Controls/BVPSlider.h"
#include "Controls/BVPSwitchWithOptions.h"
#include "Pages/Keyboard/KeyboardNavKeys.h"
#include "Platform/Localization.h"
#include "Vistra/Button.h"
#include "Vistra/Layout.h"
#include "Vistra/Modifiers.h"
#include "Vistra/Picker.h"
#include "Vistra/Section.h"
#include "Vistra/Text.h"

using namespace Vistra;
using PhysicalModel = BVPPhysicalKeyboardViewModel;

namespace {

// The options button's name, which also names the sheet it opens.
QString physicalKeyboardOptionsTitle(const char* titleKey) {
    // Both parts are localized before they are joined, so the result is finished text and no
    // longer a key. That is why the sheets wrap it in verbatim.
    return Platform::localized("keyboard.physical.optionsButton").arg(Platform::localized(QString::fromLatin1(titleKey)));
}

// A switch row over the stored setting the controller writes (disabled, when
// not forced, while blocked for another reason) and the info button that
// opens its options; each change of the switch is one undo step.
View physicalKeyboardRow(const char* titleKey, const char* descriptionKey, Platform::Published<bool>& isOn,
                         const BVSetting<bool>& setting, KeyboardNavKeys navKey, bool blocked,
                         std::function<void()> showOptions) {
    // One key serves as the row's title and as the name of its undo step, so the two read alike.
    const QString title = QString::fromLatin1(titleKey);
    return BVPSwitchWithOptions(
        {.title = title,
         .details = {LocalizedString(QString::fromLatin1(descriptionKey))},
         .isOn = bind(isOn),
         .navKey = navKey,
         .optionsLabel = physicalKeyboardOptionsTitle(titleKey),
         .openOptions = std::move(showOptions),
         .forced = setting,
         .disabled = blocked,
         .undoActionTitle = title});
}

// The binding carries the value and the setting carries the lock. Both must belong to the same
// option, or the row would lock by another option's state.
View physicalKeyboardSheetToggle(const char* titleKey, Platform::Published<bool>& isOn, const BVSetting<bool>& setting,
                                 const AnyNavKey& navKey) {
    return BVPSettingToggle(LocalizedString(QString::fromLatin1(titleKey)), bind(isOn), setting, navKey);
}

} // namespace

namespace BVPPhysicalKeyboardSheets {

// The delegate goes first: it reads the stored options into the model and notes the starting point
// for Cancel. With the flag raised first, the sheet could show old values and take edits before
// that point is set.
void openStickyKeysSheet(PhysicalModel& model) {
    if (auto* delegate = model.delegate()) delegate->pressStickyKeysOptions();
    model.showStickyKeysSheet = true;
}

// The order matters here as it does for sticky keys. Both sheets share the controller's single
// take-back, so this call also makes it cover the click sounds and the delay instead of the sticky
// keys options.
void openSlowKeysSheet(PhysicalModel& model) {
    if (auto* delegate = model.delegate()) delegate->pressSlowKeysOptions();
    model.showSlowKeysSheet = true;
}

} // namespace BVPPhysicalKeyboardSheets

View BVPPhysicalKeyboardViewVistra::body() const {
    // Capturing this local reference by reference binds the closures to the model itself, so they
    // stay valid after body returns for as long as the model lives.
    PhysicalModel& m = model;
    // The row is blocked while stickyKeysToggleAllowed is false, which the controller sets when
    // switch control or the on-screen keyboard is on. The sheet hangs on the row's own group and
    // flag, apart from the slow keys one.
    const View sticky =
        Group{physicalKeyboardRow("keyboard.physical.stickyKeys", "keyboard.physical.stickyKeys.desc", m.stickyKeysToggle,
                                  BVStickyKeysIsEnabledSetting(), KeyboardNavKeys::AX_STICKY_KEYS,
                                  !m.stickyKeysToggleAllowed.get(),
                                  [&m] { BVPPhysicalKeyboardSheets::openStickyKeysSheet(m); })}
            .sheet(bind(m.showStickyKeysSheet), [&m] { return View(StickyKeysSheet{m}); },
                   SheetOptions{.allowsQuit = true,
                                .title = verbatim(physicalKeyboardOptionsTitle("keyboard.physical.stickyKeys"))});
    // Nothing but a forced setting locks this switch, hence the constant false. Switching it on
    // also stores the model's delay, and switching it off stores 0, so one press writes two
    // settings unless the delay is forced.
    const View slow =
        Group{physicalKeyboardRow("keyboard.physical.slowKeys", "keyboard.physical.slowKeys.desc", m.slowKeysToggle,
                                  BVSlowKeysIsEnabledSetting(), KeyboardNavKeys::AX_SLOW_KEYS, false, [&m] { BVPPhysicalKeyboardSheets::openSlowKeysSheet(m); })}
            .sheet(bind(m.showSlowKeysSheet), [&m] { return View(SlowKeysSheet{m}); },
                   SheetOptions{.allowsQuit = true,
                                .title = verbatim(physicalKeyboardOptionsTitle("keyboard.physical.slowKeys"))});
    // "hardware" is a search key only: the section carries none.
    return View(Section{sticky, slow}).onAppear([&m] {
        // The controller reads 300 ms later, so the section first appears with what the model
        // already holds. Without a delegate it simply keeps those values.
        if (auto* delegate = m.delegate()) delegate->readPreferences(nullptr);
    });
}

View StickyKeysSheet::body() const {
    PhysicalModel& m = model;
    // The location picker is locked when its setting is forced and also while
    // stickyKeysDisplayOnScreen is off, as there is then nothing to place. Its binding passes the
    // location as an int matching the option values 0 to 3: choosing bottom left assigns 3, which
    // the controller writes. A stored value outside that range matches no option.
    View form = BVPID(BVPSheetForm([&m] {
                          return View(Section{
                              physicalKeyboardSheetToggle("keyboard.physical.stickyKeys.keyboardShortcut",
                                                          m.stickyKeysEnableKeyboardShortcut,
                                                          BVStickyKeysEnableWithShiftKeyIsEnabledSetting(),
                                                          StickyKeysNavKeys::AX_STICKY_KEYS_SHORTCUT),
                              physicalKeyboardSheetToggle("keyboard.physical.stickyKeys.beepOnModifier",
                                                          m.stickyKeysBeepOnModifier,
                                                          BVStickyKeysPlaySoundForModifierIsEnabledSetting(),
                                                          StickyKeysNavKeys::AX_STICKY_KEYS_BEEP),
                              physicalKeyboardSheetToggle("keyboard.physical.stickyKeys.displayOnScreen",
                                                          m.stickyKeysDisplayOnScreen,
                                                          BVStickyKeysDisplayModifierIsEnabledSetting(),
                                                          StickyKeysNavKeys::AX_STICKY_KEYS_DISPLAY),
                              BVPLockedWhenForced(
                                  BVPID(Picker("keyboard.physical.stickyKeys.displayLocation",
                                               Binding<int>(&m, [&m] { return int(m.stickyKeysSelectDisplayLocation.get()); },
                                                            [&m](const int& v) { m.stickyKeysSelectDisplayLocation = v; }),
                                               {Option("keyboard.physical.stickyKeys.displayLocation.topRight", 0),
                                                Option("keyboard.physical.stickyKeys.displayLocation.topLeft", 1),
                                                Option("keyboard.physical.stickyKeys.displayLocation.bottomRight", 2),
                                                Option("keyboard.physical.stickyKeys.displayLocation.bottomLeft", 3)}),
                                        StickyKeysNavKeys::AX_STICKY_KEYS_DISPLAY_LOCATION),
                                  BVStickyKeysScreenLocationSetting(), !m.stickyKeysDisplayOnScreen.get())});
                      }),
                      StickyKeysNavKeys::stickyKeysOptions);
    // The empty closure is enough because each option was written as it changed. Only Cancel has
    // work to do.
    return BVPSheetToolbar(form, [] {}, true, [&m] {
        if (auto* delegate = m.delegate()) delegate->dismissStickyKeysSheetDiscardingChanges();
    });
}

View SlowKeysSheet::body() const {
    PhysicalModel& m = model;
    // The slider's bounds equal the 1 to 500 range the controller clamps to when it stores the
    // delay, so the two must change together. No step is set, so the handle can rest between the
    // marks and the model can hold a fraction.
    View form = BVPID(BVPSheetForm([&m] {
                          BVPSlider delay{.titleKey = "keyboard.physical.slowKeys.acceptanceDelay",
                                          .navKey = SlowKeysNavKeys::AX_SLOW_KEYS_DELAY,
                                          .value = bind(m.slowKeysChangeAcceptanceDelay),
                                          .bounds = BVPClosedRange{1.0, 500.0},
                                          .step = std::nullopt,
                                          .minimumValueLabel = std::nullopt,
                                          .maximumValueLabel = std::nullopt,
                                          .sliderMarks = {{1, "global.delay.short"},
                                                          {100, {}},
                                                          {200, {}},
                                                          {300, {}},
                                                          {400, {}},
                                                          {500, "global.delay.long"}},
                                          .valueText = [](double delay) {
                                              // Dropping the fraction matches what the controller
                                              // stores: at 249.7 the text says 249, and 249 is
                                              // written.
                                              return Platform::localizedCount(
                                                  "keyboard.physical.slowKeys.acceptanceDelay.value", int(delay));
                                          }};
                          // The toggle receives its setting as an argument, while the slider's
                          // finished view is wrapped in the lock from outside.
                          return View(Section{
                              physicalKeyboardSheetToggle("keyboard.physical.slowKeys.clickSounds",
                                                          m.slowKeysEnableClickSounds,
                                                          BVSlowKeysPlaySoundForKeyIsEnabledSetting(),
                                                          SlowKeysNavKeys::AX_SLOW_KEYS_SOUND),
                              BVPLockedWhenForced(delay.body(), BVSlowKeysDelayIntervalSetting())});
                      }),
                      SlowKeysNavKeys::slowKeysOptions);
    // If the delay went from 250 to 400 in this sheet, Cancel stores 250 again and the delegate
    // then re-reads it into the model, so the slider follows.
    return BVPSheetToolbar(form, [] {}, true, [&m] {
        if (auto* delegate = m.delegate()) delegate->dismissSlowKeysSheetDiscardingChanges();
    });
}
