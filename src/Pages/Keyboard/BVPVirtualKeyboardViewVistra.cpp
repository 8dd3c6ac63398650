/*
 * Builds the on-screen keyboard section of the keyboard page and the options sheet behind its info
 * button as view trees over one shared view model. Controls are bound to the model's published
 * fields, so an edit goes straight into a field; the setting or forced flag passed beside a
 * binding only decides whether the row can be used. The info button calls openOptionsSheet, which
 * asks the model to prepare the options and raises the flag that the section's sheet is bound to.
 * The sheet then builds its general, hot-corner and dwell sections from the same model, using the
 * small row helpers at the top.
 */
#include "Pages/Keyboard/BVPVirtualKeyboardViewVistra.h"

#include "Pages/Keyboard/BVPSpokenStepperValue.h"

#include "Controls/BVPID.h"
#include "Controls/BVPNumberInputs.h"
#include "Controls/BVPRowControls.h"
#include "Controls/BVPSectionHeader.h"
#include "Controls/BVPSettingRows.h"
#include "Controls/BVPSheetForm.h"
#include "Controls/BVPSheetToolbar.h"
#include "Controls/BVPSlider.h"
#include "Controls/BVPStepperWithUnit.h"
#include "Pages/Keyboard/KeyboardNavKeys.h"
#include "Pages/Keyboard/BVPPanelEditorButton.h"
#include "Pages/Keyboard/BVPHotCornerImages.h"
#include "Platform/Localization.h"
#include "Platform/Support/BVAssistiveControl.h"
#include "Platform/Support/BVVirtualKeyboard.h"
#include "Vistra/Button.h"
#include "Vistra/Image.h"
#include "Vistra/Layout.h"
#include "Vistra/Modifiers.h"
#include "Vistra/Picker.h"
#include "Vistra/Section.h"
#include "Vistra/Text.h"

#include <QGuiApplication>
#include <QIcon>
#include <QLocale>
#include <QMargins>
#include <QPainter>
#include <QPixmap>

using namespace Vistra;
using VKeys = VirtualKeyboardNavKeys;
using VModel = BVPVirtualKeyboardViewModel;

namespace {

// Rows over the stored setting the controller writes: locked while
// management forces it, else disabled while blocked for another reason.
View virtualKeyboardToggle(const char* titleKey, Platform::Published<bool>& field, const BVSetting<bool>& setting,
                           VKeys key) {
    // The field carries the edited value and the setting carries the lock state, so both arguments
    // must belong to the same preference; nothing here checks that they match.
    return BVPSettingToggle(LocalizedString(QString::fromLatin1(titleKey)), bind(field), setting, key, {},
                            {.undoActionTitle = QString()});
}

// Wraps an int field in explicit get and set closures for the pickers, whose option tags are ints
// or enum values. The closures hold the field by reference, so the model that owns the field must
// outlive the binding.
Binding<int> virtualKeyboardIntBinding(Platform::Published<int>& field) {
    return Binding<int>(field.owner(), [&field] { return field.get(); }, [&field](const int& v) { field.set(v); });
}

// The lock state comes in as two flags because some callers have a setting to ask and others only
// a query by wait kind. Rows that depend on no switch leave blocked at false, so only management
// can lock them.
View virtualKeyboardSeconds(const char* titleKey, Platform::Published<double>& field, VKeys key, double maximum,
                            bool forced, bool blocked = false) {
    const QString title = QString::fromLatin1(titleKey);
    // The lower bound equals the step, so stepping up from the bottom gives 0.25, 0.5, 0.75 and so
    // on, and a wait of zero lies outside the range.
    const BVPClosedRange bounds{0.25, maximum};
    // The spoken value is formed from field.get() while the view is built, whereas the stepper
    // works through the binding. Title, bounds and unit are handed to both and must agree, or the
    // spoken reading would differ from what is shown.
    return BVPLockedWhenForced(
        BVPSecondsInput{BVPStepperWithUnit(title, key, bind(field), bounds, 0.25, "global.unit.seconds", 2,
                                           BVPSpokenStepperValue(title, field.get(), bounds, 2, "global.unit.seconds"))}
            .body(),
        forced, blocked);
}

// Unlike the seconds rows this one passes the whole setting on, so the caller computes no forced
// flag and there is no way to block the row from here.
View virtualKeyboardTolerance(const char* titleKey, Platform::Published<double>& field, const BVSetting<double>& setting,
                              VKeys key) {
    const QString title = QString::fromLatin1(titleKey);
    // Zero is a valid tolerance, in contrast to the waits above. With steps of 5, going from 0 to
    // 200 takes 40 steps.
    const BVPClosedRange bounds{0, 200};
    return BVPSettingStepper(BVPStepperWithUnit(title, key, bind(field), bounds, 5, "global.unit.pixels", 2,
                                                BVPSpokenStepperValue(title, field.get(), bounds, 2, "global.unit.pixels")),
                             setting, 65);
}

// The order of the rows in the returned section is their order on the sheet, and the two fade rows
// take their blocked state from the fade switch placed above them.
View generalSection(VModel& m) {
    std::vector<PickerItem> appearances;
    // The entry names are display text already and go in verbatim instead of as keys to look up.
    // The tag is stringValue, which is what selectedAppearance has to hold for an entry to show as
    // chosen.
    for (const BVPVirtualKBAppearanceEntry& entry : m.appearanceOptions.get())
        appearances.push_back(Option(verbatim(entry.localizedName), entry.stringValue));
    // Read once for the whole section, so the delay stepper and the transparency slider agree:
    // while the switch is off, both are blocked.
    const bool fading = m.toggleHideAfterDelay.get();
    std::vector<SliderMark> marks;
    // Makes ten marks from 0.1 to 1.0, with text on the two ends only: i = 1 gives 0.1 with the
    // ten-percent label, i = 5 gives 0.5 with an empty one. Dividing an integer, instead of adding
    // 0.1 repeatedly, makes the last mark exactly 1.0, the slider's upper bound.
    for (int i = 1; i <= 10; ++i)
        marks.push_back({i / 10.0, i == 1    ? LocalizedString("keyboard.virtual.general.tenPercent")
                                   : i == 10 ? LocalizedString("keyboard.virtual.general.oneHundredPercent")
                                             : LocalizedString()});
    BVPSlider transparency{.titleKey = "keyboard.virtual.general.fadeAfterDelayTransparency",
                           .navKey = VKeys::AX_KB_HIDE_TRANSPARENCY,
                           .value = bind(m.hideUITransparency),
                           .bounds = BVPClosedRange{0.1, 1.0},
                           .step = std::nullopt,
                           .minimumValueLabel = std::nullopt,
                           .maximumValueLabel = std::nullopt,
                           .sliderMarks = std::move(marks),
                           .valueText = [](double opacity) {
                               // The slider holds a fraction but reads as a whole percentage in
                               // the locale's digits: 0.456 becomes 45.6 and is rounded to 46.
                               return QLocale().toString(qRound(opacity * 100)) +
                                      Platform::localized("global.unit.percent");
                           }};
    // The mouse picker's tags 0 and 1 are the very values written to selectMouseOption, so they
    // can't be renumbered freely. The automatic spacing and capitals rows take their lock state
    // from the assistive-control settings, not from the virtual-keyboard ones as the other rows
    // do.
    return Section{
        BVPSettingPicker("keyboard.virtual.general.appearance", bind(m.selectedAppearance),
                         BVVirtualKeyboardCopyThemeSetting(), std::move(appearances), VKeys::AX_KB_APPEARANCE_TYPE,
                         PickerStyle::RadioGroup),
        virtualKeyboardToggle("keyboard.virtual.general.fadeAfterDelayEnable", m.toggleHideAfterDelay,
                              BVVirtualKeyboardHideUIEnabledSetting(), VKeys::AX_KB_HIDE),
        virtualKeyboardSeconds("keyboard.virtual.general.fadeAfterDelayTime", m.hideAfterDelayValue,
                               VKeys::AX_KB_HIDE_STEPPER, 60.0, BVVirtualKeyboardHideUITimeoutSetting().isForced(),
                               !fading),
        BVPLockedWhenForced(transparency.body(), BVVirtualKeyboardHideUITransparencyLevelSetting(), !fading),
        virtualKeyboardToggle("keyboard.virtual.general.playSounds", m.toggleUseClickKeySounds,
                              BVVirtualKeyboardPlaySoundsSetting(), VKeys::AX_KB_USE_CLICK_SOUNDS),
        BVPSettingPicker("keyboard.virtual.general.mouseKeys", virtualKeyboardIntBinding(m.selectMouseOption),
                         BVVirtualKeyboardGetMouseOptionSetting(),
                         {Option("keyboard.virtual.general.mouseKeys.down", 0),
                          Option("keyboard.virtual.general.mouseKeys.up", 1)},
                         VKeys::AX_KB_KEY_ACCEPTED_MOUSE, PickerStyle::RadioGroup),
        virtualKeyboardToggle("keyboard.virtual.general.rightClick", m.toggleUseRightClick,
                              BVVirtualKeyboardUseRightClickSetting(), VKeys::AX_KB_RIGHT_CLICK),
        virtualKeyboardToggle("keyboard.virtual.general.automaticSpaces", m.automaticSpaces,
                              BVAssistiveControlAutomaticSpaceEnabledSetting(), VKeys::AX_KB_AUTO_SPACING),
        virtualKeyboardToggle("keyboard.virtual.general.automaticCapitals", m.automaticCapitals,
                              BVAssistiveControlAutomaticShiftEnabledSetting(), VKeys::AX_KB_AUTO_CAPITALIZATION),
    }
        .header(BVPSectionHeader("global.general", VKeys::virtualKeyboardGeneral));
}

// Lays the four pickers out like the corners of a screen: a left column, the picture, a right
// column, with spacers at both ends that keep the group in the middle.
View hotCornerSection(VModel& m) {
    // The field supplies the selection while place is used only to ask whether that corner is
    // forced. Each call must name the same corner in both, or a picker would be locked by another
    // corner's state.
    const auto corner = [&m](const char* nameKey, VKeys key, Platform::Published<int>& field,
                             BVVirtualKeyboardCorner place) {
        return View(BVPVirtualKeyboardHotCornerPickerView{m, LocalizedString(QString::fromLatin1(nameKey)), key,
                                                          virtualKeyboardIntBinding(field),
                                                          BVVirtualKeyboardCornerActionIsForced(place)});
    };
    // The left column aligns to its trailing edge and the right one to its leading edge, so both
    // sit against the picture. The vector is filled in visual order, which is why the picture is
    // pushed before the right column.
    std::vector<View> row{Spacer(),
                          VStack{corner("keyboard.virtual.dwellCorners.topLeft", VKeys::AX_HOT_CORNER_TOP_LEFT,
                                        m.topLeftCornerPopUp, kBVVirtualKeyboardCornerTopLeft),
                                 Spacer(),
                                 corner("keyboard.virtual.dwellCorners.bottomLeft", VKeys::AX_HOT_CORNER_BOTTOM_LEFT,
                                        m.bottomLeftCornerPopUp, kBVVirtualKeyboardCornerBottomLeft)}
                              .alignment(Alignment::Trailing)};
    // Without a picture the row simply has no middle item; the pickers stay usable. The image's
    // own pixel width is passed as the display size.
    if (const auto thumbnail = BVPVirtualKeyboardSheets::hotCornerThumbnail())
        row.push_back(Image(QIcon(QPixmap::fromImage(*thumbnail)), thumbnail->width())
                          .id(QStringLiteral("hotCornerThumbnail")));
    row.push_back(VStack{corner("keyboard.virtual.dwellCorners.topRight", VKeys::AX_HOT_CORNER_TOP_RIGHT,
                                m.topRightCornerPopUp, kBVVirtualKeyboardCornerTopRight),
                         Spacer(),
                         corner("keyboard.virtual.dwellCorners.bottomRight", VKeys::AX_HOT_CORNER_BOTTOM_RIGHT,
                                m.bottomRightCornerPopUp, kBVVirtualKeyboardCornerBottomRight)}
                      .alignment(Alignment::Leading));
    row.push_back(Spacer());
    // The row is fixed left to right because its columns stand for physical screen sides. In a
    // right-to-left interface it would otherwise be mirrored and show the top-left picker on the
    // right.
    return Section{
        HStack(std::move(row)).alignment(Alignment::Center).layoutDirection(Qt::LeftToRight),
        virtualKeyboardToggle("keyboard.virtual.dwellCorners.homePanelFollows", m.allowHomePanelToFollowTriggeredHotCorner,
                              BVDwellIsHomePanelAllowedToFollowTriggeredHotCornerSetting(),
                              VKeys::AX_HOT_CORNER_MOVE_HOME_PANEL),
    }
        .header(BVPSectionHeader("keyboard.virtual.dwellCorners", VKeys::virtualKeyboardHotCorners,
                                 BVPSectionHeaderStyle::plain, "keyboard.virtual.dwellCorners.desc"));
}

// Both option lists are built from what the model offers before the section is put together, then
// moved into their pickers.
View dwellSection(VModel& m) {
    std::vector<PickerItem> colors;
    for (BVDwellColorType color : m.dwellColors) {
        // The same key gives the visible name and, behind a fixed prefix, the option's identifier,
        // so the identifier stays the same in every language.
        const QString nameKey = VModel::dwellColorName(color);
        colors.push_back(Option(LocalizedString(nameKey), color)
                             .withSwatch(VModel::dwellColor(color))
                             .withIdentifier(QStringLiteral("AX_COLOR.") + nameKey));
    }
    std::vector<PickerItem> actions;
    // Action 2 gets a title of its own in this list, while the hot-corner pickers title their
    // actions through dwellActionName alone. The tag is the action itself in both places, so only
    // the wording differs.
    for (BVVirtualKeyboardAction action : m.dwellActions)
        actions.push_back(Option(LocalizedString(action == 2 ? QStringLiteral("dwell.pauseAction.action")
                                                             : VModel::dwellActionName(action)),
                                 action));
    // Only the zoom wait is blocked by a switch, the zoom toggle just above it; the default and
    // panel waits depend on management alone. Each wait row names its kind to
    // BVDwellWaitTimeIsForced, and that kind must match the field bound in the same row.
    return Section{
        virtualKeyboardToggle("keyboard.virtual.dwell.panelActions", m.showDwellActionsInHomePanel,
                              BVDwellShowActionsInPanelsEnabledSetting(), VKeys::AX_HOME_PANEL_DWELL_ACTIONS),
        virtualKeyboardToggle("keyboard.virtual.dwell.menuActions", m.showDwellActionsInMenuBar,
                              BVDwellShowMenuExtraEnabledSetting(), VKeys::AX_MENUBAR_DWELL_ACTIONS),
        virtualKeyboardToggle("keyboard.virtual.dwell.inMenuExtras", m.enableDwellInMenuExtra,
                              BVDwellAlwaysAllowInMenuExtraEnabledSetting(), VKeys::AX_DWELL_IN_MENU_EXTRA),
        virtualKeyboardToggle("keyboard.virtual.dwell.inPanels", m.enableDwellInPanels,
                              BVDwellAlwaysAllowInPanelsEnabledSetting(), VKeys::AX_DWELL_IN_PANELS),
        BVPSettingPicker("keyboard.virtual.dwell.color", virtualKeyboardIntBinding(m.selectedColor),
                         BVDwellCursorColorSetting(), std::move(colors), VKeys::AX_DWELL_CURSOR_COLOR),
        virtualKeyboardToggle("keyboard.virtual.dwell.enableZoom", m.zoomEnabled, BVDwellIsZoomEnabledSetting(),
                              VKeys::AX_DWELL_ZOOM),
        virtualKeyboardSeconds("keyboard.virtual.dwell.zoomAfter", m.zoomWaitTime, VKeys::AX_DWELL_ZOOM_WAIT, 8.0,
                               BVDwellWaitTimeIsForced(kBVDwellWaitTimeZoom), !m.zoomEnabled.get()),
        virtualKeyboardToggle("keyboard.virtual.dwell.hideIndicators", m.hideProgressIndicators,
                              BVDwellHideProgressIndicatorsSetting(), VKeys::AX_DWELL_PROGRESS_INDICATOR),
        BVPSettingPicker("keyboard.virtual.dwell.defaultOption", virtualKeyboardIntBinding(m.dwellActionPopUp),
                         BVDwellActionTypeSetting(), std::move(actions), VKeys::AX_DWELL_ACTION),
        virtualKeyboardToggle("keyboard.virtual.dwell.revertToLeftClick", m.autoRevertToLeftClick,
                              BVDwellIsAutoRevertToLeftClickEnabledSetting(), VKeys::AX_DWELL_AUTO_REVERT),
        virtualKeyboardSeconds("keyboard.virtual.dwell.defaultTime", m.defaultWaitTime, VKeys::AX_DWELL_WAIT_TIME, 8.0,
                               BVDwellWaitTimeIsForced(kBVDwellWaitTimeDefault)),
        virtualKeyboardSeconds("keyboard.virtual.dwell.panelTime", m.homePanelWaitTime, VKeys::AX_DWELL_WAIT_TIME_HOME,
                               8.0, BVDwellWaitTimeIsForced(kBVDwellWaitTimeHomePanel)),
        virtualKeyboardTolerance("keyboard.virtual.dwell.tolerance", m.tolerance, BVDwellToleranceSetting(),
                                 VKeys::AX_DWELL_TOLERANCE),
        virtualKeyboardTolerance("keyboard.virtual.dwell.retriggerTolerance", m.retriggerTolerance,
                                 BVDwellRetriggerToleranceSetting(), VKeys::AX_DWELL_RETRIGGER_TOLERANCE),
    }
        .header(BVPSectionHeader("dwell.title", VKeys::virtualKeyboardDwell, BVPSectionHeaderStyle::plain, "dwell.desc"));
}

} // namespace

namespace BVPVirtualKeyboardSheets {

void openOptionsSheet(VModel& model) {
    // The callback may run after the model has been destroyed. The guarded pointer turns null in
    // that case and the request is dropped; a plain reference would dangle.
    QPointer<VModel> guard(&model);
    model.fetchInternalWindowAsync([guard] {
        if (guard) guard->requestDisplayOptions();
    });
    // Set outside the callback, so showing the sheet doesn't depend on the window lookup
    // finishing. The sheet is bound to this same field.
    model.showVirtualKeyboardSheet = true;
}

// Both images are checked before anything is painted, so the caller gets either a finished picture
// or none, never a half-drawn one.
std::optional<QImage> hotCornerThumbnail() {
    const std::optional<QImage> corners = BVPHotCornerImages::corners();
    if (!corners) return std::nullopt;
    const std::optional<QImage> desktop = BVPHotCornerImages::defaultDesktopThumbnail("DefaultDesktop10x7");
    if (!desktop) return std::nullopt;
    // The picture takes the size of the corners image. A new QImage has undefined pixels, so it is
    // cleared to transparent first; otherwise stray content could show through wherever the drawn
    // images are not opaque.
    QImage composite(corners->size(), QImage::Format_ARGB32_Premultiplied);
    composite.fill(Qt::transparent);
    QPainter painter(&composite);
    // Drawing into a rectangle scales the desktop to the full size of the corners image without
    // keeping its proportions. It has to come first, since the corners are drawn on top at their
    // own size.
    painter.drawImage(QRect(QPoint(0, 0), corners->size()), *desktop);
    painter.drawImage(QPoint(0, 0), *corners);
    return composite;
}

} // namespace BVPVirtualKeyboardSheets

View BVPVirtualKeyboardHotCornerPickerView::body() const {
    std::vector<PickerItem> options;
    // The tag is the action value, which is also what the int selection holds, so the stored
    // action finds its entry without a mapping.
    for (BVVirtualKeyboardAction action : model.dwellCornerActions)
        options.push_back(Option(LocalizedString(BVPVirtualKeyboardViewModel::dwellActionName(action)), action));
    // The row around the pickers is fixed left to right for the sake of the screen picture. The
    // application's own direction is read here and set again on the picker, so that its text and
    // menu still follow the user's language.
    const Qt::LayoutDirection direction = QGuiApplication::layoutDirection();
    // The label is hidden but still names the picker for assistive technology.
    return BVPLockedWhenForced(BVPID(Picker(name, selection, std::move(options)), bvpID).labelsHidden(), forced)
        .padding(QMargins(0, 8, 0, 8))
        .layoutDirection(direction);
}

// The closures below capture the model through m and not this view, which is a short-lived value.
// They stay valid as long as the model does.
View BVPVirtualKeyboardViewVistra::body() const {
    VModel& m = model;
    // The button title is a localized pattern filled with the localized feature name, so the
    // result is passed verbatim and not as another key.
    const QString optionsTitle =
        Platform::localized("keyboard.physical.optionsButton").arg(Platform::localized("keyboard.virtual"));
    // The unlimited maximum width lets the switch take the free space and leaves the info button
    // at the end of the row.
    const View toggleRow =
        HStack{BVPSettingToggle("keyboard.virtual", bind(m.virtualKeyboardToggle), BVVirtualKeyboardIsEnabledSetting(),
                                KeyboardNavKeys::AX_VIRTUAL_KEYBOARD,
                                {Text(LocalizedString("keyboard.virtual.desc"))
                                     .foregroundStyle(Foreground::Secondary)
                                     .font(Font::Subheadline)},
                                {.undoActionTitle = QString()})
                   .frame({.infiniteMaxWidth = true}),
               Button::info(verbatim(optionsTitle), [&m] { BVPVirtualKeyboardSheets::openOptionsSheet(m); })}
            .alignment(Alignment::Center);
    // The panel editor is opened by the model's delegate; while there is none, pressing the button
    // does nothing.
    const View editor = BVPPanelEditorButton(m, KeyboardNavKeys::AX_VIRTUAL_KEYBOARD_PANEL_EDITOR,
                                             QStringLiteral("keyboard.virtual.panelEditor.desc"), [&m] {
                                                 if (auto* delegate = m.delegate()) delegate->pressOpenPanelEditor(nullptr);
                                             });
    // "viewer" is a search key only: the section carries none.
    return Section{Group{toggleRow}.sheet(bind(m.showVirtualKeyboardSheet),
                                          [&m] { return View(VirtualKeyboardOptionsSheet{m}); },
                                          SheetOptions{.allowsQuit = true}),
                   editor};
}

View VirtualKeyboardOptionsSheet::body() const {
    VModel& m = model;
    // The three sections are made inside the closure and not beforehand, so they read the model's
    // fields when the form asks for its content.
    View form = BVPSheetForm([&m] { return View(Group{generalSection(m), hotCornerSection(m), dwellSection(m)}); })
                    .frame({.minWidth = 525});
    // The toolbar's action is empty because there are no pending edits to commit. The key set here
    // identifies the sheet as a whole, while each section header carries its own.
    return BVPID(BVPSheetToolbar(form, [] {}, true), VKeys::virtualKeyboardOptions);
}
