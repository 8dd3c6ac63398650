/*
 * Builds the zoom page as a tree of Vistra rows over the model and the settings object it points
 * to. content() packs a copy of the page into closures (body builder, deep-link target, deep-link
 * action) and names the two objects to observe; make() hands that to the panel wrapper. Rows write
 * settings through their bindings, while the sheets and the alert open through flags on the model,
 * which the buttons and openDeepLink() set alike. The page holds two plain pointers and no state
 * of its own, so copies are cheap and the model must outlive them.
 */
#include "Pages/Zoom/BVPZoomViewVistra.h"

#include "Controls/BVPClassicViewRepresentable.h"
#include "Controls/BVPID.h"
#include "Controls/BVPRowControls.h"
#include "Controls/BVPSettingRows.h"
#include "Pages/Zoom/ZoomNavKeys.h"
#include "Pages/Zoom/AdvancedSheet.h"
#include "Pages/Zoom/BVPZoomViewModel.h"
#include "Pages/Zoom/ChooseDisplaySheet.h"
#include "Pages/Zoom/ZoomShownValues.h"
#include "Platform/Support/BVPreferences.h"
#include "Vistra/LabeledContent.h"
#include "Vistra/Layout.h"
#include "Vistra/Modifiers.h"
#include "Vistra/Picker.h"
#include "Vistra/Section.h"
#include "Vistra/Text.h"

#include <QComboBox>

using namespace Vistra;

// The settings pointer is taken once, here, and the rows dereference it untested, so the model
// must already hold a settings object.
BVPZoomViewVistra::BVPZoomViewVistra(BVPZoomViewModel& model) : model(&model), zoomSettings(model.zoomSettings.get()) {}

namespace {
// A switch row, locked while management forces its setting.
View toggle(const char* title, BVField<bool>& setting, ZoomNavKeys key, std::vector<View> details = {}) {
    return BVPSettingToggle(title, setting, key, std::move(details));
}
} // namespace

View BVPZoomViewVistra::body() const { return Group{mainSection(), glowRailSection()}; }

View BVPZoomViewVistra::mainSection() const {
    BVZoomSettings& s = *zoomSettings;
    BVPZoomViewModel* m = model;
    QComboBox* modifiers = m->scrollZoomModifiersPopUpButton.get();
    // The controller's field is held by a QPointer, so it reads null before it is made and after
    // it is destroyed; a text then takes its place. The row has two grounds for locking: its own
    // setting cannot be set, or the scroll-gesture switch it belongs to cannot.
    View modifierRow =
        modifiers ? View(LabeledContent("zoom.scrollGestureSelectModifier",
                                        BVPLockedWhenForced(BVPID(BVPClassicViewRepresentable{modifiers},
                                                                  ZoomNavKeys::AX_ZOOM_GESTURE_FIELD),
                                                            s.scrollZoomModifiers.canSet,
                                                            !s.canSetScrollZoomEnabled.get())))
                  : View(Text("zoom.scrollGestureSelectModifier.controlUnavailable"));

    return Section{
        toggle("zoom.useKeyboardShortcuts", s.keyboardZoomEnabled, ZoomNavKeys::AX_ZOOM_ENABLE_HOTKEYS,
               {Text(verbatim(m->zoomKeyComboInfo.get()))}),
        toggle("zoom.trackPadGesture", s.trackpadGestureZoomEnabled, ZoomNavKeys::AX_ZOOM_TRACKPAD,
               {Text("zoom.trackPadGesture.tap"), Text("zoom.trackPadGesture.drag")}),
        toggle("zoom.useScrollGesture", s.scrollZoomEnabled, ZoomNavKeys::AX_ZOOM_ENABLE_GESTURE),
        modifierRow,
        zoomStyleRow(),
        LabeledContent(Text(verbatim(QString())),
                       BVPButton(AdvancedNavKeys::AX_ZOOM_ADVANCED, "zoom.advanced",
                                 [m] { m->showAdvancedSheet = true; })),
    }
        .sheet(bind(m->showAdvancedSheet), [m] { return View(AdvancedSheet(*m)); }, SheetOptions{true})
        // On the section, which every zoom style shows: a display deep link
        // may ask for the alert while the choose-display button is absent.
        .alert(bind(m->showNoDisplaysAlert),
               Alert{"zoom.display.alert.noExternal.title",
                     "zoom.display.alert.noExternal.info",
                     {AlertButton{"global.button.ok", ButtonRole::Cancel, {}}}});
}

View BVPZoomViewVistra::zoomStyleRow() const {
    BVZoomSettings& s = *zoomSettings;
    BVPZoomViewModel* m = model;
    View picker = BVPSettingPicker("zoom.zoomStyle", s.zoomMode,
                                   {Option("zoom.zoomStyleFullScreen", int(BVZoomModeFullScreen)),
                                    Option("zoom.zoomStyleSplitScreen", int(BVZoomModeSplitScreen)),
                                    Option("zoom.zoomStyleInWindow", int(BVZoomModePictureInPicture))},
                                   ZoomNavKeys::AX_ZOOM_STYLE_POPUP);
    // The button's action can run after the page object that built this row is gone, so it keeps a
    // copy instead of this.
    const BVPZoomViewVistra self = *this;
    // The button follows the shown style, not the raw stored one, so it agrees with the picker: a
    // stored value that is none of the three options gives the button of the default style. The
    // choose-display sheet hangs on the full-screen button and can only be presented while that
    // button is there.
    View button = zoomShownMode(s.zoomMode) == BVZoomModeFullScreen
                      ? BVPButton(ChooseDisplayNavKeys::AX_ZOOM_CHOOSE_DISPLAY, "zoom.chooseDisplay",
                                  [self] { self.chooseDisplay(); })
                            .sheet(bind(m->showChooseDisplaySheet), [m] { return View(ChooseDisplaySheet(*m)); },
                                   SheetOptions{true})
                      : BVPButton(ZoomNavKeys::AX_ZOOM_ADJUST_SIZE, "zoom.sizeAndLocation", [m] {
                            // Without a controller the press does nothing.
                            if (BVPZoomViewModelDelegate* controller = m->delegate())
                                controller->handleAdjustSizeAndLocationButtonPressed(nullptr);
                        });
    return HStack{picker, Spacer(), button}.alignment(Alignment::Center);
}

View BVPZoomViewVistra::glowRailSection() const {
    BVZoomSettings& s = *zoomSettings;
    // Either the model's flag or the debugging switch is enough to show the section.
    const bool shown = model->showGlowRailZoomOptions.get() || BVShowAllPrefPaneUIForDebugging();
    return Section{toggle("zoom.enableGlowRailZoom", s.glowRailZoomEnabled, ZoomNavKeys::AX_GLOW_RAIL_ZOOM_ENABLE)}
        .absent(!shown);
}

// Shared by the button and the deep link, so both pass the same test. A missing controller counts
// as too few displays. The controller also answers false when zoom is not full screen, so a deep
// link in another style ends in the alert.
void BVPZoomViewVistra::chooseDisplay() const {
    BVPZoomViewModelDelegate* controller = model->delegate();
    if (controller && controller->_hasEnoughEligibleDisplaysForZoomDisplay())
        model->showChooseDisplaySheet = true;
    else
        model->showNoDisplaysAlert = true;
}

// An anchor inside a sheet has no row on the page, so the button in front of it stands in: the
// anchor of AX_ZOOM_DISPLAY_SELECTION, the sheet's picker, gives AX_ZOOM_CHOOSE_DISPLAY.
std::optional<AnyNavKey> BVPZoomViewVistra::deepLinkTarget(const QString& anchor) const {
    if (navKeyForAnchor<AdvancedNavKeys>(anchor)) return AnyNavKey(AdvancedNavKeys::AX_ZOOM_ADVANCED);
    if (navKeyForAnchor<ChooseDisplayNavKeys>(anchor)) return AnyNavKey(ChooseDisplayNavKeys::AX_ZOOM_CHOOSE_DISPLAY);
    return std::nullopt;
}

// Tests the key groups in the same order as deepLinkTarget(); keep the two in step, or the row
// pointed at and the sheet opened would differ. Other anchors open nothing.
void BVPZoomViewVistra::openDeepLink(const QString& anchor) const {
    if (navKeyForAnchor<AdvancedNavKeys>(anchor)) model->showAdvancedSheet = true;
    else if (navKeyForAnchor<ChooseDisplayNavKeys>(anchor)) chooseDisplay();
}

BVPPageContent BVPZoomViewVistra::content() const {
    const BVPZoomViewVistra self = *this;
    BVPPageContent content;
    content.typeName = QStringLiteral("BVPZoomViewVistra");
    content.body = [self] { return self.body(); };
    // The body reads both objects: flags, shortcuts text and classic views from the model, switch
    // and style values from the settings.
    content.observed = {model, zoomSettings};
    content.deepLinkTarget = [self](const QString& anchor) { return self.deepLinkTarget(anchor); };
    content.openDeepLink = [self](const QString& anchor) { self.openDeepLink(anchor); };
    return content;
}

Vistra::HostingWidget* BVPZoomViewVistra::make(BVPZoomViewModel& model) {
    // The page object is a temporary; what lasts are the copies in the content's closures.
    return BVPPanelView::make(BVPPanel::zoom, BVPZoomViewVistra(model).content());
}
