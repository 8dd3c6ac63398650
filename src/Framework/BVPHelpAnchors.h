#pragma once

// Anchors into the pane's help book, one per page (BVPPanel::helpAnchor), and
// the further anchors that pages open themselves.

inline constexpr char BVPHelpAnchorNarraLine[] = "brivel-screen-reader";
inline constexpr char BVPHelpAnchorZoom[] = "brivel-zoom";
inline constexpr char BVPHelpAnchorHoverText[] = "brivel-hover-text";
inline constexpr char BVPHelpAnchorDisplay[] = "brivel-display";
inline constexpr char BVPHelpAnchorMotion[] = "brivel-motion";
inline constexpr char BVPHelpAnchorSpokenContent[] = "brivel-spoken-content";
inline constexpr char BVPHelpAnchorDescriptions[] = "brivel-audio-descriptions";
inline constexpr char BVPHelpAnchorHearingAids[] = "brivel-hearing-devices";
inline constexpr char BVPHelpAnchorAudio[] = "brivel-audio";
inline constexpr char BVPHelpAnchorRTT[] = "brivel-real-time-text";
inline constexpr char BVPHelpAnchorCaptions[] = "brivel-captions";
inline constexpr char BVPHelpAnchorLiveSpeech[] = "brivel-live-speech";
inline constexpr char BVPHelpAnchorSystemTranscription[] = "brivel-live-captions";
inline constexpr char BVPHelpAnchorDictation[] = "brivel-voice-control";
inline constexpr char BVPHelpAnchorKeyboard[] = "brivel-keyboard";
inline constexpr char BVPHelpAnchorPointerControl[] = "brivel-pointer-control";
inline constexpr char BVPHelpAnchorAlternatePointerControlMethods[] = "brivel-alternate-pointer-control";
inline constexpr char BVPHelpAnchorPersonalVoice[] = "brivel-personal-voice";
inline constexpr char BVPHelpAnchorSwitchControl[] = "brivel-switch-control";
inline constexpr char BVPHelpAnchorOvik[] = "brivel-voice-assistant";
inline constexpr char BVPHelpAnchorShortcut[] = "brivel-accessibility-shortcut";
inline constexpr char BVPHelpAnchorAVS[] = "brivel-vocal-shortcuts";
inline constexpr char BVPHelpAnchorNameRecognition[] = "brivel-name-recognition";
inline constexpr char BVPHelpAnchorGuestPass[] = "brivel-guest";
