#pragma once

#include "Platform/Dictation/AttributedText.h"
#include "Vistra/View.h"

#include <QString>
#include <vector>

// One paragraph of a command description; showParams marks where the
// section's parameter grid stands (its text is then empty).
struct CommandDescInfo {
    QString text;
    bool showParams = false;
    bool operator==(const CommandDescInfo&) const = default;
};

struct CommandDescParam {
    QString title;
    QString description;
    bool operator==(const CommandDescParam&) const = default;
};

struct CommandDescSection {
    QString title;
    std::vector<CommandDescInfo> info;
    std::vector<CommandDescParam> params;
    bool showUserGuide = false;
    bool operator==(const CommandDescSection&) const = default;
};

// The sections of a built-in command's description: runs marked as section
// titles start sections, a parameter run names a parameter and the next one
// describes it, other marked runs are paragraphs; unmarked runs are skipped.
// With showCodingGuide a closing section points to the coding user guide.
std::vector<CommandDescSection> commandDescriptionSections(const Platform::Dictation::AttributedText& description,
                                                           bool showCodingGuide);

// What a built-in command does, in titled sections with their parameters.
// The user-guide section's button asks voice control to show the guide.
class VoiceControlCommandDescView {
public:
    explicit VoiceControlCommandDescView(std::vector<CommandDescSection> sections) : sections(std::move(sections)) {}
    std::vector<CommandDescSection> sections;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }

    // Posted (distributed, no user information) to have voice control show its coding user guide.
    static inline const QString showCodingUserGuideNotification =
        QStringLiteral("com.orvelle.voicecontrol.ShowCodingUserGuide");
};
