#pragma once

#include "Platform/Dictation/AttributedText.h"
#include "Platform/Dictation/DictationCommandCatalogue.h"

#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace Platform::Dictation {

// Placeholder attributes of a classic command description. Their values are
// description values (below) that the caller replaces by real attributes
// from tables of its own (replacePlaceholderAttributes); the paragraph
// placeholder is kParagraphPlaceholderAttribute.
inline constexpr char kFontPlaceholderAttribute[] = "FontPlaceholder";
inline constexpr char kColorPlaceholderAttribute[] = "ColorPlaceholder";
inline constexpr char kStrikethroughColorPlaceholderAttribute[] = "StrikethroughColorPlaceholder";
inline constexpr char kStrikethroughStylePlaceholderAttribute[] = "StrikethroughStylePlaceholder";
// On the first run only, as numbers: the widest parameter name and the widest
// text before the item column (an embedded command's phrase), as the width
// callback measured them.
inline constexpr char kLongestParameterLengthAttribute[] = "LongestParameterLengthPlaceholder";
inline constexpr char kLongestEmbeddedCommandLengthAttribute[] = "LongestEmbeddedCommandLengthPlaceholder";

// The description values a placeholder carries.
namespace DescriptionValue {
inline constexpr char SectionTitle[] = "SectionTitle";
inline constexpr char SectionSubtitle[] = "SectionSubtitle";
inline constexpr char SectionDescription[] = "SectionDescription";
inline constexpr char Variant[] = "Variant";
inline constexpr char Parameter[] = "Parameter";
inline constexpr char Item[] = "Item";
inline constexpr char Header[] = "Header";
inline constexpr char PunctuationDivider[] = "PunctuationDivider";
inline constexpr char BoldDescription[] = "BoldDescription";
inline constexpr char PunctuationComment[] = "PunctuationComment";
} // namespace DescriptionValue

// The spoken-command strings of one locale: the classic description of a
// built-in command as one paragraph per catalogue run (paragraphs separated
// by "\n"), two-column runs joined by a tab, every run marked with font,
// colour and paragraph placeholders (struck runs with the two strike-through
// placeholders too). A parameter name followed by a parameter run without a
// name of its own forms one "name<tab>meaning" paragraph, as older catalogue
// files write parameters.
class SpokenCommandStringsTable {
public:
    // Measures a text whose runs carry font placeholders.
    using WidthCallback = std::function<qreal(const AttributedText&)>;

    SpokenCommandStringsTable(const DictationCommandCatalogue& catalogue, QString localeIdentifier);

    const QString& localeIdentifier() const { return _localeIdentifier; }

    // A fresh copy the caller may change; none when the locale has no
    // description of the command (or an empty one).
    std::optional<AttributedText> mutableAttributedDescription(const QString& commandIdentifier,
                                                               const WidthCallback& width) const;

    // Every run carrying placeholder loses it and, when values has an entry
    // for its value, gets attribute set to that entry.
    static void replacePlaceholderAttributes(AttributedText& text, const QString& placeholder,
                                             const QString& attribute, const QVariantMap& values);

private:
    const DictationCommandCatalogue& _catalogue;
    QString _localeIdentifier;
};

} // namespace Platform::Dictation
