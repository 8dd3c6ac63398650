/*
 * Drives the personal audio set-up sheet. Two parts of the model move together: itemPath, the
 * pages on the navigation stack, and enrollmentNode, a chain of steps whose head is the current
 * node. Once the nodes begin, Next pushes on both and Back pops both, and updateViewForCurrentNode
 * then prepares listeners, volume, listening mode and sound for the new node's section. Settings
 * are written along the way, so appearing opens enrollmentTakeBack, trial writes go through its
 * noting(), and cancelling calls putBack(). Finishing writes the final tuning directly.
 */
#include "Pages/Audio/QTAEnrollmentSheet.h"

#include "Pages/Audio/BVPEnrollmentAudioNodeView.h"
#include "Pages/Audio/BVPOnboardingPageView.h"
#include "Pages/Audio/BVPPersonalAudioTexts.h"
#include "Platform/BVPAudioController.h"
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Services.h"
#include "Platform/AccessoryManager.h"
#include "Platform/PersonalAudio.h"
#include "Vistra/Button.h"
#include "Vistra/Environment.h"
#include "Vistra/Layout.h"
#include "Vistra/Modifiers.h"
#include "Vistra/NavigationStack.h"
#include "Vistra/StateObject.h"

#include <QPointer>

using namespace Vistra;
using Platform::PersonalAudioSettings;

namespace {

// What Stop Setup puts back, in the order it sends them: the media switch,
// the tuning, the types.
std::vector<BVSheetTakeBack::Key> enrollmentTakenBack() {
    std::vector<BVSheetTakeBack::Key> keys;
    for (const char* key : {PersonalAudioSettings::kStoredPersonalMediaEnabled,
                            PersonalAudioSettings::kStoredPersonalMediaConfiguration,
                            PersonalAudioSettings::kStoredAccommodationTypes})
        keys.push_back({QString::fromLatin1(PersonalAudioSettings::kDomain), QString::fromLatin1(key)});
    return keys;
}
constexpr char kEnrollmentLogArea[] = "headphoneAccomodation";
// Posted (with no element) when a node's page replaces the one on screen.
constexpr char kEnrollmentScreenChangedNotification[] = "BVPAccessibilityScreenChangedNotification";
constexpr std::uint64_t kEnrollmentSpeechListeningMode = 4;

PersonalAudioSettings& enrollmentSettings() { return Platform::Services::current().personalAudio(); }

class QTAEnrollmentSheetState : public Platform::ObservableObject {
public:
    // Kept in a state object and handed to the flow as a binding, so that the question whether to
    // stop outlasts a rebuild of the pages.
    Platform::Published<bool> isShowingAlert{this, false};
};

// The media-running notice of the default output device, told to model.
void enrollmentMediaListener(BVPHeadphoneAccommodationsViewModel& model, bool add) {
    // The closure may outlive the model, so it holds a QPointer, which turns null when the model
    // is destroyed; a late notice then does nothing.
    QPointer<BVPHeadphoneAccommodationsViewModel> target(&model);
    void* client = mediaIsRunningClientData(&model, [target](bool running) {
        if (target) target->mediaIsRunningSomewhere = running;
    });
    Platform::AudioOutputDevices& devices = Platform::AudioOutputDevices::current();
    const Platform::AudioObjectID device = BVPAudioController().deviceID;
    if (add)
        devices.addPropertyListener(device, BVPAudioController::runningSomewhere, mediaIsRunningListener,
                                    client);
    else
        devices.removePropertyListener(device, BVPAudioController::runningSomewhere,
                                       mediaIsRunningListener, client);
}

// Without a node the section is -1, which equals none of the section numbers compared with it, so
// callers need no null check of their own.
int enrollmentSectionOf(const std::shared_ptr<BVPEnrollmentNode>& node) { return node ? node->section : -1; }
} // namespace

#define BVP_ENROLLMENT_LOG() BVLOG_AREA_INFO(kEnrollmentLogArea)

// Navigation.

void BVPEnrollmentRootView::navigateToNextPage() const {
    BVP_ENROLLMENT_LOG() << "Navigating to next enrollment page.";
    // The list is edited as a copy and stored once, so the model gets one complete change. An
    // empty path starts with the empty item; otherwise the item after the last one is added, and
    // the pages already passed stay underneath for Back.
    QList<EnrollmentNavigationItem> path = model.itemPath;
    path.append(path.isEmpty() ? EnrollmentNavigationItem::empty : EnrollmentNavigationItemNext(path.last()));
    model.itemPath = path;
}

void BVPEnrollmentRootView::navigateToPreviousPage() const {
    BVP_ENROLLMENT_LOG() << "Navigating to previous enrollment page.";
    QList<EnrollmentNavigationItem> path = model.itemPath;
    if (path.isEmpty()) return;
    path.removeLast();
    model.itemPath = path;
}

// Acts by what is on top of the path. The opening page clears the tuning and just moves the path
// on, as no node has been chosen yet; later pages leave the choice of the next node to
// advanceToNextNode. An empty path does nothing.
void BVPEnrollmentRootView::nextTapped() const {
    BVP_ENROLLMENT_LOG() << "Next button is tapped.";
    const QList<EnrollmentNavigationItem> path = model.itemPath;
    if (path.isEmpty()) return;
    if (path.last() == EnrollmentNavigationItem::empty || path.last() == EnrollmentNavigationItem::welcome) {
        resetPersonalMediaConfigurationForEnrollment();
        navigateToNextPage();
        return;
    }
    const int section = enrollmentSectionOf(BVPEnrollmentCurrentNode(model));
    if (section == 2 || section == 5) model.stopAudioNode();
    // This has to come before advanceToNextNode: it puts the selected option in the node's place,
    // and the advance then starts from that option, both to find what follows and to take its
    // configuration if the flow ends.
    if (section == 6) applyCurrentNodeConfiguration();
    advanceToNextNode();
}

void BVPEnrollmentRootView::advanceToNextNode() const {
    const auto current = BVPEnrollmentCurrentNode(model);
    const auto next = BVPEnrollmentNextNode(model, current);
    // A section 5 node without a configuration counts as the end. When such a node is next,
    // control falls through to the finish below, whose last lines also reset the transparency
    // settings; with a configuration the node becomes the next page.
    if (next && (next->section != 5 || next->configuration)) {
        BVP_ENROLLMENT_LOG() << "More node to go through.";
        // The new step keeps the old head as its previousNode, which is where Back returns. The
        // answers are cleared so that the new node starts unanswered, and the node is in place
        // before the path grows, so the new page is built from the right one.
        model.enrollmentNode = std::make_shared<BVPEnrollmentHistory>(next, model.enrollmentNode.get());
        model.leftNodeSelected = false;
        model.rightNodeSelected = false;
        model.selectedNode = nullptr;
        navigateToNextPage();
        updateViewForCurrentNode();
        return;
    }
    BVP_ENROLLMENT_LOG() << "No more node to go through.";
    PersonalAudioSettings& settings = enrollmentSettings();
    // The finishing writes bypass noting(), as they are meant to stay. A current node with a
    // configuration stores it and switches personal media on; without one the tuning is cleared
    // and media is switched off, so the switch and the tuning agree.
    settings.setConfigurationFromEnrollment(true);
    if (current && current->configuration) {
        BVP_ENROLLMENT_LOG() << "Current node configuration is not nil.";
        settings.setPersonalMediaConfiguration(current->configuration);
        settings.setPersonalMediaEnabled(true);
    } else {
        BVP_ENROLLMENT_LOG() << "Current node configuration is nil.";
        settings.setPersonalMediaConfiguration(std::nullopt);
        settings.setPersonalMediaEnabled(false);
    }
    logHeadphoneAccomodationStatus();
    model.stopAudioNode();
    model.qtaEnrollmentSheetVisible = false;
    resetEnrollmentPage();
    // The local next still holds the node here, although the reset above has cleared the model's
    // history.
    if (next && next->section == 5 && !next->configuration)
        if (BVPAudioViewModelDelegate* d = audioModel.delegate()) d->resetTransprencySettings();
}

// Next and Back both call this once enrollmentNode has changed, so each case must work when its
// section is entered from either side.
void BVPEnrollmentRootView::updateViewForCurrentNode() const {
    Platform::Services::current().localCenter().post(QString::fromLatin1(kEnrollmentScreenChangedNotification));
    BVP_ENROLLMENT_LOG() << "Updating view for current node.";
    const auto history = model.enrollmentNode.get();
    const auto current = history ? history->currentNode : nullptr;
    const int section = enrollmentSectionOf(current);
    if (section == 1) {
        enrollmentMediaListener(model, true);
    } else if (section == 2) {
        // Section 2 ends the watch that section 1 began on whether media is running, before it
        // starts its own sound at the bottom of this method.
        enrollmentMediaListener(model, false);
        // The last option supplies the speech tuning. With no options, or a last option without a
        // configuration, speech is empty: the tuning is cleared and personal media is switched
        // off.
        const std::optional<Platform::PersonalAudioConfiguration> speech =
            current->options.empty() ? std::nullopt : current->options.back()->configuration;
        BVP_ENROLLMENT_LOG() << "Applying speech configuration.";
        // Written inside noting() so that cancelling can put the earlier values back. The closure
        // captures speech by reference, so it must run before this block ends.
        model.enrollmentTakeBack.noting([&speech] {
            enrollmentSettings().setPersonalMediaConfiguration(speech);
            enrollmentSettings().setPersonalMediaEnabled(speech.has_value());
        });
        logHeadphoneAccomodationStatus();
        BVPAudioController().setVolume(0.5f);
        BVPAudioController().addPropertyListeners();
        Platform::Services::current().accessories().setCurrentRouteListeningMode(kEnrollmentSpeechListeningMode);
    } else if (section == 3) {
        // The listeners go before the volume is set: while they are on they hold the volume, and
        // 0.25 differs from the 0.5 set in section 2.
        BVPAudioController().removePropertyListeners();
        BVPAudioController().setVolume(0.25f);
    } else if (section == 5 || section == 7) {
        // The stimuli of the step before may still be sounding, so they are stopped one by one.
        // The first step has no previous one, hence the checks.
        const auto previous = history->previousNode ? history->previousNode->currentNode : nullptr;
        if (previous)
            for (const auto& stimulus : previous->stimuli) stimulus->stop();
    }
    if (section == 5) {
        // Section 5 returns here, so neither the default choice nor playAudioNode below applies to
        // it.
        if (BVPAudioViewModelDelegate* d = audioModel.delegate()) d->setDeviceToTransprencyMode();
        return;
    }
    // A page with two or more options starts with the left one picked if nothing is selected yet.
    // Section 2 is left out, so there Continue stays disabled through isNextDisabled until the
    // user picks a side.
    if (current && current->options.size() >= 2 && section != 2 && !model.selectedNode.get()) {
        BVP_ENROLLMENT_LOG() << "Selected the left option by default.";
        model.selectNode(true);
    }
    model.playAudioNode();
}

void BVPEnrollmentRootView::backTapped() const {
    BVP_ENROLLMENT_LOG() << "Back button is tapped.";
    // Nothing to go back to: the path and the history stay as they are.
    if (model.itemPath.get().isEmpty()) return;
    navigateToPreviousPage();
    const auto history = model.enrollmentNode.get();
    const auto previous = history && history->previousNode ? history->previousNode->currentNode : nullptr;
    // The sound is left running when the step returned to has options and is not section 2; in the
    // other cases it stops here.
    if (!previous || previous->options.empty() || previous->section == 2) model.stopAudioNode();
    // Going back from the first node leaves no step, so enrollmentNode becomes null while the path
    // returns to the page before the nodes.
    model.enrollmentNode = history ? history->previousNode : nullptr;
    updateViewForCurrentNode();
}

void BVPEnrollmentRootView::skipTapped() const {
    BVP_ENROLLMENT_LOG() << "Skip button is tapped.";
    // The transparency settings are reset first; after that, skipping takes the same route as
    // Continue.
    if (BVPAudioViewModelDelegate* d = audioModel.delegate()) d->resetTransprencySettings();
    nextTapped();
}

void BVPEnrollmentRootView::applyCurrentNodeConfiguration() const {
    BVP_ENROLLMENT_LOG() << "Applying current node configuration to personal audio settings.";
    // The configuration is taken from the node as it was shown, before the swap below replaces it.
    // A node without one clears the tuning and switches personal media off.
    const auto current = BVPEnrollmentCurrentNode(model);
    const auto configuration = current ? current->configuration : std::nullopt;
    model.enrollmentTakeBack.noting([&configuration] {
        enrollmentSettings().setPersonalMediaEnabled(configuration.has_value());
        enrollmentSettings().setPersonalMediaConfiguration(configuration);
    });
    // The history keeps its step: the chosen option takes the node's place
    // without a change being announced.
    if (const auto history = model.enrollmentNode.get()) history->currentNode = model.selectedNode.get();
    logHeadphoneAccomodationStatus();
}

void BVPEnrollmentRootView::resetEnrollmentPage() const {
    BVP_ENROLLMENT_LOG() << "Resetting enrollment page to beginning.";
    // The path goes back to the welcome page, not to an empty list, because nextTapped and
    // backTapped do nothing on an empty path.
    model.itemPath = QList<EnrollmentNavigationItem>{EnrollmentNavigationItem::welcome};
    model.enrollmentNode = nullptr;
    model.selectedNode = nullptr;
}

void BVPEnrollmentRootView::resetPersonalMediaConfigurationForEnrollment() const {
    BVP_ENROLLMENT_LOG() << "Resetting personal media config to go through enrollment without config applied.";
    // Personal media is switched on with no tuning, so no earlier tuning colours the set-up. The
    // media bit is OR-ed in: other accommodation types stay on, and a set that already has the bit
    // is unchanged.
    model.enrollmentTakeBack.noting([] {
        PersonalAudioSettings& settings = enrollmentSettings();
        settings.setPersonalMediaConfiguration(std::nullopt);
        settings.setPersonalMediaEnabled(true);
        settings.setAccommodationTypes(settings.accommodationTypes() | Platform::kPersonalAudioAccommodationMedia);
    });
    logHeadphoneAccomodationStatus();
}

void BVPEnrollmentRootView::cancelTapped() const {
    BVP_ENROLLMENT_LOG() << "Cancelled button is tapped.";
    model.stopAudioNode();
    model.qtaEnrollmentSheetVisible = false;
    BVP_ENROLLMENT_LOG() << "Resetting personal headphone accomodations settings to values before enrollment.";
    enrollmentSettings().setEnrollmentProgress(0);
    // What the set-up itself wrote goes back (the media switch, the tuning,
    // the types), each only while it still holds what the set-up stored: a
    // setting another window changed since is that window's.
    model.enrollmentTakeBack.putBack();
    logHeadphoneAccomodationStatus();
    resetEnrollmentPage();
}

// Done when no node follows the one on screen (the first one, before the
// first node) or the next is the last section's; on a result node, also
// while personal media is off.
bool BVPEnrollmentRootView::isFinalStep() const {
    // The result picks the button's title; nextTapped does not ask it and decides for itself
    // whether the flow ends.
    const auto current = BVPEnrollmentCurrentNode(model);
    const auto next = BVPEnrollmentNextNode(model, current);
    if (!next || next->section == Platform::PersonalAudioEnrollment::kLastSection) return true;
    if (enrollmentSectionOf(current) == 6) return !enrollmentSettings().personalMediaEnabled();
    return false;
}

bool BVPEnrollmentRootView::isNextDisabled() const {
    // Pages without a node and section 5 are let through before the other tests. Elsewhere
    // Continue waits for an answer when there are two or more options, and for a device that
    // supports accommodations unless the section is 0. A section 3 node with one option, for
    // instance, can be blocked by the device alone.
    const auto current = BVPEnrollmentCurrentNode(model);
    if (!current) return false;
    if (current->section == 5) return false;
    const bool unanswered = current->options.size() >= 2 && !model.leftNodeSelected && !model.rightNodeSelected;
    const bool unsupported = !audioModel.currentDeviceSupportsHeadphoneAccommodations && current->section != 0;
    return unanswered || unsupported;
}

bool BVPEnrollmentRootView::isOnWelcomePage() const {
    const QList<EnrollmentNavigationItem> path = model.itemPath;
    return !path.isEmpty() && path.last() == EnrollmentNavigationItem::welcome;
}

// Pages.

View BVPEnrollmentRootView::body() const {
    return BVPOnboardingPageView(
        personalAudioText("PersonalAudioTitle"),
        BVPOnboardingBulletList({
            {QStringLiteral("phone.fill"), personalAudioText("PersonalAudioFeaturePhone"),
             personalAudioText("PersonalAudioFeaturePhoneDescription")},
            {QStringLiteral("play.rectangle"), personalAudioText("PersonalAudioFeatureMedia"),
             personalAudioText("PersonalAudioFeatureMediaDescription")},
            {QStringLiteral("person.open.fill"), personalAudioText("PersonalAudioFeatureCustomTransparency"),
             personalAudioText("PersonalAudioFeatureCustomTransparencyDescription")},
        }));
}

View BVPEnrollmentThingsToKnowView::body() const {
    return BVPOnboardingPageView(
        personalAudioText("PersonalAudioSpeechIntroTitle"),
        BVPOnboardingBulletList({
                                    {QStringLiteral("rectangle.3.group.bubble"),
                                     personalAudioText("PersonalAudioSpeechIntroQuitePlaceTitle"),
                                     personalAudioText("PersonalAudioSpeechSetupQuitePlaceDescription")},
                                    {QStringLiteral("clock.time.1009"), personalAudioText("PersonalAudioSpeechIntroTimeTitle"),
                                     personalAudioText("PersonalAudioSpeechIntroTimeDescription")},
                                    {QStringLiteral("pause.fill"), personalAudioText("PersonalAudioSpeechIntroPauseAudioTitle"),
                                     personalAudioText("PersonalAudioSpeechIntroPauseAudioDescription")},
                                    {QStringLiteral("person.closed.fill"), personalAudioText("PersonalAudioSpeechIntroAMCTitle"),
                                     personalAudioText("PersonalAudioSpeechIntoANC")},
                                })
            .padding(QMargins(8, 0, 8, 0)));
}

View BVPEnrollmentToolbar(const BVPEnrollmentRootView& flow, const View& content) {
    // The closures below run when a button is tapped, after this function has returned, so they
    // capture this copy and not the reference passed in.
    const BVPEnrollmentRootView f = flow;
    const Binding<bool> alert = flow.isShowingAlert;
    const bool transparencyNode = enrollmentSectionOf(BVPEnrollmentCurrentNode(flow.model)) == 5;
    // Stopping the set-up puts back what the sheet cached as it appeared.
    const View stopping =
        content.alert(alert, Alert{personalAudioText("PersonalAudioCancelMessage"),
                                   {},
                                   {AlertButton{personalAudioText("PersonalAudioCancelCancelOption"), ButtonRole::Cancel,
                                                [f] { f.cancelTapped(); }},
                                    AlertButton{personalAudioText("PersonalAudioCancelContinueOption"),
                                                ButtonRole::Cancel, [alert] { alert.set(false); }}}});
    // Cancel just raises the question; the set-up is stopped from the alert's first button. On a
    // section 5 node Skip takes the place of Back.
    return stopping
        .toolbarItem(ToolbarPlacement::Cancellation,
                     [alert] { return Button("global.button.cancel", [alert] { alert.set(true); }).cancelAction(); })
        .toolbarItem(ToolbarPlacement::Destructive,
                     [f, transparencyNode] {
                         if (transparencyNode)
                             return View(Button("audio.headphone.accomodation.skip.button", [f] { f.skipTapped(); }));
                         return Button("audio.headphone.accomodation.back.button", [f] { f.backTapped(); })
                             .disabled(f.isOnWelcomePage());
                     })
        .toolbarItem(ToolbarPlacement::Confirmation, [f] {
            const LocalizedString title = f.isFinalStep() ? personalAudioText("PersonalAudioButtonDone")
                                                          : personalAudioText("PersonalAudioButtonContinue");
            return Button(title, [f] { f.nextTapped(); }).defaultAction().disabled(f.isNextDisabled());
        });
}

// The sheet.

void QTAEnrollmentSheet::cachePersonalAudioSettings() const {
    BVP_ENROLLMENT_LOG() << "Caching personal audio settings before enrollment.";
    PersonalAudioSettings& settings = enrollmentSettings();
    QTAModel.headphoneAccomodationEnabledBeforeEnrollment = settings.personalMediaEnabled();
    QTAModel.personalAudioAccommodationTypesBeforeEnrollment = settings.accommodationTypes();
    QTAModel.personalAudioConfigurationBeforeEnrollment = settings.personalMediaConfiguration();
    // The three fields above keep plain copies, while this opens the record that putBack() later
    // works from. It has to happen before the first noting() call, which is why it is done as the
    // sheet appears.
    QTAModel.enrollmentTakeBack.open(enrollmentTakenBack());
    logHeadphoneAccomodationStatus();
}

void QTAEnrollmentSheet::enrollmentSheetDisappeared() const {
    // The volume hold ends; the media-running listener stays until a node
    // of the next set-up ends it.
    BVPAudioController().removePropertyListeners();
    // This runs however the sheet goes away, so the progress also returns to 0 after a finished
    // set-up, not just a cancelled one.
    enrollmentSettings().setEnrollmentProgress(0);
}

View QTAEnrollmentSheet::body() const {
    BVPAudioViewModel& audio = audioModel;
    BVPHeadphoneAccommodationsViewModel& m = QTAModel;
    const QTAEnrollmentSheet sheet = *this;
    return StateObject<QTAEnrollmentSheetState>(
               [] { return std::make_unique<QTAEnrollmentSheetState>(); },
               [&audio, &m](QTAEnrollmentSheetState& state) {
                   const Binding<bool> alert = bind(state.isShowingAlert);
                   const BVPEnrollmentRootView flow{audio, m, alert};
                   // Each path element carries its place, so only the page
                   // on top is built; the ones under it keep empty slots.
                   BVPHeadphoneAccommodationsViewModel* model = &m;
                   // Each value is a pair of page and position: the path welcome, thingsToKnow
                   // becomes [welcome, 0], [thingsToKnow, 1]. The position also tells repeated
                   // nodeView entries apart, one for each node passed. The setter keeps the page
                   // and drops the position, which is counted afresh at the next read.
                   const Binding<QVariantList> path =
                       Binding<QVariantList>(
                           model, [model] {
                               QVariantList values;
                               const QList<EnrollmentNavigationItem> items = model->itemPath;
                               for (int i = 0; i < items.size(); ++i) values.append(QVariant(QVariantList{int(items[i]), i}));
                               return values;
                           },
                           [model](const QVariantList& values) {
                               QList<EnrollmentNavigationItem> items;
                               for (const QVariant& v : values)
                                   items.append(EnrollmentNavigationItem(v.toList().value(0).toInt()));
                               model->itemPath = items;
                           });
                   // An empty path gives -1, and then the root itself shows the welcome page if
                   // that is the initial view. With two pages top is 1, so the destination for
                   // position 0 gets an empty view and the one for position 1 is built.
                   const qsizetype top = m.itemPath.get().size() - 1;
                   const View root = m.initialViewType == EnrollmentNavigationItem::welcome && top < 0 ? flow.body()
                                                                                                       : View();
                   const auto destination = [flow, top](const QVariant& value) -> View {
                       const QVariantList place = value.toList();
                       if (place.value(1).toInt() != top) return View();
                       switch (EnrollmentNavigationItem(place.value(0).toInt())) {
                       case EnrollmentNavigationItem::welcome: return flow.body();
                       case EnrollmentNavigationItem::thingsToKnow:
                           return BVPEnrollmentThingsToKnowView{flow.audioModel, flow.model, flow.isShowingAlert}.body();
                       case EnrollmentNavigationItem::nodeView:
                           return BVPEnrollmentAudioNodeView{flow.audioModel, flow.model, flow.isShowingAlert}.body();
                       case EnrollmentNavigationItem::empty: return View();
                       }
                       // Reached when the stored number matches none of the items above.
                       return View();
                   };
                   return BVPEnrollmentToolbar(flow, NavigationStack(path, root, destination));
               })
        .onAppear([sheet] { sheet.cachePersonalAudioSettings(); })
        .onDisappear([sheet] { sheet.enrollmentSheetDisappeared(); });
}
