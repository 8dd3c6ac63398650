#include "Pages/VoiceControl/BVPVoiceControlCommandImportWindowController.h"

#include "Framework/BVPClassicAlert.h"
#include "Framework/BVPUtilities.h"
#include "Platform/Dictation/DictationCommandFile.h"
#include "Platform/Dictation/DictationCommandKeys.h"
#include "Platform/Dictation/DictationServices.h"
#include "Platform/FilePanels.h"
#include "Platform/Log.h"
#include "Platform/Scheduler.h"
#include "Platform/Services.h"
#include "Platform/ServicesBound.h"

#include <QPointer>
#include <QWidget>

using Platform::Dictation::DictationCommandFile;

namespace {
void commandImportAlert(QWidget* window, const QString& message, const QString& informative) {
    BVPClassicAlert alert;
    alert.messageText = message;
    alert.informativeText = informative;
    alert.beginSheetModalForWindow(window, [](int) {});
}

qsizetype commandImportStoredCustomCount(const QVariantMap& table) {
    qsizetype count = 0;
    for (const QVariant& entry : table)
        if (entry.toMap().value(QString::fromLatin1(Platform::Dictation::kCommandIsCustomKey)).toBool()) ++count;
    return count;
}

// One atomic write: the entries added or replaced, each marked custom.
bool commandImportMerge(const QVariantMap& entries) {
    return Platform::Services::current().dictation().preferences().updateCommandTable([&](QVariantMap table) {
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            QVariantMap entry = it.value().toMap();
            entry.insert(QString::fromLatin1(Platform::Dictation::kCommandIsCustomKey), true);
            table.insert(it.key(), entry);
        }
        return table;
    });
}
} // namespace

BVPVoiceControlCommandImportWindowController& BVPVoiceControlCommandImportWindowController::defaultController() {
    return Platform::perServices<BVPVoiceControlCommandImportWindowController>();
}

int BVPVoiceControlCommandImportWindowController::save(QObject*) { return BVPAlertFirstButtonReturn; }
int BVPVoiceControlCommandImportWindowController::cancel(QObject*) { return BVPAlertSecondButtonReturn; }

void BVPVoiceControlCommandImportWindowController::showSheetForWindow(QWidget* window, Completion completion) {
    Platform::OpenPanelOptions options;
    options.title = BVPLOCSTR("CommandImportExport.importButtonString");
    options.nameFilters = {QStringLiteral("%1 (*.%2)").arg(BVPLOCSTR("CommandImportExport.fileTypeName"),
                                                          QString::fromLatin1(Platform::Dictation::kCommandsFileExtension))};
    QPointer<BVPVoiceControlCommandImportWindowController> self(this);
    QPointer<QWidget> parent(window);
    Platform::Services::current().filePanels().runOpenPanel(
        window, options, [self, parent, completion](std::optional<QStringList> paths) {
            if (!self || !paths || paths->size() != 1) return;
            self->importFile(parent, paths->front(), completion);
        });
}

qsizetype BVPVoiceControlCommandImportWindowController::storedCustomCommandCount() {
    return commandImportStoredCustomCount(Platform::Services::current().dictation().preferences().commandTable());
}

void BVPVoiceControlCommandImportWindowController::showOverflowAlertForWindow(QWidget* window) {
    commandImportAlert(window, BVPLOCSTR("CommandImportExport.addOverflowAlertTitle"),
                       BVPLOCSTR("CommandImportExport.importOverflowFailNoNewAlertDescription"));
}

void BVPVoiceControlCommandImportWindowController::importFile(QWidget* window, const QString& path,
                                                              Completion completion) {
    const DictationCommandFile::Read read = DictationCommandFile::readFile(path);
    if (!read.ok()) {
        const QString message = BVPLOCSTR("CommandImportExport.cannotReadFile");
        commandImportAlert(window, message, read.errorDetail);
        if (completion) completion(false, read.errorDetail.isEmpty() ? message : read.errorDetail);
        return;
    }
    if (!read.table || read.table->typeId() != QMetaType::QVariantMap || read.table->toMap().isEmpty()) {
        commandImportAlert(window, QString(), BVPLOCSTR("CommandImportExport.importCompleteAlertDescriptionNoEntries"));
        if (completion) completion(false, std::nullopt);
        return;
    }
    Platform::Dictation::DictationServices& dictation = Platform::Services::current().dictation();
    const QVariantMap stored = dictation.preferences().commandTable();
    const DictationCommandFile::Plan plan = DictationCommandFile::plan(read.table->toMap(), stored);
    const qsizetype storedCount = commandImportStoredCustomCount(stored);
    const qsizetype maximum = dictation.maximumCustomCommands();
    if (storedCount + plan.newCommands.size() > maximum) {
        const qlonglong free = storedCount < maximum ? qlonglong(maximum - storedCount) : 0;
        commandImportAlert(window, BVPLOCSTR("CommandImportExport.importOverflowFailAlertTitle"),
                           free > 0 ? BVPLOCSTR("CommandImportExport.importOverflowFailAlertDescription").arg(free)
                                    : BVPLOCSTR("CommandImportExport.importOverflowFailNoNewAlertDescription"));
        if (completion) completion(false, std::nullopt);
        return;
    }
    // New commands first, then the updates, each one atomic write; the
    // result is told only once both are stored.
    QPointer<QWidget> parent(window);
    Platform::Services::current().scheduler().post([plan, parent, completion] {
        const bool added = commandImportMerge(plan.newCommands);
        const bool updated = added && commandImportMerge(plan.updatedCommands);
        if (!added || !updated) {
            BVLOG_ERROR() << "CommandImportExport: storing the imported commands failed"
                          << (added ? "(updates)" : "(new commands)");
            const QString message = BVPLOCSTR("CommandImportExport.importFailedAlertTitle");
            commandImportAlert(parent, message, BVPLOCSTR("CommandImportExport.importFailedAlertDescription"));
            if (completion) completion(false, message);
            return;
        }
        const qlonglong count = plan.count();
        commandImportAlert(parent, BVPLOCSTR("CommandImportExport.importCompleteAlertTitle"),
                           count > 0 ? BVPLOCSTR("CommandImportExport.importCompleteAlertDescription").arg(count)
                                     : BVPLOCSTR("CommandImportExport.importCompleteAlertDescriptionNoEntries"));
        if (completion) completion(false, std::nullopt);
    });
}
