/*
 * Turns a command's catalogue entries into one attributed text whose runs carry placeholder names
 * instead of real fonts and colours. Entries are first gathered into paragraphs, joining split
 * parameters; each paragraph then gets a style from its role, becomes two or three runs, and may
 * widen one of two measured column widths. Those widths end up on the first run. The caller
 * afterwards swaps the placeholders for its own values with replacePlaceholderAttributes, one
 * placeholder kind per call.
 */
#include "Platform/Dictation/SpokenCommandStringsTable.h"

#include <algorithm>
#include <vector>

namespace Platform::Dictation {

namespace {

// What a catalogue role becomes: its paragraph, the fonts of its two columns,
// its colour, and which widest length its first column counts towards.
struct SpokenRoleStyle {
    // Selects the running maximum a paragraph's first column can raise; None leaves both alone.
    enum Measure { None, ParameterName, EmbeddedCommand };
    const char* paragraph;
    const char* font;
    const char* detailFont;
    const char* color;
    Measure measure;
};

SpokenRoleStyle spokenRoleStyle(const QString& role) {
    namespace V = DescriptionValue;
    struct Entry {
        const char* role;
        SpokenRoleStyle style;
    };
    // Each row gives the role, then paragraph, first-column font, second-column font, colour and
    // measure. The paragraph value can differ from the role: "PunctuationComment" is laid out as
    // an Item, and "BoldDescription" as a SectionDescription with bold fonts.
    static const Entry kSpokenRoleStyles[] = {
        {"SectionTitle", {V::SectionTitle, V::SectionTitle, V::SectionTitle, V::SectionTitle, SpokenRoleStyle::None}},
        {"SectionSubtitle",
         {V::SectionSubtitle, V::SectionSubtitle, V::SectionSubtitle, V::SectionSubtitle,
          SpokenRoleStyle::EmbeddedCommand}},
        {"Variant",
         {V::Variant, V::SectionDescription, V::SectionDescription, V::SectionDescription, SpokenRoleStyle::None}},
        {"Parameter",
         {V::Parameter, V::BoldDescription, V::SectionDescription, V::SectionDescription,
          SpokenRoleStyle::ParameterName}},
        {"Item",
         {V::Item, V::SectionDescription, V::SectionDescription, V::SectionDescription,
          SpokenRoleStyle::EmbeddedCommand}},
        {"Header",
         {V::Header, V::BoldDescription, V::BoldDescription, V::SectionDescription, SpokenRoleStyle::EmbeddedCommand}},
        {"BoldDescription",
         {V::SectionDescription, V::BoldDescription, V::BoldDescription, V::SectionDescription,
          SpokenRoleStyle::None}},
        {"PunctuationDivider",
         {V::PunctuationDivider, V::PunctuationDivider, V::PunctuationDivider, V::PunctuationDivider,
          SpokenRoleStyle::None}},
        {"PunctuationComment",
         {V::Item, V::PunctuationComment, V::PunctuationComment, V::PunctuationComment,
          SpokenRoleStyle::EmbeddedCommand}},
    };
    for (const Entry& entry : kSpokenRoleStyles)
        if (role == QLatin1String(entry.role)) return entry.style;
    // "Paragraph", "SectionDescription" and any other role.
    return {V::SectionDescription, V::SectionDescription, V::SectionDescription, V::SectionDescription,
            SpokenRoleStyle::None};
}

// The font is passed apart from the style because the two columns of a paragraph share everything
// else.
QVariantMap spokenRunAttributes(const SpokenRoleStyle& style, const char* font, bool struck) {
    QVariantMap attributes{
        {QString::fromLatin1(kFontPlaceholderAttribute), QString::fromLatin1(font)},
        {QString::fromLatin1(kColorPlaceholderAttribute), QString::fromLatin1(style.color)},
        {QString::fromLatin1(kParagraphPlaceholderAttribute), QString::fromLatin1(style.paragraph)},
    };
    if (struck) {
        // Both strike-through placeholders carry the colour's value, so the caller's tables for
        // them are looked up by colour name, not by a line style.
        attributes.insert(QString::fromLatin1(kStrikethroughStylePlaceholderAttribute), QString::fromLatin1(style.color));
        attributes.insert(QString::fromLatin1(kStrikethroughColorPlaceholderAttribute), QString::fromLatin1(style.color));
    }
    return attributes;
}

} // namespace

SpokenCommandStringsTable::SpokenCommandStringsTable(const DictationCommandCatalogue& catalogue,
                                                     QString localeIdentifier)
    : _catalogue(catalogue), _localeIdentifier(std::move(localeIdentifier)) {}

std::optional<AttributedText> SpokenCommandStringsTable::mutableAttributedDescription(
    const QString& commandIdentifier, const WidthCallback& width) const {
    const auto* entries = _catalogue.descriptionEntries(commandIdentifier, _localeIdentifier);
    if (!entries || entries->empty()) return std::nullopt;

    // Older files give a parameter's name and meaning as two parameter runs.
    struct Paragraph {
        QString role, text, detail;
        bool struck = false;
    };
    std::vector<Paragraph> paragraphs;
    std::optional<Paragraph> pendingName;
    // Emits a name still waiting for its meaning as a paragraph of its own. It does nothing when
    // none waits, so it can be called before every other entry.
    const auto flushPending = [&] {
        if (pendingName) paragraphs.push_back(*pendingName);
        pendingName.reset();
    };
    for (const auto& entry : *entries) {
        const bool bareParameter = entry.role == QLatin1String(kParagraphPlaceholderParameter) && entry.detail.isEmpty();
        // The second of two bare parameters is the meaning of the first. Bare parameters "A", "B",
        // "C" therefore give "A" with detail "B", then "C" alone.
        if (bareParameter && pendingName) {
            pendingName->detail = entry.text;
            // A strike on either half strikes the whole joined paragraph.
            pendingName->struck = pendingName->struck || entry.strikeThrough;
            flushPending();
            continue;
        }
        // Any other entry ends the wait; flushing before it is added keeps the catalogue's order.
        flushPending();
        if (bareParameter) pendingName = Paragraph{entry.role, entry.text, {}, entry.strikeThrough};
        else paragraphs.push_back({entry.role, entry.text, entry.detail, entry.strikeThrough});
    }
    // A name that was the last entry has nothing after it to flush it and would be lost here.
    flushPending();

    AttributedText text;
    qreal longestParameter = 0;
    qreal longestEmbeddedCommand = 0;
    for (const Paragraph& paragraph : paragraphs) {
        const SpokenRoleStyle style = spokenRoleStyle(paragraph.role);
        const QVariantMap first = spokenRunAttributes(style, style.font, paragraph.struck);
        text.runs.push_back({paragraph.text, first});
        if (!paragraph.detail.isEmpty())
            text.runs.push_back({QLatin1Char('\t') + paragraph.detail,
                                 spokenRunAttributes(style, style.detailFont, paragraph.struck)});
        // Only the first column is measured, with the attributes it is shown in and without the
        // tab or detail. Without a width callback both lengths stay 0.
        if (style.measure != SpokenRoleStyle::None && width && !paragraph.text.isEmpty()) {
            const qreal measured = width(AttributedText{{{paragraph.text, first}}});
            // The reference picks which maximum to raise: parameters measuring 40 and 65 and an
            // item measuring 90 leave 65 and 90.
            qreal& longest = style.measure == SpokenRoleStyle::ParameterName ? longestParameter : longestEmbeddedCommand;
            longest = std::max(longest, measured);
        }
        // The paragraph's end belongs to it.
        text.runs.push_back({QStringLiteral("\n"), spokenRunAttributes(style, style.font, false)});
    }
    // There is a run to remove because the entries were not empty and each ends up in some
    // paragraph. Every paragraph adds its text and its end, so at least one run remains for the
    // lengths below.
    text.runs.pop_back();  // no end after the last paragraph
    if (text.runs.empty()) return std::nullopt;
    text.runs.front().attributes.insert(QString::fromLatin1(kLongestParameterLengthAttribute), longestParameter);
    text.runs.front().attributes.insert(QString::fromLatin1(kLongestEmbeddedCommandLengthAttribute),
                                        longestEmbeddedCommand);
    return text;
}

void SpokenCommandStringsTable::replacePlaceholderAttributes(AttributedText& text, const QString& placeholder,
                                                             const QString& attribute, const QVariantMap& values) {
    for (AttributedText::Run& run : text.runs) {
        if (!run.attributes.contains(placeholder)) continue;
        // The placeholder is taken off before the lookup, so a value missing from the table leaves
        // the run with neither placeholder nor attribute. With "BoldDescription" mapped to a font,
        // a run holding that value gets the font under the new attribute name.
        const QString value = run.attributes.take(placeholder).toString();
        const auto real = values.constFind(value);
        if (real != values.constEnd()) run.attributes.insert(attribute, *real);
    }
}

} // namespace Platform::Dictation
