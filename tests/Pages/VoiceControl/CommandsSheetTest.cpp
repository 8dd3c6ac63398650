#include "CommandsSheetFixture.h"
#include "Controls/HotKeys/BVPVoiceControlConfigKeyEditor.h"
#include "Pages/VoiceControl/VoiceControlActionPopup.h"
#include "Pages/VoiceControl/VoiceControlCommandDescView.h"
#include "Platform/Dictation/DictationCommandCatalogue.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/KeyNames.h"
#include "Platform/Localization.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Support/BVShortcutWorkflow.h"
#include "Support/AccessibilityAudit.h"
#include "Support/KeyInput.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>

namespace Dictation = Platform::Dictation;

namespace {

class CommandsSheetViewTest : public CommandsSheetTest {
protected:
    static constexpr const char* kList = "voiceControlCommandsList";
    // Adds a command through the sheet and gives it a phrase in the editor.
    QString addCommand(Vistra::Inspector& sheet, const QString& phrase) {
        EXPECT_TRUE(sheet.row("AX_VOCAB_PHRASE_ADD").press());
        settle();
        const QString id = sheetModel().selectedIdentifier->value_or(QString());
        EXPECT_TRUE(sheet.rowWithText(Platform::localized("CommandManager.whenISay")).set(phrase));
        settle();
        return id;
    }
    VoiceControlActionPopup* actionPopup(Vistra::Inspector& sheet) {
        QWidget* row = sheet.row("__ACTION_POPUP__").widget();
        return row ? row->findChild<VoiceControlActionPopup*>() : nullptr;
    }
};

} // namespace

TEST_F(CommandsSheetViewTest, ListsTheGroupsAndOffersTheLanguagePickerOnlyForTwoLanguages) {
    auto sheet = openSheet();
    ASSERT_TRUE(sheet.isOpen());
    EXPECT_TRUE(sheet.rowWithText("Show grid").exists());
    EXPECT_TRUE(sheet.row("voiceControlCommandsLanguage").exists());
    EXPECT_TRUE(sheet.row("AX_OK").exists());
    EXPECT_TRUE(sheet.rowWithText(Platform::localized("CommandManager.noCommandSelectedBasic")).isShown());

    ASSERT_TRUE(sheet.rowWithText(Platform::localized("CommandManager.languagePrompt")).exists());
    sheetModel().locale = QString("fr_FR");
    settle();
    EXPECT_TRUE(sheet.rowWithText("Afficher la grille").exists());
    sheet.row("AX_OK").press();
    settle();
    forgetClosedSheet();

    // One served language: no picker.
    ASSERT_NO_FATAL_FAILURE(useOneLanguageCatalogue());
    sheet = openSheet();
    EXPECT_FALSE(sheet.row("voiceControlCommandsLanguage").exists());
    EXPECT_TRUE(sheet.row("AX_OK").exists());
}

TEST_F(CommandsSheetViewTest, ANewCommandIsSelectedGreyedAndStoredOnlyByDone) {
    auto sheet = openSheet();
    ASSERT_TRUE(sheet.row("AX_VOCAB_PHRASE_ADD").press());
    settle();
    const QString id = sheetModel().selectedIdentifier->value_or(QString());
    ASSERT_FALSE(id.isEmpty());
    EXPECT_FALSE(sheet.row("AX_VOCAB_PHRASE_REMOVE").isDisabled());
    // Its row is greyed, with an unchecked checkbox that cannot be switched on.
    const QString noPhrase = Platform::localized("CommandManager.noPhrase");
    ASSERT_TRUE(sheet.rowWithText(noPhrase).exists());
    EXPECT_TRUE(sheet.rowWithText(noPhrase).isDisabled());
    QAbstractButton* checkbox = nullptr;
    for (auto* button : sheet.row(kList).widget()->findChildren<QAbstractButton*>())
        if (button->text() == noPhrase) checkbox = button;
    ASSERT_TRUE(checkbox);
    EXPECT_FALSE(checkbox->isChecked());
    EXPECT_FALSE(checkbox->isEnabled());

    EXPECT_TRUE(sheet.rowWithText(Platform::localized("CommandManager.whenISay")).set("open the mail"));
    settle();
    EXPECT_TRUE(sheet.rowWithText("open the mail").exists());
    closeWithoutDone();
    EXPECT_TRUE(storedCommands().isEmpty());  // no Done: nothing stored

    sheet = openSheet();
    EXPECT_FALSE(sheet.rowWithText("open the mail").exists());
    addCommand(sheet, "open the mail");
    ASSERT_TRUE(sheet.row("AX_OK").press());
    settle();
    EXPECT_FALSE(sheetIsOpen());
    forgetClosedSheet();
    ASSERT_EQ(storedCommands().size(), 1);
    EXPECT_EQ(storedCommands().first().toMap().value("CustomCommands").toMap().value("en_US").toStringList(),
              QStringList{"open the mail"});
    sheet = openSheet();  // a new sheet sees it
    EXPECT_TRUE(sheet.rowWithText("open the mail").exists());
}

TEST_F(CommandsSheetViewTest, DeletingAsksFirstAndOnlyCustomCommandsCanGo) {
    auto sheet = openSheet();
    ASSERT_TRUE(sheet.row(kList).set("Command.ShowGrid"));
    settle();
    EXPECT_TRUE(sheet.row("AX_VOCAB_PHRASE_REMOVE").isDisabled());
    VoiceControlCommandSheetView::deleteSelectedCommand(sheetModel());  // refused: built in
    EXPECT_EQ(sheetModel().selectedIdentifier.get(), QString("Command.ShowGrid"));

    const QString id = addCommand(sheet, "tidy up");
    ASSERT_TRUE(sheet.row("AX_VOCAB_PHRASE_REMOVE").press());
    settle();
    ASSERT_TRUE(sheet.alert().isOpen());
    EXPECT_EQ(sheet.alert().title(), Platform::localized("CommandManager.deleteWarningGeneric"));
    sheet.alert().press(Platform::localized("CommandManager.cancelButton"));
    settle();
    EXPECT_EQ(sheetModel().selectedIdentifier.get(), id);
    EXPECT_TRUE(sheet.rowWithText("tidy up").exists());

    ASSERT_TRUE(sheet.row("AX_VOCAB_PHRASE_REMOVE").press());
    settle();
    sheet.alert().press(Platform::localized("CommandManager.deleteButton"));
    settle();
    EXPECT_FALSE(sheetModel().selectedIdentifier->has_value());
    EXPECT_FALSE(sheet.rowWithText("tidy up").exists());
    EXPECT_TRUE(sheet.rowWithText(Platform::localized("CommandManager.noCommandSelectedBasic")).isShown());
}

TEST_F(CommandsSheetViewTest, TheWhatsNewFilterShowsOnlyWhileItsSwitchIsOn) {
    auto sheet = openSheet();
    EXPECT_FALSE(sheet.row("voiceControlWhatsNew").exists());
    sheet.row("AX_OK").press();
    settle();
    forgetClosedSheet();

    services().featureFlags().simulateEnabled("VoiceControl", "WhatsNew", true);
    sheet = openSheet();
    ASSERT_TRUE(sheet.row("voiceControlWhatsNew").set(true));
    settle();
    EXPECT_TRUE(sheet.rowWithText("Show grid").exists());
    EXPECT_FALSE(sheet.rowWithText("Select all").exists());
}

TEST_F(CommandsSheetViewTest, BuiltInCommandsShowTheirSwitchAndDescription) {
    services().featureFlags().simulateCapability("InternalBuild", false);
    auto sheet = openSheet();
    ASSERT_TRUE(sheet.row(kList).set("Command.TarselSpell"));
    settle();
    EXPECT_TRUE(sheet.rowWithText("Types the letters you spell, one by one.").isShown());
    EXPECT_TRUE(sheet.rowWithText("<letters>").isShown());
    auto guide = sheet.rowWithText(Platform::localized("voiceControl.tarselModeUserGuide.button"));
    ASSERT_TRUE(guide.exists());
    EXPECT_TRUE(guide.isDisabled());  // voice control is off

    auto active = sheet.rowWithText(Platform::localized("CommandManager.active"));
    ASSERT_TRUE(active.exists());
    ASSERT_TRUE(active.set(false));
    EXPECT_FALSE(sheetModel().itemWithIdentifier("Command.TarselSpell")->rawItem->isEnabled());

    ASSERT_TRUE(dictation().setVoiceControlEnabled(true));
    sheetModel().selectedIdentifier = QString("Command.ShowGrid");
    settle();
    sheetModel().selectedIdentifier = QString("Command.TarselSpell");
    settle();
    int posts = 0;
    auto subscription = services().distributedCenter().observe(VoiceControlCommandDescView::showCodingUserGuideNotification,
                                                                [&](const Platform::Notification&) { ++posts; });
    ASSERT_TRUE(sheet.rowWithText(Platform::localized("voiceControl.tarselModeUserGuide.button")).press());
    EXPECT_EQ(posts, 1);
}

TEST_F(CommandsSheetViewTest, ActionsAreChosenFromThePopupAndKeyCaptureStoresTheCombination) {
    BVShortcutWorkflow::simulateAdd({"wf1", "Morning"});
    auto sheet = openSheet();
    addCommand(sheet, "press it");
    auto item = sheetModel().selectedItem();
    VoiceControlActionPopup* popup = actionPopup(sheet);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->text(), Platform::localized("CommandManager.choose"));

    // The run-shortcut submenu lists the shortcuts, then a separator and the app entry.
    QAction* shortcut = popup->actionTitled("Morning");
    ASSERT_TRUE(shortcut);
    shortcut->trigger();
    settle();
    EXPECT_EQ(item->customShortcutsWorkflow.get(), "wf1");
    EXPECT_EQ(actionPopup(sheet)->text(), "Run Shortcut “Morning”");

    actionPopup(sheet)->actionTitled(Platform::localized("CommandManager.action.pressKeyboardCommand"))->trigger();
    settle();
    EXPECT_TRUE(item->editingHotKey.get());
    EXPECT_FALSE(sheet.row("__ACTION_POPUP__").exists());
    auto* editor = sheet.window()->findChild<BVPVoiceControlConfigKeyEditor*>();
    ASSERT_TRUE(editor);
    tapKey(editor, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    settle();
    EXPECT_FALSE(item->editingHotKey.get());
    EXPECT_NE(item->customShortcutKeyCode.get(), 0u);
    EXPECT_EQ(item->rawItem->customProperty("customShortcutKeyCode").toULongLong(), item->customShortcutKeyCode.get());
    EXPECT_EQ(item->customShortcutModifierFlags.get(), Platform::KeyFlags::Control | Platform::KeyFlags::Option);
    EXPECT_EQ(actionPopup(sheet)->text(), item->customActionTitle.get());
    EXPECT_TRUE(item->customActionTitle->startsWith("Press "));

    // URL and menu inputs are text fields bound to the item.
    actionPopup(sheet)->actionTitled(Platform::localized("CommandManager.action.openURL"))->trigger();
    settle();
    ASSERT_TRUE(sheet.rowWithText(Platform::localized("CommandManager.url")).set("https://example.org/a"));
    EXPECT_EQ(item->rawItem->customProperty("customURLStrings").toStringList(), QStringList{"https://example.org/a"});
}

TEST_F(CommandsSheetViewTest, TheSheetPassesTheAccessibilityAudit) {
    auto sheet = openSheet();
    EXPECT_TRUE(passesAccessibilityAudit(sheet.window(), sheet));
    addCommand(sheet, "read it");
    EXPECT_TRUE(passesAccessibilityAudit(sheet.window(), sheet));
    ASSERT_TRUE(sheet.row(kList).set("Command.ShowGrid"));
    settle();
    EXPECT_TRUE(passesAccessibilityAudit(sheet.window(), sheet));
}
