/*
 * Moves text and clipboard data between the current command's stored properties and the editor's
 * widgets. Saving reads the view that belongs to the command's type and writes through updateItem;
 * loading goes the other way and rebuilds the paste text view from the stored payload. A payload
 * is a list of maps, each holding one type and its bytes, and pasteboardFromPayload turns it back
 * into a pasteboard for reading. The default look of the paste text must be captured once before
 * the first load, because each reset takes its character format from that captured fragment.
 */
#include "Pages/VoiceControl/BVPVoiceControlCommandEditingViewController.h"

#include "Pages/VoiceControl/VoiceControlCommandItem.h"
#include "Pages/VoiceControl/VoiceControlPasteboardPreview.h"
#include "Platform/Dictation/DictationCommandKeys.h"
#include "Platform/Localization.h"
#include "Platform/Pasteboard.h"

#include <QFontDatabase>
#include <QImage>
#include <QPixmap>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QUrl>

// The editor's text: the web address and paste text views, which are saved
// when their editing ends, and the clipboard data a command pastes.

namespace Dictation = Platform::Dictation;
using Dictation::DictationCommandItem;
using Dictation::DictationCommandItemPtr;

QString BVPVoiceControlCommandEditingViewController::validatedURLString(const QString& text) {
    if (text.isEmpty() || text.contains(QStringLiteral("://"))) return text;
    if (!QUrl(text).scheme().isEmpty()) return text;
    return QStringLiteral("http://%1").arg(text);
}

void BVPVoiceControlCommandEditingViewController::insertFromClipboard() {
    if (!_currentItem) return;
    const QString typeKey = QString::fromLatin1(Dictation::kPasteBoardTypeKey);
    const QString dataKey = QString::fromLatin1(Dictation::kPasteBoardDataKey);
    QVariantList payload;
    const Platform::Pasteboard clipboard = Platform::Pasteboard::general();
    // Flattens the clipboard: each type of each item becomes its own entry, so one item offering
    // three types gives three entries. An empty clipboard gives an empty list, which is still
    // stored.
    for (const auto& item : clipboard.items())
        for (const auto& [type, bytes] : item.data) payload << QVariantMap{{typeKey, type}, {dataKey, bytes}};
    updateItem(_currentItem, {{QStringLiteral("customPasteBoard"), payload}});
    updateControlStates();
}

// Fills the preview widgets and returns the view type for setPasteViewType: 1 for nothing to show,
// 2 for the image label, 3 for the text view. It changes no visibility itself. It needs a current
// command, and a picture wins over text when the board holds both.
int BVPVoiceControlCommandEditingViewController::loadPasteboardPreview() {
    Platform::Pasteboard* board =
        VoiceControlCommandItem::pasteboardFromPayload(_currentItem->customProperty(QStringLiteral("customPasteBoard")).toList());
    if (!board) return 1;
    const VoiceControlPasteboardPreview::Picture picture = VoiceControlPasteboardPreview::pictureFrom(*board);
    if (!picture.image.isNull() || picture.cannotShowDocument) {
        // The label shows the picture, or says the document cannot be shown.
        if (picture.cannotShowDocument) {
            _pasteBoardImageView->setText(Platform::localized("CommandManager.cannotPreviewDocument"));
            _pasteBoardImageView->setAccessibleName(_pasteBoardImageView->text());
        } else {
            // Fits the picture into 240 by 160 in either direction: 1200 by 400 shrinks to 240 by
            // 80, and 24 by 16 grows to 240 by 160.
            _pasteBoardImageView->setPixmap(QPixmap::fromImage(picture.image).scaled(240, 160, Qt::KeepAspectRatio));
            _pasteBoardImageView->setAccessibleName(Platform::localized("CommandManager.clipboardImage"));
        }
        return 2;
    }
    if (board->hasPlainText() || board->hasData(Platform::Pasteboard::richTextType)) {
        const auto text = VoiceControlCommandItem::attributedStringFromPasteboard(*board);
        _pasteBoardTextView->setHtml(text ? text->toHtml() : QString());
        return 3;
    }
    return 1;
}

// Type 0 hides the whole container, and with it the import button. Type 1 leaves the container
// with neither preview, so the button can still be reached. The label is cleared for types other
// than 2 so that an old picture is not kept.
void BVPVoiceControlCommandEditingViewController::setPasteViewType(int type) {
    _pasteViewType = type;
    _pasteBoardContainer->setVisible(type != 0);
    _pasteBoardImageView->setVisible(type == 2);
    _pasteBoardTextView->setVisible(type == 3);
    if (type != 2) _pasteBoardImageView->clear();
}

void BVPVoiceControlCommandEditingViewController::saveTextEditingSessions() {
    if (!_currentItem) return;
    const QString type = editorTypeOf(*_currentItem);
    if (type == QLatin1String(Dictation::kActionURL)) {
        // An address that is empty after trimming is not saved, so the stored one stays. Paste
        // text has no such check: clearing it is saved as empty text.
        const QString url = validatedURLString(_urlTextView->toPlainText().trimmed());
        if (!url.isEmpty())
            updateItem(_currentItem, {{QStringLiteral("customURLStrings"), QStringList{url}},
                                      {QStringLiteral("customType"), QString::fromLatin1(Dictation::kActionURL)}});
        _urlTextView->document()->clearUndoRedoStacks();
    } else if (type == QLatin1String(Dictation::kActionPasteText)) {
        // Rich text (HTML here) first, then plain text as UTF-16 with a byte-order mark.
        const QString text = _pasteTextView->toPlainText();
        // Two bytes take just the mark and leave out the literal's terminator. Mark and text are
        // both copied in the machine's own byte order, so the mark describes the units after it.
        // The size counts 16-bit units, hence the doubling: "ab" gives 2 + 4 = 6 bytes.
        QByteArray utf16(reinterpret_cast<const char*>(u"\uFEFF"), 2);
        utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        const QVariantList payload{
            QVariantMap{{QString::fromLatin1(Dictation::kPasteBoardTypeKey), QStringLiteral("text/html")},
                        {QString::fromLatin1(Dictation::kPasteBoardDataKey), _pasteTextView->toHtml().toUtf8()}},
            QVariantMap{{QString::fromLatin1(Dictation::kPasteBoardTypeKey), QStringLiteral("text/plain;charset=utf-16")},
                        {QString::fromLatin1(Dictation::kPasteBoardDataKey), utf16}}};
        updateItem(_currentItem, {{QStringLiteral("customPasteText"), payload}});
        _pasteTextView->document()->clearUndoRedoStacks();
    }
}

// Loads only what changed, so a refresh keeps the user's cursor and edits.
void BVPVoiceControlCommandEditingViewController::loadEditablePasteText() {
    const QVariantList payload = _currentItem->customProperty(QStringLiteral("customPasteText")).toList();
    // The identifier is part of the key so that two commands with equal text still count as
    // different. Base64 contains no line break, so the separator cannot occur inside an entry.
    QString key = _currentItem->identifier();
    for (const QVariant& entry : payload)
        key += QLatin1Char('\n') + QString::fromLatin1(entry.toMap().value(QString::fromLatin1(Dictation::kPasteBoardDataKey)).toByteArray().toBase64());
    if (key == _pasteTextShownFor) return;
    _pasteTextShownFor = key;
    QTextDocument* document = _pasteTextView->document();
    // Turning undo off also drops the existing history, so the user cannot undo back into the text
    // of the previously shown command.
    document->setUndoRedoEnabled(false);
    resetPasteTextViewToVanilla();
    if (Platform::Pasteboard* board = VoiceControlCommandItem::pasteboardFromPayload(payload)) {
        if (const auto text = VoiceControlCommandItem::attributedStringFromPasteboard(*board)) {
            if (!board->dataForType(Platform::Pasteboard::richTextType).isEmpty()) {
                _pasteTextView->setHtml(text->toHtml());
                // Setting HTML rebuilds the document together with its root frame, so the inset
                // has to be applied again afterwards.
                applyPasteTextInset();
            } else {
                // Plain text takes the default look.
                QTextCursor(document).insertText(text->plainText(), vanillaPasteTextFormat());
            }
        }
    }
    document->setUndoRedoEnabled(true);
}

// Taken once with undo off: "a" in the system font at the small size, the
// text flush with the sides and 2 pixels from the top and bottom; the view
// is then emptied in that look.
void BVPVoiceControlCommandEditingViewController::capturePasteTextLook() {
    QTextDocument* document = _pasteTextView->document();
    document->setUndoRedoEnabled(false);
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // The small system size: two points under the system size.
    if (font.pointSizeF() > 2) font.setPointSizeF(font.pointSizeF() - 2);
    else if (font.pixelSize() > 2) font.setPixelSize(font.pixelSize() - 2);
    QTextCharFormat format;
    format.setFont(font, QTextCharFormat::FontPropertiesAll);
    document->clear();
    applyPasteTextInset();
    QTextCursor(document).insertText(QStringLiteral("a"), format);
    // Must come before the reset below, which reads its format from this fragment.
    _vanillaPasteTextString = QTextDocumentFragment(document);
    resetPasteTextViewToVanilla();
    document->setUndoRedoEnabled(true);
}

// The cursor ends up behind the inserted "a", and charFormat gives the format of the character
// before the cursor, which is the captured one.
QTextCharFormat BVPVoiceControlCommandEditingViewController::vanillaPasteTextFormat() const {
    QTextDocument scratch;
    QTextCursor cursor(&scratch);
    cursor.insertFragment(_vanillaPasteTextString);
    return cursor.charFormat();
}

void BVPVoiceControlCommandEditingViewController::applyPasteTextInset() {
    QTextFrame* root = _pasteTextView->document()->rootFrame();
    QTextFrameFormat inset = root->frameFormat();
    inset.setLeftMargin(0);
    inset.setRightMargin(0);
    inset.setTopMargin(2);
    inset.setBottomMargin(2);
    root->setFrameFormat(inset);
}

// Empties the paste text view in its default look (the caller turns undo off).
void BVPVoiceControlCommandEditingViewController::resetPasteTextViewToVanilla() {
    QTextDocument* document = _pasteTextView->document();
    document->clear();
    applyPasteTextInset();
    const QTextCharFormat format = vanillaPasteTextFormat();
    // An empty document has no characters to carry the look, so it is set on the empty block and
    // also as the format for the next typed text.
    QTextCursor(document).setBlockCharFormat(format);
    _pasteTextView->setCurrentCharFormat(format);
}
