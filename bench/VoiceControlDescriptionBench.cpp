// One built-in command's description rendered for the classic commands
// sheet: a title, paragraphs, parameters, a column of forty phrases and a
// punctuation table, laid out. Target: 5 ms.

#include "BenchSupport.h"
#include "Pages/VoiceControl/BVPVoiceControlCommandDescriptionRenderer.h"
#include "Platform/Dictation/DictationServices.h"
#include "Platform/PropertyList.h"

#include <QPalette>
#include <QTextDocument>
#include <QString>
#include <benchmark/benchmark.h>

namespace {

// One run of a catalogue file's description.
QString descriptionBenchRun(const QString& role, const QString& text, const QString& detail = {}) {
    // The text is escaped so that "<count>" becomes "&lt;count&gt;" and stays character data
    // instead of opening an element in the list. The role goes in as it is, so callers must pass
    // one without markup characters. Both are filled in by one arg call, so a "%1" inside the role
    // or text is not replaced again.
    QString run = QStringLiteral("<dict><key>Role</key><string>%1</string><key>Text</key><string>%2</string>")
                      .arg(role, text.toHtmlEscaped());
    // An empty detail leaves the key out altogether, rather than writing an empty string.
    if (!detail.isEmpty()) run += QStringLiteral("<key>Detail</key><string>%1</string>").arg(detail.toHtmlEscaped());
    return run + QStringLiteral("</dict>");
}

// The list is composed, parsed and installed once, before the loop. A round covers only the
// renderer filling the document and the layout that follows.
void BM_VoiceControlDescriptionRender(benchmark::State& state) {
    BenchServices environment(kOwnWarningsOnly);
    QString runs = descriptionBenchRun("SectionTitle", "Overview") +
                   descriptionBenchRun("Paragraph", "Moves the selection, the pointer or the insertion point.") +
                   descriptionBenchRun("Variant", "Move that up") +
                   descriptionBenchRun("Parameter", "<count>", "How many times to move, from one to ninety-nine.") +
                   descriptionBenchRun("Parameter", "<direction>", "Up, down, left or right.") +
                   descriptionBenchRun("SectionSubtitle", "Say", "To") + descriptionBenchRun("Header", "Phrase", "Action");
    // Round 3 adds the phrase "Move 3 lines up" with its own detail, so the forty rows all differ.
    for (int i = 0; i < 40; ++i)
        runs += descriptionBenchRun("Item", QStringLiteral("Move %1 lines up").arg(i),
                                    QStringLiteral("Moves the insertion point up by %1 lines of text").arg(i));
    runs += descriptionBenchRun("PunctuationDivider", "\tPunctuation\t");
    for (const char* mark : {"comma", "period", "colon", "semicolon", "question mark", "exclamation mark"})
        runs += descriptionBenchRun("PunctuationComment", QString::fromLatin1(mark), "a mark");
    // A catalogue file of one command, read as the bundled one is.
    const QString file = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>Groups</key><array><dict>"
        "<key>Identifier</key><string>group.Basic</string><key>Commands</key><array><dict>"
        "<key>Identifier</key><string>Command.Move</string><key>Description</key><dict><key>en_US</key>"
        "<array>%1</array></dict></dict></array></dict></array></dict></plist>").arg(runs);
    const auto list = Platform::PropertyList::read(file.toUtf8());
    // A list that does not parse and a list that holds no catalogue both end as nullopt, so the
    // one check below covers both.
    auto catalogue = list.ok() ? Platform::Dictation::DictationCommandCatalogue::fromPropertyList(list.value)
                               : std::nullopt;
    if (!catalogue) {
        state.SkipWithError("the catalogue does not read");
        return;
    }
    // The renderer is handed only a language and a command identifier, so the catalogue has to be
    // installed before the first round. Those two must match the "en_US" and "Command.Move"
    // written in the list above.
    Platform::Services::current().dictation().setCatalogue(std::move(*catalogue));
    const QPalette palette;
    QTextDocument document;
    // The same width as the one passed to render, so layout starts from the width the content is
    // made for.
    document.setTextWidth(420);
    for (auto _ : state) {
        const bool rendered =
            BVPVoiceControlCommandDescriptionRenderer::render(document, "en_US", "Command.Move", 420, palette);
        benchmark::DoNotOptimize(rendered);
        benchmark::DoNotOptimize(document.size());  // laid out, as a text view shows it
    }
}

} // namespace

BENCHMARK(BM_VoiceControlDescriptionRender)->Unit(benchmark::kMillisecond);
