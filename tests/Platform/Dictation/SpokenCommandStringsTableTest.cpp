/*
 * Checks how command descriptions from a catalogue file turn into attributed text, in two forms.
 * The catalogue itself gives a declarative form, one run per text with bare newline runs between.
 * The strings table builds a classic form from the same catalogue: it puts a parameter and its
 * meaning on one line, asks a caller's function for the width of names, and marks runs with
 * placeholders for font, colour, paragraph and strike-through. A last step swaps placeholders for
 * real attributes. The second test edits the first test's catalogue text, so changing that text
 * affects both.
 */
#include "Platform/Dictation/DictationCommandCatalogue.h"
#include "Platform/Dictation/SpokenCommandStringsTable.h"
#include "Platform/PropertyList.h"

#include <gtest/gtest.h>

namespace Dictation = Platform::Dictation;

namespace {

// A catalogue file as older versions wrote it: roles and texts only.
const char kOlderCatalogueFile[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>Languages</key><dict><key>en_US</key><dict><key>EngineType</key><integer>1</integer><key>Installed</key><true/></dict></dict>
  <key>Groups</key><array><dict>
    <key>Identifier</key><string>group.Basic</string>
    <key>Commands</key><array><dict>
      <key>Identifier</key><string>Command.Open</string>
      <key>Description</key><dict><key>en_US</key><array>
        <dict><key>Role</key><string>SectionTitle</string><key>Text</key><string>Overview</string></dict>
        <dict><key>Role</key><string>Paragraph</string><key>Text</key><string>Opens an application.</string></dict>
        <dict><key>Role</key><string>Parameter</string><key>Text</key><string>&lt;application&gt;</string></dict>
        <dict><key>Role</key><string>Parameter</string><key>Text</key><string>Its name.</string></dict>
        <dict><key>Role</key><string>Parameter</string><key>Text</key><string>&lt;alone&gt;</string></dict>
      </array></dict>
    </dict></array>
  </dict></array>
</dict></plist>)";

// Uses EXPECT because gtest's ASSERT macros need a function returning void. When parsing fails,
// the failure is recorded with its error text and an empty catalogue is returned, so the caller's
// checks fail without dereferencing a missing value.
Dictation::DictationCommandCatalogue readCatalogue(const QByteArray& file) {
    const auto list = Platform::PropertyList::read(file);
    EXPECT_TRUE(list.ok());
    QString error;
    auto catalogue = Dictation::DictationCommandCatalogue::fromPropertyList(list.value, &error);
    EXPECT_TRUE(catalogue) << error.toStdString();
    return catalogue ? *catalogue : Dictation::DictationCommandCatalogue{};
}

// Runs without a paragraph role, such as the newlines between texts, stay in the result with an
// empty role, so the expected lists must include them.
std::vector<std::pair<QString, QString>> rolesAndTexts(const Dictation::AttributedText& text) {
    std::vector<std::pair<QString, QString>> runs;
    for (const auto& run : text.runs)
        runs.emplace_back(run.attributes.value(Dictation::kParagraphPlaceholderAttribute).toString(), run.text);
    return runs;
}

// A missing attribute comes back as an empty string, which lets callers test for presence with
// isEmpty().
QString attributeOf(const Dictation::AttributedText::Run& run, const char* attribute) {
    return run.attributes.value(QString::fromLatin1(attribute)).toString();
}

} // namespace

TEST(SpokenCommandStringsTableTest, OlderCatalogueFilesReadAsBeforeAndGiveTheClassicDescription) {
    const auto catalogue = readCatalogue(kOlderCatalogueFile);
    // The declarative view's description is what it always was.
    const std::vector<std::pair<QString, QString>> declarative{
        {"SectionTitle", "Overview"},  {"", "\n"}, {"Paragraph", "Opens an application."}, {"", "\n"},
        {"Parameter", "<application>"}, {"", "\n"}, {"Parameter", "Its name."},            {"", "\n"},
        {"Parameter", "<alone>"}};
    EXPECT_EQ(rolesAndTexts(catalogue.description("Command.Open", "en_US")), declarative);

    // The classic one pairs the parameter runs, measures the names and marks every run.
    QStringList measured;
    const Dictation::SpokenCommandStringsTable table(catalogue, "en_US");
    // The callback records what it is asked to measure, together with the font placeholder on it,
    // so the test can tell that names are measured in bold and meanings are not measured. It
    // returns 10 per character plus 0.75; the fraction shows whether a width is rounded on the
    // way.
    const auto description = table.mutableAttributedDescription("Command.Open", [&](const Dictation::AttributedText& t) {
        measured << t.plainText() + "/" + attributeOf(t.runs.front(), Dictation::kFontPlaceholderAttribute);
        return qreal(t.plainText().size() * 10 + 0.75);
    });
    ASSERT_TRUE(description);
    EXPECT_EQ(description->plainText(), "Overview\nOpens an application.\n<application>\tIts name.\n<alone>");
    EXPECT_EQ(measured, (QStringList{"<application>/BoldDescription", "<alone>/BoldDescription"}));
    const auto& first = description->runs.front().attributes;
    // "<application>" has 13 characters, so its width is 13 * 10 + 0.75 = 130.75. "<alone>" has 7
    // and gives 70.75, so the larger is kept, fraction included.
    EXPECT_DOUBLE_EQ(first.value(Dictation::kLongestParameterLengthAttribute).toDouble(), 130.75);
    // This catalogue has no Item entries, so the longest embedded command stays at 0; the
    // attribute is not used for parameters.
    EXPECT_DOUBLE_EQ(first.value(Dictation::kLongestEmbeddedCommandLengthAttribute).toDouble(), 0);
    QStringList paragraphs;
    for (const auto& run : description->runs) {
        // Newline runs are checked too: each run needs a font and a colour placeholder, whatever
        // its text.
        EXPECT_FALSE(attributeOf(run, Dictation::kFontPlaceholderAttribute).isEmpty()) << run.text.toStdString();
        EXPECT_FALSE(attributeOf(run, Dictation::kColorPlaceholderAttribute).isEmpty()) << run.text.toStdString();
        EXPECT_FALSE(run.attributes.contains(Dictation::kStrikethroughStylePlaceholderAttribute));
        if (run.text != "\n") paragraphs << attributeOf(run, Dictation::kParagraphPlaceholderAttribute);
    }
    // The file's Paragraph role is called SectionDescription in the classic form. The tab between
    // a name and its meaning adds no run of its own, so two parameter lines give three Parameter
    // runs.
    EXPECT_EQ(paragraphs, (QStringList{"SectionTitle", "SectionDescription", "Parameter", "Parameter", "Parameter"}));

    // Nothing for a command or a language without a description.
    EXPECT_FALSE(table.mutableAttributedDescription("Command.Missing", {}));
    EXPECT_FALSE(Dictation::SpokenCommandStringsTable(catalogue, "fr_FR").mutableAttributedDescription("Command.Open", {}));
}

TEST(SpokenCommandStringsTableTest, DetailsFormSecondColumnsAndStruckRunsCarryStrikeThroughPlaceholders) {
    QByteArray file(kOlderCatalogueFile);
    // Swaps the last parameter of the shared catalogue for three new entries. The search text must
    // match the file byte for byte, since replace() leaves the data unchanged when it finds
    // nothing.
    file.replace(R"(<dict><key>Role</key><string>Parameter</string><key>Text</key><string>&lt;alone&gt;</string></dict>)",
                 R"(<dict><key>Role</key><string>Item</string><key>Text</key><string>Open Notes</string><key>Detail</key><string>Opens notes</string></dict>
                    <dict><key>Role</key><string>Parameter</string><key>Text</key><string>&lt;n&gt;</string><key>Detail</key><string>A number.</string></dict>
                    <dict><key>Role</key><string>PunctuationDivider</string><key>Text</key><string>Symbols</string><key>StrikeThrough</key><true/></dict>)");
    const auto catalogue = readCatalogue(file);
    // The declarative view sees a parameter's detail as its meaning and other details after a tab.
    const auto declarative = rolesAndTexts(catalogue.description("Command.Open", "en_US"));
    // Eight texts with seven newlines between them make 15 runs, so texts sit at even indexes. The
    // item is the fifth text, at index 8. The parameter's detail becomes a text of its own, which
    // puts the name at 10 and the meaning at 12.
    ASSERT_EQ(declarative.size(), 15u);
    EXPECT_EQ(declarative[8], (std::pair<QString, QString>{"Item", "Open Notes\tOpens notes"}));
    EXPECT_EQ(declarative[10], (std::pair<QString, QString>{"Parameter", "<n>"}));
    EXPECT_EQ(declarative[12], (std::pair<QString, QString>{"Parameter", "A number."}));

    const auto description = Dictation::SpokenCommandStringsTable(catalogue, "en_US")
                                 .mutableAttributedDescription("Command.Open", [](const Dictation::AttributedText& t) {
                                     return qreal(t.plainText().size());
                                 });
    ASSERT_TRUE(description);
    EXPECT_TRUE(description->plainText().endsWith("Open Notes\tOpens notes\n<n>\tA number.\nSymbols"));
    // The callback counts one unit per character, and "Open Notes" has 10. The detail after the
    // tab is left out of the measurement, or the result would be larger.
    EXPECT_DOUBLE_EQ(description->runs.front().attributes.value(Dictation::kLongestEmbeddedCommandLengthAttribute).toDouble(),
                     10.0);
    const auto& divider = description->runs.back();
    // The struck run's role name is used for both the style and the colour placeholder.
    EXPECT_EQ(attributeOf(divider, Dictation::kStrikethroughStylePlaceholderAttribute), "PunctuationDivider");
    EXPECT_EQ(attributeOf(divider, Dictation::kStrikethroughColorPlaceholderAttribute), "PunctuationDivider");

    // Replacing: a value in the table becomes the real attribute, any other loses its placeholder.
    Dictation::AttributedText replaced = *description;
    Dictation::SpokenCommandStringsTable::replacePlaceholderAttributes(
        replaced, Dictation::kParagraphPlaceholderAttribute, "Paragraph", {{"Item", 7}});
    QList<int> values;
    for (const auto& run : replaced.runs) {
        EXPECT_FALSE(run.attributes.contains(Dictation::kParagraphPlaceholderAttribute));
        // A missing attribute reads as 0, so 0 marks a run that lost its placeholder and gained
        // nothing.
        values << run.attributes.value("Paragraph").toInt();
    }
    // Overview, Opens…, the parameter pair, the item with its end, <n>, Symbols.
    EXPECT_EQ(values, (QList<int>{0, 0, 0, 0, 0, 0, 0, 7, 7, 7, 0, 0, 0, 0}));
}
