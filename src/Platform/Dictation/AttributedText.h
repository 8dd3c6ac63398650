#pragma once

#include <QString>
#include <QVariantMap>
#include <vector>

class QTextDocument;

namespace Platform::Dictation {

// Text in runs, each with its attributes: command descriptions (runs marked
// as section titles, parameters or paragraphs) and the rich text of paste
// actions. Shown through QTextDocument.
struct AttributedText {
    struct Run {
        QString text;
        QVariantMap attributes;
        bool operator==(const Run&) const = default;
    };
    std::vector<Run> runs;

    bool operator==(const AttributedText&) const = default;

    static AttributedText plain(const QString& text);
    QString plainText() const;
    bool isEmpty() const { return plainText().isEmpty(); }
    qsizetype length() const { return plainText().size(); }

    // Adjacent runs with equal attributes merged, empty runs dropped: each
    // run as long as possible, in text order.
    AttributedText normalized() const;
    // Drops every leading, then every trailing character that is white space
    // or a line end, keeping the attributes of the rest.
    void trimWhiteSpace();

    // Rich text as HTML and back (Qt reads and writes it); runs carry their
    // character formats as HTML.
    QString toHtml() const;
    static AttributedText fromHtml(const QString& html);
    void fillDocument(QTextDocument& document) const;
    static AttributedText fromDocument(const QTextDocument& document);
};

// The attribute that marks a description run's role, and its two values;
// any other value is a paragraph.
inline constexpr char kParagraphPlaceholderAttribute[] = "ParagraphPlaceholder";
inline constexpr char kParagraphPlaceholderSectionTitle[] = "SectionTitle";
inline constexpr char kParagraphPlaceholderParameter[] = "Parameter";
inline constexpr char kParagraphPlaceholderParagraph[] = "Paragraph";
// The attribute under which HTML formats travel (the fragment's HTML).
inline constexpr char kRichTextFragmentAttribute[] = "RichTextFragment";

} // namespace Platform::Dictation
