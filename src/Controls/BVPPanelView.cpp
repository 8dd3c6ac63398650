/*
 * Wraps a page's content in a form hosted by a widget, and keeps it in step with navigation and
 * stored values. make builds the shared wrapper, subscribes it to outside changes and hands the
 * host a closure that keeps it alive; body builds the form on each render. A reveal reaches
 * scrollAndOpenSheetIfNeeded when the page appears, when the key changes or when a late row
 * appears, and leads to a scroll, a wait or an opened sheet. Refused writes and outside changes
 * both end in showStoredAfterRefusal.
 */
#include "Controls/BVPPanelView.h"

#include "Controls/BVPID.h"
#include "Framework/BVPHelp.h"
#include "Framework/BVPSymbolIcons.h"
#include "Framework/NavigationModel.h"
#include "Platform/Localization.h"
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Scheduler.h"
#include "Platform/Services.h"
#include "Platform/Support/BVField.h"
#include "Vistra/Button.h"
#include "Vistra/Form.h"
#include "Vistra/Image.h"
#include "Vistra/Layout.h"
#include "Vistra/ScrollReader.h"
#include "Vistra/Section.h"
#include "Vistra/Text.h"

#include <QPointer>
#include <utility>


using namespace Vistra;

namespace {
void logDebug(const QString& text) {
    Platform::logWrite(Platform::LogLevel::Debug, Platform::logBrivel(), text,
                       "scrollAndOpenSheetIfNeeded(forKey:scrollViewProxy:trigger:)", "BVPPanelView", 0);
}

View reroutedNotice(BVPPanel requested) {
    const QString message = Platform::localized("global.settingUnavailable").arg(requested.localizedTitle());
    // The message and link are joined as Markdown, "message [label](_)". The link's target is a
    // mere placeholder: the handler below ignores it and opens the requested panel's help anchor.
    const QString text = message + QStringLiteral(" [") + Platform::localized("global.link.learnMore") +
                         QStringLiteral("](_)");
    const QString anchor = requested.helpAnchor();
    // The symbol leads the text, as a decoration of it.
    return Section{HStack{Image(BVPSymbolIcons::icon(QStringLiteral("accessibility.fill")), 16),
                          Text::markdown(verbatim(text))
                              .onOpenLink([anchor](const QString&) {
                                  BVPHelp::openAnchor(anchor);
                                  return true;
                              })
                              .foregroundStyle(Foreground::Secondary)
                              .font(Font::Subheadline)}
                       .alignment(Alignment::Top)};
}
} // namespace

View BVPPanelHelpButton(const QString& helpAnchor) {
    return Button::help("global.button.help", [helpAnchor] { BVPHelp::openAnchor(helpAnchor); })
        .navigationKey(QStringLiteral("AX_HELP_BUTTON"));
}

Vistra::HostingWidget* BVPPanelView::make(BVPPanel panel, BVPPageContent content) {
    // Copied before content is moved into the wrapper below. The navigation model and its reveal
    // state join the page's own models, so their changes refresh the page too.
    std::vector<Platform::ObservableObject*> observed = content.observed;
    observed.push_back(&NavigationModel::shared());
    observed.push_back(&NavigationModel::shared().revealState());
    auto wrapper = std::make_shared<BVPPanelView>(panel, std::move(content));
    // Must follow make_shared: weak_from_this yields an empty pointer while the constructor runs,
    // so the constructor could not subscribe.
    wrapper->followOutsideChanges();
    auto* host = new Vistra::HostingWidget(
        [wrapper] {
            // The outer closure owns the wrapper; the inner one holds it weakly and gives an empty
            // view once it is gone.
            std::weak_ptr<BVPPanelView> weak = wrapper;
            return ScrollReader([weak](const ScrollProxy& proxy) {
                auto self = weak.lock();
                return self ? self->body(proxy) : View();
            });
        },
        observed);
    host->setAccessibleName(panel.localizedTitle());
    return host;
}

View BVPPanelView::body(const ScrollProxy& proxy) {
    auto& nav = NavigationModel::shared();
    std::weak_ptr<BVPPanelView> weak = weak_from_this();
    // What the page's body itself does as it appears or goes runs first.
    View page = (_content.body ? _content.body() : View())
                    .onAppear([weak, proxy] {
                        // Posted to run after the current turn. The key is read at that point, so
                        // a reveal that changed or ended in between is not acted on with its old
                        // key.
                        Platform::Scheduler::main().post([weak, proxy] {
                            if (auto self = weak.lock())
                                self->scrollAndOpenSheetIfNeeded(NavigationModel::shared().elementKeyToReveal.get(),
                                                                 proxy, QStringLiteral("onAppear"));
                        });
                    })
                    .onChange(nav.elementKeyToReveal, std::function<void(const QString&)>([weak, proxy](const QString& key) {
                        if (auto self = weak.lock()) self->scrollAndOpenSheetIfNeeded(key, proxy, QStringLiteral("onChange"));
                    }))
                    // A reveal left waiting for a row of this page ends with the page.
                    .onDisappear([owner = static_cast<const void*>(this)] { stopWaitingForRevealedRow(owner); })
                    // A write the store refused, of any control of the page or its sheets.
                    .environment([weak](Environment& env) {
                        env.showStoredAfterRefusal = [weak] {
                            if (auto self = weak.lock()) self->showStoredAfterRefusal();
                        };
                    });
    const auto requested = nav.panelRerouteOriginalPanel.get();
    View notice = requested ? reroutedNotice(*requested) : View();
    std::optional<View> footer = _content.footer ? _content.footer() : std::nullopt;
    // A page without a footer function and one whose function returns nullopt both get the help
    // button.
    View footerView = footer ? *footer : BVPPanelHelpButton(_panel.helpAnchor());
    // Both parts are passed each time under fixed ids; without a reroute the notice is marked
    // absent rather than left out.
    return Form{notice.absent(!requested).id(QStringLiteral("reroutedNotice")), page.id(QStringLiteral("page"))}.footer(footerView);
}

void BVPPanelView::showStoredAfterRefusal() {
    std::vector<QPointer<Platform::ObservableObject>> observed(_content.observed.begin(), _content.observed.end());
    // A QPointer turns null if its model is destroyed during the loop, so the cast skips it
    // instead of following a dangling pointer. Models that are not a BVFieldOwner are skipped as
    // well.
    for (const QPointer<Platform::ObservableObject>& object : observed)
        if (auto* owner = dynamic_cast<BVFieldOwner*>(object.data())) owner->showStoredAfterRefusal();
}

void BVPPanelView::followOutsideChanges() {
    std::weak_ptr<BVPPanelView> weak = weak_from_this();
    const QString changedKeys = QString::fromLatin1(Platform::PreferenceStore::changedKeysInfoKey);
    _outsideChanges = Platform::Services::current().distributedCenter().observe(
        QString(), [weak, changedKeys](const Platform::Notification& n) {
            if (!n.fromOtherProcess || !n.userInfo.contains(changedKeys)) return;
            auto self = weak.lock();
            // exchange sets the flag and returns its old value: of three notices in one turn, the
            // first posts a refresh and the other two stop here.
            if (!self || std::exchange(self->_showStoredPending, true)) return;
            Platform::Scheduler::main().post([weak] {
                if (auto shown = weak.lock()) {
                    // Cleared before the refresh, so a notice that arrives during it can post
                    // another.
                    shown->_showStoredPending = false;
                    shown->showStoredAfterRefusal();
                }
            });
        });
}

void BVPPanelView::scrollAndOpenSheetIfNeeded(const QString& key, const ScrollProxy& proxy, const QString& trigger) {
    if (key.isEmpty()) return;
    auto& nav = NavigationModel::shared();
    QString target = key;
    bool openSheet = false;
    if (_content.deepLinkTarget) {
        // The lookup uses elementKeyToRevealMain, not the key passed in. When it names a row, the
        // scroll aims at the row that opens the sheet.
        if (const auto sheetRow = _content.deepLinkTarget(nav.elementKeyToRevealMain.get())) {
            // BVPID uses the lower-cased key as a row's scroll identity, so the target must be
            // lower-cased to match.
            target = sheetRow->text().toLower();
            openSheet = true;
        }
    }
    const QString prefix = QStringLiteral("BrivelPrefs: ") + _content.typeName + u' ';
    logDebug(prefix + trigger + QStringLiteral(" scrollTo ") + target);
    if (proxy.scrollTo(target)) {
        revealedRowFound(target);
    } else {
        // Meanwhile the focus is on the page, not on a control of it the
        // user did not choose (a sheet the reveal opens takes it from there).
        proxy.focusPage();
        // The row may come a moment later (the page shows it after an
        // answer it waits for): it carries the reveal out as it appears.
        if (!openSheet)
            waitForRevealedRow(target, this, [weak = weak_from_this(), key, proxy] {
                // Passes the original key through the whole step again, so the deep link lookup is
                // repeated too.
                if (auto self = weak.lock()) self->scrollAndOpenSheetIfNeeded(key, proxy, QStringLiteral("onRowAppear"));
            });
    }
    if (!openSheet) return;
    // Checked after the scroll and focus steps: if another key is revealed by now, opening a sheet
    // for this one would be out of date.
    if (nav.elementKeyToReveal.get() != key) {
        logDebug(prefix + QStringLiteral("openSheet stopped as elementKeyToReveal had changed already"));
        return;
    }
    logDebug(prefix + QStringLiteral("openSheet for ") + key);
    // Reached whether or not the scroll found the opening row, so a row that is not shown does not
    // keep the sheet closed.
    if (_content.openDeepLink) _content.openDeepLink(nav.elementKeyToRevealMain.get());
}
