/*
 * Maps the property names of command items to the keys of a stored command dictionary and lists
 * the action tags a custom command can carry. One table answers both the lookup and the list of
 * known properties, so a row added there reaches both. The action check searches the same list
 * that callers get, which keeps the two in agreement.
 */
#include "Platform/Dictation/DictationCommandKeys.h"

#include <QHash>

namespace Platform::Dictation {

namespace {

// Built once, on the first call, and shared read-only afterwards. Enabled, Custom and Locale have
// no row because an item keeps them outside its custom properties.
const QHash<QString, QString>& commandPropertyKeys() {
    static const QHash<QString, QString> table{
        {QStringLiteral("customType"), QString::fromLatin1(kCommandCustomTypeKey)},
        {QStringLiteral("customCommands"), QString::fromLatin1(kCommandCustomCommandsKey)},
        {QStringLiteral("customModifyDate"), QString::fromLatin1(kCommandCustomModifyDateKey)},
        {QStringLiteral("customScope"), QString::fromLatin1(kCommandCustomScopeKey)},
        {QStringLiteral("customAppName"), QString::fromLatin1(kCommandCustomAppNameKey)},
        {QStringLiteral("customAuxTypes"), QString::fromLatin1(kCommandCustomAuxTypesKey)},
        {QStringLiteral("customFileNames"), QString::fromLatin1(kCommandCustomFileNamesKey)},
        {QStringLiteral("customURLs"), QString::fromLatin1(kCommandCustomURLsKey)},
        {QStringLiteral("customURLStrings"), QString::fromLatin1(kCommandCustomURLStringsKey)},
        {QStringLiteral("customMenuStrings"), QString::fromLatin1(kCommandCustomMenuStringsKey)},
        {QStringLiteral("customShortcutKeyCode"), QString::fromLatin1(kCommandCustomShortcutKeyCodeKey)},
        {QStringLiteral("customShortcutModifierFlags"), QString::fromLatin1(kCommandCustomShortcutModifierFlagsKey)},
        {QStringLiteral("customShortcutsWorkflow"), QString::fromLatin1(kCommandCustomShortcutsWorkflowKey)},
        {QStringLiteral("customPasteBoard"), QString::fromLatin1(kCommandCustomPasteBoardKey)},
        {QStringLiteral("customPasteText"), QString::fromLatin1(kCommandCustomPasteTextKey)},
    };
    return table;
}

} // namespace

// A name without a row gives an empty string and adds nothing to the table. The lookup is
// case-sensitive: "customType" gives "CustomType", "customtype" gives an empty text.
QString storedKeyForProperty(const QString& property) { return commandPropertyKeys().value(property); }

// The order is that of a hash, so callers can't rely on it.
QStringList storedCommandProperties() { return commandPropertyKeys().keys(); }

QStringList supportedActionTypes() {
    return {QString::fromLatin1(kActionFile),     QString::fromLatin1(kActionPasteText),
            QString::fromLatin1(kActionPasteBoard), QString::fromLatin1(kActionURL),
            QString::fromLatin1(kActionMenu),     QString::fromLatin1(kActionShortcut),
            QString::fromLatin1(kActionRunShortcutsWorkflow)};
}

// The match is exact, case included: "URL" passes, "url" does not.
bool isSupportedActionType(const QString& type) { return supportedActionTypes().contains(type); }

} // namespace Platform::Dictation
