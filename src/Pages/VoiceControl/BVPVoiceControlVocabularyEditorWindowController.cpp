/*
 * Shows a window-modal sheet with one text field and hands the typed phrase back as a dictionary
 * entry. The dialog is built on first use and kept; each showing clears the field and takes over
 * the caller's entry and completion. Saving, cancelling and dismissing the dialog all meet in
 * sheetEnded, where _shown lets only the first of them count. Nothing is stored here: the result
 * goes to the completion alone.
 */
#include "Pages/VoiceControl/BVPVoiceControlVocabularyEditorWindowController.h"

#include "Framework/BVPClassicAlert.h"
#include "Framework/BVPUtilities.h"
#include "Pages/VoiceControl/BVPVCSettingsShim.h"
#include "Platform/Dictation/DictationServices.h"
#include "Platform/Dictation/VoiceControlSettingsStore.h"
#include "Platform/Services.h"
#include "Platform/ServicesBound.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QTimeZone>

BVPVoiceControlVocabularyEditorWindowController& BVPVoiceControlVocabularyEditorWindowController::defaultController() {
    return Platform::perServices<BVPVoiceControlVocabularyEditorWindowController>();
}

// The parent widget may have destroyed the dialog already; the QPointer is then null and the
// delete does nothing.
BVPVoiceControlVocabularyEditorWindowController::~BVPVoiceControlVocabularyEditorWindowController() {
    delete _window.data();
}

double BVPVoiceControlVocabularyEditorWindowController::referenceDateSecondsNow() {
    static const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
    // Dividing by 1000.0 keeps the fraction: 1500 ms after the reference gives 1.5.
    return double(reference.msecsTo(QDateTime::currentDateTimeUtc())) / 1000.0;
}

// The window lives on and is reused; it moves to each new parent window.
void BVPVoiceControlVocabularyEditorWindowController::buildWindow(QWidget* parent) {
    if (_window) {
        // The flags are passed along because setParent without them would turn the dialog into a
        // plain child widget inside the parent.
        if (_window->parentWidget() != parent) _window->setParent(parent, _window->windowFlags());
        return;
    }
    _window = new QDialog(parent);
    _window->setWindowModality(Qt::WindowModal);
    _window->setWindowTitle(BVPLOCSTR("VocabularyImportExport.editorWindowTitle"));
    _window->setAccessibleName(_window->windowTitle());
    _typedTextField = new QLineEdit(_window);
    _typedTextField->setAccessibleName(BVPLOCSTR("voiceControl.vocabulary.phrase"));
    auto* layout = new QFormLayout(_window);
    layout->addRow(BVPLOCSTR("voiceControl.vocabulary.phrase"), _typedTextField);
    auto* buttons = new QDialogButtonBox(_window);
    _saveButton = buttons->addButton(BVPLOCSTR("VocabularyImportExport.saveButtonTitle"), QDialogButtonBox::AcceptRole);
    _cancelButton = buttons->addButton(BVPLOCSTR("VocabularyImportExport.cancelButtonTitle"), QDialogButtonBox::RejectRole);
    _saveButton->setDefault(true);
    layout->addRow(buttons);
    connect(_typedTextField.data(), &QLineEdit::textChanged, this, [this] { controlTextDidChange(); });
    // The button box's own accepted signal is not connected, so a click closes nothing by itself
    // and save can refuse a phrase with the sheet still open.
    connect(_saveButton.data(), &QPushButton::clicked, this, [this] { save(nullptr); });
    connect(_cancelButton.data(), &QPushButton::clicked, this, [this] { cancel(nullptr); });
    // Escape and closing the window cancel.
    connect(_window.data(), &QDialog::rejected, this, [this] { sheetEnded(BVPAlertSecondButtonReturn); });
}

void BVPVoiceControlVocabularyEditorWindowController::showSheetForWindow(QWidget* parent, const QVariantMap& entry,
                                                                         Completion completion) {
    // Must come first: the field and the buttons used below are null until the window has been
    // built.
    buildWindow(parent);
    _completionHandler = std::move(completion);
    // The caller's entry is the starting point. Saving sets the three known keys on it, and other
    // keys pass through unchanged.
    _mutableEntry = entry;
    _typedTextField->clear();
    // Disabled by hand because clearing a field that is already empty sends no textChanged, so
    // controlTextDidChange would not run.
    _saveButton->setEnabled(false);
    _saveButton->setObjectName(QStringLiteral("Save Button"));
    _cancelButton->setObjectName(QStringLiteral("Cancel Button"));
    _typedTextField->setObjectName(QStringLiteral("Vocabulary Input Textfield"));
    _shown = true;
    _window->open();
    _typedTextField->setFocus();
}

void BVPVoiceControlVocabularyEditorWindowController::controlTextDidChange() {
    if (_saveButton) _saveButton->setEnabled(!_typedTextField->text().isEmpty());
}

void BVPVoiceControlVocabularyEditorWindowController::save(QObject*) {
    // Return with an empty field reaches here only through the button, which is then disabled.
    if (_saveButton && !_saveButton->isEnabled()) return;
    // A phrase the store cannot carry is refused here, where it can be mended.
    if (_typedTextField && !Platform::Dictation::VoiceControlSettingsStore::canCarry(_typedTextField->text())) {
        BVPClassicAlert alert;
        alert.messageText = BVPVCSettingsShim::unsupportedPhraseText(_typedTextField->text());
        alert.beginSheetModalForWindow(_window, [](int) {});
        // Leaves before sheetEnded, so _shown and the completion stay as they are and the user can
        // change the phrase and save again.
        return;
    }
    sheetEnded(BVPAlertFirstButtonReturn);
}

void BVPVoiceControlVocabularyEditorWindowController::cancel(QObject*) { sheetEnded(BVPAlertSecondButtonReturn); }

void BVPVoiceControlVocabularyEditorWindowController::sheetEnded(int returnCode) {
    if (!_shown) return;
    // Cleared before anything else happens, so a second ending of the same showing stops at the
    // check above.
    _shown = false;
    if (_window) _window->hide();
    const bool saved = returnCode == BVPAlertFirstButtonReturn;
    if (saved) {
        // insert replaces a value the caller's entry already had under the same key.
        _mutableEntry.insert(creationDateKey, referenceDateSecondsNow());
        _mutableEntry.insert(textKey, _typedTextField->text());
        _mutableEntry.insert(localeIdentifierKey,
                             Platform::Services::current().dictation().preferences().bestLocaleIdentifier());
    }
    // Both members are emptied before the call, so a completion that shows the sheet again does
    // not have its new state wiped afterwards. On cancel the entry goes back as it was given.
    Completion completion = std::exchange(_completionHandler, nullptr);
    const QVariantMap entry = std::exchange(_mutableEntry, {});
    if (completion) completion(saved, entry);
}

#include "moc_BVPVoiceControlVocabularyEditorWindowController.cpp"
