/*
 * Asks for one language or all of them, then for a file, and exports the vocabulary there. Each
 * showing builds a new dialog from the locales that have entries; with none, an alert appears
 * instead. sheetEnded reads the choice, gives up the dialog and, if the user went on, runs the
 * save panel, whose callback does the export. The completion waits in a member from the showing
 * until that callback, and a non-null _window marks a dialog not yet ended.
 */
#include "Pages/VoiceControl/BVPVoiceControlVocabularyExportWindowController.h"

#include "Framework/BVPClassicAlert.h"
#include "Framework/BVPUtilities.h"
#include "Pages/VoiceControl/BVPVCSettingsShim.h"
#include "Platform/Dictation/DictationLanguageItem.h"
#include "Platform/Dictation/DictationServices.h"
#include "Platform/Dictation/VocabularyFile.h"
#include "Platform/FilePanels.h"
#include "Platform/Services.h"
#include "Platform/ServicesBound.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>

BVPVoiceControlVocabularyExportWindowController& BVPVoiceControlVocabularyExportWindowController::defaultController() {
    return Platform::perServices<BVPVoiceControlVocabularyExportWindowController>();
}

BVPVoiceControlVocabularyExportWindowController::~BVPVoiceControlVocabularyExportWindowController() {
    delete _window.data();
}

void BVPVoiceControlVocabularyExportWindowController::showSheetForWindow(QWidget* parent, Completion completion) {
    _completionHandler = std::move(completion);
    // Held weakly until the save panel runs, so a parent destroyed in the meantime is passed on as
    // null.
    _parent = parent;
    const QStringList locales = Platform::Services::current().dictation().voiceControlSettings().localesWithEntries();
    if (locales.isEmpty()) {
        BVPClassicAlert alert;
        alert.messageText = BVPLOCSTR("VocabularyImportExport.exportNoEntriesAlertTitle");
        alert.beginSheetModalForWindow(parent, [](int) {});
        return;
    }
    // A dialog left from an earlier showing goes first, together with its pop-up and buttons;
    // usually this is null.
    delete _window.data();
    _window = new QDialog(parent);
    _window->setWindowModality(Qt::WindowModal);
    _window->setWindowTitle(BVPLOCSTR("VocabularyImportExport.exportWindowTitle"));
    _window->setAccessibleName(_window->windowTitle());
    _languagePopUp = new QComboBox(_window);
    // Index 0 stands for all languages and carries no data. With the separator at index 1, the
    // locales begin at 2: two locales sit at 2 and 3.
    _languagePopUp->addItem(BVPLOCSTR("VocabularyImportExport.allLanguagesFormat"));
    _languagePopUp->insertSeparator(1);
    for (const QString& locale : locales) {
        auto item = Platform::Dictation::DictationLanguageItem::forLocale(locale);
        if (item) item->setShowsCountry(true);
        // The identifier is kept as the item's data, so the export does not depend on the title
        // shown. It also serves as the title when no language item can be made for it.
        _languagePopUp->addItem(item ? item->title() : locale, locale);
    }
    _languagePopUp->setAccessibleName(BVPLOCSTR("VocabularyImportExport.languageTitle"));
    auto* layout = new QFormLayout(_window);
    layout->addRow(BVPLOCSTR("VocabularyImportExport.languageTitle"), _languagePopUp);
    auto* buttons = new QDialogButtonBox(_window);
    QPushButton* save = buttons->addButton(BVPLOCSTR("VocabularyImportExport.exportButtonString"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(BVPLOCSTR("VocabularyImportExport.cancelButtonTitle"), QDialogButtonBox::RejectRole);
    save->setObjectName(QStringLiteral("Save Button"));
    cancel->setObjectName(QStringLiteral("Cancel Button"));
    save->setDefault(true);
    layout->addRow(buttons);
    // The local buttons save and cancel hide the methods of the same names, hence the explicit
    // this-> in the lambdas.
    connect(save, &QPushButton::clicked, this, [this] { this->save(nullptr); });
    connect(cancel, &QPushButton::clicked, this, [this] { this->cancel(nullptr); });
    connect(_window.data(), &QDialog::rejected, this, [this] { sheetEnded(BVPAlertSecondButtonReturn); });
    _window->open();
}

void BVPVoiceControlVocabularyExportWindowController::save(QObject*) { sheetEnded(BVPAlertFirstButtonReturn); }
void BVPVoiceControlVocabularyExportWindowController::cancel(QObject*) { sheetEnded(BVPAlertSecondButtonReturn); }

void BVPVoiceControlVocabularyExportWindowController::sheetEnded(int returnCode) {
    if (!_window) return;
    // Read while the pop-up, a child of the dialog, still exists. Index 0 gives nullopt, meaning
    // all languages; index 2 gives the identifier of the first locale.
    const std::optional<QString> locale = _languagePopUp && _languagePopUp->currentIndex() > 0
                                              ? std::optional<QString>(_languagePopUp->currentData().toString())
                                              : std::nullopt;
    QDialog* window = _window;
    // Set to null before hiding, so another call for the same dialog returns at the top.
    _window = nullptr;
    window->hide();
    // This can run inside a signal of the dialog or of one of its buttons, so deletion waits for
    // the event loop rather than destroying the sender in the middle of its signal.
    window->deleteLater();
    if (returnCode != BVPAlertFirstButtonReturn) return;
    Platform::SavePanelOptions options;
    options.title = BVPLOCSTR("VocabularyImportExport.exportButtonString");
    options.nameFilters = {QStringLiteral("%1 (*.%2)").arg(BVPLOCSTR("VocabularyImportExport.fileTypeName"),
                                                          Platform::Dictation::VocabularyFile::extension)};
    options.defaultSuffix = Platform::Dictation::VocabularyFile::extension;
    // The panel's answer may come after this controller is gone; the callback checks the weak
    // pointer before touching any member.
    QPointer<BVPVoiceControlVocabularyExportWindowController> self(this);
    Platform::Services::current().filePanels().runSavePanel(_parent, options, [self, locale](std::optional<QString> path) {
        if (!self) return;
        // Taken out before the path is looked at, so no completion is left over for the next
        // showing. It is called only when a file was chosen and the export tried.
        Completion completion = std::exchange(self->_completionHandler, nullptr);
        if (!path || path->isEmpty()) return;
        QString error;
        BVPVCSettingsShim::exportTo(*path, locale, &error);
        // An empty error text counts as success and reaches the caller as nullopt.
        if (completion) completion(error.isEmpty() ? std::nullopt : std::optional<QString>(error));
    });
}

#include "moc_BVPVoiceControlVocabularyExportWindowController.cpp"
