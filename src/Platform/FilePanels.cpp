/*
 * Shows open and save panels as QFileDialog objects and hands the result to a completion. Both
 * methods build the dialog through one helper, set its mode, connect the answer, label the pickers
 * and only then show it. They return while the panel is still open, so the answer arrives later
 * through the finished signal. The dialog deletes itself after closing.
 */
#include "Platform/FilePanels.h"

#include <QFileDialog>
#include <QLabel>
#include <memory>
#include <utility>

namespace Platform {

namespace {

// With a window only that window is blocked; without one there is nothing to attach to, so the
// whole application is. The caller must not keep the pointer past the dialog's closing, because
// WA_DeleteOnClose destroys it then.
QFileDialog* makeFilePanelDialog(QWidget* window, const QString& title, const QStringList& filters,
                                 const QString& directory) {
    auto* dialog = new QFileDialog(window, title, directory);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    if (!filters.isEmpty()) dialog->setNameFilters(filters);
    return dialog;
}

// Qt's own dialog shows "Look in:" and "Files of type:" beside their
// pickers without making them the pickers' labels, so a screen reader
// reads both pickers unnamed. Each label is made its picker's buddy. A
// dialog of the desktop's own has none of these widgets.
void labelPickersOf(QFileDialog* dialog) {
    static constexpr std::pair<const char*, const char*> kLabelled[] = {{"lookInLabel", "lookInCombo"},
                                                                        {"fileTypeLabel", "fileTypeCombo"}};
    for (const auto& [labelName, pickerName] : kLabelled) {
        auto* label = dialog->findChild<QLabel*>(QLatin1String(labelName));
        auto* picker = dialog->findChild<QWidget*>(QLatin1String(pickerName));
        if (label && picker && !label->buddy()) label->setBuddy(picker);
    }
}

} // namespace

void QtFilePanels::runOpenPanel(QWidget* window, const OpenPanelOptions& options, OpenCompletion completion) {
    QFileDialog* dialog = makeFilePanelDialog(window, options.title, options.nameFilters, options.directory);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // Folder mode needs files to be ruled out; otherwise allowsMultipleSelection decides between
    // one existing file and several.
    if (options.canChooseDirectories && !options.canChooseFiles) {
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
    } else {
        dialog->setFileMode(options.allowsMultipleSelection ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    }
    if (!options.prompt.isEmpty()) dialog->setLabelText(QFileDialog::Accept, options.prompt);
    // finished() comes once, for every way the dialog closes.
    auto done = std::make_shared<OpenCompletion>(std::move(completion));
    // The completion sits behind a shared pointer so that this const lambda can empty it. It is
    // taken out before it is called, so a second signal finds nothing to answer, even if it comes
    // from inside the completion. An accepted dialog without a selected file is answered like a
    // cancelled one.
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, done](int result) {
        if (!*done) return;
        auto answer = std::exchange(*done, nullptr);
        if (result == QDialog::Accepted && !dialog->selectedFiles().isEmpty()) answer(dialog->selectedFiles());
        else answer(std::nullopt);
    });
    labelPickersOf(dialog);
    if (options.modeless) {
        // Replaces the modality the helper set, and has to come before the dialog is shown.
        dialog->setWindowModality(Qt::NonModal);
        dialog->show();  // open() would make it window-modal
    } else {
        dialog->open();
    }
}

void QtFilePanels::runSavePanel(QWidget* window, const SavePanelOptions& options, SaveCompletion completion) {
    QFileDialog* dialog = makeFilePanelDialog(window, options.title, options.nameFilters, options.directory);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // Lets the user name a file that does not exist yet, which the existing-file modes refuse.
    dialog->setFileMode(QFileDialog::AnyFile);
    if (!options.defaultSuffix.isEmpty()) dialog->setDefaultSuffix(options.defaultSuffix);
    if (!options.suggestedName.isEmpty()) dialog->selectFile(options.suggestedName);
    auto done = std::make_shared<SaveCompletion>(std::move(completion));
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, done](int result) {
        if (!*done) return;
        auto answer = std::exchange(*done, nullptr);
        // The list is known to be non-empty here, and a save panel answers with a single path.
        if (result == QDialog::Accepted && !dialog->selectedFiles().isEmpty()) answer(dialog->selectedFiles().first());
        else answer(std::nullopt);
    });
    labelPickersOf(dialog);
    dialog->open();
}

} // namespace Platform
