/*
 * Reads a commands file, works out what it would add to or update in the stored table, and merges
 * that in if it fits. showSheetForWindow only gets a path from the open panel; importFile does the
 * work. It checks that the file can be read, that it has entries, and that the number of custom
 * commands and the size of the table stay within their limits. Nothing is stored before these
 * checks pass, and the writes run in a posted task. The size check and the writes use the same
 * merge helper, so both build the table in the same way.
 */
#include "Pages/VoiceControl/BVPVoiceControlCommandImportWindowController.h"

#include "Framework/BVPClassicAlert.h"
#include "Framework/BVPUtilities.h"
#include "Pages/VoiceControl/VoiceControlStoreLimit.h"
#include "Platform/Dictation/DictationCommandFile.h"
#include "Platform/Dictation/DictationCommandKeys.h"
#include "Platform/Dictation/DictationPreferences.h"
#include "Platform/Dictation/DictationServices.h"
#include "Platform/FilePanels.h"
#include "Platform/Localization.h"
#include "Platform/Log.h"
#include "Platform/Scheduler.h"
#include "Platform/Services.h"
#include "Platform/ServicesBound.h"

#include <QPointer>
#include <QWidget>

using Platform::Dictation::DictationCommandFile;

namespace {
// The answer is ignored, since these alerts only inform and leave nothing to choose.
void commandImportAlert(QWidget* window, const QString& message, const QString& informative) {
    BVPClassicAlert alert;
    alert.messageText = message;
    alert.informativeText = informative;
    alert.beginSheetModalForWindow(window, [](int) {});
}

// An entry without the custom key yields an invalid QVariant, which reads as false, so only
// entries marked custom count toward the maximum.
qsizetype commandImportStoredCustomCount(const QVariantMap& table) {
    qsizetype count = 0;
    for (const QVariant& entry : table)
        if (entry.toMap().value(QString::fromLatin1(Platform::Dictation::kCommandIsCustomKey)).toBool()) ++count;
    return count;
}

// The table with the entries added or replaced, each marked custom.
QVariantMap commandImportMerged(QVariantMap table, const QVariantMap& entries) {
    // Works on its own copy of the table. A key already there has its whole entry replaced and
    // other keys stay: a and b merged with b and c give a, the new b, and c.
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        QVariantMap entry = it.value().toMap();
        entry.insert(QString::fromLatin1(Platform::Dictation::kCommandIsCustomKey), true);
        table.insert(it.key(), entry);
    }
    return table;
}

// One atomic write of the merge.
bool commandImportMerge(const QVariantMap& entries) {
    // Merges into the table the store hands to the function, not into the one importFile read for
    // its checks. The result tells whether the store took the write.
    return Platform::Services::current().dictation().preferences().updateCommandTable(
        [&](QVariantMap table) { return commandImportMerged(std::move(table), entries); });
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
    // Both the controller and the window may be gone when the panel answers, so they are held
    // weakly; the completion is copied into the callback.
    QPointer<BVPVoiceControlCommandImportWindowController> self(this);
    QPointer<QWidget> parent(window);
    Platform::Services::current().filePanels().runOpenPanel(
        window, options, [self, parent, completion](std::optional<QStringList> paths) {
            // A cancelled panel gives no paths. This return calls no completion, so the caller
            // hears nothing after a cancel.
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
    // For a file that was read but is turned down: the alert says why, and with failed false the
    // completion gets no error text. It captures locals by reference, so it may be used only
    // before this method returns, not in the posted task.
    const auto refuse = [&](const QString& message, const QString& informative, bool failed) {
        commandImportAlert(window, message, informative);
        if (completion) completion(false, failed ? std::optional<QString>(message) : std::nullopt);
    };
    const DictationCommandFile::Read read = DictationCommandFile::readFile(path);
    if (!read.ok()) {
        // A result without an error key gets the general message. The alert shows the detail below
        // the message, while the completion gets the detail alone when there is one.
        const QString message = read.errorKey.isEmpty() ? BVPLOCSTR("CommandImportExport.cannotReadFile")
                                                        : *BVPLOCSTR(std::optional<QString>(read.errorKey));
        commandImportAlert(window, message, read.errorDetail);
        if (completion) completion(false, read.errorDetail.isEmpty() ? message : read.errorDetail);
        return;
    }
    // No command table, or one that is no dictionary or empty: nothing to
    // import (the alert has no message of its own).
    if (!read.table || read.table->typeId() != QMetaType::QVariantMap || read.table->toMap().isEmpty())
        return refuse({}, BVPLOCSTR("CommandImportExport.importCompleteAlertDescriptionNoEntries"), false);
    Platform::Dictation::DictationServices& dictation = Platform::Services::current().dictation();
    // This one reading serves the plan, the count and the size check, so all three judge the same
    // table.
    const QVariantMap stored = dictation.preferences().commandTable();
    const DictationCommandFile::Plan plan = DictationCommandFile::plan(read.table->toMap(), stored);
    const qsizetype storedCount = commandImportStoredCustomCount(stored);
    const qsizetype maximum = dictation.maximumCustomCommands();
    // Only new commands are added to the count. With a maximum of 100, 95 stored and 10 new, 105
    // is too many: nothing is imported and the alert names the 5 free places.
    if (storedCount + plan.newCommands.size() > maximum) {
        // The stored count may already be at or above the maximum. The difference is held at 0
        // then, so the alert without a number is chosen rather than one with a negative number.
        const qlonglong free = storedCount < maximum ? qlonglong(maximum - storedCount) : 0;
        return refuse(BVPLOCSTR("CommandImportExport.importOverflowFailAlertTitle"),
                      free > 0 ? BVPLOCSTR("CommandImportExport.importOverflowFailAlertDescription").arg(free)
                               : BVPLOCSTR("CommandImportExport.importOverflowFailNoNewAlertDescription"),
                      false);
    }
    // Both writes must leave a file the store reads back: after the new
    // commands, and after the updates too.
    const auto fits = [](const QVariantMap& table) {
        using Platform::Dictation::DictationPreferences;
        return VoiceControlStoreLimit::fits(DictationPreferences::domain, DictationPreferences::commandTableKey, table);
    };
    const QVariantMap withNew = commandImportMerged(stored, plan.newCommands);
    // The updates are measured on top of the new commands because they are written second. A part
    // with no entries is not measured, as merging it leaves the table unchanged.
    if ((!plan.newCommands.isEmpty() && !fits(withNew)) ||
        (!plan.updatedCommands.isEmpty() && !fits(commandImportMerged(withNew, plan.updatedCommands))))
        return refuse(BVPLOCSTR("CommandImportExport.importOverflowFailAlertTitle"),
                      BVPLOCSTR("CommandImportExport.importTooLargeAlertDescription"), false);
    // New commands first, then the updates, each one atomic write; the
    // result is told only once both are stored.
    QPointer<QWidget> parent(window);
    // The task owns copies of the plan and the completion and holds the window weakly. It uses
    // free functions and does not capture this, so it does not depend on the controller still
    // being there.
    Platform::Services::current().scheduler().post([plan, parent, completion] {
        const bool added = commandImportMerge(plan.newCommands);
        // The updates are tried only after the new commands were stored. If the updates then fail,
        // the new commands stay in the table although the import is reported as failed.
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
        // A plan with nothing new or updated still comes this far, and is told as complete with
        // the text for no entries instead of a count of 0.
        const QString informative = count > 0
                                        ? Platform::localizedCount("CommandImportExport.importCompleteAlertDescription", int(count))
                                        : BVPLOCSTR("CommandImportExport.importCompleteAlertDescriptionNoEntries");
        commandImportAlert(parent, BVPLOCSTR("CommandImportExport.importCompleteAlertTitle"), informative);
        if (completion) completion(false, std::nullopt);
    });
}

#include "moc_BVPVoiceControlCommandImportWindowController.cpp"
