/*
 * Draws one step of the headphone enrolment: a text, for one section the transparency controls,
 * and a wave meter with two option buttons. Everything follows from the current node, which the
 * helpers look up anew in the model instead of passing it along, so a redraw after the model moves
 * on shows the next step. A press goes to the model's selectNode(); the capsules then take their
 * colours from the selected flag of the node's options.
 */
#include "Pages/Audio/BVPEnrollmentAudioNodeView.h"

#include "Pages/Audio/BVPOnboardingPageView.h"
#include "Pages/Audio/BVPPersonalAudioTexts.h"
#include "Pages/Audio/BVPTransparencyControls.h"
#include "Vistra/Layout.h"
#include "Vistra/Modifiers.h"
#include "Vistra/Text.h"

using namespace Vistra;

namespace {
// The option a capsule stands for: the current node's first or last one.
std::shared_ptr<BVPEnrollmentNode> capsuleOption(const BVPHeadphoneAccommodationsViewModel& model, bool isLeftNode) {
    // With a single option both capsules stand for it; with three, the middle one has no capsule.
    // The node is tested before its options, as there may be no current node.
    const auto node = BVPEnrollmentCurrentNode(model);
    if (!node || node->options.empty()) return nullptr;
    return isLeftNode ? node->options.front() : node->options.back();
}

// The callout text leaves out the bottom inset, so between it and a wave directly below the insets
// add up to 24 and not 48.
View nodeInset(const View& view, bool bottom = true) { return view.padding(QMargins(0, 24, 0, bottom ? 24 : 0)); }

View nodeTransparencyGroup(const char* label, const View& control) {
    return VStack{HStack{Text(personalAudioText(label)), Spacer()}, control}.alignment(Alignment::Leading);
}
} // namespace

// Makes the same tests in the same order as capsuleForegroundColor(), and the two must change
// together to keep the label readable: no option gives white on gray, a selected one white on
// blue, any other black on half gray. A continue capsule never turns blue, even when its option is
// selected.
CapsuleColor capsuleBackgroundColor(const BVPHeadphoneAccommodationsViewModel& model, bool isLeftNode,
                                    bool isContinueNode) {
    const auto option = capsuleOption(model, isLeftNode);
    if (!option) return CapsuleColor::systemGray;
    if (option->selected && !isContinueNode) return CapsuleColor::systemBlue;
    return CapsuleColor::systemGrayHalf;
}

CapsuleColor capsuleForegroundColor(const BVPHeadphoneAccommodationsViewModel& model, bool isLeftNode,
                                    bool isContinueNode) {
    const auto option = capsuleOption(model, isLeftNode);
    if (!option) return CapsuleColor::white;
    if (option->selected && !isContinueNode) return CapsuleColor::white;
    return CapsuleColor::black;
}

View NodeCapsuleButton::body() const {
    return BVPCapsuleButton(label, capsuleBackgroundColor(model, isLeftNode, isContinueNode),
                            capsuleForegroundColor(model, isLeftNode, isContinueNode), action);
}

View BVPEnrollmentAudioWaveView::body() const {
    // The minimum height keeps the row at the full cell height whatever the current magnitudes
    // are, so the buttons below do not move with the sound.
    return HStack{BVPWaveformBars(model.audioMagnitude.get(), cellHeightMaximum)}
        .alignment(Alignment::Center)
        .frame(FrameSpec{.minHeight = int(cellHeightMaximum)});
}

// Picks the text by the configuration's shape (row) and level (column), both counted from 1: shape
// 2 with level 3 reads keys[1][2], "PersonalAudioResult6". Without a node or configuration the
// text is empty.
QString BVPEnrollmentAudioNodeView::resultText() const {
    const auto node = BVPEnrollmentCurrentNode(model);
    if (!node || !node->configuration) return QString();
    static const char* const keys[3][3] = {
        {"PersonalAudioResult1", "PersonalAudioResult2", "PersonalAudioResult3"},
        {"PersonalAudioResult4", "PersonalAudioResult5", "PersonalAudioResult6"},
        {"PersonalAudioResult7", "PersonalAudioResult8", "PersonalAudioResult9"},
    };
    const int shape = node->configuration->shape;
    const int level = node->configuration->level;
    // Must come before the lookup: a 0 or a 4 would index outside the table.
    if (shape < 1 || shape > 3 || level < 1 || level > 3) return QString();
    return Platform::personalAudioLocalizedString(QString::fromLatin1(keys[shape - 1][level - 1]));
}

// No current node counts as having stimuli. body() asks only once it has a node, so there the
// answer depends on the stimuli list alone.
bool BVPEnrollmentAudioNodeView::hasStimuli() const {
    const auto node = BVPEnrollmentCurrentNode(model);
    return !node || !node->stimuli.empty();
}

View BVPEnrollmentAudioNodeView::body() const {
    const auto node = BVPEnrollmentCurrentNode(model);
    View content;
    // Device support is decided first; whether media is running matters only without it, to choose
    // between the two messages. With support but no current node, both content and heading stay
    // empty.
    if (audioModel.currentDeviceSupportsHeadphoneAccommodations) {
        if (node) {
            std::vector<View> parts;
            // Section 6 shows the computed result, the others the node's own instructions.
            if (node->section == 6)
                parts.push_back(nodeInset(BVPEnrollmentCalloutText(verbatim(resultText()), false), false));
            else
                parts.push_back(nodeInset(BVPEnrollmentCalloutText(verbatim(node->instructions), true), false));
            if (node->section == 5) {
                // These controls work on the audio model, not the enrolment model. Balance and
                // tone build their title rows by hand because their titles come from
                // hearingLibraryText(), while nodeTransparencyGroup() looks its label up with
                // personalAudioText().
                parts.push_back(VStack{
                    nodeTransparencyGroup("PersonalAudioTransparencyAmplification",
                                          TransparencyAmplificationSliderView{audioModel, true}),
                    VStack{HStack{Text(hearingLibraryText("PersonalAudioTransparencyBalance")), Spacer()},
                           balanceAccessibilityTexts(audioModel, true)}
                        .alignment(Alignment::Leading),
                    VStack{HStack{Text(hearingLibraryText("PersonalAudioTransparencyTone")), Spacer()},
                           toneAccessibilityTexts(audioModel, true)}
                        .alignment(Alignment::Leading),
                    nodeTransparencyGroup("PersonalAudioTransparencyNoiseSuppressor",
                                          TransparencyNoiseSupressorSliderView{audioModel, true}),
                    nodeTransparencyGroup("PersonalAudioTransparencyVoiceAmplification",
                                          TransparencyOwnVoiceAmplificationSliderView{audioModel, true}),
                }
                                    .alignment(Alignment::Center));
            }
            // Not an alternative to the section tests above: a section 5 node with stimuli shows
            // the sliders and then the meter.
            if (hasStimuli()) {
                BVPHeadphoneAccommodationsViewModel* m = &model;
                // This lambda may capture by reference because it is called only while body()
                // runs. The press action lives on in the button, so it holds copies of the model
                // pointer and the side.
                const auto optionButton = [&](bool left) {
                    const auto option = capsuleOption(model, left);
                    AccessibilityTraits traits;
                    traits.isButton = true;
                    // The selected trait comes from the model's left and right flags, but the
                    // colour from the option's own flag; the model has to keep them in step, or a
                    // screen reader would announce something other than what is drawn.
                    traits.isSelected = left ? model.leftNodeSelected.get() : model.rightNodeSelected.get();
                    return NodeCapsuleButton{model, left, false, [m, left] { m->selectNode(left); },
                                             option ? option->name : QString()}
                        .body()
                        .accessibilityTraits(traits)
                        .padding()
                        .frame(FrameSpec{.minHeight = 50});
                };
                std::vector<View> meter{nodeInset(BVPEnrollmentAudioWaveView{model, 50, 5}),
                                        HStack{optionButton(true), optionButton(false)}.alignment(Alignment::Center)};
                // Only sections 2 and 4 get a help text under the buttons.
                if (node->section == 2)
                    meter.push_back(nodeInset(BVPEnrollmentCalloutText(personalAudioText("PersonalAudioEnrollSpeechVolumeHelp"), false)));
                else if (node->section == 4)
                    meter.push_back(nodeInset(BVPEnrollmentCalloutText(personalAudioText("PersonalAudioMediaInstructions"), false)));
                parts.push_back(VStack(std::move(meter)).alignment(Alignment::Center));
            }
            content = VStack(std::move(parts)).alignment(Alignment::Leading);
        }
    } else if (model.mediaIsRunningSomewhere) {
        content = nodeInset(Text("audio.headphone.accomodation.pause.media"));
    } else {
        content = nodeInset(Text(personalAudioText("PersonalAudioSpeechIntoHeadphones")));
    }
    return BVPOnboardingPageView(node ? verbatim(node->heading) : LocalizedString(), content);
}
