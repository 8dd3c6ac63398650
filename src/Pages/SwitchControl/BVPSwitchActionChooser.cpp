/*
 * Lets the user pick the file or the shortcut that a switch action needs and hands the result back
 * to the switch sheet. Both flows run alike: the sheet is ended, a panel or picker starts with a
 * callback, and the callback leads to a DidClose method that writes the action key and its value
 * into the shared editing entity, reconfigures the options step and shows the sheet again. A
 * cancelled or unusable answer writes nothing, so the entity keeps its former action. The
 * callbacks carry a lifeline token because they can arrive after the chooser has been destroyed.
 */
#include "Pages/SwitchControl/BVPSwitchActionChooser.h"

#include "Framework/BVPUtilities.h"
#include "Pages/SwitchControl/BVPSwitchControlInputEntity.h"
#include "Platform/FilePanels.h"
#include "Platform/Log.h"
#include "Platform/Services.h"
#include "Platform/Support/BVShortcutPickerWindowController.h"
#include "Platform/Support/BVSwitchControl.h"

#include <QFileInfo>
#include <QUrl>
#include <cstdlib>

namespace {
// Action numbers passed to configureOptions after a successful choice, so that the options step
// shows the action just chosen.
constexpr int kSwitchChooserOpenApplicationAction = 5;
constexpr int kSwitchChooserRunShortcutAction = 6;
} // namespace

BVPSwitchActionChooser::BVPSwitchActionChooser(BVPSwitchControlInputEntity& editing, Host host)
    : _editing(editing), _host(std::move(host)) {}

BVPSwitchActionChooser::~BVPSwitchActionChooser() = default;

// Built on the first call and shared by later ones, so callers may keep the returned reference.
const QStringList& BVPSwitchActionChooser::openApplicationTypeIdentifiers() {
    static const QStringList identifiers{
        QStringLiteral("com.orvelle.kestrune.text"),    QStringLiteral("com.orvelle.kestrune.script"),
        QStringLiteral("public.executable"),            QStringLiteral("com.orvelle.application-file"),
        QStringLiteral("public.script"),                QStringLiteral("public.shell-script"),
    };
    return identifiers;
}

QList<Platform::FileType> BVPSwitchActionChooser::uttypeWithIdentifiers(const QStringList& identifiers) {
    QList<Platform::FileType> types;
    for (const QString& identifier : identifiers) {
        std::optional<Platform::FileType> type = Platform::FileTypes::typeWithIdentifier(identifier);
        if (!type) {
            // Skipping an unknown identifier would silently narrow both the panel's filters and
            // the check on the chosen file.
            BVLOG_FAULT() << "type != nil (" << identifier << ")";
            std::abort();
        }
        types.append(*type);
    }
    return types;
}

// Returns the first folder that exists. With home /home/user and an empty system root it tries
// /home/user/Library/Scripts, then /Library/Scripts, then the applications folder under each data
// folder in turn.
QString BVPSwitchActionChooser::openApplicationStartFolder() {
    const Platform::ServicePaths& paths = Platform::Services::current().paths();
    for (const QString& library : {paths.home + QStringLiteral("/Library"), paths.systemRoot + QStringLiteral("/Library")}) {
        const QString scripts = library + QStringLiteral("/Scripts");
        if (QFileInfo(scripts).isDir()) return scripts;
    }
    // The system's applications: the first system data folder that has them.
    for (const QString& dir : paths.dataDirs) {
        const QString applications = dir + QStringLiteral("/applications");
        if (QFileInfo(applications).isDir()) return applications;
    }
    // Returned without testing that it exists, so the caller gets a path in any case.
    return paths.systemRoot + QStringLiteral("/usr/share/applications");
}

void BVPSwitchActionChooser::addOpenApplicationAction() {
    _host.endSheet();
    if (!_host.window()) return;
    // The panel is modeless, so the sheet can be opened again while it is up. A second request
    // then only ends the sheet; the first panel's answer shows it again.
    if (_panelOpen) return;  // one panel at a time
    Platform::OpenPanelOptions options;
    // Used twice: for the panel's name filters and, captured by the callback, for checking the
    // file that comes back.
    const QList<Platform::FileType> types = uttypeWithIdentifiers(openApplicationTypeIdentifiers());
    options.nameFilters = Platform::FileTypes::nameFilters(types);
    options.canChooseFiles = true;
    options.canChooseDirectories = false;
    options.allowsMultipleSelection = false;
    options.directory = openApplicationStartFolder();
    options.prompt = BVPLOCSTR("switch.actionChooserDone.title");
    options.title = BVPLOCSTR("switch.actionChooser.message");
    options.modeless = true;  // a panel of its own, not a sheet
    // Set before the call: if the answer came during it, setting the flag afterwards would leave
    // it true and block later panels.
    _panelOpen = true;
    Platform::Services::current().filePanels().runOpenPanel(
        nullptr, options, [this, alive = _lifeline.token(), types](std::optional<QStringList> paths) {
            // Tested before any member is touched, since this may no longer point to a live
            // chooser.
            if (!alive) return;
            _panelOpen = false;
            std::optional<QString> path;
            if (paths && !paths->isEmpty()) path = paths->first();
            // The panel offers every file for executables: another kind of file is no choice.
            if (path && !Platform::FileTypes::conforms(*path, types)) {
                BVLOG_ERROR() << "Switch action: " << *path << " is no application, script or executable";
                // A rejected file goes on as a cancel, so the sheet returns with the switch
                // unchanged.
                path.reset();
            }
            openApplicationActionFilePanelDidClose(path);
        });
}

void BVPSwitchActionChooser::openApplicationActionFilePanelDidClose(const std::optional<QString>& path) {
    if (path && !path->isEmpty()) {
        _editing.setActionKey(QString::fromLatin1(BVSwitchControlActionOpenApplicationKey));
        // A file address, so that no character of the path reads as a query or fragment.
        bvSwitch_setActionURL(_editing.deviceSettings(), QUrl::fromLocalFile(*path));
        // Only the last suffix is dropped: backup.tar.gz gives backup.tar. A name such as .profile
        // gives an empty string, and the title then stays unset.
        const QString name = QFileInfo(*path).completeBaseName();
        std::optional<QString> title;
        if (!name.isEmpty()) title = BVPLOCSTR("switch.action.openApplication.format").arg(name);
        _host.configureOptions(kSwitchChooserOpenApplicationAction, title);
    } else {
        _host.configureOptions(std::nullopt, std::nullopt);
    }
    _host.showSheet();
}

void BVPSwitchActionChooser::addRunShortcutAction() {
    _host.endSheet();
    QWidget* window = _host.window();
    if (!window) return;
    QStringList preselected;
    const QString current = bvSwitch_shortcutIdentifier(_editing.deviceSettings());
    // The identifier counts only while run-shortcut is the current action; under another action
    // the picker opens with nothing preselected.
    if (_editing.actionKey() == QLatin1String(BVSwitchControlActionRunShortcutKey) && !current.isEmpty())
        preselected << current;
    BVShortcutPickerWindowController::showOnWindow(
        window, preselected, false, BVPLOCSTR("switch.action.runShortcut.prompt"),
        [this, alive = _lifeline.token()](bool confirmed, const std::vector<BVShortcutWorkflow>& chosen) {
            if (alive) shortcutsPickerWindowDidClose(confirmed, chosen);
        });
}

void BVPSwitchActionChooser::shortcutsPickerWindowDidClose(bool confirmed,
                                                           const std::vector<BVShortcutWorkflow>& selectedWorkflows) {
    // Null stands for an empty list, so one condition covers each refusal: not confirmed, nothing
    // chosen, or a shortcut without identifier or name.
    const BVShortcutWorkflow* first = selectedWorkflows.empty() ? nullptr : &selectedWorkflows.front();
    if (confirmed && first && !first->identifier.isEmpty() && !first->name.isEmpty()) {
        _editing.setActionKey(QString::fromLatin1(BVSwitchControlActionRunShortcutKey));
        // The identifier is what the switch keeps; the name serves only for the title shown in the
        // options step.
        bvSwitch_setShortcutIdentifier(_editing.deviceSettings(), first->identifier);
        _host.configureOptions(kSwitchChooserRunShortcutAction,
                               BVPLOCSTR("switch.action.runShortcut.format").arg(first->name));
    } else {
        _host.configureOptions(std::nullopt, std::nullopt);
    }
    _host.showSheet();
}
