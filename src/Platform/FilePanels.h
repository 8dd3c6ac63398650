#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace Platform {

// What an open panel lets the user choose.
struct OpenPanelOptions {
    QString title;
    bool allowsMultipleSelection = false;
    bool canChooseFiles = true;
    bool canChooseDirectories = false;
    // Name filters as the file dialog takes them ("Commands (*.plist)");
    // empty: every file.
    QStringList nameFilters;
    QString directory;  // where it opens; empty: the dialog's own choice
    QString prompt;     // the confirm button's text; empty: the dialog's own
    bool modeless = false;  // a panel of its own that blocks no window
};

// What a save panel suggests.
struct SavePanelOptions {
    QString title;
    QString suggestedName;
    QStringList nameFilters;
    QString defaultSuffix;  // added to a typed name without one ("plist")
    QString directory;
};

// Open and save panels, shown window-modal over their window and answered
// through a completion on the main thread, never with a nested event loop.
// A completion gets the chosen paths (or path), or nothing when the user
// cancelled. Each request is answered exactly once.
class FilePanels {
public:
    using OpenCompletion = std::function<void(std::optional<QStringList> paths)>;
    using SaveCompletion = std::function<void(std::optional<QString> path)>;

    virtual ~FilePanels() = default;
    // window: the window the panel is shown over (may be null).
    virtual void runOpenPanel(QWidget* window, const OpenPanelOptions& options, OpenCompletion completion) = 0;
    virtual void runSavePanel(QWidget* window, const SavePanelOptions& options, SaveCompletion completion) = 0;
};

// QFileDialog, opened with open().
class QtFilePanels final : public FilePanels {
public:
    void runOpenPanel(QWidget* window, const OpenPanelOptions& options, OpenCompletion completion) override;
    void runSavePanel(QWidget* window, const SavePanelOptions& options, SaveCompletion completion) override;
};

} // namespace Platform
