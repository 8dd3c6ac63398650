/*
 * Checks how a command's attributed description is split into sections of title, paragraphs and
 * parameter rows. describedAs builds the input from pairs of role and text, and the sections that
 * come back are compared with expected ones. The second argument asks for the coding guide
 * section, whose text depends on whether voice control is on at the time of the call.
 */
#include "Pages/VoiceControl/VoiceControlCommandDescView.h"
#include "Platform/Localization.h"
#include "VoiceControlFixture.h"

namespace Dictation = Platform::Dictation;

namespace {

Dictation::AttributedText describedAs(std::vector<std::pair<QString, QString>> runs) {
    Dictation::AttributedText text;
    for (const auto& [role, body] : runs) {
        QVariantMap attributes;
        // An empty role leaves the attribute out altogether, which is how a case makes an unmarked
        // run.
        if (!role.isEmpty()) attributes.insert(Dictation::kParagraphPlaceholderAttribute, role);
        text.runs.push_back({body, attributes});
        text.runs.push_back({"\n", {}});  // unmarked: skipped
    }
    return text;
}

class CommandDescriptionTest : public VoiceControlTest {};

} // namespace

TEST_F(CommandDescriptionTest, RunsBecomeSectionsWithTheirParameterGrid) {
    const auto sections = commandDescriptionSections(describedAs({{"SectionTitle", " Overview\n"},
                                                                  {"Paragraph", "Opens an app."},
                                                                  {"Parameter", "<app>"},
                                                                  {"Parameter", " An app. "},
                                                                  {"Paragraph", "Say its name."}}),
                                                     false);
    // Texts are trimmed, and two Parameter runs in a row make one row of name and meaning. The
    // entry with an empty text and true marks where that grid stands among the paragraphs.
    const std::vector<CommandDescSection> expected{
        {"Overview", {{"Opens an app.", false}, {"", true}, {"Say its name.", false}}, {{"<app>", "An app."}}, false}};
    EXPECT_EQ(sections, expected);
}

TEST_F(CommandDescriptionTest, UnfinishedParametersAndEmptyTitlesAreDropped) {
    struct Case {
        const char* name;
        std::vector<std::pair<QString, QString>> runs;
        std::vector<CommandDescSection> expected;
    };
    // A name waits for the next Parameter run as its meaning. In the first case a paragraph comes
    // between, so "first" is lost and only "second" with "meaning" makes a row.
    const Case cases[] = {
        {"a paragraph drops a pending parameter name",
         {{"Parameter", "first"}, {"Paragraph", "between"}, {"Parameter", "second"}, {"Parameter", "meaning"}},
         {{"", {{"between", false}, {"", true}}, {{"second", "meaning"}}, false}}},
        {"a title without paragraphs is dropped",
         {{"SectionTitle", "Lost"}, {"SectionTitle", "Kept"}, {"Paragraph", "text"}},
         {{"Kept", {{"text", false}}, {}, false}}},
        {"a blank run is an empty paragraph", {{"Paragraph", "  \n "}}, {{"", {{"", false}}, {}, false}}},
        {"unmarked runs give nothing", {{"", "plain"}}, {}},
        {"other roles are paragraphs", {{"Whatever", "line one\nline two"}}, {{"", {{"line one\nline two", false}}, {}, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(commandDescriptionSections(describedAs(c.runs), false), c.expected);
    }
}

TEST_F(CommandDescriptionTest, TheCodingGuideSectionFollowsWhetherVoiceControlIsOn) {
    auto sections = commandDescriptionSections({}, true);
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_TRUE(sections[0].showUserGuide);
    EXPECT_EQ(sections[0].title, Platform::localized("voiceControl.tarselModeUserGuide.title"));
    EXPECT_EQ(sections[0].info[0].text, Platform::localized("voiceControl.tarselModeUserGuide.disabled"));
    ASSERT_TRUE(dictation().setVoiceControlEnabled(true));
    // The sections are a snapshot, so they have to be built again after the switch.
    sections = commandDescriptionSections({}, true);
    EXPECT_EQ(sections[0].info[0].text, Platform::localized("voiceControl.tarselModeUserGuide.learnMore"));
}
