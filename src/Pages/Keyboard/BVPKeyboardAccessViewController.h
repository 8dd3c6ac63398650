#pragma once

#include "Controls/BVPDeletingTableViewDelegate.h"
#include "Framework/BVPOptionsViewController.h"
#include "Pages/Keyboard/BVPKeyboardAccessClassicView.h"
#include "Pages/Keyboard/BVPKeyboardAccessShortcutTextField.h"
#include "Pages/Keyboard/BVPKeyboardAccessViewModel.h"
#include "Platform/EventTap.h"
#include "Platform/KeyboardCommands.h"

#include <QList>
#include <QPointer>
#include <QVariant>
#include <memory>
#include <mutex>
#include <optional>
#include <variant>

// The controller of the keyboard page's full-keyboard-access section: reads
// the switch and the focus-ring options into its model (the auto-hide delay
// shown within the stepper's range, left as stored until the user sets it,
// then stored within 1 to 300 seconds), writes what the user changes, hands
// the model its curated focus-ring colours and opens the keyboard settings
// pane.
//
// It also holds the command map (a change stores only the chords it changes)
// and records a
// command's new chord: while a capture runs it listens to the shared event
// tap, which swallows every key; the chord the keys form is committed on the
// main queue, where a chord another command holds (or the command itself)
// is refused with a beep.
class QStandardItemModel;
namespace Platform {
class ColorPanel;
}

class BVPKeyboardAccessViewController : public BVPOptionsViewController,
                                        public Platform::EventTapListener,
                                        public BVPKeyboardAccessShortcutTextFieldDelegate,
                                        public BVPDeletingTableViewDelegate,
                                        public BVPKeyboardAccessViewModelDelegate {
    Q_OBJECT
public:
    explicit BVPKeyboardAccessViewController(QObject* parent = nullptr);
    ~BVPKeyboardAccessViewController() override;

    BVPKeyboardAccessViewModel* model() const { return _modelObject.get(); }
    BVPModel* _model() const override { return _modelObject.get(); }
    QString helpAnchorForCurrentState() const override;

    // The refresh: the switch, the instructions, the focus-ring options and
    // the command map.
    void validateControls() override;

    // The model's actions.
    void toggleFullKeyboardAccessEnabled(QObject* sender) override;
    void toggleAutoHide(QObject* sender) override;
    void editAutoHideDelay(QObject* sender) override;
    void toggleIncreaseSizeCheckbox(QObject* sender) override;
    void toggleHighContrastCheckbox(QObject* sender) override;
    void updateColor(QObject* sender = nullptr) override;
    void pressOpenKeyboardPreferences(QObject* sender) override;

    // Commands and their chords.
    void pressRestoreDefaults(QObject* sender) override;
    void beginEditingCommand(const Platform::KeyboardCommand& command) override;
    // Gives the command its default chord, refused with a beep when another
    // command holds it; without a command it only ends the capture.
    void restoreDefaultForCommand(const std::optional<Platform::KeyboardCommand>& command) override;
    void endEditing() override;
    void editCommandSheetWillOpen(const Platform::KeyboardCommand& command) override;
    void editCommandSheetDidClose(bool keep) override;
    // The classic table's row menu and Delete.
    void _restoreDefaultKeyChordForCommand(const Platform::KeyboardCommand& command);
    void _clearKeyChordForCommand(const Platform::KeyboardCommand& command);
    // The chord text of the held map's chord for the command; empty for none.
    QString _localizedDescriptionForCommand(const Platform::KeyboardCommand& command) const;
    const Platform::KeyboardCommandMapRef& keyboardCommandMap() const { return _keyboardCommandMap; }
    bool isCapturing() const { return _capturing; }

    // The event tap's call, on its worker thread.
    bool eventTapDidReceive(const Platform::TapEvent& event) override;

    // The classic view, built and wired on first use (not shown on the page).
    BVPKeyboardAccessClassicView* classicKeyboardAccessView();
    bool optionsSheetIsShown() const { return _optionsSheetIsShown; }
    void pressOptionsButton(QObject* sender);
    void dismissSheet(QObject* sender);
    void selectColorFromPopUp(QObject* sender);
    void controlTextDidEndEditing(QObject* sender);
    void editingStartedForShortcutTextField(BVPKeyboardAccessShortcutTextField* field) override;
    void deletingTableViewDidDelete(BVPDeletingTableView* tableView) override;
    // The row menu, for the row clicked (-1: none).
    void setClickedRow(int row) { _clickedRow = row; }
    void menuWillOpen();
    void pressRestoreDefault(QObject* sender);
    void pressClear(QObject* sender);
    int numberOfRowsInTableView();
    bool tableViewShouldSelectRow(int row);
    bool tableViewIsGroupRow(int row);

    // The classic command table's rows: each category, then its commands.
    using TableItem = std::variant<Platform::KeyboardCommandCategory, Platform::KeyboardCommand>;
    const QList<TableItem>& _tableItems();

    // A physical keyboard with the U.S. layout was attached when the
    // controller was made.
    bool hasUSKeyboard() const { return _hasUSKeyboard; }

    // The delay bounds, in seconds.
    static constexpr double kMinimumAutoHideDelay = 1;
    static constexpr double kMaximumAutoHideDelay = 300;
    // Within 1 to 300 s; a delay that is no number becomes 300.
    static double autoHideDelayWithinRange(double seconds);

protected:
    void showStoredAfterRefusal() override;

private:
    void _setupCommandsTab();
    void _updateCommandsTab();
    // The command map read, shown and stored back as read (a write-back).
    void _writeBackCommandMap();
    void _setKeyboardCommandMap(const Platform::KeyboardCommandMapRef& map);
    void _updateInstructions();
    std::optional<QString> _instructionWithFormat(const char* formatKey, Platform::KeyboardCommandIdentifier identifier) const;
    void _setCurrentCustomizedCommand(const std::optional<Platform::KeyboardCommand>& command);
    void _enableKeyCapture(bool enable);
    static bool _isTabUnavailableForCommand(const Platform::KeyboardCommand& command);
    // From any thread: the clash test and the change run on the main queue.
    void _commitKeyChord(const std::optional<Platform::KeyChord>& chord,
                         const std::optional<Platform::KeyboardCommand>& command);
    void _endCustomization();
    // A refused chord: ends the capture with the alert beep and tells the
    // edit sheet why (none clears what it told).
    void _refuseChord(const QString& why);
    void _tellChordRefusal(const std::optional<QString>& why);
    QString _chordHeldText(const Platform::KeyChord& chord, const Platform::KeyboardCommand& holder) const;
    void _updatePanelUI();
    void _updateAppearanceTab();
    void _setupColorPopupButton();
    // Clamps, shows in the classic controls and stores the delay; the model
    // learns the clamped value on the next refresh.
    void _setAutoHideDelay(double seconds);
    double _shownAutoHideDelay();
    void _showAutoHideDelayInClassicControls(double seconds);
    void _setupClassicView();
    void _reloadClassicTable();
    void _updateColorPopupWithSelectedColor(const std::optional<QColor>& color);
    void _updateCustomColorFromColorPanel(Platform::ColorPanel& panel);
    void _writeClassicColor(const std::optional<QColor>& color);
    void _updateIdentifiersForAutomation();
    std::optional<Platform::KeyboardCommand> commandAtRow(int row);
    // A command and the chord it had (none: no chord).
    struct CommandChord {
        Platform::KeyboardCommand command;
        std::optional<Platform::KeyChord> chord;
    };
    // Gives the command its chord again, unless another command holds that
    // chord by now.
    void _putBackChord(const CommandChord& before);

    bool _hasUSKeyboard = false;
    bool _optionsSheetIsShown = false;
    BVPOwnedWidget<BVPKeyboardAccessClassicView> _classic;
    QStandardItemModel* _tableModel = nullptr;
    QPointer<BVPKeyboardAccessShortcutTextField> _currentShortcutTextField;
    int _clickedRow = -1;
    Platform::KeyboardCommandMapRef _keyboardCommandMap;
    std::optional<QList<TableItem>> _tableItemsCache;
    bool _capturing = false;
    // The capture's state, shared with the tap's worker thread.
    mutable std::mutex _captureMutex;
    std::optional<Platform::KeyboardCommand> _currentCustomizedCommand;
    bool _isTabKeyDown = false;
    std::optional<Platform::KeyChord> _tabKeyChord;
    // The edited command's chord when its edit sheet opened.
    std::optional<CommandChord> _chordBeforeEditSheet;
    Platform::Subscription _screenReaderObserver;
    std::unique_ptr<BVPKeyboardAccessViewModel> _modelObject;
};
