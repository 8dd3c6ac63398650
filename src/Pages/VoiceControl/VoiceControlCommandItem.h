#pragma once

#include "Platform/Dictation/AttributedText.h"
#include "Platform/Dictation/DictationCommandItem.h"
#include "Platform/Observable.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <functional>
#include <optional>

class QAction;

namespace Platform {
class Pasteboard;
}

// One voice-control command for the commands sheet and its editor: the
// command manager's item, copied into published fields when made, every
// edit written straight back into it (the sheet saves through the manager).
// The commands model makes them; the sheet's model calls it Item.
class VoiceControlCommandItem : public Platform::ObservableObject {
    Q_OBJECT
public:
    using AttributedText = Platform::Dictation::AttributedText;
    // A pasteboard payload: dictionaries of "CustomPasteBoardType" and "CustomPasteBoardData".
    using Payload = QVariantList;

    explicit VoiceControlCommandItem(Platform::Dictation::DictationCommandItemPtr rawItem, QObject* parent = nullptr);

    const Platform::Dictation::DictationCommandItemPtr rawItem;
    const QString identifier;
    const bool isCustom;
    const bool showCodingGuide;

    Platform::Published<bool> editingHotKey{this, false};
    Platform::Published<QString> displayString;
    Platform::Published<bool> hasConflict{this, false};
    Platform::Published<QString> customCommands;
    Platform::Published<QStringList> searchAlternates;
    Platform::Published<bool> showOpenFileDialog{this, false};
    Platform::Published<QString> selectedApplicationItemID;
    Platform::Published<QString> customScope;
    Platform::Published<QString> customAppName;
    Platform::Published<std::optional<QString>> customType;
    Platform::Published<QStringList> customAuxTypes;
    Platform::Published<QStringList> customFileNames;
    Platform::Published<QString> customURLString;
    Platform::Published<QStringList> customURLStrings;
    Platform::Published<QList<QUrl>> customURLs;
    Platform::Published<Payload> customPasteBoard;
    Platform::Published<Payload> customPasteText;
    Platform::Published<QImage> customPasteBoardImage{this};  // null: none
    // The data holds a document that cannot be drawn and no other picture.
    Platform::Published<bool> customPasteBoardCannotPreview{this, false};
    Platform::Published<AttributedText> customPasteBoardAttrString{this};
    Platform::Published<AttributedText> customPasteTextAttrString;
    Platform::Published<bool> isEnabled;
    Platform::Published<QString> customMenuString;
    Platform::Published<QStringList> customMenuStrings;
    Platform::Published<QString> customShortcutsWorkflow;
    Platform::Published<quint64> customShortcutKeyCode;
    Platform::Published<quint64> customShortcutModifierFlags;
    Platform::Published<QString> locale;
    Platform::Published<QString> untranslatedDisplayString;
    Platform::Published<QString> untranslatedLocale;
    Platform::Published<QString> customActionTitle{this};
    Platform::Published<std::optional<QStringList>> customActionSubTitles{this};

    // The title shown for the command in the list and the editor.
    QString displayTitle() const;
    // The action menu's choice: the tag is the action's data.
    void rootAction(QAction* sender);
    void applyActionTag(const QString& tag);
    // Runs the open-file action's file chooser (answered later).
    void chooseFiles();
    void refreshPasteBoardPreview();
    void buildCustomActionTitle();

    static QString keyboardShortcutTitle(quint64 keyCode, quint64 modifierFlags);
    // A workflow or script ("workflow", "scpt"), or an application folder
    // ("app") whose bundle information marks it a small application.
    static bool isRunnableFile(const QUrl& location);
    static Payload payloadFromPasteboard(const Platform::Pasteboard& pasteboard, bool textOnly);
    // The named pasteboard filled from the payload; null when it names no type.
    static Platform::Pasteboard* pasteboardFromPayload(const Payload& payload);
    static std::optional<AttributedText> attributedStringFromPasteboard(const Platform::Pasteboard& pasteboard);
    static Platform::Pasteboard& pasteboardForAttributedString(const AttributedText& text);

    static inline const QString commandManagerPasteboardName = QStringLiteral("com.orvelle.Vocarra.CommandManager");
    // The desktop-entry id of the automation-shortcuts application.
    static inline const QString shortcutsApplicationIdentifier = QStringLiteral("com.orvelle.shortcuts");
    static inline const QString openShortcutsTag = QStringLiteral("__OPEN_SHORTCUTS__");

private:
    void connectWrites();
    void applicationChanged(const QString& previous, const QString& value);
    void chooseOtherApplication(const QString& previous);

    QString _previousApplicationItemID;
    QHash<const void*, std::function<void()>> _writers;  // by field
};
