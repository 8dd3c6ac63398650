#pragma once

#include "Platform/Dictation/AttributedText.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

namespace Platform::Dictation {

// The built-in voice-control commands, their groups and the recognition
// languages, read from a property list (the bundled
// ":/VoiceControl/CommandCatalogue.plist"):
//
//   Languages: locale -> {EngineType: integer (1 = served here), Installed: bool}
//   Groups: [{Identifier, Names: locale -> name, Commands: [{Identifier,
//            Phrases: locale -> [phrase], Description: locale -> [{Role, Text}],
//            NewForDevice: bool, CodingGuideInSettings: bool}]}]
//
// A description's Role is "SectionTitle", "Parameter" or "Paragraph"; the
// classic description (SpokenCommandStringsTable) also knows
// "SectionSubtitle", "SectionDescription", "Variant", "Item", "Header",
// "BoldDescription", "PunctuationDivider" and "PunctuationComment". A run may
// add "Detail", the text of its second column (a parameter's meaning, what an
// item's phrase does), and "StrikeThrough" (bool), drawn struck through.
class DictationCommandCatalogue {
public:
    // One run of a description as the file gives it.
    struct DescriptionEntry {
        QString role;
        QString text;
        QString detail;
        bool strikeThrough = false;
        bool operator==(const DescriptionEntry&) const = default;
    };
    struct Command {
        QString identifier;
        QMap<QString, QStringList> phrases;  // by locale
        QMap<QString, AttributedText> descriptions;
        QMap<QString, std::vector<DescriptionEntry>> descriptionEntries;  // by locale, as read
        bool newForDevice = false;
        bool codingGuideInSettings = false;
    };
    struct Group {
        QString identifier;
        QMap<QString, QString> names;  // by locale
        std::vector<Command> commands;
    };
    struct Language {
        QString locale;
        int engineType = 0;
        bool installed = false;
    };
    static constexpr int kServedEngineType = 1;

    // Nothing (with error) when the list does not have that shape.
    static std::optional<DictationCommandCatalogue> fromPropertyList(const QVariant& list, QString* error = nullptr);
    // The bundled catalogue (empty, logged, when it does not read).
    static DictationCommandCatalogue bundled();

    const std::vector<Group>& groups() const { return _groups; }
    const std::vector<Language>& languages() const { return _languages; }
    const Command* command(const QString& identifier) const;
    // The language entry of a locale, if the catalogue lists it.
    std::optional<Language> language(const QString& locale) const;
    // Installed languages served here, in locale order.
    QStringList servedInstalledLocales() const;
    // A group's name in locale, else in en_US, else its identifier.
    QString groupName(const Group& group, const QString& locale) const;

    // The catalogue flags of a command; false for one it does not know.
    bool isNewForDevice(const QString& identifier) const;
    bool showsCodingGuideInSettings(const QString& identifier) const;
    // The description of a command in locale (runs marked by role), empty when none.
    AttributedText description(const QString& identifier, const QString& locale) const;
    // The runs of that description as the file gives them; none when there is no description.
    const std::vector<DescriptionEntry>* descriptionEntries(const QString& identifier, const QString& locale) const;

private:
    std::vector<Group> _groups;
    std::vector<Language> _languages;
    QMap<QString, std::pair<int, int>> _index;  // identifier -> group, command
};

} // namespace Platform::Dictation
