#include "Framework/BVPPanel.h"

#include "Support/QtPrinters.h"

#include <QSet>
#include <gtest/gtest.h>
#include <unordered_set>

static void PrintTo(const BVPPanel& panel, std::ostream* os) {
    *os << panel.rawValue().toStdString();
}

namespace {

const QString kIconPrefix = QStringLiteral("com.orvelle.accessibility-settings.icon.");

} // namespace

TEST(BVPPanel, EveryPageInOrderWithItsNamesAndIcons) {
    struct Case {
        BVPPanel panel;
        const char* raw;
        std::optional<QString> icon;
        QString historyIcon;
        const char* title;
    };
    auto icon = [](const char* lower) { return kIconPrefix + QLatin1String(lower); };
    const Case cases[] = {
        {BVPPanel::narraLine, "narraLine", icon("narraline"), icon("narraline"), "NarraLine"},
        {BVPPanel::zoom, "zoom", icon("zoom"), icon("zoom"), "Zoom"},
        {BVPPanel::hoverText, "hoverText", icon("hovertext"), icon("hovertext"), "Hover Text"},
        {BVPPanel::display, "display", icon("display"), icon("display"), "Display"},
        {BVPPanel::motion, "motion", icon("motion"), icon("motion"), "Motion"},
        {BVPPanel::spokenContent, "spokenContent", icon("spokencontent"), icon("spokencontent"), "Spoken Content"},
        {BVPPanel::descriptions, "descriptions", icon("descriptions"), icon("descriptions"), "Audio Descriptions"},
        {BVPPanel::hearingAids, "hearingAids", icon("hearingaids"), icon("hearingaids"), "Hearing Devices"},
        {BVPPanel::audio, "audio", QStringLiteral("com.orvelle.graphic-icon.sound"),
         QStringLiteral("com.orvelle.graphic-icon.sound"), "Audio"},
        {BVPPanel::rtt, "rtt", icon("rtt"), icon("rtt"), "RTT"},
        {BVPPanel::captions, "captions", icon("captions"), icon("captions"), "Captions"},
        {BVPPanel::liveSpeech, "liveSpeech", icon("livespeech"), icon("livespeech"), "Live Speech"},
        {BVPPanel::systemTranscription, "systemTranscription", icon("systemtranscription"),
         icon("systemtranscription"), "Live Captions"},
        {BVPPanel::voiceControl, "voiceControl", icon("voicecontrol"), icon("voicecontrol"), "Voice Control"},
        {BVPPanel::keyboard, "keyboard", QStringLiteral("com.orvelle.graphic-icon.keyboard"),
         QStringLiteral("com.orvelle.graphic-icon.keyboard"), "Keyboard"},
        {BVPPanel::pointerControl, "pointerControl", icon("pointercontrol"), icon("pointercontrol"),
         "Pointer Control"},
        {BVPPanel::personalVoice, "personalVoice", icon("personalvoice"), icon("personalvoice"), "Personal Voice"},
        {BVPPanel::switchControl, "switchControl", icon("switchcontrol"), icon("switchcontrol"), "Switch Control"},
        {BVPPanel::ovik, "ovik", std::nullopt, QStringLiteral("image_asset:Ovik"), "Ovik"},
        {BVPPanel::shortcut, "shortcut", icon("shortcut"), icon("shortcut"), "Accessibility Shortcut"},
        {BVPPanel::avs, "avs", icon("avs"), icon("avs"), "Vocal Shortcuts"},
        {BVPPanel::nameRecognition, "nameRecognition", icon("namerecognition"), icon("namerecognition"),
         "Name Recognition"},
        {BVPPanel::guestPass, "guestPass", icon("guestpass"), icon("guestpass"), "Guest"},
    };
    ASSERT_EQ(BVPPanel::allCases().size(), std::size(cases));
    QSet<QString> anchors;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(BVPPanel::allCases()[i], c.panel);
        EXPECT_EQ(c.panel.rawValue(), c.raw);
        EXPECT_EQ(BVPPanel::fromRawValue(c.raw), c.panel);
        EXPECT_EQ(c.panel.iconName(), c.icon);
        EXPECT_EQ(c.panel.historyIconName(), c.historyIcon);
        // Only the page without an icon type shows an application's icon.
        EXPECT_EQ(c.panel.appIcon(), c.icon ? std::nullopt : std::optional<QString>("com.orvelle.ovik"));
        EXPECT_EQ(c.panel.localizedTitle(), c.title);
        EXPECT_FALSE(c.panel.helpAnchor().isEmpty());
        anchors.insert(c.panel.helpAnchor());
    }
    EXPECT_EQ(anchors.size(), qsizetype(std::size(cases)));
}

TEST(BVPPanel, DecodingOtherTextFails) {
    for (const char* text : {"Zoom", "zoom ", "", "AX_FEATURE_ZOOM", "general", "overview"})
        EXPECT_EQ(BVPPanel::fromRawValue(text), std::nullopt) << text;
}

TEST(BVPPanel, ServesAsAKeyOfHashedContainers) {
    QSet<BVPPanel> qset{BVPPanel::zoom, BVPPanel::zoom, BVPPanel::audio};
    std::unordered_set<BVPPanel> stdset{BVPPanel::zoom, BVPPanel::guestPass, BVPPanel::guestPass};
    EXPECT_EQ(qset.size(), 2);
    EXPECT_EQ(stdset.size(), 2u);
    EXPECT_TRUE(qset.contains(BVPPanel::audio));
}
