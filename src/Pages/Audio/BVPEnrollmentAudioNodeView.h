#pragma once

#include "Pages/Audio/BVPAudioViewModel.h"
#include "Pages/Audio/BVPEnrollmentDrawing.h"
#include "Vistra/Binding.h"
#include "Vistra/View.h"

#include <QString>
#include <functional>

// The page the enrolment sheet shows for each node: the node's heading and
// instructions (or, on a result node, the measured result), the five
// transparency controls on a transparency node, and, where the node plays
// test audio, a live level meter and the two option buttons. Without
// accommodation support on the output device it shows only why it cannot go
// on (other media playing, or no suitable headphones).
struct BVPEnrollmentAudioNodeView {
    BVPAudioViewModel& audioModel;
    BVPHeadphoneAccommodationsViewModel& model;
    Vistra::Binding<bool> isShowingAlert;

    Vistra::View body() const;
    // The result text of the current node's tuning; empty when no text applies.
    QString resultText() const;
    // Whether the current node plays test audio (also true without a node).
    bool hasStimuli() const;
};

// An option button of the node page: the left (first) or right (last)
// option, drawn selected while that option is chosen (never for a continue
// button).
struct NodeCapsuleButton {
    BVPHeadphoneAccommodationsViewModel& model;
    bool isLeftNode = true;
    bool isContinueNode = false;
    std::function<void()> action;
    QString label;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};

CapsuleColor capsuleBackgroundColor(const BVPHeadphoneAccommodationsViewModel& model, bool isLeftNode,
                                    bool isContinueNode);
CapsuleColor capsuleForegroundColor(const BVPHeadphoneAccommodationsViewModel& model, bool isLeftNode,
                                    bool isContinueNode);

// The level meter of the playing test audio: one bar per level of the model.
struct BVPEnrollmentAudioWaveView {
    BVPHeadphoneAccommodationsViewModel& model;
    double cellHeightMaximum = 50;
    double idleHeight = 5;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};
