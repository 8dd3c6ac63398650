/*
 * Imports a vocabulary file and reports the result both to the user, in an alert, and to the
 * caller, through the completion. showSheetForWindow only gets a path from the open panel;
 * importFile does the work and can also be called directly with a known path. No state is kept
 * between calls, so the completion travels by value inside the panel's callback.
 */
#include "Pages/VoiceControl/BVPVoiceControlVocabularyImportWindowController.h"

#include "Framework/BVPClassicAlert.h"
#include "Framework/BVPUtilities.h"
#include "Pages/VoiceControl/BVPVCSettingsShim.h"
#include "Platform/Dictation/VocabularyFile.h"
#include "Platform/FilePanels.h"
#include "Platform/Localization.h"
#include "Platform/Services.h"
#include "Platform/ServicesBound.h"

#include <QPointer>
#include <QWidget>

BVPVoiceControlVocabularyImportWindowController& BVPVoiceControlVocabularyImportWindowController::defaultController() {
    return Platform::perServices<BVPVoiceControlVocabularyImportWindowController>();
}

void BVPVoiceControlVocabularyImportWindowController::showSheetForWindow(QWidget* window, Completion completion) {
    Platform::OpenPanelOptions options;
    options.title = BVPLOCSTR("VocabularyImportExport.importButtonString");
    // Both kinds of file share one filter, so the user sees them together without switching.
    options.nameFilters = {QStringLiteral("%1 (*.%2 *.txt)")
                               .arg(BVPLOCSTR("VocabularyImportExport.fileTypeName"),
                                    Platform::Dictation::VocabularyFile::extension)};
    QPointer<BVPVoiceControlVocabularyImportWindowController> self(this);
    // Parent and controller are both held weakly, since either may be destroyed while the panel is
    // open.
    QPointer<QWidget> parent(window);
    Platform::Services::current().filePanels().runOpenPanel(window, options,
                                                            [self, parent, completion](std::optional<QStringList> paths) {
                                                                // A dismissed panel, or any number of paths other
                                                                // than one, ends here without an import, an alert or
                                                                // a call of the completion.
                                                                if (!self || !paths || paths->size() != 1) return;
                                                                self->importFile(parent, paths->front(), completion);
                                                            });
}

void BVPVoiceControlVocabularyImportWindowController::importFile(QWidget* window, const QString& path,
                                                                 Completion completion) {
    QString error;
    QStringList unsupported;
    const qint64 count = BVPVCSettingsShim::importFrom(path, &error, &unsupported);
    BVPClassicAlert alert;
    if (!error.isEmpty()) {
        alert.alertStyle = BVPAlertStyle::critical;
        // The first line becomes the alert's title and the rest its details: "A\nB\nC" gives "A"
        // and "B\nC". An error of one line leaves the details empty.
        alert.messageText = error.section(u'\n', 0, 0);
        alert.informativeText = error.section(u'\n', 1);
    } else {
        alert.messageText = BVPLOCSTR("VocabularyImportExport.importCompleteAlertTitle");
        // A file that brought in nothing is still a completed import, only with its own wording.
        alert.informativeText = count > 0
                                    ? Platform::localizedCount("VocabularyImportExport.importCompleteAlertDescription", int(count))
                                    : BVPLOCSTR("VocabularyImportExport.importCompleteAlertDescriptionNoEntries");
        // Phrases that could not be taken are added below the count, after a blank line, so a
        // partial import shows both.
        if (!unsupported.isEmpty())
            alert.informativeText += QStringLiteral("\n\n") + BVPVCSettingsShim::unsupportedPhrasesText(unsupported);
    }
    alert.beginSheetModalForWindow(window, [](int) {});
    // A count of 0 without an error gives false and nullopt, which lets the caller tell an import
    // that added nothing from a failed one.
    if (completion) completion(count != 0, error.isEmpty() ? std::nullopt : std::optional<QString>(error));
}

#include "moc_BVPVoiceControlVocabularyImportWindowController.cpp"
