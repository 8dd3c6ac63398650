/*
 * Asks for a destination with a save panel and writes the custom command table there as an encoded
 * file. showSheetForWindow reads the table once and carries it through the panel and the replace
 * question, so later changes to the store do not reach the file. Both ways to a write end in
 * writeAndFinish, which passes the result of exportCommandEntriesTable to the completion kept in
 * _completionHandler. An empty table and either cancel clear that member without calling it.
 */
#include "Pages/VoiceControl/BVPVoiceControlCommandExportWindowController.h"

#include "Framework/BVPClassicAlert.h"
#include "Framework/BVPUtilities.h"
#include "Platform/Dictation/DictationCommandFile.h"
#include "Platform/Dictation/DictationCommandKeys.h"
#include "Platform/Dictation/DictationServices.h"
#include "Platform/FilePanels.h"
#include "Platform/Services.h"
#include "Platform/ServicesBound.h"

#include <QFileInfo>
#include <QSaveFile>

using Platform::Dictation::DictationCommandFile;

namespace {
QString commandExportFilter() {
    // The two-string form of arg() fills both places in one pass, so a percent sign in the
    // localized name is not taken for a place of its own.
    return QStringLiteral("%1 (*.%2)").arg(BVPLOCSTR("CommandImportExport.fileTypeName"),
                                           QString::fromLatin1(Platform::Dictation::kCommandsFileExtension));
}
} // namespace

BVPVoiceControlCommandExportWindowController& BVPVoiceControlCommandExportWindowController::defaultController() {
    return Platform::perServices<BVPVoiceControlCommandExportWindowController>();
}

int BVPVoiceControlCommandExportWindowController::save(QObject*) { return BVPAlertFirstButtonReturn; }
int BVPVoiceControlCommandExportWindowController::cancel(QObject*) { return BVPAlertSecondButtonReturn; }

void BVPVoiceControlCommandExportWindowController::showSheetForWindow(QWidget* window, Completion completion) {
    _completionHandler = std::move(completion);
    _window = window;
    const QVariantMap table = Platform::Services::current().dictation().preferences().commandTable();
    if (table.isEmpty()) {
        _completionHandler = nullptr;
        BVPClassicAlert alert;
        alert.messageText = BVPLOCSTR("CommandImportExport.exportNoEntriesAlertTitle");
        alert.beginSheetModalForWindow(window, [](int) {});
        return;
    }
    Platform::SavePanelOptions options;
    options.title = BVPLOCSTR("CommandImportExport.exportButtonString");
    options.nameFilters = {commandExportFilter()};
    options.defaultSuffix = QString::fromLatin1(Platform::Dictation::kCommandsFileExtension);
    // The panel answers later, perhaps after this object is destroyed; the QPointer is null by
    // then and the answer is dropped.
    QPointer<BVPVoiceControlCommandExportWindowController> self(this);
    Platform::Services::current().filePanels().runSavePanel(window, options, [self, table](std::optional<QString> path) {
        if (!self) return;
        if (!path || path->isEmpty()) {
            self->_completionHandler = nullptr;
            return;
        }
        const QString target = DictationCommandFile::exportPath(*path);
        // The panel confirmed its own name only: ask before replacing another.
        if (target != *path && QFileInfo::exists(target)) {
            BVPClassicAlert alert;
            alert.messageText = BVPLOCSTR("CommandImportExport.replaceAlertTitle").arg(QFileInfo(target).fileName());
            alert.informativeText = BVPLOCSTR("CommandImportExport.replaceAlertDescription");
            alert.buttons = {BVPLOCSTR("CommandImportExport.replaceButtonTitle"),
                             BVPLOCSTR("CommandImportExport.cancelButtonTitle")};
            // A file the user never chose: Return keeps it.
            alert.defaultButton = 1;
            // The buttons count in the order of the list above, so the first answer means replace;
            // any other one drops the completion and leaves the file alone.
            alert.beginSheetModalForWindow(self->_window, [self, table, target](int response) {
                if (!self) return;
                if (response == BVPAlertFirstButtonReturn) self->writeAndFinish(table, target);
                else self->_completionHandler = nullptr;
            });
            return;
        }
        self->writeAndFinish(table, target);
    });
}

void BVPVoiceControlCommandExportWindowController::writeAndFinish(const QVariantMap& table, const QString& path) {
    // The member is emptied before the completion runs, so the completion is called once, and one
    // that starts another export does not have its new handler wiped here.
    Completion completion = std::exchange(_completionHandler, nullptr);
    const std::optional<QString> error = exportCommandEntriesTable(table, path);
    if (completion) completion(error);
}

std::optional<QString> BVPVoiceControlCommandExportWindowController::exportCommandEntriesTable(const QVariantMap& table,
                                                                                              const QString& path) const {
    // Applied here as well as in showSheetForWindow, because this method is public and may be
    // given a path whose extension was not yet replaced.
    const QString target = DictationCommandFile::exportPath(path);
    // A name that begins with a dot, such as one made of the extension alone, is refused, and so
    // is a folder.
    if (QFileInfo(target).fileName().startsWith(u'.') || QFileInfo(target).isDir())
        return BVPLOCSTR("CommandImportExport.failedToCreateURL");
    QString encodeError;
    const auto content = DictationCommandFile::encode(
        table, QDateTime::currentDateTimeUtc(),
        DictationCommandFile::systemDictionary(Platform::Services::current().paths().systemRoot), &encodeError);
    if (!content) return encodeError;
    // Opened only after encoding succeeded. QSaveFile writes to a temporary file and puts it in
    // place at commit(), so a failure before that keeps an existing file as it was.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    // The result is not tested here: QSaveFile remembers a failed write, and commit() then returns
    // false.
    file.write(*content);
    if (!file.commit()) return file.errorString();
    return std::nullopt;
}

#include "moc_BVPVoiceControlCommandExportWindowController.cpp"
