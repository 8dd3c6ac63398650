/*
 * Converts runs of text to and from QTextDocument and HTML, and tidies lists of runs. A styled run
 * carries its look as an HTML fragment in one attribute beside its plain text: fromDocument()
 * creates that fragment from the character format, and fillDocument() inserts it in place of the
 * text. toHtml() and fromHtml() pass through a temporary document, so they follow the same rules.
 */
#include "Platform/Dictation/AttributedText.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFragment>

namespace Platform::Dictation {

namespace {

bool isAttributedTextBlank(QChar c) { return c.isSpace(); }

} // namespace

AttributedText AttributedText::plain(const QString& text) {
    AttributedText result;
    // Empty text gives no runs at all, not one empty run.
    if (!text.isEmpty()) result.runs.push_back({text, {}});
    return result;
}

QString AttributedText::plainText() const {
    QString text;
    for (const Run& run : runs) text += run.text;
    return text;
}

AttributedText AttributedText::normalized() const {
    AttributedText result;
    for (const Run& run : runs) {
        // Empty runs are dropped before the comparison, so their neighbours can meet: "a", "", "b"
        // with equal attributes become one run "ab".
        if (run.text.isEmpty()) continue;
        if (!result.runs.empty() && result.runs.back().attributes == run.attributes) result.runs.back().text += run.text;
        else result.runs.push_back(run);
    }
    return result;
}

void AttributedText::trimWhiteSpace() {
    while (!runs.empty()) {
        QString& text = runs.front().text;
        while (!text.isEmpty() && isAttributedTextBlank(text.front())) text.remove(0, 1);
        // Text left over ends the trimming at this side. A run that was all blanks is removed and
        // the next one is trimmed in turn, so "  ", " a" ends as "a".
        if (!text.isEmpty()) break;
        runs.erase(runs.begin());
    }
    while (!runs.empty()) {
        QString& text = runs.back().text;
        while (!text.isEmpty() && isAttributedTextBlank(text.back())) text.chop(1);
        if (!text.isEmpty()) break;
        runs.pop_back();
    }
}

void AttributedText::fillDocument(QTextDocument& document) const {
    document.clear();
    QTextCursor cursor(&document);
    for (const Run& run : runs) {
        const QString html = run.attributes.value(QString::fromLatin1(kRichTextFragmentAttribute)).toString();
        if (!html.isEmpty()) cursor.insertFragment(QTextDocumentFragment::fromHtml(html));
        else cursor.insertText(run.text);
    }
}

AttributedText AttributedText::fromDocument(const QTextDocument& document) {
    AttributedText result;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // The newline stands before each block but the first: paragraphs "a" and "b" read as
        // "a\nb", with none at the end.
        if (block != document.begin()) result.runs.push_back({QStringLiteral("\n"), {}});
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) continue;
            // QTextCursor accepts only a non-const document; this one just selects the fragment
            // and reads it.
            QTextCursor cursor(const_cast<QTextDocument*>(&document));
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            QVariantMap attributes;
            const QTextCharFormat format = fragment.charFormat();
            // Only a weight above normal, italics, underline or a set text colour makes a run
            // styled. Other formatting, such as a font size alone, is not kept, and the run stays
            // without attributes so that normalized() can join it to plain neighbours and
            // newlines.
            if (format.fontWeight() > QFont::Normal || format.fontItalic() || format.fontUnderline() ||
                format.hasProperty(QTextFormat::ForegroundBrush))
                attributes.insert(QString::fromLatin1(kRichTextFragmentAttribute), cursor.selection().toHtml());
            result.runs.push_back({fragment.text(), attributes});
        }
    }
    return result.normalized();
}

QString AttributedText::toHtml() const {
    QTextDocument document;
    fillDocument(document);
    return document.toHtml();
}

AttributedText AttributedText::fromHtml(const QString& html) {
    QTextDocument document;
    document.setHtml(html);
    return fromDocument(document);
}

} // namespace Platform::Dictation
