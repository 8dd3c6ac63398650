/*
 * Builds the vocal-shortcuts page, its detail sheet and the enrolment sheet from one page model.
 * With no shortcuts in the model, body shows the set-up header; otherwise it shows the switch and
 * the rows, and footer adds the buttons that act on the list. Buttons open and close sheets by
 * flipping flags in the model that the sheets are bound to. Enrolment runs from the recogniser's
 * answer to the store, then to the caller's onFinished, which reloads the model, and last to the
 * sheet's dismissal. The views hold the model by reference, so it must outlive them.
 */
#include "Pages/General/BVPAdaptiveVoiceShortcutsVistra.h"

#include "Controls/BVPID.h"
#include "Controls/BVPRowControls.h"
#include "Controls/BVPSettingRows.h"
#include "Controls/BVPSheetToolbar.h"
#include "Framework/BVPHelpAnchors.h"
#include "Framework/BVPUtilities.h"
#include "Framework/BVPPanel.h"
#include "Framework/Host/SettingsHostFramework.h"
#include "Pages/General/AdaptiveVoiceShortcutsNavKeys.h"
#include "Framework/PageGates.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Platform/Support/BVAdaptiveVoiceShortcuts.h"
#include "Platform/VocalShortcuts.h"
#include "Vistra/Button.h"
#include "Vistra/Layout.h"
#include "Vistra/Modifiers.h"
#include "Vistra/Picker.h"
#include "Vistra/Section.h"
#include "Vistra/StateObject.h"
#include "Vistra/Text.h"
#include "Vistra/TextField.h"

#include <QCollator>
#include <QHash>
#include <QPointer>
#include <algorithm>

using namespace Vistra;
using Keys = AdaptiveVoiceShortcutsNavKeys;

namespace {
const QString kAvsIconIdentifier = QStringLiteral("com.orvelle.accessibility-settings.icon.avs");

View avsLargeIcon() { return SettingsHostFramework::iconView(kAvsIconIdentifier, SettingsIconStyle::formLarge); }

// Management forces the shortcuts: teaching, deleting and deleting every one
// are locked and say why.
bool avsShortcutsForced() {
    // Asked anew at each call and cached nowhere, so a view carries the lock as it stood when that
    // view was built.
    return Platform::Services::current().preferences().isForced(Platform::VocalShortcutStore::domain,
                                                                Platform::VocalShortcutStore::key);
}

// Both lines hold text from the record, so they go through verbatim instead of being looked up as
// localisation keys like the page's own labels.
View avsNameLines(const Platform::VocalShortcutRecord& record) {
    return VStack{Text(verbatim(record.name)),
                  Text(verbatim(record.associatedShortcutName)).foregroundStyle(Foreground::Secondary)}
        .alignment(Alignment::Leading);
}

// The set-up header of a page without shortcuts.
View avsOnboardingHeader(BVPAdaptiveVoiceShortcutsViewModel& m) {
    const View label = HStack{avsLargeIcon(),
                              VStack{Text("avs.title").font(Font::Headline),
                                     Text("avs.footer").foregroundStyle(Foreground::Secondary).font(Font::Subheadline)}
                                  .alignment(Alignment::Leading)}
                           .alignment(Alignment::Center);
    // The button does no teaching itself: it flips the flag that body binds to the enrolment
    // sheet, the same flag the footer's add button flips.
    return Section{HStack{label, Spacer(),
                          BVPLockedWhenForced(BVPButton(Keys::AX_ADAPTIVE_VOICE_SHORTCUTS_ONBOARDING, "avs.setup",
                                                        [&m] { m.isPresentingOnboarding = !m.isPresentingOnboarding.get(); }),
                                              avsShortcutsForced())}
                       .alignment(Alignment::Center)};
}

// The row of a shortcut: its phrase over its action, and the button that
// opens its details, named as such (the phrase alone reads like the row).
View avsShortcutRow(BVPAdaptiveVoiceShortcutsViewModel& m, const Platform::VocalShortcutRecord& record,
                    const QString& identity) {
    // The closure copies the record, because the reference points into the model's list, which a
    // reload can replace while the row's button still exists. The identity ends the navigation
    // key, so rows with the same phrase can still be told apart.
    const View details =
        View(Button::info(verbatim(BVPLOCSTR("avs.details").arg(record.name)), [&m, record] { m.showShortcutDetail(record); }))
            .navigationKey(QStringLiteral("AX_ADAPTIVE_VOICE_SHORTCUTS_INFO.") + identity);
    return HStack{avsNameLines(record), Spacer(), details}.alignment(Alignment::Center);
}

// Which row a record is: its identifier, else its name and action (the n-th
// of records alike), so a record added or removed moves no other row.
QString avsRowIdentity(const Platform::VocalShortcutRecord& record, QHash<QString, int>& alike) {
    // Two records without identifiers, both named Lamp with the action Zoom, share one base; alike
    // starts a missing key at 0, so they end in 0 and 1. The 0x1f separator keeps the name ab with
    // action c apart from the name a with action bc. The caller must pass the same hash for all
    // records of one pass and a new one for the next, or the counts would run on and the rows
    // would change identity.
    if (record.identifier) return *record.identifier;
    const QString base = QStringLiteral("#") + record.name + QChar(0x1f) + record.associatedShortcutName;
    return base + QChar(0x1f) + QString::number(alike[base]++);
}

// The state of one enrolment sheet; a recogniser's late answer finds it gone
// once the sheet has closed.
class BVPVocalShortcutEnrollmentState : public Platform::ObservableObject {
public:
    // Holds a key of the feature catalogue, which is also the value of the picker's options. It
    // stays empty when the catalogue is empty, and that keeps the learn button disabled.
    Platform::Published<QString> featureID{this};
    Platform::Published<QString> name{this};
    // True from just before the recogniser is asked until it answers. Meanwhile the fields are
    // disabled and another press of the button does nothing.
    Platform::Published<bool> learning{this, false};
    // Set when the recogniser reports that nothing was learned, and cleared as the next attempt
    // starts, so an old failure is not shown against a new try.
    Platform::Published<bool> failed{this, false};
};

// The detail sheet's own state: the delete confirmation is showing.
class BVPAdaptiveVoiceShortcutsDetailState : public Platform::ObservableObject {
public:
    // Flipped by the Delete button and bound to the alert; the deletion itself hangs on the
    // alert's destructive button.
    Platform::Published<bool> showingAlert{this, false};
};
} // namespace

bool BVPAdaptiveVoiceShortcutsVistra::offersDeleteAll() {
    return Platform::Services::current().featureFlags().hasCapability(QString::fromLatin1(DeviceCapability::InternalBuild));
}

// Neither closure captures anything: reads and writes go straight to the support library, so the
// model keeps no second copy of the switch that could drift from it.
Binding<bool> BVPAdaptiveVoiceShortcutsVistra::switchBinding(const QObject* owner) {
    return Binding<bool>(owner, [] { return BVAdaptiveVoiceShortcutsEnabled(); },
                         [](const bool& on) { BVAdaptiveVoiceShortcutsSetEnabled(on); });
}

View BVPAdaptiveVoiceShortcutsVistra::body() const {
    // A closed gate gives an empty view before the model is read, and the sheets below are not
    // attached either.
    if (!PageGates::vocalShortcuts(currentPageGateInputs())) return View();
    // The member is a reference, so this const method can still pass on a mutable model for the
    // button closures to change.
    BVPAdaptiveVoiceShortcutsViewModel& m = model;
    View content;
    if (m.shortcuts->empty()) {
        content = avsOnboardingHeader(m);
    } else {
        // Large, with the page's large icon and an empty undo name; forced
        // when management forces the stored setting.
        const View toggle = BVPSettingToggle(
            "avs.title", isAVSOnBinding, BVAdaptiveVoiceShortcutsEnabledSetting(), Keys::AX_ADAPTIVE_VOICE_SHORTCUTS,
            {Text("avs.footer").foregroundStyle(Foreground::Secondary).font(Font::Subheadline)},
            {.icon = avsLargeIcon(), .largeControlSize = true, .undoActionTitle = QString()});
        std::vector<View> rows;
        // Lives for one draw only, so the ranks of records alike start at 0 each time and a redraw
        // gives the same identities.
        QHash<QString, int> alike;
        for (const Platform::VocalShortcutRecord& record : *m.shortcuts) {
            // One identity serves as both the row's id and the end of its button's navigation key,
            // so the two cannot disagree.
            const QString identity = avsRowIdentity(record, alike);
            rows.push_back(avsShortcutRow(m, record, identity).id(identity));
        }
        content = Group{Section{toggle}, Section(std::move(rows)).header("avs.actions")};
    }
    // The sheets hang on whichever content was chosen, so enrolment can open from the set-up
    // header as well as from the footer. The detail sheet's title is read here at each draw, even
    // while that sheet is closed, so presentingShortcut must hold a readable record at all times.
    return content
        .sheet(bind(m.isPresentingOnboarding),
               [&m] {
                   // The catalogue is made in the sheet's closure, which spares the page's own
                   // draws that work. The reload passed as onFinished is what brings a newly
                   // stored shortcut into the list.
                   return BVPVocalShortcutEnrollmentView(BVPAdaptiveVoiceShortcutsViewModel::makeFeatureCatalogue(),
                                                         [&m] { m.reloadShortcuts(); });
               },
               SheetOptions{.allowsQuit = true, .title = "avs.add"})
        .sheet(bind(m.isPresentingDetail), [&m] { return View(BVPAdaptiveVoiceShortcutsDetailView{m}.body()); },
               SheetOptions{.allowsQuit = true, .title = verbatim(m.presentingShortcut->name)});
}

View BVPAdaptiveVoiceShortcutsVistra::footer() const {
    BVPAdaptiveVoiceShortcutsViewModel& m = model;
    std::vector<View> items;
    // An empty list leaves only the help button, since the set-up header already offers enrolment.
    if (!m.shortcuts->empty()) {
        // Read once for the whole footer, so the buttons and the reason beside them agree.
        const bool forced = avsShortcutsForced();
        if (offersDeleteAll())
            items.push_back(BVPLockedControl(BVPButton(Keys::AX_ADAPTIVE_VOICE_SHORTCUTS_DELETE, "avs.delete.all",
                                                       [&m] { m.deleteEveryShortcut(); }),
                                             forced));
        items.push_back(BVPLockedControl(BVPButton(Keys::AX_ADAPTIVE_VOICE_SHORTCUTS_ADD, "avs.add",
                                                   [&m] { m.isPresentingOnboarding = !m.isPresentingOnboarding.get(); }),
                                         forced));
        // Both buttons are locked on the same ground, so the reason is given once, after them.
        items.push_back(BVPForcedReason(forced));
    }
    items.push_back(Spacer());
    items.push_back(BVPPanelHelpButton(QString::fromLatin1(BVPHelpAnchorAVS)));
    return HStack(std::move(items)).alignment(Alignment::Center);
}

BVPPageContent BVPAdaptiveVoiceShortcutsVistra::content() const {
    // The closures below hold a copy because make calls content on a temporary, and capturing this
    // would leave them with a dangling pointer. The copy still refers to the same model.
    const BVPAdaptiveVoiceShortcutsVistra page = *this;
    BVPPageContent content;
    content.typeName = QStringLiteral("BVPAdaptiveVoiceShortcutsVistra");
    content.body = [page] { return page.body(); };
    content.footer = [page]() -> std::optional<View> { return page.footer(); };
    content.observed = {&model};
    return content;
}

Vistra::HostingWidget* BVPAdaptiveVoiceShortcutsVistra::make(BVPAdaptiveVoiceShortcutsViewModel& model) {
    return BVPPanelView::make(BVPPanel::avs, BVPAdaptiveVoiceShortcutsVistra{model, switchBinding(&model)}.content());
}

View BVPAdaptiveVoiceShortcutsDetailView::body() const {
    BVPAdaptiveVoiceShortcutsViewModel& m = model;
    // The confirmation flag belongs to the sheet and not to the page model, so nothing outside the
    // sheet has to reset it.
    return StateObject<BVPAdaptiveVoiceShortcutsDetailState>(
        [] { return std::make_unique<BVPAdaptiveVoiceShortcutsDetailState>(); },
        [&m](BVPAdaptiveVoiceShortcutsDetailState& state) {
            // The lock covers Delete alone; Done stays usable, so a forced setting does not trap
            // the user in the sheet.
            const bool forced = avsShortcutsForced();
            return VStack{HStack{avsNameLines(*m.presentingShortcut), Spacer()}.alignment(Alignment::Center),
                          BVPForcedReason(forced)}
                .alignment(Alignment::Leading)
                .padding()
                .alert(bind(state.showingAlert),
                       Alert{"avs.confirm.delete.alert.title",
                             {},
                             {AlertButton{"global.button.cancel", ButtonRole::Cancel, {}},
                              AlertButton{"global.button.delete", ButtonRole::Destructive,
                                          [&m] { m.deletePresentingShortcut(); }}}})
                .toolbarItem(ToolbarPlacement::Destructive,
                             [&state, forced] {
                                 return BVPLockedControl(
                                     BVPButton(Keys::AX_ADAPTIVE_VOICE_SHORTCUTS_DELETE, "global.button.delete",
                                               [&state] { state.showingAlert = !state.showingAlert.get(); }),
                                     forced);
                             })
                .toolbarItem(ToolbarPlacement::Confirmation, [&m] {
                    // Shown only while the flag is true, so flipping it here closes the sheet.
                    return BVPButton(Keys::AX_ADAPTIVE_VOICE_SHORTCUTS_DETAIL, "global.button.done",
                                     [&m] { m.isPresentingDetail = !m.isPresentingDetail.get(); })
                        .defaultAction();
                });
        });
}

View BVPVocalShortcutEnrollmentView(const QMap<QString, QString>& accessibilityActions,
                                    std::function<void()> onFinished) {
    Platform::VocalShortcutRecognizer& recognizer = Platform::VocalShortcutRecognizer::current();
    const View title = Text("avs.enroll.title").font(Font::Headline);
    // Checked before any state is made: without a recogniser there is nothing to choose or name,
    // and Cancel needs no work of its own.
    if (!recognizer.isAvailable()) {
        const View content = VStack{title, Text("avs.enroll.unavailable").navigationKey(QStringLiteral("AX_AVS_ENROLL_UNAVAILABLE"))}
                                 .alignment(Alignment::Leading)
                                 .padding();
        return BVPSheetToolbarCancelButton([] {}).placedIn(content);
    }
    // The features by name, as the user reads them.
    std::vector<std::pair<QString, QString>> features(accessibilityActions.keyValueBegin(),
                                                      accessibilityActions.keyValueEnd());
    // The map yields its entries in identifier order, which means nothing to a reader, so they are
    // sorted by displayed name under the locale's rules, ignoring case.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Stable, so names that compare equal, such as Zoom and zoom, keep the map's identifier order
    // and the picker does not shuffle them between openings.
    std::stable_sort(features.begin(), features.end(),
                     [&collator](const auto& a, const auto& b) { return collator.compare(a.second, b.second) < 0; });
    return StateObject<BVPVocalShortcutEnrollmentState>(
        [features] {
            auto state = std::make_unique<BVPVocalShortcutEnrollmentState>();
            // Preselects the entry that the picker lists first, so the user can go straight to the
            // name.
            if (!features.empty()) state->featureID = features.front().first;
            return state;
        },
        [title, features, accessibilityActions, onFinished](BVPVocalShortcutEnrollmentState& state) {
            std::vector<PickerItem> options;
            for (const auto& [identifier, name] : features) options.push_back(Option(verbatim(name), identifier));
            // Stays an empty view before the first attempt. Learning is tested first, and both
            // texts share one navigation key because they fill the same place.
            View status;
            if (state.learning)
                status = Text("avs.enroll.learning").navigationKey(QStringLiteral("AX_AVS_ENROLL_STATUS"));
            else if (state.failed)
                status = Text("avs.enroll.failed").navigationKey(QStringLiteral("AX_AVS_ENROLL_STATUS"));
            const View content = VStack{title,
                                        Picker("avs.enroll.feature", bind(state.featureID), std::move(options))
                                            .navigationKey(QStringLiteral("AX_AVS_ENROLL_FEATURE"))
                                            .disabled(state.learning),
                                        TextField("avs.enroll.name", bind(state.name))
                                            .navigationKey(QStringLiteral("AX_AVS_ENROLL_NAME"))
                                            .disabled(state.learning),
                                        status}
                                     .alignment(Alignment::Leading)
                                     .padding();
            // A name of spaces alone trims to nothing and keeps the button disabled; a name with
            // spaces around it counts, and is taught and stored without them.
            const bool ready = !state.learning && !state.name->trimmed().isEmpty() && !state.featureID->isEmpty();
            // Becomes null when the state object is destroyed, which the button and the
            // recogniser's callback both test before touching it.
            const QPointer<BVPVocalShortcutEnrollmentState> guard(&state);
            // The sheet's dismiss action comes from the environment, so the button is built inside
            // a reader and its closure keeps a copy of that action for the late answer.
            const View learnButton = EnvironmentReader([guard, ready, accessibilityActions, onFinished](
                                                           const Environment& env) {
                return Button("avs.enroll.learn",
                              [guard, accessibilityActions, onFinished, dismiss = env.dismiss] {
                                  // Tested again here because the disabled look follows only with
                                  // a redraw, and a second press before it would start a second
                                  // run.
                                  if (!guard || guard->learning) return;
                                  // Name and feature are fixed before learning starts, so what is
                                  // stored is what was taught. The feature is the catalogue's
                                  // display name, not the identifier chosen in the picker.
                                  const QString name = guard->name->trimmed();
                                  const QString feature = accessibilityActions.value(guard->featureID);
                                  // Both flags are set before the recogniser is called. Set
                                  // afterwards, an answer given within the call would be
                                  // overwritten and the sheet would stay in its learning state.
                                  guard->failed = false;
                                  guard->learning = true;
                                  Platform::VocalShortcutRecognizer::current().learn(
                                      name, [guard, name, feature, onFinished, dismiss](bool learned) {
                                          if (!guard) return;  // the sheet closed while learning
                                          guard->learning = false;
                                          // A failure leaves the sheet open with its entries
                                          // intact, so the user can simply try again.
                                          if (!learned) {
                                              guard->failed = true;
                                              return;
                                          }
                                          // The order matters: the shortcut is stored first
                                          // because onFinished re-reads the list, and the sheet is
                                          // dismissed last, once nothing more is to be done.
                                          Platform::VocalShortcutStore().addShortcut({std::nullopt, name, feature});
                                          if (onFinished) onFinished();
                                          if (dismiss) dismiss();
                                      });
                              })
                    .navigationKey(QStringLiteral("AX_OK"))
                    .defaultAction()
                    .disabled(!ready);
            });
            // Cancel gets an empty closure and does not stop a running recogniser; an answer that
            // comes after the sheet's state is gone is dropped by the null guard and stores
            // nothing.
            return BVPSheetToolbarCancelButton([] {}).placedIn(
                content.toolbarItem(ToolbarPlacement::Confirmation, [learnButton] { return learnButton; }));
        });
}
