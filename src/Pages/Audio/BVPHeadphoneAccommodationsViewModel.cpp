/*
 * Mirrors the stored headphone tuning for the options and drives the enrolment's choices and test
 * audio. A tuning setter writes the settings and its own field; when the settings change, their
 * update blocks refresh the fields on the main queue. In the enrolment, selectNode records an
 * option and applies its tuning, while playAudioNode first asks for the audio route and then
 * starts the current node's stimuli, whose levels end in audioMagnitude. Work posted to the main
 * queue checks the lifeline's token before it uses the model.
 */
#include "Pages/Audio/BVPHeadphoneAccommodationsViewModel.h"

#include "Platform/Log.h"
#include "Platform/Scheduler.h"
#include "Platform/AccessoryManager.h"
#include "Platform/Support/BVAudio.h"
#include "Platform/Services.h"

#include <QStringList>
#include <algorithm>
#include <utility>

using Platform::PersonalAudioConfiguration;
using Platform::PersonalAudioSettings;

namespace {
constexpr char kAccommodationsLogArea[] = "headphoneAccomodation";
constexpr int kAccommodationsLevelBuckets = 30;

PersonalAudioSettings& accommodationsSettings() { return Platform::Services::current().personalAudio(); }
} // namespace

#define BVP_ACCOMMODATIONS_LOG() BVLOG_AREA_INFO(kAccommodationsLogArea)

EnrollmentNavigationItem EnrollmentNavigationItemNext(EnrollmentNavigationItem item) {
    switch (item) {
    case EnrollmentNavigationItem::empty: return EnrollmentNavigationItem::welcome;
    case EnrollmentNavigationItem::welcome: return EnrollmentNavigationItem::thingsToKnow;
    case EnrollmentNavigationItem::thingsToKnow:
    case EnrollmentNavigationItem::nodeView: return EnrollmentNavigationItem::nodeView;
    }
    return EnrollmentNavigationItem::nodeView;
}

BVPHeadphoneAccommodationsViewModel::BVPHeadphoneAccommodationsViewModel(QObject* parent) : BVPModel(parent) {
    // Comes first because readConfigurations uses hasAudiogramConfig to decide whether a stored
    // audiogram tuning may be shown. Registering before that read leaves no gap in which a change
    // to the tunings could go unnoticed.
    readAudiogramState();
    registerForSettingsUpdates();
    readConfigurations();
}

// Posted blocks that haven't run yet find the token dead and do nothing; this has to happen before
// the members they use are destroyed.
BVPHeadphoneAccommodationsViewModel::~BVPHeadphoneAccommodationsViewModel() { _lifeline.end(); }

// A true standInAudiogramAvailable() sets hasAudiogramConfig even with no stored audiogram, but
// validity for WXJ needs the stored one. So the first flag can be true while the second is false.
void BVPHeadphoneAccommodationsViewModel::readAudiogramState() {
    PersonalAudioSettings& settings = accommodationsSettings();
    const auto audiogram = settings.audiogramConfiguration();
    hasAudiogramConfig = audiogram.has_value() ||
                         settings.standInAudiogramAvailable();
    audiogramConfigIsValidForWXJ = audiogram && audiogram->validForTransparency;
}

std::function<void()> BVPHeadphoneAccommodationsViewModel::mainQueueBlock(std::function<void()> block) const {
    return [alive = _lifeline.token(), block = std::move(block)] {
        Platform::Scheduler::main().post([alive, block] {
            if (alive) block();
        });
    };
}

void BVPHeadphoneAccommodationsViewModel::registerForSettingsUpdates() {
    using S = PersonalAudioSettings;
    const auto reread = mainQueueBlock([this] {
        readConfigurations();
        announceChange();
    });
    const auto audiogram = mainQueueBlock([this] {
        readAudiogramState();
        announceChange();
    });
    S& settings = accommodationsSettings();
    settings.registerUpdateBlock(reread, QString::fromLatin1(S::kPersonalMediaConfigurationPerRoute), this);
    settings.registerUpdateBlock(audiogram, QString::fromLatin1(S::kAudiogramConfiguration), this);
    settings.registerUpdateBlock(audiogram, QString::fromLatin1(S::kAudiogramConfigurationPerRoute), this);
    settings.registerUpdateBlock(reread, QString::fromLatin1(S::kTransparencyCustomConfigurationPerRoute), this);
}

namespace {
// A stored tuning as the options show it: the shape as stored (one the
// picker does not list shows as itself), a strength past the slider's ends
// at the nearer end (the audiogram's own value stays, for the audiogram has
// no strength).
std::pair<int, int> accommodationsShownTuning(const PersonalAudioConfiguration& c) {
    constexpr int kAudiogram = BVPHeadphoneAccommodationsViewModel::audiogramShapeAndLevel;
    const int level = c.level == kAudiogram ? c.level : std::clamp(c.level, 1, 3);
    return {c.shape, level};
}
} // namespace

// Assigns the fields directly: the setters would write the values just read back to the settings
// as a user's choice. An audiogram tuning without an audiogram is logged and skipped, which leaves
// the fields concerned as they were; a skipped media tuning doesn't stop the transparency one from
// being read.
void BVPHeadphoneAccommodationsViewModel::readConfigurations() {
    PersonalAudioSettings& settings = accommodationsSettings();
    const auto media = settings.personalMediaConfiguration();
    if (!media) {
        // No tuning stored (a set-up stopped with none before it, say): the
        // options show what they show with nothing stored, as after a restart.
        _QTAShape = 1;
        _QTALevel = 1;
        return;
    }
    if (hasAudiogramConfig || media->shape != audiogramShapeAndLevel) {
        const auto [shape, level] = accommodationsShownTuning(*media);
        _QTAShape = shape;
        _QTALevel = level;
    } else {
        BVP_ACCOMMODATIONS_LOG() << "Invalid configuration for audiogram.";
    }
    const auto transparency = settings.transparencyCustomConfiguration();
    if (!transparency) return;
    if (!hasAudiogramConfig && transparency->shape == audiogramShapeAndLevel) {
        BVP_ACCOMMODATIONS_LOG() << "Invalid configuration for audiogram.";
        return;
    }
    const auto [shape, level] = accommodationsShownTuning(*transparency);
    _WXJShape = shape;
    _WXJLevel = level;
}

void BVPHeadphoneAccommodationsViewModel::showStoredAfterRefusal() {
    BVPModel::showStoredAfterRefusal();
    // The setters keep the picked value in the fields whatever the settings do with it, so the
    // fields are filled again from what is stored.
    readConfigurations();
}

bool BVPHeadphoneAccommodationsViewModel::headphoneAccomodationEnabled() const {
    return accommodationsSettings().personalMediaEnabled();
}

void BVPHeadphoneAccommodationsViewModel::setHeadphoneAccomodationEnabled(bool enabled) {
    accommodationsSettings().setPersonalMediaEnabled(enabled);
    announceChange();
}

// The field is set first because the fallback at the end, setQTALevel(1), builds its configuration
// from it. For the audiogram shape the stored audiogram is written as it is, and nothing is
// written when there is none.
void BVPHeadphoneAccommodationsViewModel::setQTAShape(int shape) {
    _QTAShape = shape;
    if (shape == audiogramShapeAndLevel) {
        if (const auto audiogram = accommodationsSettings().audiogramConfiguration())
            applyConfigurationFromUser(*audiogram, BVPPersonalAudioSetting::mediaConfiguration);
        return;
    }
    // After an audiogram tuning _QTALevel can still be 12. If make refuses that level with, say,
    // shape 2, setQTALevel(1) tries level 1 with shape 2 and sets the field to 1. After a refusal
    // at another level nothing is written.
    if (const auto made = PersonalAudioConfiguration::make(_QTALevel, shape))
        applyConfigurationFromUser(*made, BVPPersonalAudioSetting::mediaConfiguration);
    else if (_QTALevel == audiogramShapeAndLevel)
        setQTALevel(1);
}

void BVPHeadphoneAccommodationsViewModel::setQTALevel(int level) {
    if (const auto made = PersonalAudioConfiguration::make(level, _QTAShape))
        applyConfigurationFromUser(*made, BVPPersonalAudioSetting::mediaConfiguration);
    _QTALevel = level;
}

void BVPHeadphoneAccommodationsViewModel::setWXJShape(int shape) {
    if (shape == audiogramShapeAndLevel) {
        if (const auto audiogram = accommodationsSettings().audiogramConfiguration())
            applyConfigurationFromUser(*audiogram, BVPPersonalAudioSetting::customTransparencyConfiguration);
    } else if (const auto made = PersonalAudioConfiguration::make(_WXJLevel, shape)) {
        applyConfigurationFromUser(*made, BVPPersonalAudioSetting::customTransparencyConfiguration);
    }
    _WXJShape = shape;
}

void BVPHeadphoneAccommodationsViewModel::setWXJLevel(int level) {
    if (const auto made = PersonalAudioConfiguration::make(level, _WXJShape))
        applyConfigurationFromUser(*made, BVPPersonalAudioSetting::customTransparencyConfiguration);
    _WXJLevel = level;
}

bool BVPHeadphoneAccommodationsViewModel::mediaEnabled() const {
    return accommodationsSettings().accommodationTypes() & Platform::kPersonalAudioAccommodationMedia;
}

void BVPHeadphoneAccommodationsViewModel::setMediaEnabled(bool enabled) {
    setAccommodationType(Platform::kPersonalAudioAccommodationMedia, enabled);
    announceChange();
}

bool BVPHeadphoneAccommodationsViewModel::callsEnabled() const {
    return accommodationsSettings().accommodationTypes() & Platform::kPersonalAudioAccommodationPhoneCalls;
}

void BVPHeadphoneAccommodationsViewModel::setCallsEnabled(bool enabled) {
    setAccommodationType(Platform::kPersonalAudioAccommodationPhoneCalls, enabled);
    announceChange();
}

// Needs a current node with options; otherwise the choice stays as it was. A node with a single
// option gives the same option for left and right, and only the two flags differ. selectedNode is
// set before the last two calls because both read it.
void BVPHeadphoneAccommodationsViewModel::selectNode(bool isLeft) {
    const auto history = enrollmentNode.get();
    if (!history || !history->currentNode) return;
    const auto& options = history->currentNode->options;
    if (options.empty()) return;
    selectedNode = isLeft ? options.front() : options.back();
    leftNodeSelected = isLeft;
    rightNodeSelected = !isLeft;
    updateOptionSelection();
    applyConfigurationForSelectedNode();
}

void BVPHeadphoneAccommodationsViewModel::updateOptionSelection() {
    const auto history = enrollmentNode.get();
    if (!history || !history->currentNode) return;
    // Options are compared by pointer, so two with equal contents aren't both marked; with nothing
    // selected the marks are cleared.
    for (const auto& option : history->currentNode->options) option->selected = option == selectedNode.get();
}

void BVPHeadphoneAccommodationsViewModel::applyConfigurationForSelectedNode() {
    BVP_ACCOMMODATIONS_LOG() << "Applying config for the selected node.";
    const auto history = enrollmentNode.get();
    if (history && history->currentNode && history->currentNode->section == 2) {
        logHeadphoneAccomodationStatus();
        return;
    }
    PersonalAudioSettings& settings = accommodationsSettings();
    // No chosen option, or one without a configuration, gives an empty value: the writes below
    // then switch personal media off and clear the tuning.
    const auto chosen = selectedNode.get();
    const std::optional<PersonalAudioConfiguration> configuration =
        chosen ? chosen->configuration : std::optional<PersonalAudioConfiguration>();
    // Both writes go through the take-back so that it knows them when the set-up is stopped. The
    // captures refer to locals, so the function must run before this method returns.
    enrollmentTakeBack.noting([&settings, &configuration] {
        settings.setPersonalMediaEnabled(configuration.has_value());
        settings.setPersonalMediaConfiguration(configuration);
    });
    logHeadphoneAccomodationStatus();
}

// The route answer comes through a callback, and the node is looked up only after it. If the user
// has moved on meanwhile, the node current at that time plays.
void BVPHeadphoneAccommodationsViewModel::playAudioNode() {
    BVP_ACCOMMODATIONS_LOG() << "Trying to audio node";
    const Platform::Lifeline::Token alive = _lifeline.token();
    Platform::Services::current().accessories().getCurrentRouteSupportingHeadphoneAccommodations(
        [this, alive](const Platform::AccessoryRoute& route) {
            // The answer comes on the platform's thread: the decision and the
            // playing happen on the main queue, where the model lives.
            const QString address = route.address;
            Platform::Scheduler::main().post([this, alive, address] {
                if (!alive) return;
                // An empty address counts as no suitable route, and an enabled wireless splitter
                // rules the route out too; BVSkipRouteChecksForPersonalAudio() overrides both.
                const bool routeAllows =
                    !address.isEmpty() && !Platform::Services::current().accessories().wirelessSplitterEnabled();
                if (!routeAllows && !BVSkipRouteChecksForPersonalAudio()) return;
                const auto history = enrollmentNode.get();
                if (!history || !history->currentNode) return;
                playStimuliOf(history->currentNode);
            });
        });
}

void BVPHeadphoneAccommodationsViewModel::playStimuliOf(const std::shared_ptr<BVPEnrollmentNode>& node) {
    for (const auto& stimulus : node->stimuli) {
        BVP_ACCOMMODATIONS_LOG() << "Route is available. Playing audio node";
        stimulus->play();
        const Platform::Lifeline::Token alive = _lifeline.token();
        // One listener per stimulus: playing again replaces it.
        stimulus->setLevelListener(kAccommodationsLevelBuckets, [this, alive](const std::vector<float>& levels) {
            // levels is captured by copy for the later run. Each report replaces audioMagnitude
            // whole, so with several stimuli the latest one shows.
            Platform::Scheduler::main().post([this, alive, levels] {
                if (alive) audioMagnitude = levels;
            });
        });
    }
}

// Finds the stimuli through the current node, so it has to run before the history moves to another
// node, or the old node's stimuli are not stopped. Without a node the shared sine is stopped
// instead; the shared music is stopped in both cases.
void BVPHeadphoneAccommodationsViewModel::stopAudioNode() {
    BVP_ACCOMMODATIONS_LOG() << "Stopping audio node";
    const auto history = enrollmentNode.get();
    if (history && history->currentNode)
        for (const auto& stimulus : history->currentNode->stimuli) stimulus->stop();
    else
        Platform::PersonalAudioStimulus::sharedSine().stop();
    Platform::PersonalAudioStimulus::sharedMusic().stop();
}

std::shared_ptr<BVPEnrollmentNode> BVPEnrollmentCurrentNode(const BVPHeadphoneAccommodationsViewModel& model) {
    const auto history = model.enrollmentNode.get();
    return history ? history->currentNode : nullptr;
}

// Without a current node the enrolment starts at its first one. Otherwise the chosen option is
// handed over with the node, as null when nothing is chosen, so call this before selectedNode is
// changed for the next page.
std::shared_ptr<BVPEnrollmentNode> BVPEnrollmentNextNode(const BVPHeadphoneAccommodationsViewModel& model,
                                                         const std::shared_ptr<BVPEnrollmentNode>& current) {
    if (!current) return model.enrollment.firstNode();
    return model.enrollment.nextNode(*current, model.selectedNode.get().get());
}

// Reads the settings afresh, so it shows what is stored and not the model's fields. With no tuning
// stored, Level and Shape are logged as (null).
void logHeadphoneAccomodationStatus() {
    PersonalAudioSettings& settings = accommodationsSettings();
    const auto media = settings.personalMediaConfiguration();
    const int types = settings.accommodationTypes();
    const QString none = QStringLiteral("(null)");
    const QStringList parts{
        QStringLiteral("CallsEnabled = %1").arg(types & Platform::kPersonalAudioAccommodationPhoneCalls ? 1 : 0),
        QStringLiteral("Level = %1").arg(media ? QString::number(media->level) : none),
        QStringLiteral("MediaEnabled = %1").arg(types & Platform::kPersonalAudioAccommodationMedia ? 1 : 0),
        QStringLiteral("Shape = %1").arg(media ? QString::number(media->shape) : none),
        QStringLiteral("enabled = %1").arg(settings.personalMediaEnabled() ? 1 : 0),
    };
    BVP_ACCOMMODATIONS_LOG() << "Personal headphone accomodations status - {" << parts.join(QStringLiteral("; ")) << "}";
}

// The two origin flags are written as a pair, marking the user and not the enrolment as the
// source. applyConfigurationForSelectedNode writes the settings directly and doesn't set them.
void applyConfigurationFromUser(const PersonalAudioConfiguration& configuration, BVPPersonalAudioSetting setting) {
    BVP_ACCOMMODATIONS_LOG() << "Applying configuration from user";
    PersonalAudioSettings& settings = accommodationsSettings();
    if (setting == BVPPersonalAudioSetting::mediaConfiguration) settings.setPersonalMediaConfiguration(configuration);
    else settings.setTransparencyCustomConfiguration(configuration);
    settings.setConfigurationFromUser(true);
    settings.setConfigurationFromEnrollment(false);
}

// Reads the set, changes one bit and writes it back, so the other kinds stay. With types 1 and bit
// 2, on gives 3; from 3, off gives 1.
void setAccommodationType(int bit, bool on) {
    PersonalAudioSettings& settings = accommodationsSettings();
    const int types = settings.accommodationTypes();
    settings.setAccommodationTypes(on ? (types | bit) : (types & ~bit));
}
