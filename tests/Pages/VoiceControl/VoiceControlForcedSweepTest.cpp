/*
 * Runs the voice-control page, its sheets and its classic command windows through the forced
 * sweep, which checks that settings fixed by management lock their rows. Each subject is a maker:
 * a setup that stores the starting values, together with a step that opens the wanted sheet or
 * window through the page's shared controller. The sweep calls the maker itself, so makers must
 * not keep state from one call to the next. The opening steps settle the event queue wherever a
 * later step needs widgets that the earlier one creates.
 */
#include "Pages/VoiceControl/BVPVoiceControlCommandCreationManager.h"
#include "Pages/VoiceControl/BVPVoiceControlCommandCreationWindowController.h"
#include "Pages/VoiceControl/BVPVoiceControlCommandCustomizationViewController.h"
#include "Pages/VoiceControl/BVPVoiceControlCommandPreferencesViewController.h"
#include "Pages/VoiceControl/BVPVoiceControlViewVistra.h"
#include "Platform/Dictation/AudioInputDevices.h"
#include "Platform/Dictation/DictationCommandItem.h"
#include "Platform/Dictation/DictationPreferences.h"
#include "Platform/Dictation/DictationServices.h"
#include "Support/AccessibilityAudit.h"
#include "Support/ForcedSweepSubjects.h"
#include "Support/PageTestSupport.h"
#include "Support/ScopedLocale.h"
#include "Support/TestServices.h"

#include <QCoreApplication>
#include <QItemSelectionModel>
#include <gtest/gtest.h>

#include <functional>

// The voice-control page, its sheets and its classic command editors under
// the forced sweep. Each subject is made under services of its own, so the
// page's controller (one per services) reads the forced values afresh.

namespace {

namespace Dictation = Platform::Dictation;
using CommandsWindow = BVPVoiceControlCommandCustomizationViewController;
using CreationManager = BVPVoiceControlCommandCreationManager;

// Stored as the custom command's phrase and later searched for in the commands table, so both uses
// must share this one value.
const QString kVoiceControlSweptPhrase = QStringLiteral("open the report");

// The page's controller, the one the registry's page shares.
BVPVoiceControlCommandPreferencesViewController& voiceControlSweptController() {
    // Looked up at each call rather than kept, because a reference from one set of services would
    // be wrong under the next.
    return perServicesOwned<BVPVoiceControlCommandPreferencesViewController>();
}

// Two scripted microphones, fading on (its rows show) and English as the
// recognition language; for the command editors, a custom command of it.
SweptSetup voiceControlSweepSetup(bool withCustomCommand) {
    // The flag is captured by value, since the prepare step runs after this function has returned.
    return {.prepare =
                [withCustomCommand] {
                    Dictation::DictationServices& dictation = Platform::Services::current().dictation();
                    // The cast to a reference throws when the services hold another kind of device
                    // list, so a wrong setup stops here instead of sweeping a page without
                    // microphones.
                    dynamic_cast<Dictation::ScriptedAudioInputDevices&>(dictation.audioInputDevices())
                        .setSources({{{}, {QStringLiteral("usb"), QStringLiteral("USB Microphone")}},
                                     {{}, {QStringLiteral("desk"), QStringLiteral("Desk Microphone")}}});
                    dictation.preferences().setLocaleIdentifier(QStringLiteral("en_US"));
                    dictation.preferences().setOverlayFadingEnabled(true);
                    // The page and the sheets need no stored command, so the table stays untouched
                    // for them.
                    if (!withCustomCommand) return;
                    // The item only serves to build a well-formed stored entry, which goes
                    // straight into the command table under its identifier. Its language must
                    // match the recognition language set above, as the phrase is filed by
                    // language.
                    auto item = Dictation::DictationCommandItem::newCustomItem("en_US");
                    item->setCustomProperty("customType", "URL");
                    item->setCustomProperty("customURLStrings", QStringList{"https://example.org"});
                    item->setValueForKey("CustomCommands", "en_US", QStringList{kVoiceControlSweptPhrase});
                    const QString id = item->identifier();
                    const QVariantMap stored = item->storedDictionary();
                    dictation.preferences().updateCommandTable([&](QVariantMap table) {
                        table.insert(id, stored);
                        return table;
                    });
                },
            .size = {640, 900}};
}

// Opens a sheet by setting a flag on the model, the same flag that shows it in the page. The
// function is copied into the lambda because the maker runs later, after the argument is gone.
AuditSubjectMaker voiceControlSweptSheet(std::function<void(BVPVoiceControlViewModel&)> open) {
    return sweptRegisteredSheet(
        BVPPanel::voiceControl,
        [open](const Vistra::Inspector&) { open(*voiceControlSweptController().model()); },
        voiceControlSweepSetup(false));
}

// The classic commands window as the page's controller opens it, with the
// custom command chosen, so its editor shows.
AuditSubjectMaker voiceControlCommandsWindow() {
    return sweptRegisteredWindow(
        BVPPanel::voiceControl,
        [](Vistra::HostingWidget&) -> QWidget* {
            voiceControlSweptController().customizeDictationCommandsPressed(nullptr);
            // The window and its table are filled on later turns of the queue, so they are read
            // only after settling.
            settle();
            CommandsWindow& commands = CommandsWindow::defaultViewController();
            if (!commands.window()) return nullptr;
            QAbstractItemModel* rows = commands.commandsTable()->model();
            // Finds the row by its visible phrase, as its position depends on the other commands
            // listed. Selecting the whole row makes it the current command, and the settle after
            // the loop gives its editor time to appear.
            for (int r = 0; r < rows->rowCount(); ++r)
                if (rows->index(r, 0).data().toString() == kVoiceControlSweptPhrase)
                    commands.commandsTable()->selectionModel()->setCurrentIndex(
                        rows->index(r, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            settle();
            return commands.window();
        },
        voiceControlSweepSetup(true));
}

// The classic window that creates a command from what the user selected.
AuditSubjectMaker voiceControlCreationWindow() {
    return sweptRegisteredWindow(
        BVPPanel::voiceControl,
        [](Vistra::HostingWidget&) -> QWidget* {
            // The creation manager is shared, and a call can be refused. In that case there is no
            // editor, and the step returns null rather than a window left from elsewhere.
            CreationManager& manager = CreationManager::sharedManager();
            // The test's own process stands in as the application in front, since its identifier
            // is sure to belong to a running process.
            if (!manager.startCreatingCommandForAppPID(QCoreApplication::applicationPid(),
                                                       {{6, {QString("https://example.org/a")}}}))
                return nullptr;
            settle();
            // The editor list is checked first, because front() on an empty list is undefined.
            return manager.activeEditors().empty() ? nullptr : manager.activeEditors().front()->window();
        },
        voiceControlSweepSetup(false));
}

using VoiceControlForcedSweepTest = ServicesTest;

} // namespace

TEST_F(VoiceControlForcedSweepTest, ThePageItsSheetsAndItsCommandEditorsLockEachForcedRow) {
    // Held for the whole test, so each subject is built with the same English texts whatever the
    // machine's language is.
    const ScopedDefaultLocale english(QLocale(QStringLiteral("en_US")));
    const struct {
        const char* name;
        AuditSubjectMaker make;
    } subjects[] = {
        {"voice control", sweptRegisteredPage(BVPPanel::voiceControl, voiceControlSweepSetup(false))},
        {"commands sheet", voiceControlSweptSheet([](BVPVoiceControlViewModel& m) { m.showingCommandsSheet = true; })},
        {"vocabulary sheet", voiceControlSweptSheet([](BVPVoiceControlViewModel& m) { m.showingVocabSheet = true; })},
        // A new command's editor, with its Perform: menu.
        {"commands sheet, a new command",
         sweptRegisteredSheet(
             BVPPanel::voiceControl,
             [](const Vistra::Inspector& page) {
                 // The add button exists only once the sheet is open, hence the settle between the
                 // two steps. The second settle lets the new command's editor appear before the
                 // sweep looks at it.
                 voiceControlSweptController().model()->showingCommandsSheet = true;
                 settle();
                 page.sheet().row("AX_VOCAB_PHRASE_ADD").press();
                 settle();
             },
             voiceControlSweepSetup(false))},
        {"classic commands window", voiceControlCommandsWindow()},
        {"command creation window", voiceControlCreationWindow()},
    };
    // A failed subject is reported by name and the loop goes on, so one run shows the state of
    // each subject.
    for (const auto& subject : subjects) {
        SCOPED_TRACE(subject.name);
        EXPECT_TRUE(auditForcedSweep(subject.make)) << subject.name;
    }
}
