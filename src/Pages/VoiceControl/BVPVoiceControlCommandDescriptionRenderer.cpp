/*
 * Builds a formatted text document from a command description whose runs carry placeholder
 * attributes. render gets the attributed text from the strings table, reads two widths from its
 * first run, and then swaps the font, colour, strike and paragraph placeholders for real values
 * from maps. descFillDocument turns the finished runs into blocks and character formats. The order
 * matters: the widths have to be known before the paragraph map is made, because indents and tab
 * stops depend on them, and the document is filled only after the last replacement.
 */
#include "Pages/VoiceControl/BVPVoiceControlCommandDescriptionRenderer.h"

#include "Platform/Dictation/DictationServices.h"
#include "Platform/Dictation/SpokenCommandStringsTable.h"
#include "Platform/Services.h"

#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPalette>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <optional>

namespace BVPVoiceControlCommandDescriptionRenderer {

namespace {

namespace Dictation = Platform::Dictation;
namespace DescValue = Platform::Dictation::DescriptionValue;

// The real attributes the placeholders become.
const QString kDescRenderFont = QStringLiteral("Font");
const QString kDescRenderColor = QStringLiteral("ForegroundColor");
const QString kDescRenderStrikeColor = QStringLiteral("StrikethroughColor");
const QString kDescRenderStrikeStyle = QStringLiteral("StrikethroughStyle");
const QString kDescRenderParagraph = QStringLiteral("ParagraphStyle");
constexpr int kDescRenderSingleLine = 1;

QString descKey(const char* value) { return QString::fromLatin1(value); }

// QFont reports -1 for the point size when it was set in pixels, and the reverse, so the pixel
// size serves as the fallback and the result is not below 0.
qreal descPointSize(const QFont& font) {
    return font.pointSizeF() > 0 ? font.pointSizeF() : qreal(std::max(font.pixelSize(), 0));
}

// A paragraph as the description lays it out: indents from the left edge,
// one tab stop at a distance from that edge.
QVariant descParagraph(qreal firstLineIndent, qreal headIndent, std::optional<QTextOption::Tab> tab,
                       qreal spacingAfter, qreal spacingBefore, Qt::Alignment alignment) {
    QTextBlockFormat format;
    format.setLeftMargin(headIndent);
    // Qt adds the text indent to the left margin, so the head indent is taken off here. A first
    // line at 20 with the rest at 220 gives margin 220 and indent -200, and a tab at 220 is stored
    // as 200.
    format.setTextIndent(firstLineIndent - headIndent);
    // Qt measures tab stops from where the first line starts.
    if (tab) format.setTabPositions({QTextOption::Tab(tab->position - firstLineIndent, tab->type)});
    format.setBottomMargin(spacingAfter);
    format.setTopMargin(spacingBefore);
    format.setAlignment(alignment);
    // Stored as the base QTextFormat because descFillDocument reads the variant back as that type
    // and then calls toBlockFormat.
    return QVariant::fromValue<QTextFormat>(format);
}

QTextCharFormat descCharFormat(const QVariantMap& attributes) {
    QTextCharFormat format;
    if (attributes.contains(kDescRenderFont))
        format.setFont(attributes.value(kDescRenderFont).value<QFont>(), QTextCharFormat::FontPropertiesAll);
    if (attributes.contains(kDescRenderColor)) format.setForeground(attributes.value(kDescRenderColor).value<QColor>());
    // A run without a strike style yields an invalid variant, which reads as 0, so it isn't
    // struck.
    if (attributes.value(kDescRenderStrikeStyle).toInt() == kDescRenderSingleLine) format.setFontStrikeOut(true);
    if (attributes.contains(kDescRenderStrikeColor))
        format.setProperty(strikethroughColorProperty, attributes.value(kDescRenderStrikeColor).value<QColor>());
    return format;
}

// Runs and paragraphs don't have to line up: one run may hold several line breaks, and one
// paragraph may span several runs. blockFormatted therefore outlives the run loop and is reset at
// each new block.
void descFillDocument(QTextDocument& document, const Dictation::AttributedText& text) {
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    bool blockFormatted = false;
    for (const auto& run : text.runs) {
        const QTextCharFormat format = descCharFormat(run.attributes);
        std::optional<QTextBlockFormat> paragraph;
        if (run.attributes.contains(kDescRenderParagraph))
            paragraph = run.attributes.value(kDescRenderParagraph).value<QTextFormat>().toBlockFormat();
        // A paragraph takes the style of its first run that has one, its end included.
        const auto formatBlock = [&] {
            if (blockFormatted || !paragraph) return;
            cursor.setBlockFormat(*paragraph);
            blockFormatted = true;
        };
        // "a\nb\n" splits into "a", "b" and an empty part. Two blocks are opened, and the next run
        // continues in the second of them.
        const QStringList parts = run.text.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i > 0) {
                // The ending block gets its format before the cursor leaves it, so a paragraph
                // that holds nothing but a line break is styled too.
                formatBlock();
                // The new block starts with an empty format; otherwise it would inherit the
                // margins and tab stops of the one before it.
                cursor.insertBlock(QTextBlockFormat(), format);
                blockFormatted = false;
            }
            // An empty part after a line break must not claim the new block's style, which belongs
            // to the run that puts text there.
            if (parts[i].isEmpty()) continue;
            formatBlock();
            cursor.insertText(parts[i], format);
        }
    }
    cursor.endEditBlock();
}

} // namespace

bool render(QTextDocument& document, const QString& localeIdentifier, const QString& commandIdentifier,
            qreal availableWidth, const QPalette& palette) {
    using Table = Dictation::SpokenCommandStringsTable;
    document.clear();

    const QFont systemFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    QFont boldFont = systemFont;
    boldFont.setBold(true);
    QFont dividerFont = systemFont;
    dividerFont.setPointSizeF(8);
    // The same map serves measuring and the final text, so widths are taken in the fonts that are
    // shown.
    const QVariantMap fonts{
        {descKey(DescValue::SectionTitle), boldFont},       {descKey(DescValue::SectionSubtitle), boldFont},
        {descKey(DescValue::SectionDescription), systemFont}, {descKey(DescValue::BoldDescription), boldFont},
        {descKey(DescValue::PunctuationComment), systemFont}, {descKey(DescValue::PunctuationDivider), dividerFont},
    };
    const QString fontPlaceholder = descKey(Dictation::kFontPlaceholderAttribute);

    const Table table(Platform::Services::current().dictation().catalogue(), localeIdentifier);
    // Works on a copy, so the text passed in keeps its placeholders. The width is the sum of the
    // runs' advances, with the system font for a run that has none.
    const auto measure = [&](const Dictation::AttributedText& text) {
        Dictation::AttributedText measured = text;
        Table::replacePlaceholderAttributes(measured, fontPlaceholder, kDescRenderFont, fonts);
        qreal width = 0;
        for (const auto& run : measured.runs)
            width += QFontMetricsF(run.attributes.value(kDescRenderFont, systemFont).value<QFont>())
                         .horizontalAdvance(run.text);
        return width;
    };
    std::optional<Dictation::AttributedText> description = table.mutableAttributedDescription(commandIdentifier, measure);
    if (!description || description->runs.empty()) return false;

    // The two widest lengths, read at the start and dropped everywhere.
    const QString parameterKey = descKey(Dictation::kLongestParameterLengthAttribute);
    const QString embeddedKey = descKey(Dictation::kLongestEmbeddedCommandLengthAttribute);
    // A reference into the first run, so both lengths must be read before the loop below removes
    // them. A missing length reads as 0.
    const QVariantMap& head = description->runs.front().attributes;
    const int longestParameter = int(std::trunc(head.value(parameterKey).toDouble()));
    const int longestEmbeddedCommand = int(std::trunc(head.value(embeddedKey).toDouble()));
    for (auto& run : description->runs) {
        run.attributes.remove(parameterKey);
        run.attributes.remove(embeddedKey);
    }
    // With a width of 600 and a longest phrase of 150, the column is max(180, 150) + 40 = 220. A
    // phrase of 400 would give 440, which is capped at 420.
    const qreal column = std::min(qreal(std::max(int(std::trunc(0.3 * availableWidth)), longestEmbeddedCommand) + 40),
                                  0.7 * availableWidth);
    // Parameter lines start at 20, so a longest name of 90 ends at 110 and its meaning starts at
    // 120.
    const qreal parameterIndent = longestParameter + 30;

    Table::replacePlaceholderAttributes(*description, fontPlaceholder, kDescRenderFont, fonts);

    // Lightness runs from 0 to 255, so the test splits it in half. The grey is then chosen to
    // stand out from the window colour.
    const bool dark = palette.color(QPalette::Window).lightness() < 128;
    const QColor grey = dark ? QColor(Qt::lightGray) : QColor(Qt::darkGray);
    const QColor textColor = palette.color(QPalette::Text);
    const QVariantMap colors{
        {descKey(DescValue::SectionTitle), textColor},   {descKey(DescValue::SectionDescription), textColor},
        {descKey(DescValue::SectionSubtitle), grey},     {descKey(DescValue::PunctuationComment), grey},
        {descKey(DescValue::PunctuationDivider), palette.color(QPalette::Mid)},  // the separator colour
    };
    Table::replacePlaceholderAttributes(*description, descKey(Dictation::kColorPlaceholderAttribute), kDescRenderColor,
                                        colors);
    Table::replacePlaceholderAttributes(*description, descKey(Dictation::kStrikethroughColorPlaceholderAttribute),
                                        kDescRenderStrikeColor, colors);
    // The value must equal the one descCharFormat compares with, or no line is drawn.
    Table::replacePlaceholderAttributes(*description, descKey(Dictation::kStrikethroughStylePlaceholderAttribute),
                                        kDescRenderStrikeStyle,
                                        {{descKey(DescValue::SectionDescription), kDescRenderSingleLine},
                                         {descKey(DescValue::PunctuationDivider), kDescRenderSingleLine}});

    // Paragraph spacing scales with the system font: at size 10 a section title gets 7.5 above and
    // 5 below.
    const qreal s = descPointSize(systemFont);
    const auto leftAt = [](qreal position) { return QTextOption::Tab(position, QTextOption::LeftTab); };
    const Qt::Alignment natural = Qt::AlignLeading;
    // The first two arguments are the first line's indent and that of wrapped lines. A variant
    // wraps 12 further in than it starts, while a header wraps back to the left edge. The
    // divider's right tab ends 20 short of the width, at 580 for a width of 600.
    const QVariantMap paragraphs{
        {descKey(DescValue::SectionTitle), descParagraph(0, 0, std::nullopt, 0.5 * s, 0.75 * s, natural)},
        {descKey(DescValue::SectionDescription), descParagraph(0, 0, std::nullopt, 0.5 * s, 0, natural)},
        {descKey(DescValue::Variant), descParagraph(20, 32, std::nullopt, 0.3 * s, 0, natural)},
        {descKey(DescValue::Parameter),
         descParagraph(20, parameterIndent, leftAt(parameterIndent), 0.3 * s, 0, natural)},
        {descKey(DescValue::Item), descParagraph(20, column, leftAt(column), 0.1 * s, 0, natural)},
        {descKey(DescValue::SectionSubtitle), descParagraph(20, column, leftAt(column), 0.25 * s, 0.1 * s, natural)},
        {descKey(DescValue::Header), descParagraph(20, 0, leftAt(column), 0, 0, natural)},
        {descKey(DescValue::PunctuationDivider),
         descParagraph(15, 0, QTextOption::Tab(availableWidth - 20, QTextOption::RightTab), 0, 0, Qt::AlignHCenter)},
    };
    Table::replacePlaceholderAttributes(*description, descKey(Dictation::kParagraphPlaceholderAttribute),
                                        kDescRenderParagraph, paragraphs);

    descFillDocument(document, *description);
    return true;
}

} // namespace BVPVoiceControlCommandDescriptionRenderer
