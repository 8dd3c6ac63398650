/*
 * Turns the marked-up text of a command description into plain section values and draws those as
 * form rows. commandDescriptionSections walks the runs once, collecting paragraphs and parameter
 * pairs until the next title closes the section; body then draws the sections, the user-guide one
 * with a button. The voice-control switch is read both when the guide's text is chosen and when
 * its button is drawn, so sections kept across a change of the switch hold the earlier text.
 */
#include "Pages/VoiceControl/VoiceControlCommandDescView.h"

#include "Platform/Dictation/DictationServices.h"
#include "Platform/Localization.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Services.h"
#include "Vistra/Vistra.h"

namespace Dictation = Platform::Dictation;
using namespace Vistra;

std::vector<CommandDescSection> commandDescriptionSections(const Dictation::AttributedText& description,
                                                           bool showCodingGuide) {
    std::vector<CommandDescSection> sections;
    QString title;
    std::vector<CommandDescInfo> info;
    std::vector<CommandDescParam> params;
    std::optional<QString> pendingParameter;
    const QString roleKey = QString::fromLatin1(Dictation::kParagraphPlaceholderAttribute);
    for (const auto& run : description.normalized().runs) {
        Dictation::AttributedText piece{{run}};
        piece.trimWhiteSpace();
        const QString text = piece.plainText();
        const QVariant role = run.attributes.value(roleKey);
        // Leaving by continue skips the reset at the loop's end, so unmarked runs, such as space
        // between a parameter's name and its description, do not break the pair.
        if (role.typeId() != QMetaType::QString) continue;  // a pending parameter name stays pending
        if (role.toString() == QLatin1String(Dictation::kParagraphPlaceholderSectionTitle)) {
            // A title without paragraphs or parameters yields no section. Parameters alone are
            // enough, because the first pair also adds a marker to info.
            if (!info.empty()) sections.push_back({title, info, params, false});
            info.clear();
            params.clear();
            title = text;
        } else if (role.toString() == QLatin1String(Dictation::kParagraphPlaceholderParameter)) {
            if (pendingParameter) {
                // Only the first pair places the grid, so the runs name, text, paragraph, name,
                // text give one grid of two rows ahead of the paragraph.
                if (params.empty()) info.push_back({QString(), true});
                params.push_back({*pendingParameter, text});
                pendingParameter.reset();
            } else {
                pendingParameter = text;
            }
            continue;
        } else {
            info.push_back({text, false});
        }
        // A title or paragraph discards a parameter name still waiting for its description, so it
        // cannot pair with a run from a later section.
        pendingParameter.reset();
    }
    if (!info.empty()) sections.push_back({title, info, params, false});
    if (showCodingGuide) {
        const bool on = Platform::Services::current().dictation().voiceControlEnabled();
        sections.push_back({Platform::localized("voiceControl.tarselModeUserGuide.title"),
                            {{on ? Platform::localized("voiceControl.tarselModeUserGuide.learnMore")
                                 : Platform::localized("voiceControl.tarselModeUserGuide.disabled"),
                              false}},
                            {},
                            true});
    }
    return sections;
}

namespace {

// The separator character keeps neighbouring fields apart: "ab", "c" and "a", "bc" would join to
// the same key without it.
QString commandDescKey(const CommandDescSection& section) {
    QStringList parts{section.title};
    for (const auto& info : section.info) parts << info.text << (info.showParams ? "1" : "0");
    for (const auto& param : section.params) parts << param.title << param.description;
    return parts.join(QChar(0x1F));
}

View commandDescParameters(const std::vector<CommandDescParam>& params) {
    std::vector<View> rows;
    for (const auto& param : params)
        rows.push_back(HStack{Text(verbatim(param.title)).frame({.minWidth = 120}),
                              Text(verbatim(param.description))}
                           .alignment(Alignment::Top)
                           .id(param.title + QChar(0x1F) + param.description));
    return VStack(std::move(rows)).alignment(Alignment::Leading);
}

View commandDescSectionView(const CommandDescSection& section) {
    std::vector<View> entries;
    int index = 0;
    for (const auto& info : section.info) {
        // Paragraphs are identified by position, so two with the same text stay distinct.
        const QString key = QString::number(index++);
        if (info.showParams) {
            entries.push_back(commandDescParameters(section.params).id(key));
            continue;
        }
        std::vector<View> lines;
        for (const QString& line : info.text.split(u'\n')) lines.push_back(Text(verbatim(line)));
        entries.push_back(VStack(std::move(lines)).alignment(Alignment::Leading).id(key));
    }
    View label = VStack{Text(verbatim(section.title)).font(Font::Headline),
                        VStack(std::move(entries)).spacing(5).alignment(Alignment::Leading)}
                     .alignment(Alignment::Leading);
    View content;
    if (section.showUserGuide) {
        const bool on = Platform::Services::current().dictation().voiceControlEnabled();
        content = Button("voiceControl.tarselModeUserGuide.button", [] {
                      Platform::Services::current().distributedCenter().post(
                          VoiceControlCommandDescView::showCodingUserGuideNotification);
                  }).disabled(!on);
    }
    return LabeledContent(label, content);
}

} // namespace

View VoiceControlCommandDescView::body() const {
    std::vector<View> rows;
    for (const auto& section : sections) rows.push_back(commandDescSectionView(section).id(commandDescKey(section)));
    return Section(std::move(rows));
}
