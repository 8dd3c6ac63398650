/*
 * Checks how a command's description is turned into a formatted QTextDocument. A test builds a
 * list of runs, makes a one-command catalogue of it and installs that with setCatalogue before
 * rendering, because the renderer is handed just a locale and an identifier. The finished document
 * is then flattened by paragraphsOf into plain values measured from the left edge, which are
 * compared with the expected ones. Columns that depend on text are worked out from font metrics
 * instead of being fixed numbers.
 */
#include "Pages/VoiceControl/BVPVoiceControlCommandDescriptionRenderer.h"
#include "Platform/Dictation/DictationCommandCatalogue.h"
#include "VoiceControlFixture.h"

#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPalette>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <cmath>

namespace Dictation = Platform::Dictation;
namespace Renderer = BVPVoiceControlCommandDescriptionRenderer;

namespace {

// Detail and StrikeThrough are put in only when given, so a plain run lacks those keys instead of
// carrying an empty string or false.
QVariantMap descriptionRun(const QString& role, const QString& text, const QString& detail = {}, bool struck = false) {
    QVariantMap run{{"Role", role}, {"Text", text}};
    if (!detail.isEmpty()) run.insert("Detail", detail);
    if (struck) run.insert("StrikeThrough", true);
    return run;
}

// A catalogue of one command described in English only.
Dictation::DictationCommandCatalogue catalogueDescribing(const QVariantList& runs) {
    const QVariantMap command{{"Identifier", "Command.Move"},
                              {"Phrases", QVariantMap{{"en_US", QStringList{"Move that"}}}},
                              {"Description", QVariantMap{{"en_US", runs}}}};
    const QVariantMap root{
        {"Languages", QVariantMap{{"en_US", QVariantMap{{"EngineType", 1}, {"Installed", true}}}}},
        {"Groups", QVariantList{QVariantMap{{"Identifier", "group.Basic"}, {"Commands", QVariantList{command}}}}}};
    auto catalogue = Dictation::DictationCommandCatalogue::fromPropertyList(root);
    // EXPECT, because ASSERT returns without a value and cannot be used in a function with a
    // result. After a failure the empty catalogue lets the test run on.
    EXPECT_TRUE(catalogue);
    return catalogue ? *catalogue : Dictation::DictationCommandCatalogue{};
}

// Mid is the same in both palettes, so the divider is expected to keep its colour when Window and
// Text switch.
QPalette descriptionPalette(bool dark) {
    QPalette palette;
    palette.setColor(QPalette::Window, dark ? QColor(30, 30, 30) : QColor(236, 236, 236));
    palette.setColor(QPalette::Text, dark ? QColor(Qt::white) : QColor(Qt::black));
    palette.setColor(QPalette::Mid, QColor(128, 100, 90));
    return palette;
}

// How one paragraph came out: indents and tab stop measured from the left edge.
struct RenderedParagraph {
    QString text;
    // The first line may start left of the others: an item begins at 20 while its head indent,
    // used by wrapped lines, is the column.
    qreal firstLineIndent, headIndent;
    std::optional<qreal> tab;
    QTextOption::TabType tabType;
    qreal spacingAfter, spacingBefore;
    Qt::Alignment alignment;
    bool bold;
    qreal pointSize;
    QColor color;
    bool struck;
};

std::vector<RenderedParagraph> paragraphsOf(const QTextDocument& document) {
    std::vector<RenderedParagraph> paragraphs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat f = block.blockFormat();
        // textIndent is relative to the left margin and negative for a hanging indent: a margin of
        // 220 with an indent of -200 puts the first line at 20.
        const qreal first = f.leftMargin() + f.textIndent();
        std::optional<qreal> tab;
        QTextOption::TabType type = QTextOption::LeftTab;
        if (!f.tabPositions().isEmpty()) {
            // The position counts from where the first line starts, so a stop stored as 200 on a
            // line starting at 20 lies at 220.
            tab = first + f.tabPositions().first().position;
            type = f.tabPositions().first().type;
        }
        // Only the first fragment is read. Where the two parts of a paragraph differ in format,
        // bold and colour describe the part before the tab.
        const QTextCharFormat c = block.begin().fragment().charFormat();
        const bool struck = c.fontStrikeOut();
        if (struck) {
            // A struck run also has to carry its line colour in the renderer's own property, equal
            // to the text colour.
            EXPECT_EQ(c.property(Renderer::strikethroughColorProperty).value<QColor>(), c.foreground().color());
        }
        paragraphs.push_back({block.text(), first, f.leftMargin(), tab, type, f.bottomMargin(), f.topMargin(),
                              f.alignment(), c.font().bold(), c.font().pointSizeF(), c.foreground().color(), struck});
    }
    return paragraphs;
}

class CommandDescriptionRendererTest : public VoiceControlTest {
protected:
    QFont systemFont() const { return QFontDatabase::systemFont(QFontDatabase::GeneralFont); }
    QFont boldFont() const {
        QFont font = systemFont();
        font.setBold(true);
        return font;
    }
    // Fractions are cut off, so 120.9 counts as 120; the expected columns rely on this whole
    // number.
    static int widthOf(const QFont& font, const QString& text) {
        return int(std::trunc(QFontMetricsF(font).horizontalAdvance(text)));
    }
};

} // namespace

TEST_F(CommandDescriptionRendererTest, EveryKindOfParagraphGetsItsFontIndentsTabsSpacingAndColours) {
    dictation().setCatalogue(catalogueDescribing({
        descriptionRun("SectionTitle", "Overview"),
        descriptionRun("Paragraph", "Moves things."),
        descriptionRun("SectionDescription", "Old way", {}, true),
        descriptionRun("Variant", "Move it"),
        descriptionRun("Parameter", "<count>", "How many times"),
        descriptionRun("SectionSubtitle", "Say", "To"),
        descriptionRun("Header", "Phrase", "Action"),
        descriptionRun("Item", "Move up", "Moves the selection up by one line"),
        descriptionRun("BoldDescription", "Note"),
        descriptionRun("PunctuationDivider", "\tSymbols\t", {}, true),
        descriptionRun("PunctuationComment", "comma", ","),
    }));
    // With 600 available the column c is 180 + 40 = 220, and the divider's right tab stop is at
    // 580.
    const qreal available = 600;
    const qreal s = systemFont().pointSizeF();
    const qreal c = 0.3 * available + 40;  // every phrase is narrower than 30 %
    // The name is measured in bold, as it is drawn. It starts at 20, so a meaning at its width
    // plus 30 leaves a gap of 10.
    const qreal p = widthOf(boldFont(), "<count>") + 30;
    const auto L = QTextOption::LeftTab;
    const auto natural = Qt::AlignLeading;
    const QColor text = Qt::black, grey = Qt::darkGray, separator(128, 100, 90);
    // Spacing scales with the system font size s: at 10 points a title gets 7.5 before and 5
    // after. The divider has a fixed size of 8 points, and the header's wrapped lines go back to
    // the left edge, not to the column.
    const std::vector<RenderedParagraph> expected{
        {"Overview", 0, 0, {}, L, 0.5 * s, 0.75 * s, natural, true, s, text, false},
        {"Moves things.", 0, 0, {}, L, 0.5 * s, 0, natural, false, s, text, false},
        {"Old way", 0, 0, {}, L, 0.5 * s, 0, natural, false, s, text, true},
        {"Move it", 20, 32, {}, L, 0.3 * s, 0, natural, false, s, text, false},
        {"<count>\tHow many times", 20, p, p, L, 0.3 * s, 0, natural, true, s, text, false},
        {"Say\tTo", 20, c, c, L, 0.25 * s, 0.1 * s, natural, true, s, grey, false},
        {"Phrase\tAction", 20, 0, c, L, 0, 0, natural, true, s, text, false},
        {"Move up\tMoves the selection up by one line", 20, c, c, L, 0.1 * s, 0, natural, false, s, text, false},
        {"Note", 0, 0, {}, L, 0.5 * s, 0, natural, true, s, text, false},
        {"\tSymbols\t", 15, 0, available - 20, QTextOption::RightTab, 0, 0, Qt::AlignHCenter, false, 8, separator, true},
        {"comma\t,", 20, c, c, L, 0.1 * s, 0, natural, false, s, grey, false},
    };

    QTextDocument document;
    ASSERT_TRUE(Renderer::render(document, "en_US", "Command.Move", available, descriptionPalette(false)));
    const auto light = paragraphsOf(document);
    // Fatal on a mismatch, since the loop indexes both lists with the same i.
    ASSERT_EQ(light.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].text.toStdString());
        const RenderedParagraph& got = light[i];
        const RenderedParagraph& want = expected[i];
        EXPECT_EQ(got.text, want.text);
        EXPECT_DOUBLE_EQ(got.firstLineIndent, want.firstLineIndent);
        EXPECT_DOUBLE_EQ(got.headIndent, want.headIndent);
        EXPECT_EQ(got.tab.has_value(), want.tab.has_value());
        if (got.tab && want.tab) {
            EXPECT_DOUBLE_EQ(*got.tab, *want.tab);
            EXPECT_EQ(got.tabType, want.tabType);
        }
        EXPECT_DOUBLE_EQ(got.spacingAfter, want.spacingAfter);
        EXPECT_DOUBLE_EQ(got.spacingBefore, want.spacingBefore);
        EXPECT_EQ(got.alignment, want.alignment);
        EXPECT_EQ(got.bold, want.bold);
        EXPECT_DOUBLE_EQ(got.pointSize, want.pointSize);
        EXPECT_EQ(got.color, want.color);
        EXPECT_EQ(got.struck, want.struck);
    }

    // Laid out, an item's meaning starts at the column, and so do its wrapped lines.
    document.setDocumentMargin(0);
    document.setTextWidth(available);
    // QTextDocument lays itself out lazily; asking for the size forces it, so that the item's
    // QTextLayout has lines to measure.
    document.documentLayout()->documentSize();
    QTextBlock item = document.begin();
    while (item.isValid() && !item.text().startsWith("Move up")) item = item.next();
    ASSERT_TRUE(item.isValid());
    const QTextLayout* layout = item.layout();
    ASSERT_GE(layout->lineCount(), 1);
    EXPECT_DOUBLE_EQ(layout->lineAt(0).x(), 20);
    EXPECT_NEAR(layout->lineAt(0).cursorToX(int(QStringLiteral("Move up\t").size())), c, 0.5);

    // The dark branch: text in the palette's text colour, the greys lighter.
    ASSERT_TRUE(Renderer::render(document, "en_US", "Command.Move", available, descriptionPalette(true)));
    // The document still held the light version, so an equal count also shows that rendering
    // replaces the old content and does not add to it.
    const auto dark = paragraphsOf(document);
    ASSERT_EQ(dark.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].text.toStdString());
        const QColor want = expected[i].color == text ? QColor(Qt::white)
                            : expected[i].color == grey ? QColor(Qt::lightGray)
                                                        : separator;
        EXPECT_EQ(dark[i].color, want);
    }
}

TEST_F(CommandDescriptionRendererTest, TheWidestPhraseAndNameSetTheColumnsWithinTheirLimits) {
    const QString longPhrase = QString(40, QLatin1Char('W'));
    const int longWidth = widthOf(systemFont(), longPhrase);
    // These bounds keep the second case meaningful for the font in use: above 300 the phrase beats
    // 30 % of 1000, and below 660 its width plus 40 stays under 70 %, which is 700.
    ASSERT_GT(longWidth, 300);
    ASSERT_LT(longWidth, 660);
    const QString name = "<the number of lines to move>";
    struct Case {
        const char* name;
        qreal available;
        QString phrase;
        qreal column;
    };
    // The 70 % limit applies after the 40 is added: at 200 wide the column is exactly 140, not
    // 180. In the last case 0.3 * 333 is 99.9, cut to 99, which gives 139.
    const Case cases[] = {
        {"short phrases: 30 % of the width", 1000, "Up", 1000 * 0.3 + 40},
        {"a long phrase pushes the column out", 1000, longPhrase, qreal(longWidth + 40)},
        {"but never past 70 % of the width", 200, longPhrase, 200 * 0.7},
        {"30 % is truncated before the margin", 333, "Up", 99 + 40},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        dictation().setCatalogue(catalogueDescribing({descriptionRun("Item", k.phrase, "Does it"),
                                                      descriptionRun("Parameter", name),
                                                      descriptionRun("Parameter", "How many lines")}));
        QTextDocument document;
        ASSERT_TRUE(Renderer::render(document, "en_US", "Command.Move", k.available, descriptionPalette(false)));
        const auto paragraphs = paragraphsOf(document);
        // Three runs give two paragraphs: the two Parameter runs without a detail are joined as
        // name and meaning.
        ASSERT_EQ(paragraphs.size(), 2u);
        EXPECT_DOUBLE_EQ(paragraphs[0].headIndent, k.column);
        EXPECT_DOUBLE_EQ(*paragraphs[0].tab, k.column);
        // An older file's parameter pair is one paragraph, its meaning just past the widest name.
        EXPECT_EQ(paragraphs[1].text, name + "\tHow many lines");
        // The name column does not depend on the available width; the same value is expected at
        // 200 as at 1000.
        EXPECT_DOUBLE_EQ(paragraphs[1].headIndent, widthOf(boldFont(), name) + 30);
    }
}

TEST_F(CommandDescriptionRendererTest, AMissingDescriptionLeavesTheDocumentEmpty) {
    dictation().setCatalogue(catalogueDescribing({descriptionRun("Paragraph", "Moves things.")}));
    QTextDocument document;
    // Text is put in first so that an empty document proves it was cleared, not just never filled.
    document.setPlainText("an earlier command");
    EXPECT_FALSE(Renderer::render(document, "en_US", "Command.Unknown", 400, descriptionPalette(false)));
    EXPECT_TRUE(document.isEmpty());
    document.setPlainText("an earlier command");
    // The command exists but is described in English only; there is no falling back to another
    // language.
    EXPECT_FALSE(Renderer::render(document, "fr_FR", "Command.Move", 400, descriptionPalette(false)));
    EXPECT_TRUE(document.isEmpty());
    dictation().setCatalogue(catalogueDescribing({}));
    // A known command with an empty list of runs counts as having no description.
    EXPECT_FALSE(Renderer::render(document, "en_US", "Command.Move", 400, descriptionPalette(false)));
    EXPECT_TRUE(document.isEmpty());
}
