#pragma once

#include "Framework/BVPModel.h"
#include "Platform/Support/BVSheetTakeBack.h"
#include "Platform/Lifeline.h"
#include "Platform/PersonalAudioEnrollment.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

// One step of the enrolment history: the node shown and the step before it.
// Letting go of a step lets go of the steps before it that nothing else
// holds, in a loop: a history of any length goes with constant stack depth.
template <class T>
class Node {
public:
    explicit Node(std::shared_ptr<T> current = nullptr, std::shared_ptr<Node> previous = nullptr)
        : currentNode(std::move(current)), previousNode(std::move(previous)) {}
    ~Node() {
        std::shared_ptr<Node> step = std::move(previousNode);
        while (step && step.use_count() == 1) {
            std::shared_ptr<Node> before = std::move(step->previousNode);
            step.reset();
            step = std::move(before);
        }
    }
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    std::shared_ptr<T> currentNode;
    std::shared_ptr<Node> previousNode;
};

using BVPEnrollmentNode = Platform::PersonalAudioEnrollmentNode;
using BVPEnrollmentHistory = Node<BVPEnrollmentNode>;

// The kind of a page on the enrolment sheet's path.
enum class EnrollmentNavigationItem { empty = 0, welcome = 1, thingsToKnow = 2, nodeView = 3 };
// The page after a page: empty → welcome → thingsToKnow → nodeView → nodeView.
EnrollmentNavigationItem EnrollmentNavigationItemNext(EnrollmentNavigationItem item);

// Tuning accommodation kinds and the settings they go to.
enum class BVPPersonalAudioSetting { mediaConfiguration, customTransparencyConfiguration };

// The state of headphone accommodations: the tuning the user picks, the
// enrolment's history and choices, and its test audio. It writes the
// personal-audio settings itself (it has no controller) and follows their
// changes: the settings' update blocks and the route answer arrive on the
// platform's threads and hop to the main queue before they touch the model;
// the test audio's levels hop there too.
class BVPHeadphoneAccommodationsViewModel : public BVPModel {
public:
    // The shape (and level) value that stands for the audiogram itself.
    static constexpr int audiogramShapeAndLevel = 12;

    explicit BVPHeadphoneAccommodationsViewModel(QObject* parent = nullptr);
    ~BVPHeadphoneAccommodationsViewModel() override;

    Platform::Published<bool> qtaEnrollmentSheetVisible{this, false};
    Platform::Published<QList<EnrollmentNavigationItem>> itemPath{this, {EnrollmentNavigationItem::welcome}};
    Platform::Published<EnrollmentNavigationItem> initialViewType{this, EnrollmentNavigationItem::welcome};
    Platform::Published<std::vector<float>> audioMagnitude{this, {}};
    Platform::Published<bool> leftNodeSelected{this, false};
    Platform::Published<bool> rightNodeSelected{this, false};
    Platform::Published<std::shared_ptr<BVPEnrollmentHistory>> enrollmentNode{this, nullptr};
    Platform::Published<std::shared_ptr<BVPEnrollmentNode>> selectedNode{this, nullptr};
    Platform::Published<bool> mediaIsRunningSomewhere{this, false};
    Platform::Published<bool> hasAudiogramConfig{this, false};
    Platform::Published<bool> audiogramConfigIsValidForWXJ{this, false};
    Platform::PersonalAudioEnrollment enrollment;
    std::optional<bool> headphoneAccomodationEnabledBeforeEnrollment;
    std::optional<int> personalAudioAccommodationTypesBeforeEnrollment;
    std::optional<Platform::PersonalAudioConfiguration> personalAudioConfigurationBeforeEnrollment;
    // What the set-up itself wrote of the personal-audio settings since it
    // appeared (the media switch, the tuning, the types), which Stop Setup
    // puts back.
    BVSheetTakeBack enrollmentTakeBack;
    Platform::Published<int> _QTAShape{this, 1};
    Platform::Published<int> _QTALevel{this, 1};
    Platform::Published<int> _WXJShape{this, 1};
    Platform::Published<int> _WXJLevel{this, 1};
    Platform::Published<bool> isSamplePlaying{this, false};

    // Computed over the personal-audio settings.
    bool headphoneAccomodationEnabled() const;
    void setHeadphoneAccomodationEnabled(bool enabled);
    int QTAShape() const { return _QTAShape; }
    void setQTAShape(int shape);
    int QTALevel() const { return _QTALevel; }
    void setQTALevel(int level);
    int WXJShape() const { return _WXJShape; }
    void setWXJShape(int shape);
    int WXJLevel() const { return _WXJLevel; }
    void setWXJLevel(int level);
    bool mediaEnabled() const;
    void setMediaEnabled(bool enabled);
    bool callsEnabled() const;
    void setCallsEnabled(bool enabled);

    void selectNode(bool isLeft);
    void applyConfigurationForSelectedNode();
    void updateOptionSelection();
    void playAudioNode();
    void stopAudioNode();
    void registerForSettingsUpdates();
    void readConfigurations();
    // The tunings the options set are read again: a refused one is not shown.
    void showStoredAfterRefusal() override;

private:
    void readAudiogramState();
    // A block for the platform to run on any thread: it touches nothing of
    // the model there, and runs block on the main queue while the model lives.
    std::function<void()> mainQueueBlock(std::function<void()> block) const;
    // The node whose stimuli play now (levels report into audioMagnitude).
    void playStimuliOf(const std::shared_ptr<BVPEnrollmentNode>& node);
    Platform::Lifeline _lifeline;
};

// The enrolment node that follows current (the first one when there is none).
std::shared_ptr<BVPEnrollmentNode> BVPEnrollmentNextNode(const BVPHeadphoneAccommodationsViewModel& model,
                                                         const std::shared_ptr<BVPEnrollmentNode>& current);
// The node on screen; none before the first node.
std::shared_ptr<BVPEnrollmentNode> BVPEnrollmentCurrentNode(const BVPHeadphoneAccommodationsViewModel& model);

// Logs the accommodation's state: switch, level, shape, media and calls.
void logHeadphoneAccomodationStatus();
// Writes configuration to setting as the user's own choice.
void applyConfigurationFromUser(const Platform::PersonalAudioConfiguration& configuration,
                                BVPPersonalAudioSetting setting);
// Adds (on) or removes a bit of the accommodation-type set.
void setAccommodationType(int bit, bool on);
