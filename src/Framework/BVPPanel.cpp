#include "Framework/BVPPanel.h"

#include "Framework/BVPHelpAnchors.h"
#include "Framework/NavKeys/AllNavKeys.h"
#include "Platform/Localization.h"

#include <QHashFunctions>
#include <iterator>

namespace {

// The page's own icon type: "com.orvelle.accessibility-settings.icon." and its
// raw value in lower case.
constexpr const char* kOwnIcon = nullptr;

struct PanelInfo {
    const char* rawValue;
    const char* helpAnchor;
    // The icon type, kOwnIcon for the page's own; none where an
    // application's icon stands for the page (appIcon).
    const char* icon;
    std::vector<AnyNavKey> (*searchKeys)();
    const std::vector<SearchTitleLine>& (*searchTitles)();
    // An application whose icon stands for the page, and the icon the
    // navigation history shows for it.
    const char* appIcon = nullptr;
    const char* historyIcon = nullptr;
};

// One row per page, in case order (indexed by BVPPanel::Value).
constexpr PanelInfo kPanels[] = {
    {"narraLine", BVPHelpAnchorNarraLine, kOwnIcon, narraLineSearchKeys, narraLineSearchTitles},
    {"zoom", BVPHelpAnchorZoom, kOwnIcon, zoomSearchKeys, zoomSearchTitles},
    {"hoverText", BVPHelpAnchorHoverText, kOwnIcon, hoverTextSearchKeys, hoverTextSearchTitles},
    {"display", BVPHelpAnchorDisplay, kOwnIcon, displaySearchKeys, displaySearchTitles},
    {"motion", BVPHelpAnchorMotion, kOwnIcon, motionSearchKeys, motionSearchTitles},
    {"spokenContent", BVPHelpAnchorSpokenContent, kOwnIcon, spokenContentSearchKeys, spokenContentSearchTitles},
    {"descriptions", BVPHelpAnchorDescriptions, kOwnIcon, descriptionsSearchKeys, descriptionsSearchTitles},
    {"hearingAids", BVPHelpAnchorHearingAids, kOwnIcon, hearingAidsSearchKeys, hearingAidsSearchTitles},
    {"audio", BVPHelpAnchorAudio, "com.orvelle.graphic-icon.sound", audioSearchKeys, audioSearchTitles},
    {"rtt", BVPHelpAnchorRTT, kOwnIcon, rttSearchKeys, rttSearchTitles},
    {"captions", BVPHelpAnchorCaptions, kOwnIcon, captionsSearchKeys, captionsSearchTitles},
    {"liveSpeech", BVPHelpAnchorLiveSpeech, kOwnIcon, liveSpeechSearchKeys, liveSpeechSearchTitles},
    {"systemTranscription", BVPHelpAnchorSystemTranscription, kOwnIcon, systemTranscriptionSearchKeys,
     systemTranscriptionSearchTitles},
    {"voiceControl", BVPHelpAnchorDictation, kOwnIcon, voiceControlSearchKeys, voiceControlSearchTitles},
    {"keyboard", BVPHelpAnchorKeyboard, "com.orvelle.graphic-icon.keyboard", keyboardSearchKeys, keyboardSearchTitles},
    {"pointerControl", BVPHelpAnchorPointerControl, kOwnIcon, pointerControlSearchKeys, pointerControlSearchTitles},
    {"personalVoice", BVPHelpAnchorPersonalVoice, kOwnIcon, personalVoiceSearchKeys, personalVoiceSearchTitles},
    {"switchControl", BVPHelpAnchorSwitchControl, kOwnIcon, switchControlSearchKeys, switchControlSearchTitles},
    // The voice assistant's icon is the assistant application's own.
    {"ovik", BVPHelpAnchorOvik, nullptr, ovikSearchKeys, ovikSearchTitles, "com.orvelle.ovik", "image_asset:Ovik"},
    {"shortcut", BVPHelpAnchorShortcut, kOwnIcon, shortcutSearchKeys, shortcutSearchTitles},
    {"avs", BVPHelpAnchorAVS, kOwnIcon, avsSearchKeys, avsSearchTitles},
    {"nameRecognition", BVPHelpAnchorNameRecognition, kOwnIcon, nameRecognitionSearchKeys, nameRecognitionSearchTitles},
    {"guestPass", BVPHelpAnchorGuestPass, kOwnIcon, guestPassSearchKeys, guestPassSearchTitles},
};
// guestPass is the last case.
static_assert(std::size(kPanels) == BVPPanel::guestPass + 1, "one row per page");

const PanelInfo& info(BVPPanel panel) {
    return kPanels[static_cast<size_t>(BVPPanel::Value(panel))];
}

} // namespace

const std::vector<BVPPanel>& BVPPanel::allCases() {
    static const std::vector<BVPPanel> cases = [] {
        std::vector<BVPPanel> out;
        for (size_t i = 0; i < std::size(kPanels); ++i) out.push_back(static_cast<Value>(i));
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
    const PanelInfo& row = info(*this);
    if (row.appIcon) return std::nullopt;
    if (row.icon) return QString::fromLatin1(row.icon);
    return QStringLiteral("com.orvelle.accessibility-settings.icon.") + rawValue().toLower();
}

std::optional<QString> BVPPanel::appIcon() const {
    if (const char* app = info(*this).appIcon) return QString::fromLatin1(app);
    return std::nullopt;
}

QString BVPPanel::historyIconName() const {
    if (const char* history = info(*this).historyIcon) return QString::fromLatin1(history);
    return *iconName();
}

QString BVPPanel::helpAnchor() const {
    return QString::fromLatin1(info(*this).helpAnchor);
}

std::vector<AnyNavKey> BVPPanel::searchKeys(BVPPanel panel) {
    return info(panel).searchKeys();
}

const std::vector<SearchTitleLine>& BVPPanel::searchTitles(BVPPanel panel) {
    return info(panel).searchTitles();
}

size_t qHash(BVPPanel panel, size_t seed) noexcept {
    return ::qHash(int(BVPPanel::Value(panel)), seed);
}
