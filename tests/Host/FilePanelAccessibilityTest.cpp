#include "Platform/FilePanels.h"
#include "Support/AccessibilityAudit.h"
#include "Support/TestServices.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Text.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QWidget>

// The open and save panels the program shows (the pages import and export
// through them) pass the accessibility audit: every control in them,
// the pickers of the folder and of the kind of file included, has a name.

namespace {

using FilePanelAccessibilityTest = ServicesTest;

QFileDialog* shownFileDialog() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QFileDialog*>(top); dialog && dialog->isVisible()) return dialog;
    return nullptr;
}

} // namespace

TEST_F(FilePanelAccessibilityTest, TheOpenAndSavePanelsPassTheAudit) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A window of the pane: its pop-ups are read as the pane reads them.
    Vistra::HostingWidget window([] { return Vistra::View(Vistra::Text(Vistra::verbatim(QStringLiteral("Page")))); });
    window.resize(700, 500);
    window.show();
    Platform::QtFilePanels panels;
    const QStringList filters{QStringLiteral("Commands (*.plist)"), QStringLiteral("All files (*)")};
    for (const bool open : {true, false}) {
        SCOPED_TRACE(open ? "open panel" : "save panel");
        int answers = 0;
        if (open) {
            Platform::OpenPanelOptions options;
            options.title = QStringLiteral("Import");
            options.nameFilters = filters;
            options.directory = folder.path();
            panels.runOpenPanel(&window, options, [&answers](const std::optional<QStringList>&) { ++answers; });
        } else {
            Platform::SavePanelOptions options;
            options.title = QStringLiteral("Export");
            options.suggestedName = QStringLiteral("a.plist");
            options.nameFilters = filters;
            options.directory = folder.path();
            panels.runSavePanel(&window, options, [&answers](const std::optional<QString>&) { ++answers; });
        }
        QFileDialog* dialog = shownFileDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(passesClassicAccessibilityAudit(dialog));
        dialog->reject();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(answers, 1);
    }
}
