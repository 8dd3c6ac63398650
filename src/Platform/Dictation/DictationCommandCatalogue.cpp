/*
 * Turns a property list into groups, commands and languages, then answers lookups by command
 * identifier and locale. fromPropertyList() stops at the first fault it reports, so a caller gets
 * a whole catalogue or none. While reading, it fills an index from identifier to position;
 * command() resolves through that index, and the flag and description queries go through
 * command(). bundled() runs the same path once on the built-in resource and hands out copies.
 */
#include "Platform/Dictation/DictationCommandCatalogue.h"

#include "Platform/Log.h"
#include "Platform/PropertyList.h"

#include <QFile>

namespace Platform::Dictation {

namespace {

// Compares the exact type, since toMap() on an unrelated type would quietly give an empty map and
// hide a malformed file.
bool catalogueIsMap(const QVariant& v) { return v.typeId() == QMetaType::QVariantMap; }
bool catalogueIsList(const QVariant& v) { return v.typeId() == QMetaType::QVariantList; }

// One entry that is no dictionary rejects the whole description. Missing keys are accepted and
// read as empty strings or false, and a role is kept as written, without a check against the known
// ones.
std::optional<std::vector<DictationCommandCatalogue::DescriptionEntry>> catalogueDescriptionEntries(
    const QVariant& value) {
    if (!catalogueIsList(value)) return std::nullopt;
    std::vector<DictationCommandCatalogue::DescriptionEntry> entries;
    for (const QVariant& entry : value.toList()) {
        if (!catalogueIsMap(entry)) return std::nullopt;
        const QVariantMap run = entry.toMap();
        entries.push_back({run.value(QStringLiteral("Role")).toString(), run.value(QStringLiteral("Text")).toString(),
                           run.value(QStringLiteral("Detail")).toString(),
                           run.value(QStringLiteral("StrikeThrough")).toBool()});
    }
    return entries;
}

// The runs marked by role, one line each; a parameter's detail is the
// parameter run after its name, any other detail follows its text after a tab.
AttributedText catalogueDescription(const std::vector<DictationCommandCatalogue::DescriptionEntry>& entries) {
    AttributedText text;
    const QString roleKey = QString::fromLatin1(kParagraphPlaceholderAttribute);
    const auto addLine = [&](const QString& body, const QString& role) {
        // The separator is a run of its own without a role, added before each line but the first,
        // so none trails the last line: entries "A" and "B" give the runs "A", line end, "B".
        if (!text.runs.empty()) text.runs.push_back({QStringLiteral("\n"), {}});
        text.runs.push_back({body, {{roleKey, role}}});
    };
    for (const auto& entry : entries) {
        if (entry.detail.isEmpty()) {
            addLine(entry.text, entry.role);
        } else if (entry.role == QLatin1String(kParagraphPlaceholderParameter)) {
            // A parameter "name" with detail "meaning" becomes three runs: name, line end,
            // meaning, where both texts carry the parameter role. Another role would give a single
            // run with a tab between the two.
            addLine(entry.text, entry.role);
            addLine(entry.detail, entry.role);
        } else {
            addLine(entry.text + QLatin1Char('\t') + entry.detail, entry.role);
        }
    }
    return text;
}

} // namespace

std::optional<DictationCommandCatalogue> DictationCommandCatalogue::fromPropertyList(const QVariant& list,
                                                                                     QString* error) {
    auto fail = [&](const QString& why) -> std::optional<DictationCommandCatalogue> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (!catalogueIsMap(list)) return fail(QStringLiteral("the root is not a dictionary"));
    const QVariantMap root = list.toMap();
    DictationCommandCatalogue catalogue;
    // Languages are optional: a missing dictionary leaves the list empty, and an entry without its
    // keys reads as engine type 0 and not installed. QMap iterates in key order, which is where
    // the locale order of servedInstalledLocales() comes from.
    const QVariantMap languages = root.value(QStringLiteral("Languages")).toMap();
    for (auto it = languages.begin(); it != languages.end(); ++it) {
        const QVariantMap entry = it.value().toMap();
        catalogue._languages.push_back({it.key(), entry.value(QStringLiteral("EngineType")).toInt(),
                                        entry.value(QStringLiteral("Installed")).toBool()});
    }
    const QVariant groups = root.value(QStringLiteral("Groups"));
    if (!catalogueIsList(groups)) return fail(QStringLiteral("Groups is not an array"));
    for (const QVariant& groupValue : groups.toList()) {
        if (!catalogueIsMap(groupValue)) return fail(QStringLiteral("a group is not a dictionary"));
        const QVariantMap groupMap = groupValue.toMap();
        Group group;
        group.identifier = groupMap.value(QStringLiteral("Identifier")).toString();
        const QVariantMap names = groupMap.value(QStringLiteral("Names")).toMap();
        for (auto it = names.begin(); it != names.end(); ++it) group.names.insert(it.key(), it.value().toString());
        for (const QVariant& commandValue : groupMap.value(QStringLiteral("Commands")).toList()) {
            if (!catalogueIsMap(commandValue)) return fail(QStringLiteral("a command is not a dictionary"));
            const QVariantMap map = commandValue.toMap();
            Command command;
            command.identifier = map.value(QStringLiteral("Identifier")).toString();
            if (command.identifier.isEmpty()) return fail(QStringLiteral("a command has no identifier"));
            // The index spans all groups, so an identifier repeated in another group is refused
            // too; lookups rely on one position for each identifier.
            if (catalogue._index.contains(command.identifier))
                return fail(QStringLiteral("command %1 is listed twice").arg(command.identifier));
            const QVariantMap phrases = map.value(QStringLiteral("Phrases")).toMap();
            for (auto it = phrases.begin(); it != phrases.end(); ++it)
                command.phrases.insert(it.key(), it.value().toStringList());
            const QVariantMap descriptions = map.value(QStringLiteral("Description")).toMap();
            for (auto it = descriptions.begin(); it != descriptions.end(); ++it) {
                auto entries = catalogueDescriptionEntries(it.value());
                if (!entries)
                    return fail(QStringLiteral("the description of %1 is not a list of runs").arg(command.identifier));
                // The text form must be built before the entries are moved into descriptionEntries
                // on the next line.
                command.descriptions.insert(it.key(), catalogueDescription(*entries));
                command.descriptionEntries.insert(it.key(), std::move(*entries));
            }
            command.newForDevice = map.value(QStringLiteral("NewForDevice")).toBool();
            command.codingGuideInSettings = map.value(QStringLiteral("CodingGuideInSettings")).toBool();
            // Recorded before the command and its group are appended, so both sizes equal the
            // coming positions: the second command of the third group gets {2, 1}. Positions,
            // unlike pointers, stay right when the vectors grow or the catalogue is copied.
            catalogue._index.insert(command.identifier,
                                    {int(catalogue._groups.size()), int(group.commands.size())});
            group.commands.push_back(std::move(command));
        }
        catalogue._groups.push_back(std::move(group));
    }
    return catalogue;
}

DictationCommandCatalogue DictationCommandCatalogue::bundled() {
    // Parsed once, on the first call; a failure is kept as an empty catalogue for the rest of the
    // run.
    static const DictationCommandCatalogue catalogue = [] {
        QFile file(QStringLiteral(":/VoiceControl/CommandCatalogue.plist"));
        QString error = QStringLiteral("cannot open it");
        if (file.open(QIODevice::ReadOnly)) {
            const PlistResult result = PropertyList::read(file.readAll());
            if (!result.ok()) error = result.error->message;
            else if (auto read = fromPropertyList(result.value, &error)) return *read;
        }
        BVLOG_ERROR() << "Dictation: the bundled command catalogue does not read: " << error;
        return DictationCommandCatalogue{};
    }();
    return catalogue;
}

const DictationCommandCatalogue::Command* DictationCommandCatalogue::command(const QString& identifier) const {
    const auto it = _index.constFind(identifier);
    if (it == _index.constEnd()) return nullptr;
    // Points into this catalogue's own vectors, so it must not outlive the object; with bundled(),
    // which returns a copy, keep that copy in a variable first.
    return &_groups[size_t(it->first)].commands[size_t(it->second)];
}

std::optional<DictationCommandCatalogue::Language> DictationCommandCatalogue::language(const QString& locale) const {
    for (const Language& language : _languages)
        if (language.locale == locale) return language;
    return std::nullopt;
}

QStringList DictationCommandCatalogue::servedInstalledLocales() const {
    QStringList locales;
    for (const Language& language : _languages)
        if (language.installed && language.engineType == kServedEngineType) locales << language.locale;
    return locales;
}

// An empty name counts as missing: with only en_US set to "Editing", fr_FR gives "Editing", and
// with no names at all the identifier is shown.
QString DictationCommandCatalogue::groupName(const Group& group, const QString& locale) const {
    QString name = group.names.value(locale);
    if (name.isEmpty()) name = group.names.value(QStringLiteral("en_US"));
    return name.isEmpty() ? group.identifier : name;
}

bool DictationCommandCatalogue::isNewForDevice(const QString& identifier) const {
    const Command* found = command(identifier);
    return found && found->newForDevice;
}

bool DictationCommandCatalogue::showsCodingGuideInSettings(const QString& identifier) const {
    const Command* found = command(identifier);
    return found && found->codingGuideInSettings;
}

AttributedText DictationCommandCatalogue::description(const QString& identifier, const QString& locale) const {
    const Command* found = command(identifier);
    return found ? found->descriptions.value(locale) : AttributedText{};
}

const std::vector<DictationCommandCatalogue::DescriptionEntry>* DictationCommandCatalogue::descriptionEntries(
    const QString& identifier, const QString& locale) const {
    const Command* found = command(identifier);
    if (!found) return nullptr;
    const auto it = found->descriptionEntries.constFind(locale);
    // A description listed with no runs gives a pointer to an empty vector, while null means that
    // the command or the locale is not there.
    return it == found->descriptionEntries.constEnd() ? nullptr : &*it;
}

} // namespace Platform::Dictation
