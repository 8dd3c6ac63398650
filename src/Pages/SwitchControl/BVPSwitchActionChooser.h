#pragma once

#include "Platform/FileTypes.h"
#include "Platform/Lifeline.h"
#include "Platform/Support/BVShortcutWorkflow.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class BVPSwitchControlInputEntity;
class QWidget;

// The choosers behind the open-application and run-shortcut actions of the
// switch sheet: each ends the sheet, asks for the file or the shortcut,
// stores the choice in the switch being edited and shows the sheet again on
// its options step, naming the choice. The sheet is reached through Host, so
// the choosers work for whoever drives the sheet. Main thread only.
class BVPSwitchActionChooser {
public:
    struct Host {
        // The window the sheet is shown on; none ends the edit without a chooser.
        std::function<QWidget*()> window;
        std::function<void()> endSheet;
        // The options step with an action number and a title, or neither.
        std::function<void(std::optional<int> action, std::optional<QString> title)> configureOptions;
        std::function<void()> showSheet;
    };

    // editing: the switch being edited; it outlives the chooser.
    BVPSwitchActionChooser(BVPSwitchControlInputEntity& editing, Host host);
    ~BVPSwitchActionChooser();

    // The file types an application action may open, in order: script text,
    // compiled script, executable, application, script, shell script.
    static const QStringList& openApplicationTypeIdentifiers();
    // The type of each identifier, in order. An identifier the platform does
    // not know is a broken invariant: it stops the process ("type != nil").
    static QList<Platform::FileType> uttypeWithIdentifiers(const QStringList& identifiers);
    // Where the open panel starts: the user's Library/Scripts, else the
    // machine's, else the system's applications folder.
    static QString openApplicationStartFolder();

    void addOpenApplicationAction();
    void addRunShortcutAction();
    bool isOpenApplicationPanelOpen() const { return _panelOpen; }

    // The open panel's answer: the chosen file, or none when cancelled.
    void openApplicationActionFilePanelDidClose(const std::optional<QString>& path);
    // The shortcut picker's answer.
    void shortcutsPickerWindowDidClose(bool confirmed, const std::vector<BVShortcutWorkflow>& selectedWorkflows);

private:
    BVPSwitchControlInputEntity& _editing;
    Host _host;
    bool _panelOpen = false;
    // Answers that come after the chooser is gone are dropped.
    Platform::Lifeline _lifeline;
};
