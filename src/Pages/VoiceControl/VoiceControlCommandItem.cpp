/*
 * Puts observable fields in front of a raw dictation command. The constructor copies the raw
 * item's properties into fields; from then on a field's change is carried back by a writer looked
 * up by the field's address. Some writers set further fields, which have writers of their own, so
 * one edit reaches the raw item, the derived names and the action title. Clipboard content travels
 * as a payload, a list of type and data maps, and is decoded through one named pasteboard that the
 * text and preview code share, so its contents have to be read before the next use.
 */
#include "Pages/VoiceControl/VoiceControlCommandItem.h"

#include "Pages/VoiceControl/VoiceControlApplicationEntry.h"
#include "Pages/VoiceControl/VoiceControlPasteboardPreview.h"
#include "Platform/ApplicationLauncher.h"
#include "Platform/DesktopEntry.h"
#include "Platform/Dictation/DictationCommandKeys.h"
#include "Platform/Dictation/DictationLanguageItem.h"
#include "Platform/Dictation/DictationServices.h"
#include "Platform/FilePanels.h"
#include "Platform/KeyNames.h"
#include "Platform/Localization.h"
#include "Platform/Log.h"
#include "Platform/Pasteboard.h"
#include "Platform/PropertyList.h"
#include "Platform/Services.h"
#include "Platform/Support/BVShortcutWorkflow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <cmath>

namespace Dictation = Platform::Dictation;

namespace {

QStringList commandItemStringList(const QVariant& value) {
    // A list that is absent or holds anything but texts counts as absent.
    if (value.typeId() != QMetaType::QVariantList && value.typeId() != QMetaType::QStringList) return {};
    QStringList texts;
    for (const QVariant& element : value.toList()) {
        if (element.typeId() != QMetaType::QString) return {};
        texts << element.toString();
    }
    return texts;
}

// Anything but a list of maps becomes a list with one empty map. That map has no type, so
// pasteboardFromPayload finds nothing in it and the command counts as having no clipboard data.
QVariantList commandItemPayload(const QVariant& value) {
    if (value.typeId() != QMetaType::QVariantList) return {QVariantMap()};
    const QVariantList list = value.toList();
    for (const QVariant& element : list)
        if (element.typeId() != QMetaType::QVariantMap) return {QVariantMap()};
    return list;
}

QList<QUrl> commandItemUrls(const QVariant& value) {
    QList<QUrl> urls;
    for (const QString& text : commandItemStringList(value)) urls << QUrl(text);
    return urls;
}

QString commandItemLastOf(const QStringList& list) { return list.isEmpty() ? QString() : list.last(); }

// Trailing slashes go first, since the last section of "/Apps/Tool.app/" would otherwise be empty
// instead of "Tool.app". A path of slashes alone gives an empty name.
QString commandItemFileName(const QUrl& url) {
    QString path = url.path();
    while (path.endsWith(u'/')) path.chop(1);
    return path.section(u'/', -1);
}

QString commandItemProperty(const Dictation::DictationCommandItem& raw, const char* name) {
    return raw.customProperty(QString::fromLatin1(name)).toString();
}

} // namespace

// Fields are filled before connectWrites, so loading a command writes nothing back to it. A
// command without a scope selects the any-application choice in the picker while its customScope
// stays empty, and a missing customType stays distinct from an empty one.
VoiceControlCommandItem::VoiceControlCommandItem(Dictation::DictationCommandItemPtr raw, QObject* parent)
    : Platform::ObservableObject(parent),
      rawItem(std::move(raw)),
      identifier(rawItem->identifier()),
      isCustom(rawItem->isCustom()),
      showCodingGuide(Platform::Services::current().dictation().catalogue().showsCodingGuideInSettings(identifier)),
      displayString(this, rawItem->displayString()),
      customCommands(this, rawItem->phrases().join(QStringLiteral(", "))),
      searchAlternates(this, rawItem->searchAlternates()),
      selectedApplicationItemID(this, commandItemProperty(*rawItem, "customScope").isEmpty()
                                          ? QString::fromLatin1(Dictation::kSystemWideScope)
                                          : commandItemProperty(*rawItem, "customScope")),
      customScope(this, commandItemProperty(*rawItem, "customScope")),
      customAppName(this, commandItemProperty(*rawItem, "customAppName")),
      customType(this, rawItem->customProperty(QStringLiteral("customType")).isValid()
                           ? std::optional<QString>(commandItemProperty(*rawItem, "customType"))
                           : std::nullopt),
      customAuxTypes(this, commandItemStringList(rawItem->customProperty(QStringLiteral("customAuxTypes")))),
      customFileNames(this, commandItemStringList(rawItem->customProperty(QStringLiteral("customFileNames")))),
      customURLString(this, commandItemLastOf(commandItemStringList(rawItem->customProperty(QStringLiteral("customURLStrings"))))),
      customURLStrings(this, commandItemStringList(rawItem->customProperty(QStringLiteral("customURLStrings")))),
      customURLs(this, commandItemUrls(rawItem->customProperty(QStringLiteral("customURLs")))),
      customPasteBoard(this, commandItemPayload(rawItem->customProperty(QStringLiteral("customPasteBoard")))),
      customPasteText(this, commandItemPayload(rawItem->customProperty(QStringLiteral("customPasteText")))),
      customPasteTextAttrString(this),
      isEnabled(this, rawItem->isEnabled()),
      customMenuString(this, commandItemLastOf(commandItemStringList(rawItem->customProperty(QStringLiteral("customMenuStrings"))))),
      customMenuStrings(this, commandItemStringList(rawItem->customProperty(QStringLiteral("customMenuStrings")))),
      customShortcutsWorkflow(this, commandItemProperty(*rawItem, "customShortcutsWorkflow")),
      customShortcutKeyCode(this, rawItem->customProperty(QStringLiteral("customShortcutKeyCode")).toULongLong()),
      customShortcutModifierFlags(this, rawItem->customProperty(QStringLiteral("customShortcutModifierFlags")).toULongLong()),
      locale(this, rawItem->locale()),
      untranslatedDisplayString(this, rawItem->untranslatedDisplayString()),
      untranslatedLocale(this, rawItem->untranslatedLocale()),
      _previousApplicationItemID(selectedApplicationItemID.get()) {
    // The text to paste has to be taken off the shared pasteboard before refreshPasteBoardPreview
    // fills it with the clipboard payload.
    if (Platform::Pasteboard* board = pasteboardFromPayload(*customPasteText))
        customPasteTextAttrString = attributedStringFromPasteboard(*board).value_or(AttributedText{});
    refreshPasteBoardPreview();
    buildCustomActionTitle();
    connectWrites();
}

// Registers what happens when a field changes; a handler reads the new value from the field when
// it runs. Chains of writers come to an end because no handler sets its own field, apart from the
// application choice, which does so with the answer of the file panel.
void VoiceControlCommandItem::connectWrites() {
    auto raw = rawItem;
    // One connection per item (the commands list holds many): each field's
    // writer is found by the field's address.
    auto on = [this](auto& field, auto handler) {
        _writers.insert(&field, [&field, handler = std::move(handler)] { handler(field.get()); });
    };
    auto writes = [this, raw, &on](auto& field, const char* property, bool title) {
        on(field, [this, raw, property, title](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::optional<QString>>)
                raw->setCustomProperty(QString::fromLatin1(property), value ? QVariant(*value) : QVariant());
            else
                raw->setCustomProperty(QString::fromLatin1(property), QVariant::fromValue(value));
            // The title flag is set for fields after which the title is rebuilt at once. For those
            // without it, the code that sets them rebuilds the title itself.
            if (title) buildCustomActionTitle();
        });
    };
    on(displayString, [raw](const QString& text) { raw->setDisplayString(text); });
    on(customCommands, [this, raw](const QString& text) {
        QStringList phrases;
        for (const QString& piece : text.split(u','))  // empty pieces stay
            phrases << piece.trimmed();
        // The order matters: the phrases are stored under the raw item's locale, the raw item's
        // own phrases are reset, and displayString is read last, so that it reflects the edit.
        raw->setValueForKey(QString::fromLatin1(Dictation::kCommandCustomCommandsKey), raw->locale(), phrases);
        raw->resetPhrases();
        displayString = raw->displayString();
    });
    on(selectedApplicationItemID, [this](const QString& value) {
        // The earlier choice is swapped out here because the field already holds the new one, and
        // a cancelled application panel needs something to go back to.
        const QString previous = std::exchange(_previousApplicationItemID, value);
        applicationChanged(previous, value);
    });
    writes(customScope, "customScope", true);
    writes(customAppName, "customAppName", true);
    writes(customType, "customType", true);
    writes(customAuxTypes, "customAuxTypes", true);
    writes(customFileNames, "customFileNames", true);
    on(customURLString, [this](const QString& text) {
        // The text is kept as typed whether or not it parses. Only a valid URL with a scheme
        // yields a file name: "notes/today" has no scheme, so the name list gets one empty text.
        const QUrl url(text, QUrl::StrictMode);
        customURLStrings = QStringList{text};
        customFileNames = QStringList{url.isValid() && !url.scheme().isEmpty() ? commandItemFileName(url) : QString()};
        buildCustomActionTitle();
    });
    writes(customURLStrings, "customURLStrings", true);
    on(customURLs, [this, raw](const QList<QUrl>& urls) {
        QStringList texts, names;
        for (const QUrl& url : urls) {
            texts << url.toString();
            names << commandItemFileName(url);
        }
        raw->setCustomProperty(QStringLiteral("customURLs"), texts);
        // The names were derived in the order of the URLs, one for each, so the two lists pair by
        // index when the title is built. The title is rebuilt here too, since another file of the
        // same name leaves the name list as it was.
        customFileNames = names;
        buildCustomActionTitle();
    });
    on(customPasteBoard, [this, raw](const Payload& payload) {
        raw->setCustomProperty(QStringLiteral("customPasteBoard"), payload);
        refreshPasteBoardPreview();
    });
    on(customPasteTextAttrString, [raw](const AttributedText& text) {
        // The text makes a round trip over the shared pasteboard to become a payload of its rich
        // and plain forms, the shape the constructor reads back.
        raw->setCustomProperty(QStringLiteral("customPasteText"),
                               payloadFromPasteboard(pasteboardForAttributedString(text), true));
    });
    on(isEnabled, [raw](bool enabled) { raw->setEnabled(enabled); });
    on(customMenuString, [this](const QString& text) {
        customMenuStrings = QStringList{text};
        buildCustomActionTitle();
    });
    writes(customMenuStrings, "customMenuStrings", false);
    writes(customShortcutsWorkflow, "customShortcutsWorkflow", false);
    writes(customShortcutKeyCode, "customShortcutKeyCode", false);
    writes(customShortcutModifierFlags, "customShortcutModifierFlags", false);
    on(locale, [raw](const QString& value) { raw->setLocale(value); });
    connect(this, &Platform::ObservableObject::fieldDidChange, this, [this](const void* field) {
        // A field without a writer is passed over, so setting a derived one such as
        // customActionTitle stores nothing.
        const auto it = _writers.constFind(field);
        if (it != _writers.constEnd()) it.value()();
    });
}

// Falls back in steps: the phrase, then the untranslated phrase with the language it is in, then a
// text for no phrase. The middle step needs both the phrase and a locale the language lookup
// knows.
QString VoiceControlCommandItem::displayTitle() const {
    if (!displayString->trimmed().isEmpty()) return displayString;
    const QString untranslated = rawItem->untranslatedDisplayString();
    const QString untranslatedIn = rawItem->untranslatedLocale();
    if (!untranslated.isEmpty() && !untranslatedIn.isEmpty()) {
        if (auto language = Dictation::DictationLanguageItem::forLocale(untranslatedIn)) {
            language->setShowsCountry(true);
            // Both values go in with one arg call, so a "%1" typed into the phrase is not taken
            // for a placeholder.
            return Platform::localized("CommandManager.untranslatedDisplayName.%@.%@")
                .arg(untranslated, language->title());
        }
    }
    return Platform::localized("CommandManager.noPhrase");
}

void VoiceControlCommandItem::applicationChanged(const QString& previous, const QString& value) {
    // The other-application choice opens a panel and is no scope of its own, so customScope and
    // customAppName keep their values until the panel's answer sets a real choice.
    if (value == QLatin1String(Dictation::kOtherApplicationScope)) {
        chooseOtherApplication(previous);
        return;
    }
    customScope = value;
    const auto entry =
        VoiceControlApplicationEntry::make(std::nullopt, value, std::nullopt, VoiceControlApplicationEntryType::app);
    customAppName = entry.displayString;
}

void VoiceControlCommandItem::chooseOtherApplication(const QString& previous) {
    Platform::OpenPanelOptions options;
    options.nameFilters = {Platform::localized("CommandManager.applicationsFilter") + QStringLiteral(" (*.desktop)")};
    const QStringList folders = Platform::DesktopEntry::applicationFolders(Platform::Services::current().paths());
    for (const QString& folder : folders)
        if (QFileInfo(folder).isDir()) {
            options.directory = folder;
            break;
        }
    // Going back to the other-application choice would make the writer open the panel again, so in
    // that case the system-wide scope is restored instead.
    const QString restore = previous == QLatin1String(Dictation::kOtherApplicationScope)
                                ? QString::fromLatin1(Dictation::kSystemWideScope)
                                : previous;
    QPointer<VoiceControlCommandItem> self(this);
    Platform::Services::current().filePanels().runOpenPanel(
        QApplication::activeWindow(), options, [self, restore](std::optional<QStringList> paths) {
            if (!self) return;
            std::optional<QVariantMap> application;
            if (paths && !paths->isEmpty())
                application = Platform::Services::current().dictation().targetApplicationAtLocation(paths->first());
            // A cancelled panel, or a file for which no identifier is found, ends as an empty text
            // here, and the earlier choice returns. Setting the field runs its writer again, which
            // now stores scope and name.
            const QString chosen = application ? application->value(QStringLiteral("TargetAppIdentifier")).toString() : QString();
            self->selectedApplicationItemID = chosen.isEmpty() ? restore : chosen;
        });
}

void VoiceControlCommandItem::rootAction(QAction* sender) {
    if (!sender || sender->data().typeId() != QMetaType::QString) return;
    applyActionTag(sender->data().toString());
}

// Turns a menu tag into the command's type. The branches differ in what else they do: a workflow
// carries its identifier in the tag, a keyboard shortcut starts the recorder, and the tag for
// opening the shortcuts application leaves the command unchanged. The remaining tags serve as type
// and as sole auxiliary type.
void VoiceControlCommandItem::applyActionTag(const QString& tag) {
    const QString workflow = QString::fromLatin1(Dictation::kActionRunShortcutsWorkflow);
    if (tag.startsWith(workflow)) {
        customType = workflow;
        customAuxTypes = QStringList{};
        // "RunShortcutsWorkflow." and one character is too short to name a workflow.
        if (tag.size() > 23) {
            // The prefix with its dot is 21 characters long, so "RunShortcutsWorkflow.ABC", 24
            // long, gives "ABC"; a shorter tag sets the type but leaves the workflow chosen
            // before.
            customShortcutsWorkflow = tag.mid(21);
            buildCustomActionTitle();
        }
    } else if (tag == QLatin1String(Dictation::kActionShortcut)) {
        editingHotKey = true;
        customType = tag;
        customAuxTypes = QStringList{tag};
    } else if (tag == openShortcutsTag) {
        auto& launcher = Platform::Services::current().applicationLauncher();
        const QStringList found = launcher.applicationPathsForIdentifier(shortcutsApplicationIdentifier);
        if (found.isEmpty() || !launcher.open(found.first()))
            BVLOG_ERROR() << "VoiceControl: the automation-shortcuts application could not be opened";
    } else {
        customType = tag;
        customAuxTypes = QStringList{tag};
    }
    if (tag == QLatin1String(Dictation::kActionFile)) chooseFiles();
}

void VoiceControlCommandItem::chooseFiles() {
    Platform::OpenPanelOptions options;
    options.allowsMultipleSelection = true;
    options.canChooseDirectories = false;
    QPointer<VoiceControlCommandItem> self(this);
    Platform::Services::current().filePanels().runOpenPanel(
        QApplication::activeWindow(), options, [self](std::optional<QStringList> paths) {
            if (!self) return;
            QList<QUrl> urls;
            if (paths)
                for (const QString& path : *paths) urls << QUrl::fromLocalFile(path);
            // A cancelled panel leaves the list empty, and the empty list is assigned as well,
            // which gives the general open-file title.
            self->customURLs = urls;
        });
}

// Decides whether the title says run or open. The extension test is case-sensitive; a workflow or
// script counts by its name alone, whether or not it exists, while an application folder must
// carry a flag in its property list.
bool VoiceControlCommandItem::isRunnableFile(const QUrl& location) {
    const QString name = commandItemFileName(location);
    if (name.isEmpty()) return false;
    const QFileInfo info(location.toLocalFile());
    const QString extension = name.contains(u'.') ? name.section(u'.', -1) : QString();
    if (extension == QLatin1String("workflow") || extension == QLatin1String("scpt")) return true;
    if (extension != QLatin1String("app") || !info.isDir()) return false;
    QFile plist(QDir(info.filePath()).filePath(QStringLiteral("Contents/Info.plist")));
    if (!plist.open(QIODevice::ReadOnly) || plist.size() > 1024 * 1024) return false;
    // The bundle information in either property-list form; the flag is any
    // true number: true, or a number other than 0.
    const QByteArray bytes = plist.readAll();
    const auto read = Platform::PropertyList::isBinary(bytes) ? Platform::PropertyList::readBinary(bytes)
                                                              : Platform::PropertyList::read(bytes);
    if (!read.ok()) return false;
    const QVariant flag = read.value.toMap().value(QStringLiteral("KWIsSmallApp"));
    switch (flag.typeId()) {
    case QMetaType::Bool:
        return flag.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return flag.toLongLong() != 0 || flag.toULongLong() != 0;
    case QMetaType::Double: {
        const double value = flag.toDouble();
        // NaN compares unequal to 0, so it has to be excluded separately.
        return value != 0 && !std::isnan(value);
    }
    default:
        return false;
    }
}

// Derives title and subtitles from the type and the fields that belong to it. Both are cleared
// first, so nothing of an earlier action is left, and a command without a type keeps an empty
// title.
void VoiceControlCommandItem::buildCustomActionTitle() {
    customActionTitle = QString();
    customActionSubTitles = std::nullopt;
    if (!customType->has_value()) return;
    const QString type = **customType;
    using Platform::localized;
    if (type == QLatin1String(Dictation::kActionFile)) {
        const qsizetype names = customFileNames->size(), urls = customURLs->size();
        if (names != urls)
            BVLOG_ERROR() << "buildCustomActionTitle: customFileNames.count (" << names << ") != customURLs.count ("
                          << urls << ")";
        // Names and URLs belong together by index, so only the length both lists reach is used:
        // two names and one URL are logged, count as one file and show the first name.
        const qsizetype count = std::min(names, urls);
        if (count == 0) customActionTitle = localized("CommandManager.action.openFile");
        else if (count == 1 && isRunnableFile(customURLs->first()))
            customActionTitle = localized("CommandManager.runActionTitleFormatter.%@").arg(customFileNames->first());
        else if (count == 1)
            customActionTitle = localized("CommandManager.openActionTitleFormatter.%@").arg(customFileNames->first());
        else {
            customActionTitle = localized("CommandManager.openFilesActionTitle");
            customActionSubTitles = customFileNames.get();
        }
    } else if (type == QLatin1String(Dictation::kActionPasteText)) {
        customActionTitle = localized("CommandManager.action.pasteText");
    } else if (type == QLatin1String(Dictation::kActionPasteBoard)) {
        customActionTitle = localized("CommandManager.action.pasteData");
    } else if (type == QLatin1String(Dictation::kActionURL)) {
        customActionTitle = localized("CommandManager.action.openURL");
        if (!customURLStrings->isEmpty()) customActionSubTitles = QStringList{customURLStrings->last()};
    } else if (type == QLatin1String(Dictation::kActionMenu)) {
        customActionTitle = customMenuStrings->isEmpty()
                                ? localized("CommandManager.action.selectMenu")
                                : localized("CommandManager.menuActionTitleFormatter.%@").arg(customMenuStrings->last());
    } else if (type == QLatin1String(Dictation::kActionShortcut)) {
        const QString keys = keyboardShortcutTitle(customShortcutKeyCode, customShortcutModifierFlags);
        customActionTitle = keys.isEmpty() ? localized("CommandManager.action.pressKeyboardCommand")
                                           : localized("CommandManager.shortcutActionTitleFormatter.%@").arg(keys);
    } else if (type == QLatin1String(Dictation::kActionRunShortcutsWorkflow)) {
        QString title = localized("CommandManager.action.runShortcut");
        // The plain title stands unless the workflow is set, is found and has a name, so a
        // shortcut deleted since falls back to it.
        if (!customShortcutsWorkflow->isEmpty())
            if (auto shortcut = BVShortcutWorkflow::shortcutWithIdentifier(customShortcutsWorkflow))
                if (!shortcut->name.isEmpty())
                    title = localized("CommandManager.runShortcutsWorkflowActionTitleFormatter.%@").arg(shortcut->name);
        customActionTitle = title;
    }
}

QString VoiceControlCommandItem::keyboardShortcutTitle(quint64 keyCode, quint64 modifierFlags) {
    using Platform::KeyNames;
    const auto code = std::uint16_t(keyCode);
    const auto flags = std::uint32_t(modifierFlags);
    // The range test comes before the narrowed code is used: 65536 would be cut to 0 and pass for
    // key 0.
    if (keyCode <= 0xFFFF && !KeyNames::label(code).isEmpty()) return KeyNames::textForKey(code, flags).toUpper();
    static const QHash<quint64, QChar> glyphs{{51, QChar(0x232B)},  {115, QChar(0x21F1)}, {116, QChar(0x2912)},
                                              {117, QChar(0x2326)}, {119, QChar(0x21F2)}, {121, QChar(0x2913)}};
    if (glyphs.contains(keyCode)) {
        // Key 0 is used just to get the modifiers as text; the last character, taken as the key,
        // is cut off. Three characters, two modifiers and the key, leave two; fewer than two mean
        // no modifiers.
        QString prefix = KeyNames::textForKey(0, flags);
        prefix = prefix.size() < 2 ? QString() : prefix.left(prefix.size() - 1);
        return (prefix + glyphs.value(keyCode)).toUpper();
    }
    return KeyNames::textForKey(code, flags).toUpper();
}

// Lists the pasteboard's content as type and data maps; textOnly limits it to the rich and plain
// text. Plain text goes in as a string rather than bytes, which pasteboardFromPayload accepts and
// encodes as UTF-8 again.
VoiceControlCommandItem::Payload VoiceControlCommandItem::payloadFromPasteboard(const Platform::Pasteboard& pasteboard,
                                                                                bool textOnly) {
    const QString typeKey = QString::fromLatin1(Dictation::kPasteBoardTypeKey);
    const QString dataKey = QString::fromLatin1(Dictation::kPasteBoardDataKey);
    Payload payload;
    if (!textOnly)
        for (const auto& item : pasteboard.items())
            for (const auto& [type, bytes] : item.data) payload << QVariantMap{{typeKey, type}, {dataKey, bytes}};
    if (pasteboard.hasData(Platform::Pasteboard::richTextType))
        payload << QVariantMap{{typeKey, Platform::Pasteboard::richTextType},
                               {dataKey, pasteboard.dataForType(Platform::Pasteboard::richTextType)}};
    if (pasteboard.hasPlainText())
        payload << QVariantMap{{typeKey, Platform::Pasteboard::plainTextType}, {dataKey, pasteboard.plainText()}};
    return payload;
}

// Loads a payload into the shared pasteboard and returns a pointer the caller does not own; the
// next call, or pasteboardForAttributedString, replaces the contents. Null means that no entry
// names a type, and in that case the pasteboard is left as it was.
Platform::Pasteboard* VoiceControlCommandItem::pasteboardFromPayload(const Payload& payload) {
    const QString typeKey = QString::fromLatin1(Dictation::kPasteBoardTypeKey);
    const QString dataKey = QString::fromLatin1(Dictation::kPasteBoardDataKey);
    QStringList types;
    for (const QVariant& entry : payload) {
        const QVariant type = entry.toMap().value(typeKey);
        if (type.typeId() == QMetaType::QString) types << type.toString();
    }
    if (types.isEmpty()) return nullptr;
    Platform::Pasteboard& board = Platform::Pasteboard::named(commandManagerPasteboardName);
    board.clearContents();
    board.declareTypes(types);
    for (const QVariant& value : payload) {
        const QVariantMap entry = value.toMap();
        const QVariant type = entry.value(typeKey);
        const QVariant data = entry.value(dataKey);
        if (type.typeId() != QMetaType::QString) continue;
        if (data.typeId() == QMetaType::QByteArray) board.setData(type.toString(), data.toByteArray());
        // A plain-text entry holds the text itself: kept, so the text is not lost.
        else if (data.typeId() == QMetaType::QString && type.toString() == Platform::Pasteboard::plainTextType)
            board.setData(type.toString(), data.toString().toUtf8());
    }
    return &board;
}

std::optional<VoiceControlCommandItem::AttributedText> VoiceControlCommandItem::attributedStringFromPasteboard(
    const Platform::Pasteboard& pasteboard) {
    const QByteArray html = pasteboard.dataForType(Platform::Pasteboard::richTextType);
    if (!html.isEmpty()) {
        AttributedText text = AttributedText::fromHtml(QString::fromUtf8(html));
        // Rich text that turns out to hold no text does not count, so plain text still gets its
        // chance. Without either the result is an empty optional, which the callers here replace
        // with an empty text.
        if (!text.isEmpty()) return text;
    }
    if (pasteboard.hasPlainText()) return AttributedText::plain(pasteboard.plainText());
    return std::nullopt;
}

Platform::Pasteboard& VoiceControlCommandItem::pasteboardForAttributedString(const AttributedText& text) {
    Platform::Pasteboard& board = Platform::Pasteboard::named(commandManagerPasteboardName);
    board.clearContents();
    // Both forms are stored as UTF-8 bytes: the rich one keeps the formatting and is preferred on
    // reading, the plain one serves where the rich one yields nothing.
    board.setData(Platform::Pasteboard::richTextType, text.toHtml().toUtf8());
    board.setData(Platform::Pasteboard::plainTextType, text.plainText().toUtf8());
    return board;
}

void VoiceControlCommandItem::refreshPasteBoardPreview() {
    Platform::Pasteboard* board = pasteboardFromPayload(customPasteBoard);
    // A payload without types clears all three preview fields, so the preview of removed data does
    // not linger.
    if (!board) {
        customPasteBoardImage = QImage();
        customPasteBoardCannotPreview = false;
        customPasteBoardAttrString = AttributedText{};
        return;
    }
    // The preview shows what the data holds now, nothing of data before it.
    VoiceControlPasteboardPreview::Picture picture = VoiceControlPasteboardPreview::pictureFrom(*board);
    customPasteBoardImage = std::move(picture.image);
    customPasteBoardCannotPreview = picture.cannotShowDocument;
    customPasteBoardAttrString = board->hasPlainText() || board->hasData(Platform::Pasteboard::richTextType)
                                     ? attributedStringFromPasteboard(*board).value_or(AttributedText{})
                                     : AttributedText{};
}

#include "moc_VoiceControlCommandItem.cpp"
