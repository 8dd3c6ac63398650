/*
 * Compares the size answers of Vistra::TextLabel with those of a plain QLabel configured the same
 * way, which serves as the reference throughout. In the tests that change a label, the order is
 * what matters: the TextLabel is asked first, then changed, then asked again, so an answer kept
 * from the first round shows up as a mismatch. The QLabel beside it is asked only once its
 * configuration is complete. The markdown test changes nothing after setup and instead varies
 * text, configuration, width and the order of the questions.
 */
#include "Vistra/WidgetSupport.h"

#include <gtest/gtest.h>

#include <QFont>
#include <functional>
#include <memory>

namespace {

// What a layout asks of a label: heights at a few widths and the hints.
struct Answers {
    std::vector<int> heights;
    QSize hint;
    QSize minimum;
    // Covers the heights and both hints, so two Answers differ as soon as one of them does.
    bool operator==(const Answers&) const = default;
};

Answers answersOf(const QLabel& label) {
    Answers a;
    for (int width : {40, 120, 400}) a.heights.push_back(label.heightForWidth(width));
    a.hint = label.sizeHint();
    a.minimum = label.minimumSizeHint();
    return a;
}

// One long sentence, so that its height depends on the width it is wrapped to.
const QString kText = QStringLiteral("Shows a border around the pointer so it stays easy to find on any background.");

struct Change {
    const char* name;
    // Takes a QLabel so that the same function can act on the TextLabel and on its plain
    // reference.
    std::function<void(QLabel&)> apply;
};

} // namespace

// The remembered answers never outlive what they depend on: after each
// change the label answers as a fresh one set up the same way, and the
// answers did change.
TEST(TextLabel, AnswersAsAFreshLabelAfterEachChange) {
    const std::vector<Change> changes = {
        {"longer text", [](QLabel& l) { l.setText(kText + QLatin1Char(' ') + kText); }},
        {"larger font",
         [](QLabel& l) {
             QFont f = l.font();
             // Relative to the label's current size, so both labels, starting from the same
             // default font, end at the same one.
             f.setPointSizeF(f.pointSizeF() * 2);
             l.setFont(f);
         }},
        {"contents margins", [](QLabel& l) { l.setContentsMargins(10, 20, 10, 20); }},
        {"margin", [](QLabel& l) { l.setMargin(15); }},
        {"indent", [](QLabel& l) { l.setIndent(30); }},
        {"word wrap off", [](QLabel& l) { l.setWordWrap(false); }},
        {"frame", [](QLabel& l) { l.setFrameStyle(QFrame::Box | QFrame::Plain), l.setLineWidth(6); }},
    };
    for (Qt::TextFormat format : {Qt::PlainText, Qt::MarkdownText}) {
        for (const Change& change : changes) {
            SCOPED_TRACE(std::string(change.name) + (format == Qt::PlainText ? " (plain)" : " (markdown)"));
            auto setUp = [&](QLabel& l) {
                l.setTextFormat(format);
                l.setWordWrap(true);
                l.setText(kText);
            };
            Vistra::TextLabel cached;
            setUp(cached);
            // Must come before the change: without this first round there would be no earlier
            // answers that could wrongly survive.
            const Answers before = answersOf(cached);
            change.apply(cached);

            QLabel fresh;
            setUp(fresh);
            change.apply(fresh);
            const Answers expected = answersOf(fresh);
            // Guards the next check: if a change left the sizes alone, stale answers would pass as
            // correct.
            EXPECT_NE(expected, before);
            EXPECT_EQ(answersOf(cached), expected);
        }
    }
}

// A font the label inherits from its parent counts as a change of font.
TEST(TextLabel, FollowsAFontItsParentGives) {
    QWidget parent;
    // The parent owns the label and deletes it when the test ends.
    auto* label = new Vistra::TextLabel(&parent);
    label->setWordWrap(true);
    label->setText(kText);
    const int before = label->heightForWidth(120);
    QFont f = parent.font();
    f.setPointSizeF(f.pointSizeF() * 2);
    // Reaches the label only by inheritance, since the label has no font of its own set; the
    // parentless reference below is given the same font directly.
    parent.setFont(f);

    QLabel fresh;
    fresh.setWordWrap(true);
    fresh.setText(kText);
    fresh.setFont(f);
    EXPECT_NE(fresh.heightForWidth(120), before);
    EXPECT_EQ(label->heightForWidth(120), fresh.heightForWidth(120));
}

// A buddy turns the text's "&" into a mnemonic, drawn without the "&".
TEST(TextLabel, FollowsABuddyThatShowsAMnemonic) {
    const QString text = QStringLiteral("&Pointer outline");
    Vistra::TextLabel cached;
    cached.setText(text);
    const QSize before = cached.sizeHint();
    // Any widget will do as a buddy, so the label serves as its own. Until then the "&" is
    // ordinary text and counts towards the width.
    cached.setBuddy(&cached);

    QLabel fresh;
    fresh.setText(text);
    fresh.setBuddy(&fresh);
    EXPECT_NE(fresh.sizeHint(), before);
    EXPECT_EQ(cached.sizeHint(), fresh.sizeHint());
}

// Wrapped markdown is measured on the label's own copy of the document:
// every answer is QLabel's, for text with links, emphasis, paragraphs and
// words too long for a line, at widths from nothing to unbounded, asked in
// either order.
TEST(TextLabel, MeasuresMarkdownAsQLabelDoes) {
    const QStringList texts = {
        kText + QStringLiteral(" [Learn more](help:anchor=accessibility%20bookID=help)"),
        QStringLiteral("**Bold** and *slanted* text, then `code` and a [link](https://example.org/a)."),
        QStringLiteral("First paragraph.\n\nSecond paragraph, somewhat longer than the first one is."),
        QStringLiteral("- one item\n- another item that wraps when the label is narrow"),
        QStringLiteral("Averyveryverylongwordwithoutanybreakopportunityatall and short ones"),
        QString(),
    };
    struct SetUp {
        const char* name;
        std::function<void(QLabel&)> apply;
    };
    const std::vector<SetUp> setUps = {
        {"plain", [](QLabel&) {}},
        {"centred", [](QLabel& l) { l.setAlignment(Qt::AlignCenter); }},
        {"minimum width", [](QLabel& l) { l.setMinimumWidth(150); }},
        {"minimum size", [](QLabel& l) { l.setMinimumSize(60, 90); }},
        {"contents margins", [](QLabel& l) { l.setContentsMargins(7, 3, 11, 5); }},
        {"larger font",
         [](QLabel& l) {
             QFont f = l.font();
             f.setPointSizeF(f.pointSizeF() * 1.5);
             l.setFont(f);
         }},
    };
    // The smallest widths also fall below the minimum sizes set above: 0, 1 and 37 are less than
    // both 150 and 60.
    const std::vector<int> widths = {0, 1, 37, 161, 240, 668, 2000, QWIDGETSIZE_MAX};
    for (const QString& text : texts) {
        for (const SetUp& setUp : setUps) {
            // Six texts, six setups and two orders make 72 label pairs, each asked for eight
            // heights. New labels are made for each order, so nothing remembered carries over.
            for (bool hintsFirst : {true, false}) {
                SCOPED_TRACE(text.toStdString() + " / " + setUp.name + (hintsFirst ? " / hints first" : ""));
                auto make = [&](QLabel& l) {
                    l.setTextFormat(Qt::MarkdownText);
                    l.setWordWrap(true);
                    l.setText(text);
                    setUp.apply(l);
                };
                Vistra::TextLabel measured;
                make(measured);
                QLabel reference;
                make(reference);
                // In this order the hint is asked again after the heights, which shows that
                // measuring at other widths in between did not disturb it.
                if (hintsFirst) {
                    EXPECT_EQ(measured.sizeHint(), reference.sizeHint());
                }
                for (int width : widths)
                    EXPECT_EQ(measured.heightForWidth(width), reference.heightForWidth(width)) << "width " << width;
                EXPECT_EQ(measured.minimumSizeHint(), reference.minimumSizeHint());
                EXPECT_EQ(measured.sizeHint(), reference.sizeHint());
            }
        }
    }
}
