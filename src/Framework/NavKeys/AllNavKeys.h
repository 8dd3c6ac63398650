#pragma once

// Every navigation-key enumeration of the pane, with each page's search keys
// and titles, for search and for code that speaks about all pages at once.

#include "Framework/NavKeys/AdaptiveVoiceShortcutsNavKeys.h"
#include "Framework/NavKeys/AudioNavKeys.h"
#include "Framework/NavKeys/CaptioningNavKeys.h"
#include "Framework/NavKeys/DescriptionsNavKeys.h"
#include "Framework/NavKeys/DisplayNavKeys.h"
#include "Framework/NavKeys/GuestPassNavKeys.h"
#include "Framework/NavKeys/HearingAidsNavKeys.h"
#include "Framework/NavKeys/HoverTextNavKeys.h"
#include "Framework/NavKeys/KeyboardNavKeys.h"
#include "Framework/NavKeys/LiveSpeechNavKeys.h"
#include "Framework/NavKeys/MotionNavKeys.h"
#include "Framework/NavKeys/NameRecognitionNavKeys.h"
#include "Framework/NavKeys/NarraLineNavKeys.h"
#include "Framework/NavKeys/OvikNavKeys.h"
#include "Framework/NavKeys/PersonalVoiceNavKeys.h"
#include "Framework/NavKeys/PointerControlNavKeys.h"
#include "Framework/NavKeys/RttNavKeys.h"
#include "Framework/NavKeys/ShortcutNavKeys.h"
#include "Framework/NavKeys/SpokenContentNavKeys.h"
#include "Framework/NavKeys/SwitchControlNavKeys.h"
#include "Framework/NavKeys/SystemTranscriptionNavKeys.h"
#include "Framework/NavKeys/VoiceControlNavKeys.h"
#include "Framework/NavKeys/ZoomNavKeys.h"
