#include "Pages/PointerControl/BVPPointerControlViewVistra.h"

#include "Controls/BVPID.h"
#include "Controls/BVPRowControls.h"
#include "Controls/BVPSettingRows.h"
#include "Controls/BVPSlider.h"
#include "Framework/NavKeys/PointerControlNavKeys.h"
#include "Pages/PointerControl/BVPPointerControlOptionSheets.h"
#include "Pages/PointerControl/HeadPointerOptionsSheet.h"
#include "Platform/Scheduler.h"
#include "Platform/Localization.h"
#include "Platform/Support/BVPreferences.h"
#include "Vistra/Button.h"
#include "Vistra/Layout.h"
#include "Vistra/Modifiers.h"
#include "Vistra/Section.h"
#include "Vistra/Text.h"

using namespace Vistra;
using PointerModel = BVPPointerControlViewModel;

namespace {

View pointerPageHeader(const char* title, PointerControlNavKeys key) {
    return BVPID(Text(LocalizedString(QString::fromLatin1(title))).font(Font::Headline), key);
}

View pointerPageDescription(const char* key) {
    return Text(LocalizedString(QString::fromLatin1(key))).foregroundStyle(Foreground::Secondary).font(Font::Subheadline);
}

View pointerMouseAndTrackpadSection(PointerModel& m) {
    const bool debugging = BVShowAllPrefPaneUIForDebugging();
    std::vector<View> rows;
    rows.push_back(BVPSpeedSlider("pointerControl.doubleClickSpeed", PointerControlNavKeys::AX_MOUSE_DOUBLE_CLICK_SPEED,
                                  BVPPointerControlBindings::wide(m.doubleClickSpeed), BVPClosedRange{0.0, 10.0}, 1.0));
    rows.push_back(BVPToggle("pointerControl.springLoading", bind(m.springLoadingToggle),
                             PointerControlNavKeys::AX_SPRING_LOADING));
    rows.push_back(View(BVPSpeedSlider("pointerControl.springLoadingDelay", PointerControlNavKeys::AX_SPRING_LOADING_DELAY,
                                       BVPPointerControlBindings::wide(m.springLoadingDelay), BVPClosedRange{0.0, 1.0}))
                       .disabled(!m.springLoadingToggle.get()));
    if (!m.ignoreTrackpadWhenExternalMouseHidden.get() || debugging)
        rows.push_back(BVPLockedWhenForced(BVPToggle("pointerControl.ignoreTrackpadWhenExternalMouse",
                                                     bind(m.ignoreTrackpadWhenExternalMouse),
                                                     PointerControlNavKeys::AX_IGNORE_TRACKPAD),
                                           !m.ignoreTrackpadWhenExternalMouseAllowed.get()));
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
    return Section(std::move(rows)).header(pointerPageHeader("pointerControl.mouseAndTrackpad.heading",
                                                             PointerControlNavKeys::mouseAndTrackpad));
}

// The head pointer's switch, with its options behind the info button. While
// the row shows, the page controller follows the camera input: it hears of
// the row's appearance a main-queue turn later and of its leaving at once.
View pointerHeadPointerRow(PointerModel& m) {
    const QString title = QStringLiteral("pointerControl.headPointer");
    const bool allowed = m.headPointerToggleAllowed.get();
    const char* description = allowed ? "pointerControl.headPointer.desc" : "pointerControl.headPointer.desc.noCamera";
    const View toggle = BVPToggle(title, bind(m.headPointerToggle), PointerControlNavKeys::AX_HEAD_MOUSE, {},
                                  {pointerPageDescription(description)})
                            .disabled(!allowed);
    const QString optionsTitle = Platform::localized("pointerControl.optionsButton").arg(Platform::localized(title));
    const QPointer<PointerModel> target(&m);
    return HStack{toggle.frame({.infiniteMaxWidth = true}),
                  Button::info(verbatim(optionsTitle), [&m] { BVPPointerControlSheets::openHeadPointerOptions(m); })}
        .alignment(Alignment::Center)
        .sheet(bind(m.headPointerOptionsSheetVisible), [&m] { return View(HeadPointerOptionsSheet{m}); },
               SheetOptions{.allowsQuit = true})
        .onAppear([target] {
            Platform::Scheduler::main().post([target] {
                if (!target) return;
                if (auto* controller = target->pageDelegate()) controller->viewDidAppear();
            });
        })
        .onDisappear([target] {
            if (!target) return;
            if (auto* controller = target->pageDelegate()) controller->viewDidDisappear();
        });
}

View pointerAlternateMethodsSection(PointerModel& m) {
    const QString title = QStringLiteral("pointerControl.mouseKeys");
    const View toggle = BVPToggle(title, bind(m.mouseKeysToggle), PointerControlNavKeys::AX_MOUSE_KEYS, {},
                                  {pointerPageDescription("pointerControl.mouseKeys.desc")});
    const QString optionsTitle = Platform::localized("pointerControl.optionsButton").arg(Platform::localized(title));
    const View mouseKeys =
        HStack{BVPLockedWhenForced(toggle, !m.mouseKeysToggleAllowed.get()).frame({.infiniteMaxWidth = true}),
               Button::info(verbatim(optionsTitle), [&m] { BVPPointerControlSheets::openMouseKeysOptions(m); })}
            .alignment(Alignment::Center)
            .sheet(bind(m.mouseKeysOptionsSheetVisible), [&m] { return View(MouseKeysOptionsSheet{m}); },
                   SheetOptions{.allowsQuit = true});
    std::vector<View> rows{mouseKeys};
    rows.push_back(pointerHeadPointerRow(m));
    return Section(std::move(rows))
        .header(pointerPageHeader("pointerControl.altActions.heading", PointerControlNavKeys::alternateControlMethods));
}

} // namespace

namespace BVPPointerControlSheets {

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

void openHeadPointerOptions(PointerModel& model) {
    if (auto* controller = model.pageDelegate()) controller->openHeadMouseOptions(nullptr);
    model.headPointerOptionsSheetVisible = true;
}

} // namespace BVPPointerControlSheets

View BVPPointerControlViewVistra::body() const {
    return Group{pointerMouseAndTrackpadSection(model), pointerAlternateMethodsSection(model)};
}

std::optional<AnyNavKey> BVPPointerControlViewVistra::deepLinkTarget(const QString& anchor) const {
    if (navKeyForAnchor<MouseOptionsNavKeys>(anchor)) return AnyNavKey(MouseOptionsNavKeys::AX_MOUSE_OPTIONS);
    if (navKeyForAnchor<TrackpadOptionsNavKeys>(anchor)) return AnyNavKey(TrackpadOptionsNavKeys::AX_TRACKPAD_OPTIONS);
    if (navKeyForAnchor<MouseKeysOptionsNavKeys>(anchor)) return AnyNavKey(PointerControlNavKeys::AX_MOUSE_KEYS);
    if (navKeyForAnchor<AlternatePointerActionsOptionsNavKeys>(anchor))
        return AnyNavKey(PointerControlNavKeys::AX_ALT_MOUSE_BUTTONS);
    if (navKeyForAnchor<HeadPointerOptionsNavKeys>(anchor)) return AnyNavKey(PointerControlNavKeys::AX_HEAD_MOUSE);
    return std::nullopt;
}

void BVPPointerControlViewVistra::openDeepLink(const QString& anchor) const {
    if (navKeyForAnchor<MouseOptionsNavKeys>(anchor)) {
        BVPPointerControlSheets::openMouseOptions(model);
    } else if (navKeyForAnchor<TrackpadOptionsNavKeys>(anchor)) {
        BVPPointerControlSheets::openTrackpadOptions(model);
    } else if (navKeyForAnchor<MouseKeysOptionsNavKeys>(anchor)) {
        BVPPointerControlSheets::openMouseKeysOptions(model);
    } else if (navKeyForAnchor<AlternatePointerActionsOptionsNavKeys>(anchor)) {
        if (auto* controller = model.pageDelegate()) controller->setupAlternateMouseButtonsViewControllerIfNeeded();
        model.altPointerActionsOptionsSheetVisible = true;
    } else if (navKeyForAnchor<HeadPointerOptionsNavKeys>(anchor)) {
        BVPPointerControlSheets::openHeadPointerOptions(model);
    }
}

BVPPageContent BVPPointerControlViewVistra::content() const {
    const BVPPointerControlViewVistra page = *this;
    BVPPageContent content;
    content.typeName = QStringLiteral("BVPPointerControlViewVistra");
    content.body = [page] { return page.body(); };
    content.observed = {&model};
    content.deepLinkTarget = [page](const QString& anchor) { return page.deepLinkTarget(anchor); };
    content.openDeepLink = [page](const QString& anchor) { page.openDeepLink(anchor); };
    return content;
}

Vistra::HostingWidget* BVPPointerControlViewVistra::make(BVPPointerControlViewModel& model) {
    return BVPPanelView::make(BVPPanel::pointerControl, BVPPointerControlViewVistra{model}.content());
}

QWidget* BVPPointerControlViewGenerator::viewWithModel(QObject* model) {
    auto* pointerModel = dynamic_cast<BVPPointerControlViewModel*>(model);
    if (!pointerModel) return nullptr;
    return BVPPointerControlViewVistra::make(*pointerModel);
}
