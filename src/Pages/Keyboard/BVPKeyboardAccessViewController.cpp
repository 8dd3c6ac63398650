/*
 * Ties the full-keyboard-access settings to a view model and, once requested, to a classic widget
 * view. Edits reach the toggle, delay and colour methods, which write the store; refreshes put
 * stored values back inside updateProgrammatically, so that they do not count as edits. To record
 * a chord, an event tap feeds eventTapDidReceive, which decides under _captureMutex what a key
 * means and posts the result to the main scheduler. There the held command map is replaced by a
 * new one, and instructions, categories and table rows are rebuilt from it.
 */
#include "Pages/Keyboard/BVPKeyboardAccessViewController.h"

#include "Framework/BVPHelpAnchors.h"
#include "Framework/BVPUtilities.h"
#include "Platform/AlertBeep.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/KeyNames.h"
#include "Platform/KeyboardLayouts.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Platform/Scheduler.h"
#include "Platform/Support/BVKeyboardAccess.h"
#include "Platform/Support/BVClampedStoredReal.h"
#include "Platform/Support/BVKeyboardAccessCommands.h"
#include "Platform/Support/BVNarraLine.h"
#include "Platform/Support/BVPreferences.h"

#include "Controls/BVPDeletingTableView.h"
#include "Controls/ColorSwatch.h"
#include "Pages/Keyboard/BVPKeyboardAccessCommandTableCellView.h"
#include "Platform/ColorPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStandardItemModel>
#include <algorithm>
#include <cmath>

// The order counts: the colour and command set-up write through *_modelObject, so the model comes
// first, and _hasUSKeyboard must be known before the instructions put chords into words.
BVPKeyboardAccessViewController::BVPKeyboardAccessViewController(QObject* parent) : BVPOptionsViewController(parent) {
    setNotificationOfInterest(QString::fromLatin1(BVDomainKeyboardAccessSettingsDidChangeNotification));
    // The screen reader's state affects whether the switch may be changed, so its notification
    // refreshes that part and leaves colours, delay and commands alone.
    _screenReaderObserver = Platform::Services::current().distributedCenter().observe(
        QString::fromLatin1(BVDomainNarraLineSettingsDidChangeNotification),
        [this](const Platform::Notification&) { _updatePanelUI(); });
    _hasUSKeyboard = Platform::attachedKeyboardLayoutIdentifiers().contains(QStringLiteral("U.S."));
    _modelObject = std::make_unique<BVPKeyboardAccessViewModel>();
    _modelObject->setDelegate(this);
    _setupColorPopupButton();
    _setupCommandsTab();
    readPreferences(nullptr);
}

// The tap was given a pointer to this object, so it is taken back first, whether or not a capture
// is running. The classic view goes next, while the members its signals lead to still exist.
BVPKeyboardAccessViewController::~BVPKeyboardAccessViewController() {
    Platform::EventTapManager::shared().unregisterListener(this);
    _classic.reset();
}

QString BVPKeyboardAccessViewController::helpAnchorForCurrentState() const {
    return QString::fromLatin1(BVPHelpAnchorKeyboard);
}

// _updateInstructions works from the map held so far; _updateCommandsTab then fetches the stored
// one and, when that is another object, writes the instructions again.
void BVPKeyboardAccessViewController::validateControls() {
    _updatePanelUI();
    _updateInstructions();
    _updateAppearanceTab();
    _updateCommandsTab();
}

void BVPKeyboardAccessViewController::_updatePanelUI() {
    BVPKeyboardAccessViewModel& m = *_modelObject;
    // While the screen reader runs, the switch may change only where the
    // system supports both together; nothing turns the feature off.
    const bool allowed = !BVNarraLineIsEnabled() ||
                         Platform::Services::current().featureFlags().isSystemFeatureEnabled(
                             QStringLiteral("Accessibility"), QStringLiteral("FullKeyboardAccessNarraLineSupport"));
    const bool enabled = BVKeyboardAccessIsEnabled();
    if (_classic) {
        // toggled is wired to the model, so an unblocked setChecked would send this refresh back
        // as a user's edit.
        const QSignalBlocker blocker(_classic->enabledCheckbox);
        _classic->enabledCheckbox->setChecked(enabled);
        _classic->enabledCheckbox->setEnabled(allowed);
    }
    m.updateProgrammatically([&] {
        m.fullKeyboardAccessToggle = enabled;
        m.fullKeyboardAccessToggleAllowed = allowed;
    });
}

void BVPKeyboardAccessViewController::_updateAppearanceTab() {
    const bool timeoutOn = BVKeyboardAccessIsFocusRingTimeoutEnabled();
    // The delay read is stored again within 1 to 300 s; the model shows it as
    // read and learns the stored value on the next refresh.
    const double delay = _readAutoHideDelay();
    // With 500 stored, the model below gets 500, while the write-back shows 300 in the classic
    // controls and stores it.
    _setAutoHideDelay(delay, AutoHideDelayWrite::reading);
    const std::optional<QColor> color = BVKeyboardAccessFocusRingColor();
    if (_classic) {
        // These boxes feed the model through toggled as well, so they stay silent until their
        // stored states are in.
        for (QCheckBox* box : {_classic->autoHideCheckbox, _classic->increaseSizeCheckbox, _classic->highContrastCheckbox})
            box->blockSignals(true);
        _classic->autoHideCheckbox->setChecked(timeoutOn);
        _classic->autoHideTextField->setEnabled(timeoutOn);
        _classic->autoHideStepper->setEnabled(timeoutOn);
        _classic->increaseSizeCheckbox->setChecked(BVKeyboardAccessIsLargeFocusRingEnabled());
        _classic->highContrastCheckbox->setChecked(BVKeyboardAccessIsFocusRingHighContrastEnabled());
        for (QCheckBox* box : {_classic->autoHideCheckbox, _classic->increaseSizeCheckbox, _classic->highContrastCheckbox})
            box->blockSignals(false);
        _updateColorPopupWithSelectedColor(color);
    }
    BVPKeyboardAccessViewModel& m = *_modelObject;
    m.updateProgrammatically([&] {
        m.autoHideEnabled = timeoutOn;
        m.autoHideDelay = delay;
        m.increaseSize = BVKeyboardAccessIsLargeFocusRingEnabled();
        m.highContrast = BVKeyboardAccessIsFocusRingHighContrastEnabled();
        m.setColor(color);
        m.isUSKeyboard = _hasUSKeyboard;
    });
}

// Gives the colours to the model alone. The classic pop-up is filled later from the model's
// curatedColors, so both views offer the same set in the same order.
void BVPKeyboardAccessViewController::_setupColorPopupButton() {
    static const struct {
        const char* key;
        int red, green, blue;
    } curated[] = {{"caption.color.blue", 0, 122, 255},    {"caption.color.green", 76, 217, 100},
                   {"caption.color.gray", 153, 153, 153},  {"caption.color.orange", 255, 149, 0},
                   {"caption.color.red", 255, 59, 48},     {"caption.color.white", 255, 255, 255},
                   {"caption.color.yellow", 255, 204, 0}};
    QList<std::pair<QString, QColor>> table;
    for (const auto& c : curated) table.append({BVPLOCSTR(c.key), QColor(c.red, c.green, c.blue)});
    BVPKeyboardAccessViewModel& m = *_modelObject;
    m.updateProgrammatically([&] { m.initializeCuratedColorsWithColors(table); });
}

// The stepper is blocked because its valueChanged would put a whole number into the model and lose
// the fraction. A delay of 2.5 shows as 2.5 in the field, in the user's number format, and as 3 in
// the stepper, since lround rounds halves away from zero.
void BVPKeyboardAccessViewController::_showAutoHideDelayInClassicControls(double seconds) {
    if (!_classic) return;
    const QSignalBlocker fieldBlocker(_classic->autoHideTextField);
    const QSignalBlocker stepperBlocker(_classic->autoHideStepper);
    _classic->autoHideTextField->setText(QLocale().toString(seconds, 'f', QLocale::FloatingPointShortest));
    _classic->autoHideStepper->setValue(int(std::lround(seconds)));
}

// fmin and fmax return the other operand when one is not a number, so NaN gives 300 and cannot get
// through. Likewise 0.2 gives 1, 500 gives 300, and 2.5 stays as it is.
double BVPKeyboardAccessViewController::autoHideDelayWithinRange(double seconds) {
    return std::fmax(kMinimumAutoHideDelay, std::fmin(seconds, kMaximumAutoHideDelay));
}

// The stored delay as it is; one that is no number as 300 s, what storing it
// makes of it (logged).
double BVPKeyboardAccessViewController::_readAutoHideDelay() {
    const BVSetting<double>& delaySetting = BVKeyboardAccessFocusRingTimeoutSetting();
    const double stored = delaySetting.get();
    // A finite delay goes back as it is even when out of range; _setAutoHideDelay does the
    // clamping.
    if (std::isfinite(stored)) return stored;
    return BVClampedStoredReal(delaySetting.key, stored, kMinimumAutoHideDelay, kMaximumAutoHideDelay,
                               autoHideDelayWithinRange(stored));
}

void BVPKeyboardAccessViewController::_setAutoHideDelay(double seconds, AutoHideDelayWrite write) {
    // The clamped value is what the controls show and what is stored: typing 500 leaves 300 in the
    // field.
    const double value = autoHideDelayWithinRange(seconds);
    const auto store = [this, value] {
        _showAutoHideDelayInClassicControls(value);
        // Not while management forces the delay.
        if (!BVKeyboardAccessFocusRingTimeoutSetting().isForced()) BVKeyboardAccessSetFocusRingTimeout(value);
    };
    // A refresh's write the store refuses is not followed by another
    // refresh (which would write again): the model shows the delay read.
    // It stores what was read, so it is a write-back: once refused, it is not
    // tried again until the user or another writer changes the file.
    if (write == AutoHideDelayWrite::reading) writeBack(store);
    else writeQuietly(store);
}

void BVPKeyboardAccessViewController::showStoredAfterRefusal() {
    // Refused (the key is forced): show what is stored, on a later turn.
    QPointer<BVPKeyboardAccessViewController> self(this);
    // Reading at once would change the model while the refused edit is still being handled. The
    // QPointer covers a controller that is destroyed before its turn comes.
    Platform::Scheduler::main().postAfter(0, [self] {
        if (self) self->readPreferences(nullptr);
    });
}

void BVPKeyboardAccessViewController::toggleFullKeyboardAccessEnabled(QObject*) {
    // By now the model holds the new state, so the value comes from there and not from the sender.
    // What set returns is passed on to writeQuietly, so that a refusal can be noticed.
    writeQuietly([this] { return BVKeyboardAccessIsEnabledSetting().set(_modelObject->fullKeyboardAccessToggle.get()); });
}

void BVPKeyboardAccessViewController::toggleAutoHide(QObject*) {
    if (_classic) {
        // Done by hand, because the write below is made with listening paused and so brings no
        // refresh that would enable or disable these two.
        _classic->autoHideTextField->setEnabled(_modelObject->autoHideEnabled.get());
        _classic->autoHideStepper->setEnabled(_modelObject->autoHideEnabled.get());
    }
    writeQuietly([this] {
        return BVKeyboardAccessIsFocusRingTimeoutEnabledSetting().set(_modelObject->autoHideEnabled.get());
    });
}

void BVPKeyboardAccessViewController::editAutoHideDelay(QObject*) { _setAutoHideDelay(_modelObject->autoHideDelay.get()); }

void BVPKeyboardAccessViewController::toggleIncreaseSizeCheckbox(QObject*) {
    writeQuietly([this] { return BVKeyboardAccessIsLargeFocusRingEnabledSetting().set(_modelObject->increaseSize.get()); });
}

void BVPKeyboardAccessViewController::toggleHighContrastCheckbox(QObject*) {
    writeQuietly([this] {
        return BVKeyboardAccessIsFocusRingHighContrastEnabledSetting().set(_modelObject->highContrast.get());
    });
}

void BVPKeyboardAccessViewController::updateColor(QObject*) {
    // Written while listening: the page hears its own colour change.
    if (BVPreferenceIsForced(QString::fromLatin1(BVKeyboardAccessFocusRingColorKey))) {
        // Nothing is written here, so no notification will follow to put the stored colour back
        // into the model; the re-read has to be asked for.
        showStoredAfterRefusal();
        return;
    }
    BVKeyboardAccessSetFocusRingColor(_modelObject->color());
}

void BVPKeyboardAccessViewController::pressOpenKeyboardPreferences(QObject*) {
    switchToPanel(QStringLiteral("com.orvelle.preference.keyboard"), QStringLiteral("shortcutsTab"));
}

// Commands and their chords.

namespace {
using Platform::KeyboardCommand;
using Platform::KeyChord;
using KbdCommandId = Platform::KeyboardCommandIdentifier;
} // namespace

void BVPKeyboardAccessViewController::_setupCommandsTab() { _writeBackCommandMap(); }

void BVPKeyboardAccessViewController::_updateCommandsTab() {
    _writeBackCommandMap();
    // Must go before the reload: _reloadClassicTable takes its rows from _tableItems(), which
    // would otherwise hand out the old list.
    _tableItemsCache.reset();
    _reloadClassicTable();
}

void BVPKeyboardAccessViewController::_writeBackCommandMap() {
    // A fresh map object each time, so it is stored again as read. Storing
    // what was read is a write-back: once refused, reading again (as a
    // refusal makes the page do) does not try it again, so a refusal never
    // loops.
    writeBack([&] {
        _setKeyboardCommandMap(BVKeyboardAccessCommandMap());
    });
}

void BVPKeyboardAccessViewController::_setKeyboardCommandMap(const Platform::KeyboardCommandMapRef& map) {
    // Compares the map objects and not their chords, so a new object with equal contents is still
    // stored and shown.
    if (map == _keyboardCommandMap) return;
    writeQuietly([&map] {
        // Entry by entry: the stored entries of other commands stay.
        if (map && !BVKeyboardAccessCommandMapIsForced()) BVPStoreKeyboardCommandMap(*map);
    });
    // Held before the instructions are rebuilt, as those look up their chords in
    // _keyboardCommandMap.
    _keyboardCommandMap = map;
    _updateInstructions();
    BVPKeyboardAccessViewModel& m = *_modelObject;
    m.updateProgrammatically([&] {
        m.commandKeyboardMap = map;
        m.buildCategories();
    });
}

// The new map is told which commands exist and is given no chords, so none of the user's choices
// carry over. The commands tab is then read from the store again, so the table shows what was
// really kept.
void BVPKeyboardAccessViewController::pressRestoreDefaults(QObject*) {
    auto map = std::make_shared<Platform::KeyboardCommandMap>();
    map->setAvailableCommands(BVKeyboardAccessAvailableCommands());
    _setKeyboardCommandMap(map);
    _updateCommandsTab();
}

// Empty when there is no map or the command has no chord. The instructions leave such a command
// out, and the table shows a blank field.
QString BVPKeyboardAccessViewController::_localizedDescriptionForCommand(const KeyboardCommand& command) const {
    const std::optional<KeyChord> chord = _keyboardCommandMap ? _keyboardCommandMap->chordForCommand(command) : std::nullopt;
    return chord ? chord->displayText(1, _hasUSKeyboard) : QString();
}

std::optional<QString> BVPKeyboardAccessViewController::_instructionWithFormat(const char* formatKey,
                                                                               KbdCommandId identifier) const {
    const KeyboardCommand command(identifier);
    // A command that is not available here gets no line, even if the map knows a chord for it.
    if (!BVKeyboardAccessAvailableCommands().contains(command)) return std::nullopt;
    const QString chord = _localizedDescriptionForCommand(command);
    if (chord.isEmpty()) return std::nullopt;
    return BVPLOCSTR(formatKey).arg(chord);
}

void BVPKeyboardAccessViewController::_updateInstructions() {
    QStringList lines;
    const auto add = [&](const char* key, KbdCommandId identifier) {
        if (std::optional<QString> line = _instructionWithFormat(key, identifier)) lines << *line;
    };
    add("keyboard.access.instruction.help", KbdCommandId::Help);
    add("keyboard.access.instruction.forward", KbdCommandId::GoToNextElement);
    add("keyboard.access.instruction.backward", KbdCommandId::GoToPreviousElement);
    add("keyboard.access.instruction.activate", KbdCommandId::PerformDefaultAction);
    // The four directions share one line, their chords joined as the user's language writes a
    // list. A direction without a chord drops out, and with none left the whole line is omitted.
    QStringList arrows;
    for (KbdCommandId id : {KbdCommandId::MoveUp, KbdCommandId::MoveDown, KbdCommandId::MoveLeft, KbdCommandId::MoveRight}) {
        const QString text = _localizedDescriptionForCommand(KeyboardCommand(id));
        if (!text.isEmpty()) arrows << text;
    }
    if (!arrows.isEmpty()) lines << BVPLOCSTR("keyboard.access.instruction.group").arg(QLocale().createSeparatedList(arrows));
    add("keyboard.access.instruction.insideNext", KbdCommandId::MoveInsideNext);
    add("keyboard.access.instruction.insidePrevious", KbdCommandId::MoveInsidePrevious);
    const QString instruction = lines.join(u'\n');
    if (_classic) _classic->detailedInstructionTextfield->setText(instruction);
    BVPKeyboardAccessViewModel& m = *_modelObject;
    m.updateProgrammatically([&] { m.detailedInstruction = instruction; });
}

// The tap callback reads the command under the same mutex and may run on another thread.
void BVPKeyboardAccessViewController::_setCurrentCustomizedCommand(const std::optional<KeyboardCommand>& command) {
    std::lock_guard lock(_captureMutex);
    _currentCustomizedCommand = command;
}

// The command is in place before the capture starts, so the first key already has something to be
// assigned to.
void BVPKeyboardAccessViewController::beginEditingCommand(const KeyboardCommand& command) {
    _setCurrentCustomizedCommand(command);
    _enableKeyCapture(true);
}

void BVPKeyboardAccessViewController::_enableKeyCapture(bool enable) {
    Platform::EventTapManager& tap = Platform::EventTapManager::shared();
    // Stops the keys and no more: the model's listeningForCommand is reset by _endCustomization,
    // which calls this.
    if (!enable) {
        tap.unregisterListener(this);
        _capturing = false;
        return;
    }
    {
        // A Tab held when the last capture ended is not part of this one.
        std::lock_guard lock(_captureMutex);
        _isTabKeyDown = false;
        _tabKeyChord.reset();
    }
    // Registered after the Tab state is reset and the mutex released, because keys may arrive from
    // here on and their handling takes that mutex.
    tap.registerListener(this, Platform::EventTapKind::Keyboard, false);
    _capturing = true;
    BVPKeyboardAccessViewModel& m = *_modelObject;
    m.updateProgrammatically([&] {
        // A refusal from an earlier attempt disappears once a new one begins.
        m.chordRefusal = std::nullopt;
        m.listeningForCommand = true;
    });
}

// Answers true to let an event through and false to swallow it. The chord is worked out before the
// mutex is taken, and the mutex is released before anything is committed. The command is copied
// under the lock and travels with the chord, so a chord is not given to a command chosen
// afterwards.
bool BVPKeyboardAccessViewController::eventTapDidReceive(const Platform::TapEvent& event) {
    namespace TapDeviceFlags = Platform::TapDeviceFlags;
    using Platform::TapEventType;
    // Keys produced by software are not recorded and still reach their application during a
    // capture.
    if (event.isSynthesized) return true;

    Platform::KeyboardEventRecord record;
    record.usbKeyCode = Platform::usbKeyCodeForKeyCode(event.keyCode);
    record.character = event.characters.toLower();
    // The backup is the key's label, kept when it is one character long; a longer or missing label
    // leaves it empty.
    record.backupCharacter = Platform::KeyNames::label(event.keyCode).toLower();
    if (record.backupCharacter.size() != 1) record.backupCharacter.clear();
    record.isDown = event.type == TapEventType::KeyDown;
    record.isRepeat = event.isRepeat;
    record.isModifiersChanged = event.type == TapEventType::ModifiersChanged;
    const std::uint32_t sides = event.deviceFlags;
    record.leftCommand = sides & TapDeviceFlags::LeftCommand;
    record.rightCommand = sides & TapDeviceFlags::RightCommand;
    record.leftOption = sides & TapDeviceFlags::LeftOption;
    record.rightOption = sides & TapDeviceFlags::RightOption;
    record.leftShift = sides & TapDeviceFlags::LeftShift;
    record.rightShift = sides & TapDeviceFlags::RightShift;
    record.leftControl = sides & TapDeviceFlags::LeftControl;
    record.rightControl = sides & TapDeviceFlags::RightControl;
    // An event may carry the general Command flag without saying which side is down. It counts as
    // the left key then, so Command is not lost from the chord; Control below is treated alike.
    if (!record.leftCommand && !record.rightCommand && (event.modifierFlags & Platform::KeyFlags::Command))
        record.leftCommand = true;
    if (!record.leftControl && !record.rightControl && (event.modifierFlags & Platform::KeyFlags::Control))
        record.leftControl = true;
    KeyChord chord = record.chord();

    std::unique_lock lock(_captureMutex);
    const std::optional<KeyboardCommand> command = _currentCustomizedCommand;
    if (event.type == TapEventType::KeyDown || event.type == TapEventType::ModifiersChanged) {
        // A modifier alone decides nothing: the next key-down brings the modifier flags with it.
        if (event.type == TapEventType::ModifiersChanged) return false;
        if (event.keyCode == Platform::KeyCodes::Tab) _isTabKeyDown = true;
        else if (event.keyCode == Platform::KeyCodes::Escape) {
            // Escape gives up the capture and leaves the chord as it was, whatever modifiers are
            // held. It is therefore not available as a chord here.
            lock.unlock();
            _endCustomization();
            return false;
        } else if (event.keyCode == Platform::KeyCodes::Delete) {
            // The empty chord means that the command shall have none. That differs from an absent
            // chord, which restoreDefaultForCommand uses to go back to the default.
            lock.unlock();
            _commitKeyChord(KeyChord(), command);
            return false;
        }
        // A held Tab acts like a modifier: with Tab down, pressing H adds Tab to the keys of the
        // chord for H.
        if (_isTabKeyDown && !chord.containsKey(Platform::KeyGlyphs::Tab)) {
            QStringList keys = chord.keys();
            keys << Platform::KeyGlyphs::Tab;
            chord = KeyChord(keys);
        }
        if (chord.keys() == QStringList{Platform::KeyGlyphs::Tab}) {
            _tabKeyChord = chord;  // Tab alone is decided on its release
            return false;
        }
        // Another key has joined, so the waiting Tab is dropped; otherwise its release would
        // commit a second chord.
        _tabKeyChord.reset();
        lock.unlock();
        _commitKeyChord(chord, command);
        return false;
    }
    if (event.keyCode == Platform::KeyCodes::Tab) {
        // Key-downs and modifier changes have returned above, so this is a release. Tab down and
        // up commits Tab alone; Tab down, H down, Tab up finds nothing waiting, as the pair was
        // committed when H went down.
        const std::optional<KeyChord> pending = std::exchange(_tabKeyChord, std::nullopt);
        _isTabKeyDown = false;
        lock.unlock();
        if (pending) _commitKeyChord(*pending, command);
    }
    return false;  // while a capture runs no key reaches any application
}

// Concerns a single command, for which _commitKeyChord refuses a chord containing Tab, be it alone
// or with other keys.
bool BVPKeyboardAccessViewController::_isTabUnavailableForCommand(const KeyboardCommand& command) {
    return command.standardIdentifier() == KbdCommandId::TogglePassThroughMode;
}

// Does its work later on the main scheduler, because it is also called from the tap callback,
// while the map, the model and the widgets are used from the main queue. Without a command or a
// map it just ends the capture. A chord that is refused leaves the map as it is.
void BVPKeyboardAccessViewController::_commitKeyChord(const std::optional<KeyChord>& chord,
                                                      const std::optional<KeyboardCommand>& command) {
    QPointer<BVPKeyboardAccessViewController> self(this);
    Platform::Scheduler::main().post([self, chord, command] {
        if (!self) return;
        // On the main queue, against the map held now.
        const Platform::KeyboardCommandMapRef map = self->_keyboardCommandMap;
        if (!command || !map) {
            self->_endCustomization();
            return;
        }
        if (_isTabUnavailableForCommand(*command) && chord && chord->containsKey(Platform::KeyGlyphs::Tab))
            return self->_refuseChord(BVPLOCSTR("keyboard.access.tabUnavailable %@").arg(command->localizedName()));
        // An absent chord cannot clash with anything, so the lookup is left out for it.
        if (const std::optional<KeyboardCommand> holder = chord ? map->commandForChord(*chord) : std::nullopt)
            return self->_refuseChord(self->_chordHeldText(*chord, *holder));
        // The new map is stored before the capture ends, because ending it reads the commands
        // again for the table.
        self->_setKeyboardCommandMap(map->mapBySettingChord(*command, chord));
        self->_endCustomization();
    });
}

// Ending the capture is itself posted and so happens after the message is set. It does not touch
// chordRefusal: the message stays until a new capture starts or a default is restored.
void BVPKeyboardAccessViewController::_refuseChord(const QString& why) {
    _endCustomization();
    Platform::playAlertBeep();
    _tellChordRefusal(why);
}

void BVPKeyboardAccessViewController::_tellChordRefusal(const std::optional<QString>& why) {
    BVPKeyboardAccessViewModel& m = *_modelObject;
    m.updateProgrammatically([&] { m.chordRefusal = why; });
}

QString BVPKeyboardAccessViewController::_chordHeldText(const KeyChord& chord, const KeyboardCommand& holder) const {
    // Both texts go into one arg call, so a percent sign in the chord's text cannot be taken for
    // the second placeholder.
    return BVPLOCSTR("keyboard.access.chordHeld %@ %@")
        .arg(chord.displayText(1, _hasUSKeyboard), holder.localizedName());
}

// Puts one command back to its default, unless that chord now belongs to another command. The
// clash is looked up when the posted work runs, against the map held at that moment.
void BVPKeyboardAccessViewController::restoreDefaultForCommand(const std::optional<KeyboardCommand>& command) {
    _setCurrentCustomizedCommand(command);
    QPointer<BVPKeyboardAccessViewController> self(this);
    Platform::Scheduler::main().post([self, command] {
        if (!self) return;
        const Platform::KeyboardCommandMapRef map = self->_keyboardCommandMap;
        if (command && map) {
            const std::optional<KeyChord> chord = Platform::KeyboardCommandMap::defaultChord(*command);
            // If A's default now belongs to B, A is refused and the message names B. If A itself
            // still holds it, or A has no default, the restore goes on.
            const std::optional<KeyboardCommand> holder = chord ? map->commandForChord(*chord) : std::nullopt;
            if (holder && *holder != *command) {
                // Another command holds the default now: both keep their chords.
                return self->_refuseChord(self->_chordHeldText(*chord, *holder));
            }
            // The map gets no chord for the command, rather than the default written out as if the
            // user had chosen it.
            self->_setKeyboardCommandMap(map->mapBySettingChord(*command, std::nullopt));
            self->_tellChordRefusal(std::nullopt);
        }
        self->_endCustomization();
    });
}

void BVPKeyboardAccessViewController::_restoreDefaultKeyChordForCommand(const KeyboardCommand& command) {
    _setCurrentCustomizedCommand(command);
    // A command that has no default gets the empty chord, the same as clearing it.
    _commitKeyChord(Platform::KeyboardCommandMap::defaultChord(command).value_or(KeyChord()), command);
}

void BVPKeyboardAccessViewController::_clearKeyChordForCommand(const KeyboardCommand& command) {
    _setCurrentCustomizedCommand(command);
    _commitKeyChord(KeyChord(), command);
}

void BVPKeyboardAccessViewController::endEditing() { _endCustomization(); }

// Posted, so that the tap callback or focus handler that asked for it has returned before the
// listener is removed and the table's rows are replaced. It may be called when no capture runs; it
// then just refreshes.
void BVPKeyboardAccessViewController::_endCustomization() {
    QPointer<BVPKeyboardAccessViewController> self(this);
    Platform::Scheduler::main().post([self] {
        if (!self) return;
        self->_enableKeyCapture(false);
        if (auto* field = self->_currentShortcutTextField.data()) {
            // Forgotten before the focus is cleared: losing focus emits editingEnded, and for a
            // field that is still current that would post this whole step again.
            self->_currentShortcutTextField = nullptr;
            field->clearFocus();
        }
        // Replaces the row widgets, the field among them, so it comes after the last use of the
        // field.
        self->_updateCommandsTab();
        BVPKeyboardAccessViewModel& m = *self->_modelObject;
        m.updateProgrammatically([&] {
            // Built here as well, so the model's list is renewed even when the write-back above is
            // not tried again and no new map arrives.
            m.buildCategories();
            m.listeningForCommand = false;
        });
    });
}

// Flattens the categories into rows, each heading followed by its commands: two categories with 2
// and 3 commands give 7 rows, with headings at 0 and 3. Table, row menu and deleting use positions
// in this list. The reference is good until _updateCommandsTab drops the cache.
const QList<BVPKeyboardAccessViewController::TableItem>& BVPKeyboardAccessViewController::_tableItems() {
    if (!_tableItemsCache) {
        QList<TableItem> items;
        const QList<KeyboardCommand> available =
            _keyboardCommandMap ? _keyboardCommandMap->availableCommands() : QList<KeyboardCommand>();
        for (const auto& category : Platform::KeyboardCommandCategory::categoriesForCommands(available)) {
            items << category;
            for (const KeyboardCommand& command : category.commands()) items << command;
        }
        _tableItemsCache = items;
    }
    return *_tableItemsCache;
}

// The classic view.

BVPKeyboardAccessClassicView* BVPKeyboardAccessViewController::classicKeyboardAccessView() {
    if (!_classic) {
        // Assigned before _setupClassicView, which works on *_classic; the stored values are read
        // in last, when the controls exist and the pop-up has its entries.
        _classic = new BVPKeyboardAccessClassicView;
        _setupClassicView();
        readPreferences(nullptr);
    }
    return _classic;
}

void BVPKeyboardAccessViewController::_setupClassicView() {
    BVPKeyboardAccessClassicView& v = *_classic;
    BVPKeyboardAccessViewModel& m = *_modelObject;
    // The classic switches set the model and do not write the store themselves, so both views
    // share one way of saving.
    QObject::connect(v.enabledCheckbox, &QCheckBox::toggled, this, [&m](bool on) { m.fullKeyboardAccessToggle = on; });
    QObject::connect(v.autoHideCheckbox, &QCheckBox::toggled, this, [&m](bool on) { m.autoHideEnabled = on; });
    QObject::connect(v.increaseSizeCheckbox, &QCheckBox::toggled, this, [&m](bool on) { m.increaseSize = on; });
    QObject::connect(v.highContrastCheckbox, &QCheckBox::toggled, this, [&m](bool on) { m.highContrast = on; });
    QObject::connect(v.autoHideStepper, &QSpinBox::valueChanged, this, [&m](int value) { m.autoHideDelay = double(value); });
    // editingFinished comes with Enter or when the focus leaves, so a half-typed number is not
    // stored.
    QObject::connect(v.autoHideTextField, &QLineEdit::editingFinished, this,
                     [this] { controlTextDidEndEditing(_classic ? _classic->autoHideTextField : nullptr); });
    // activated comes from the user's pick and not from setCurrentIndex. It also comes when the
    // same entry is picked again, so choosing the custom entry twice opens the colour panel twice.
    QObject::connect(v.colorPopUpButton, &QComboBox::activated, this, [this] { selectColorFromPopUp(nullptr); });
    QObject::connect(v.optionsButton, &QPushButton::clicked, this, [this] { pressOptionsButton(nullptr); });
    QObject::connect(v.optionsSheetDismissButton, &QPushButton::clicked, this,
                     [this] { dismissSheet(_classic ? _classic->optionsSheetDismissButton : nullptr); });
    QObject::connect(v.keyboardPreferencesButton, &QPushButton::clicked, this,
                     [this] { pressOpenKeyboardPreferences(nullptr); });
    QObject::connect(v.restoreDefaultsButton, &QPushButton::clicked, this, [this] { pressRestoreDefaults(nullptr); });
    QObject::connect(v.restoreDefaultShortcutMenuItem, &QAction::triggered, this, [this] { pressRestoreDefault(nullptr); });
    QObject::connect(v.clearShortcutMenuItem, &QAction::triggered, this, [this] { pressClear(nullptr); });
    QObject::connect(v.keyboardShortcutsTableView, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (!_classic) return;
        // Remembered for the menu's actions, which carry no position. A click below the last row
        // gives -1, for which the actions do nothing.
        _clickedRow = _classic->keyboardShortcutsTableView->indexAt(at).row();
        menuWillOpen();
        // The table reports the point relative to its viewport, so the viewport has to translate
        // it.
        _classic->rowMenu->popup(_classic->keyboardShortcutsTableView->viewport()->mapToGlobal(at));
    });

    // The colour pop-up and the curated colours, in the order of their names.
    QComboBox* popUp = v.colorPopUpButton;
    popUp->clear();
    // The default and custom entries are found by their data, so their titles can be translated
    // freely.
    popUp->addItem(BVPLOCSTR("global.default"), QStringLiteral("Default"));
    for (const NamedColor& color : m.curatedColors) ColorSwatch::addItemWithTitle(popUp, color.name, color.color);
    popUp->insertSeparator(popUp->count());
    // Has to remain the last entry: _updateColorPopupWithSelectedColor clears the swatch at the
    // last index.
    popUp->addItem(BVPLOCSTR("global.custom"), QStringLiteral("Custom"));

    v.autoHideStepper->setRange(int(kMinimumAutoHideDelay), int(kMaximumAutoHideDelay));
    v.autoHideStepper->setSingleStep(1);

    _tableModel = new QStandardItemModel(&v);
    v.keyboardShortcutsTableView->setModel(_tableModel);
    v.keyboardShortcutsTableView->setDelegate(this);
    // finished is emitted for accepting and rejecting alike, so the sheet can be opened again
    // after either.
    QObject::connect(v.optionsSheet, &QDialog::finished, this, [this] { _optionsSheetIsShown = false; });
    _reloadClassicTable();
    _updateIdentifiersForAutomation();
}

// These object names are fixed identifiers for automation and are not translated; changing one
// breaks whatever looks the control up by it.
void BVPKeyboardAccessViewController::_updateIdentifiersForAutomation() {
    BVPKeyboardAccessClassicView& v = *_classic;
    const std::pair<QObject*, const char*> names[] = {
        {v.enabledCheckbox, "AX_FKA_ENABLE_CHECKBOX"},
        {v.optionsButton, "AX_FKA_OPTIONS"},
        {v.keyboardPreferencesButton, "AX_FKA_KEYBOARD_PREFERENCES"},
        {v.optionsSheetDismissButton, "AX_FKA_OPTIONS_OK"},
        {v.autoHideCheckbox, "AX_FKA_AUTO_HIDE_CHECKBOX"},
        {v.autoHideTextField, "AX_FKA_AUTO_HIDE_TEXT_FIELD"},
        {v.autoHideStepper, "AX_FKA_AUTO_HIDE_STEPPER"},
        {v.increaseSizeCheckbox, "AX_FKA_INCREASE_SIZE_CHECKBOX"},
        {v.highContrastCheckbox, "AX_FKA_HIGH_CONTRAST_CHECKBOX"},
        {v.colorPopUpButton, "AX_FKA_COLOR_POP_UP"},
        {v.keyboardShortcutsTableView, "AX_FKA_COMMANDS_TABLE"},
        {v.restoreDefaultsButton, "AX_FKA_COMMANDS_RESTORE_DEFAULTS"},
    };
    for (const auto& [object, name] : names) object->setObjectName(QString::fromLatin1(name));
}

// Rebuilds the rows from nothing in the order of _tableItems(), so that a table row and an item
// share one index; commandAtRow depends on that.
void BVPKeyboardAccessViewController::_reloadClassicTable() {
    if (!_classic || !_tableModel) return;
    BVPDeletingTableView* table = _classic->keyboardShortcutsTableView;
    _tableModel->clear();
    // clear() has removed the column along with the rows.
    _tableModel->setColumnCount(1);
    const QList<TableItem>& items = _tableItems();
    for (int row = 0; row < items.size(); ++row) {
        auto* item = new QStandardItem;
        if (const auto* category = std::get_if<Platform::KeyboardCommandCategory>(&items[row])) {
            item->setText(category->localizedName());
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
            item->setFlags(Qt::ItemIsEnabled);  // a group row: not selectable
            _tableModel->appendRow(item);
            continue;
        }
        const KeyboardCommand command = std::get<KeyboardCommand>(items[row]);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // The cell widget shows the name, so the item keeps no display text and gives the name to
        // assistive technology alone.
        item->setData(command.localizedName(), Qt::AccessibleTextRole);
        _tableModel->appendRow(item);
        auto* cell = new BVPKeyboardAccessCommandTableCellView;
        cell->nameLabel()->setText(command.localizedName());
        BVPKeyboardAccessShortcutTextField* field = cell->commandTextfield;
        field->setText(_localizedDescriptionForCommand(command));
        field->setAccessibleName(command.localizedName());
        field->keyboardShortcutDelegate = this;
        // Focus leaving a field that is not being recorded ends nothing. _endCustomization relies
        // on this when it forgets the field first.
        QObject::connect(field, &BVPKeyboardAccessShortcutTextField::editingEnded, this, [this, field] {
            if (_currentShortcutTextField == field) _endCustomization();
        });
        // Needs the item to be in the model already, as an index that is not valid takes no
        // widget. The table owns the cell from here on.
        table->setIndexWidget(_tableModel->index(row, 0), cell);
    }
}

int BVPKeyboardAccessViewController::numberOfRowsInTableView() { return int(_tableItems().size()); }

bool BVPKeyboardAccessViewController::tableViewIsGroupRow(int row) {
    const QList<TableItem>& items = _tableItems();
    return row >= 0 && row < items.size() && std::holds_alternative<Platform::KeyboardCommandCategory>(items[row]);
}

bool BVPKeyboardAccessViewController::tableViewShouldSelectRow(int row) { return commandAtRow(row).has_value(); }

// Answers none for a heading and for a row outside the list, -1 included, so callers may pass the
// row of an invalid index unchecked.
std::optional<KeyboardCommand> BVPKeyboardAccessViewController::commandAtRow(int row) {
    const QList<TableItem>& items = _tableItems();
    if (row < 0 || row >= items.size()) return std::nullopt;
    if (const auto* command = std::get_if<KeyboardCommand>(&items[row])) return *command;
    return std::nullopt;
}

void BVPKeyboardAccessViewController::editingStartedForShortcutTextField(BVPKeyboardAccessShortcutTextField* field) {
    if (!_classic || !_tableModel) return;
    BVPDeletingTableView* table = _classic->keyboardShortcutsTableView;
    // A field does not know its row, so the cell that holds it is searched for. Heading rows have
    // no cell widget and are passed over.
    for (int row = 0; row < _tableModel->rowCount(); ++row) {
        auto* cell = qobject_cast<BVPKeyboardAccessCommandTableCellView*>(table->indexWidget(_tableModel->index(row, 0)));
        if (!cell || cell->commandTextfield != field) continue;
        const std::optional<KeyboardCommand> command = commandAtRow(row);
        if (!command) return;
        // Command and field are both noted before the capture starts, since ending it needs the
        // field and the first key needs the command.
        _setCurrentCustomizedCommand(*command);
        _currentShortcutTextField = field;
        _enableKeyCapture(true);
        return;
    }
}

void BVPKeyboardAccessViewController::deletingTableViewDidDelete(BVPDeletingTableView* tableView) {
    if (!tableView) return;
    // With a heading current, or no row at all, there is no command and nothing is cleared.
    if (const std::optional<KeyboardCommand> command = commandAtRow(tableView->currentIndex().row()))
        _clearKeyChordForCommand(*command);
}

void BVPKeyboardAccessViewController::menuWillOpen() {
    if (!_classic || _clickedRow < 0) return;
    // The menu opens over a heading too, but with both actions disabled.
    const bool isCommand = commandAtRow(_clickedRow).has_value();
    _classic->restoreDefaultShortcutMenuItem->setEnabled(isCommand);
    _classic->clearShortcutMenuItem->setEnabled(isCommand);
}

void BVPKeyboardAccessViewController::pressRestoreDefault(QObject*) {
    if (const std::optional<KeyboardCommand> command = commandAtRow(_clickedRow)) _restoreDefaultKeyChordForCommand(*command);
}

void BVPKeyboardAccessViewController::pressClear(QObject*) {
    if (const std::optional<KeyboardCommand> command = commandAtRow(_clickedRow)) _clearKeyChordForCommand(*command);
}

void BVPKeyboardAccessViewController::pressOptionsButton(QObject*) {
    // The flag keeps a second press from opening the sheet again while it is up.
    if (!_classic || _optionsSheetIsShown) return;
    _optionsSheetIsShown = true;
    QDialog* sheet = _classic->optionsSheet;
    if (QWidget* host = window()) {
        // Passing the flags along keeps the sheet a window; setParent with the parent alone would
        // turn it into a plain child inside the host. The host also becomes its owner.
        sheet->setParent(host, sheet->windowFlags());
        sheet->setWindowModality(Qt::WindowModal);
    }
    // open() returns at once, unlike exec(), so the closing is learned from finished.
    sheet->open();
}

// Finds the sheet from whichever widget sent this; a null sender, or one whose window is no
// dialog, closes nothing.
void BVPKeyboardAccessViewController::dismissSheet(QObject* sender) {
    auto* widget = qobject_cast<QWidget*>(sender);
    if (auto* dialog = widget ? qobject_cast<QDialog*>(widget->window()) : nullptr) dialog->accept();
}

void BVPKeyboardAccessViewController::controlTextDidEndEditing(QObject* sender) {
    if (!_classic || sender != _classic->autoHideTextField) return;
    bool ok = false;
    // Read in the same number format the field is filled in, so 2,5 is two and a half where the
    // comma is the decimal sign.
    const double seconds = QLocale().toDouble(_classic->autoHideTextField->text().trimmed(), &ok);
    if (!ok) {
        // Not a number: show the stored delay again.
        _setAutoHideDelay(BVKeyboardAccessFocusRingTimeout());
        return;
    }
    _setAutoHideDelay(seconds);
}

void BVPKeyboardAccessViewController::selectColorFromPopUp(QObject*) {
    if (!_classic) return;
    const QVariant chosen = _classic->colorPopUpButton->currentData();
    if (chosen == QVariant(QStringLiteral("Custom"))) {
        Platform::ColorPanel& panel = Platform::Services::current().colorPanel();
        panel.setTarget(this);
        // The panel may still be open when this controller is gone, hence the QPointer. Picking
        // the custom entry stores nothing by itself; a colour is written when the panel reports
        // one.
        panel.setAction([self = QPointer<BVPKeyboardAccessViewController>(this)](Platform::ColorPanel& sender) {
            if (self) self->_updateCustomColorFromColorPanel(sender);
        });
        panel.setCancelAction({});
        panel.makeKeyAndOrderFront();
        return;
    }
    // The default entry is stored as no colour at all. The separator has neither text nor colour
    // as its data, so it writes nothing.
    if (chosen == QVariant(QStringLiteral("Default"))) _writeClassicColor(std::nullopt);
    else if (chosen.canConvert<QColor>()) _writeClassicColor(chosen.value<QColor>());
}

void BVPKeyboardAccessViewController::_updateCustomColorFromColorPanel(Platform::ColorPanel& panel) {
    _updateColorPopupWithSelectedColor(panel.color());
    _writeClassicColor(panel.color());
}

void BVPKeyboardAccessViewController::_writeClassicColor(const std::optional<QColor>& color) {
    writeQuietly([&] {
        // Answers false so that writeQuietly learns that nothing was stored.
        if (BVPreferenceIsForced(QString::fromLatin1(BVKeyboardAccessFocusRingColorKey))) return false;
        BVKeyboardAccessSetFocusRingColor(color);
        return true;
    });
    // Read back instead of using the argument: when the key is forced, the pop-up and the model
    // return to the colour really in force.
    const std::optional<QColor> stored = BVKeyboardAccessFocusRingColor();
    _updateColorPopupWithSelectedColor(stored);
    BVPKeyboardAccessViewModel& m = *_modelObject;
    m.updateProgrammatically([&] { m.setColor(stored); });
}

// Picks the entry that stands for a colour. No colour selects the default entry; (0, 122, 255)
// matches the curated blue; (1, 122, 255) matches none, so the custom entry is selected and its
// swatch takes that colour.
void BVPKeyboardAccessViewController::_updateColorPopupWithSelectedColor(const std::optional<QColor>& color) {
    if (!_classic) return;
    QComboBox* popUp = _classic->colorPopUpButton;
    const QSignalBlocker blocker(popUp);
    const int defaultItem = popUp->findData(QStringLiteral("Default"));
    const int customItem = popUp->findData(QStringLiteral("Custom"));
    int selected = -1;
    if (color) {
        for (int i = 0; i < popUp->count() && selected < 0; ++i) {
            const QVariant data = popUp->itemData(i);
            // Compared as 8-bit RGBA, so a colour described in another model, such as HSV, still
            // matches; alpha counts too.
            if (data.typeId() == QMetaType::QColor && data.value<QColor>().rgba() == color->rgba()) selected = i;
        }
        if (selected < 0 && customItem >= 0) {
            ColorSwatch::updateItem(popUp, customItem, color);
            selected = customItem;
        }
    }
    if (selected < 0) selected = defaultItem >= 0 ? defaultItem : 0;
    popUp->setCurrentIndex(selected);
    // With another entry selected, the custom one loses its swatch and does not keep showing an
    // earlier colour.
    if (selected != popUp->count() - 1) ColorSwatch::updateItem(popUp, popUp->count() - 1, std::nullopt);
}

#include "moc_BVPKeyboardAccessViewController.cpp"
