#pragma once

#include <QString>
#include <QStringList>

namespace Platform::Dictation {

// Keys of a stored command dictionary. Command items name the same values
// with lower-case property names ("customType"); storedKeyForProperty maps
// one to the other, here and nowhere else.
inline constexpr char kCommandCustomTypeKey[] = "CustomType";
inline constexpr char kCommandCustomCommandsKey[] = "CustomCommands";  // locale -> list of phrases
inline constexpr char kCommandCustomModifyDateKey[] = "CustomModifyDate";
inline constexpr char kCommandCustomScopeKey[] = "CustomScope";
inline constexpr char kCommandCustomAppNameKey[] = "CustomAppName";
inline constexpr char kCommandCustomAuxTypesKey[] = "CustomAuxTypes";
inline constexpr char kCommandCustomFileNamesKey[] = "CustomFileNames";
inline constexpr char kCommandCustomURLsKey[] = "CustomURLs";
inline constexpr char kCommandCustomURLStringsKey[] = "CustomURLStrings";
inline constexpr char kCommandCustomMenuStringsKey[] = "CustomMenuStrings";
inline constexpr char kCommandCustomShortcutKeyCodeKey[] = "CustomShortcutKeyCode";
inline constexpr char kCommandCustomShortcutModifierFlagsKey[] = "CustomShortcutModifierFlags";
inline constexpr char kCommandCustomShortcutsWorkflowKey[] = "CustomShortcutsWorkflow";
inline constexpr char kCommandCustomPasteBoardKey[] = "CustomPasteBoard";
inline constexpr char kCommandCustomPasteTextKey[] = "CustomPasteText";
inline constexpr char kCommandEnabledKey[] = "Enabled";
inline constexpr char kCommandIsCustomKey[] = "Custom";
inline constexpr char kCommandLocaleKey[] = "Locale";

// The stored key of a command item's property ("customType" -> "CustomType"),
// or an empty text for a property that is not stored.
QString storedKeyForProperty(const QString& property);
// Every property storedKeyForProperty knows.
QStringList storedCommandProperties();

// A pasteboard payload entry.
inline constexpr char kPasteBoardTypeKey[] = "CustomPasteBoardType";
inline constexpr char kPasteBoardDataKey[] = "CustomPasteBoardData";

// Action tags of custom commands (the supported types of a commands file).
inline constexpr char kActionFile[] = "File";
inline constexpr char kActionPasteText[] = "PasteText";
inline constexpr char kActionPasteBoard[] = "PasteBoard";
inline constexpr char kActionURL[] = "URL";
inline constexpr char kActionMenu[] = "Menu";
inline constexpr char kActionShortcut[] = "Shortcut";
inline constexpr char kActionRunShortcutsWorkflow[] = "RunShortcutsWorkflow";
// The seven, in menu order.
QStringList supportedActionTypes();
bool isSupportedActionType(const QString& type);

// Scope values of a custom command.
inline constexpr char kSystemWideScope[] = "com.orvelle.speech.SystemWideScope";
inline constexpr char kSeparatorScope[] = "com.orvelle.private.speech.separator";
inline constexpr char kOtherApplicationScope[] = "com.orvelle.private.speech.other";

// A commands file: a property list whose root dictionary holds these keys.
inline constexpr char kCommandsFileVersionKey[] = "VoiceControlCommandsVersion";
inline constexpr char kCommandsFileDateKey[] = "VoiceControlCommandsDate";
inline constexpr char kCommandsFileCommandsKey[] = "VoiceControlCommands";  // identifier -> command dictionary
inline constexpr char kCommandsFileExtension[] = "voicecommands";
// The most custom commands kept; CommandLimits lowers it for tests.
inline constexpr int kDefaultMaximumCustomCommands = 1000;

} // namespace Platform::Dictation
