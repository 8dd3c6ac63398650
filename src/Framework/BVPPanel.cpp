#include "Framework/BVPPanel.h"

#include "Framework/BVPHelpAnchors.h"
#include "Framework/NavKeys/AllNavKeys.h"
#include "Framework/NavKeys/SearchKeys.h"
#include "Platform/Localization.h"

#include <QHashFunctions>
#include <array>

namespace {

struct PanelInfo {
    const char* rawValue;
    const char* helpAnchor;
};

// Indexed by BVPPanel::Value.
constexpr std::array<PanelInfo, 23> kPanels{{
    {"narraLine", BVPHelpAnchorNarraLine},
    {"zoom", BVPHelpAnchorZoom},
    {"hoverText", BVPHelpAnchorHoverText},
    {"display", BVPHelpAnchorDisplay},
    {"motion", BVPHelpAnchorMotion},
    {"spokenContent", BVPHelpAnchorSpokenContent},
    {"descriptions", BVPHelpAnchorDescriptions},
    {"hearingAids", BVPHelpAnchorHearingAids},
    {"audio", BVPHelpAnchorAudio},
    {"rtt", BVPHelpAnchorRTT},
    {"captions", BVPHelpAnchorCaptions},
    {"liveSpeech", BVPHelpAnchorLiveSpeech},
    {"systemTranscription", BVPHelpAnchorSystemTranscription},
    {"voiceControl", BVPHelpAnchorDictation},
    {"keyboard", BVPHelpAnchorKeyboard},
    {"pointerControl", BVPHelpAnchorPointerControl},
    {"personalVoice", BVPHelpAnchorPersonalVoice},
    {"switchControl", BVPHelpAnchorSwitchControl},
    {"ovik", BVPHelpAnchorOvik},
    {"shortcut", BVPHelpAnchorShortcut},
    {"avs", BVPHelpAnchorAVS},
    {"nameRecognition", BVPHelpAnchorNameRecognition},
    {"guestPass", BVPHelpAnchorGuestPass},
}};
static_assert(kPanels.size() == BVPPanel::guestPass + 1, "one entry per page");

const PanelInfo& info(BVPPanel panel) {
    return kPanels[static_cast<size_t>(BVPPanel::Value(panel))];
}

const std::vector<AnyNavKey>& hoverTextSearchKeys() {
    static const auto keys = anyKeys<HoverTextTabNavKeys, HoverTextNavKeys, HoverTypingNavKeys>();
    return keys;
}

std::vector<AnyNavKey> displaySearchKeys() {
    auto keys = anyKeys<DisplayNavKeys>();
    const auto textSize = textSizeSearchKeys();
    keys.insert(keys.end(), textSize.begin(), textSize.end());
    return keys;
}

} // namespace

const std::vector<BVPPanel>& BVPPanel::allCases() {
    static const std::vector<BVPPanel> cases = [] {
        std::vector<BVPPanel> out;
        for (size_t i = 0; i < kPanels.size(); ++i) out.push_back(static_cast<Value>(i));
        return out;
    }();
    return cases;
}

QString BVPPanel::rawValue() const {
    return QString::fromLatin1(info(*this).rawValue);
}

std::optional<BVPPanel> BVPPanel::fromRawValue(const QString& text) {
    for (BVPPanel panel : allCases())
        if (panel.rawValue() == text) return panel;
    return std::nullopt;
}

QString BVPPanel::localizedTitle() const {
    return Platform::localized(QStringLiteral("feature.") + rawValue() + QStringLiteral(".title"));
}

std::optional<QString> BVPPanel::iconName() const {
    switch (_value) {
    case audio: return QStringLiteral("com.orvelle.graphic-icon.sound");
    case keyboard: return QStringLiteral("com.orvelle.graphic-icon.keyboard");
    case ovik: return std::nullopt;
    default: return QStringLiteral("com.orvelle.accessibility-settings.icon.") + rawValue().toLower();
    }
}

std::optional<QString> BVPPanel::appIcon() const {
    if (_value == ovik) return QStringLiteral("com.orvelle.ovik");
    return std::nullopt;
}

QString BVPPanel::historyIconName() const {
    if (_value == ovik) return QStringLiteral("image_asset:Ovik");
    return *iconName();
}

QString BVPPanel::helpAnchor() const {
    return QString::fromLatin1(info(*this).helpAnchor);
}

std::vector<AnyNavKey> BVPPanel::searchKeys(BVPPanel panel) {
    switch (Value(panel)) {
    case narraLine: return anyKeys<NarraLineNavKeys>();
    case zoom: return zoomSearchKeys();
    case hoverText: return hoverTextSearchKeys();
    case display: return displaySearchKeys();
    case motion: return anyKeys<MotionNavKeys, MotionCuesSheetNavKeys>();
    case spokenContent: return spokenContentSearchKeys();
    case descriptions: return anyKeys<DescriptionsNavKeys>();
    case hearingAids: return anyKeys<HearingAidsNavKeys>();
    case audio: return audioSearchKeys();
    case rtt: return anyKeys<RttNavKeys>();
    case captions: return anyKeys<CaptioningNavKeys>();
    case liveSpeech: return anyKeys<LiveSpeechNavKeys>();
    case systemTranscription: return anyKeys<SystemTranscriptionNavKeys>();
    case voiceControl: return voiceControlSearchKeys();
    case keyboard: return keyboardSearchKeys();
    case pointerControl: return pointerControlSearchKeys();
    case personalVoice: return anyKeys<PersonalVoiceNavKeys>();
    case switchControl: return switchControlSearchKeys();
    case ovik: return anyKeys<OvikNavKeys>();
    case shortcut: return anyKeys<ShortcutNavKeys>();
    case avs: return anyKeys<AdaptiveVoiceShortcutsNavKeys>();
    case nameRecognition: return anyKeys<NameRecognitionNavKeys>();
    case guestPass: return anyKeys<GuestPassNavKeys>();
    }
    return {};
}

size_t qHash(BVPPanel panel, size_t seed) noexcept {
    return ::qHash(int(BVPPanel::Value(panel)), seed);
}
