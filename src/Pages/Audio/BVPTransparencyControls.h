#pragma once

#include "Pages/Audio/BVPAudioViewModel.h"
#include "Vistra/View.h"

#include <QString>

// The six controls that tune transparency mode on the connected headphones.
// Each edits one per-device transparency value of the audio page model,
// which writes straight through to the personal-audio settings. On the
// accommodation page they carry their titles; in the enrolment's
// transparency page (inOnboardingUI) the page labels them and the sliders
// have no title of their own.

struct TransparencyAmplificationSliderView {
    BVPAudioViewModel& model;
    bool inOnboardingUI = false;
    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};

// Reads leftAXValue at or below the centre and rightAXValue above it.
struct TransparencyBalanceSliderView {
    BVPAudioViewModel& model;
    bool inOnboardingUI = false;
    QString leftAXValue;
    QString rightAXValue;
    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};

// Reads darkAXValue at or below the centre and brightAXValue above it.
struct TransparencyToneSliderView {
    BVPAudioViewModel& model;
    bool inOnboardingUI = false;
    QString darkAXValue;
    QString brightAXValue;
    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};

// Shown where the headphones support the second transparency version (or
// under the debug switch).
struct TransparencyNoiseSupressorSliderView {
    BVPAudioViewModel& model;
    bool inOnboardingUI = false;
    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};

// Shown where the headphones support the fourth version (or under the debug switch).
struct TransparencyOwnVoiceAmplificationSliderView {
    BVPAudioViewModel& model;
    bool inOnboardingUI = false;
    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};

// The conversation-boost switch; shown where the second version is supported.
struct TransparencyConversationBoostView {
    BVPAudioViewModel& model;
    bool inOnboardingUI = false;
    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};

// The balance and tone sliders with their spoken texts worked out from the
// values now: the distance from the centre as a percentage, in the side's text.
TransparencyBalanceSliderView balanceAccessibilityTexts(BVPAudioViewModel& model, bool inOnboardingUI);
TransparencyToneSliderView toneAccessibilityTexts(BVPAudioViewModel& model, bool inOnboardingUI);
