/*
 * Records a key combination in a line edit and reports it to the delegate. event() sorts the keys:
 * modifier keys go to flagsChanged, which records them after a delay and ends the recording on a
 * timer, and other presses go to keyDown, which clears, cancels, refuses or records. The
 * character, key and modifiers are set before controlTextDone, where the delegate reads them.
 * While the field has the focus of the active window, the desktop shortcuts run in another
 * operating mode, and focus loss, window deactivation and destruction put the saved mode back.
 */
#include "Controls/HotKeys/BVPVoiceControlConfigKeyEditor.h"

#include "Platform/KeyNames.h"
#include "Platform/KeyboardLayout.h"
#include "Platform/Scheduler.h"
#include "Platform/SymbolicHotKeys.h"
#include "Vistra/Accessibility.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>

namespace KeyFlags = Platform::KeyFlags;
using Platform::KeyNames;
namespace KeyCodes = Platform::KeyCodes;

namespace {

// The modifiers held once the event has happened (Qt already counts the
// Shift, Control, Alt and Meta keys themselves; the logo keys it does not).
Qt::KeyboardModifiers modifiersAfter(const QKeyEvent& event) {
    Qt::KeyboardModifiers modifiers = event.modifiers();
    // For a logo key the event type decides: its press adds Meta and its release removes it.
    if (event.key() == Qt::Key_Super_L || event.key() == Qt::Key_Super_R)
        modifiers.setFlag(Qt::MetaModifier, event.type() == QEvent::KeyPress);
    return modifiers;
}

bool isHighFunctionKey(std::uint16_t keyCode) {
    return keyCode == KeyCodes::F16 || keyCode == KeyCodes::F17 || keyCode == KeyCodes::F18 ||
           keyCode == KeyCodes::F19;
}

} // namespace

BVPVoiceControlConfigKeyEditor::BVPVoiceControlConfigKeyEditor(std::shared_ptr<BVPConfigEditorDelegate> delegate,
                                                               QWidget* parent)
    : QLineEdit(parent), mDelegate(std::move(delegate)) {
    // Only the keys themselves: no input method composes text here.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // Dropped text would show something that no key press recorded.
    setAcceptDrops(false);
    Vistra::exposeKeyCapture(this);
}

BVPVoiceControlConfigKeyEditor::~BVPVoiceControlConfigKeyEditor() {
    // A field removed while it records must not leave global shortcuts off.
    _restoreHotKeyOperationMode();
}

QString BVPVoiceControlConfigKeyEditor::stringForVirtualKey(unsigned virtualKey, std::uint16_t characterCode,
                                                            std::uint64_t modifiers) {
    const auto code = std::uint16_t(virtualKey);
    const auto flags = std::uint32_t(modifiers);
    // A key's own label comes before its character, and the character is used only for keys
    // without one. Code 0 counts as no key here, so with no character either the result is empty.
    if (KeyNames::hasLabel(code)) return virtualKey == 0 ? QString() : KeyNames::textForKey(code, flags);
    if (characterCode != 0) return KeyNames::textForCharacter(QString(QChar(characterCode)), flags);
    return virtualKey == 0 ? QString() : KeyNames::textForKey(code, flags);
}

bool BVPVoiceControlConfigKeyEditor::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // Menu and window shortcuts do not fire while the field records.
        auto* key = static_cast<QKeyEvent*>(event);
        // Plain Return, Enter and Tab keep their usual handling. For the rest, accepting the
        // override makes Qt deliver the event as a key press instead of running a shortcut.
        if (isOrdinaryKeyEquivalent(*key)) return QLineEdit::event(event);
        event->accept();
        return true;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (KeyNames::flagForModifierKey(key->key()) != 0) {
            // Repeats of a held modifier change nothing and would only queue more delayed actions.
            // Releases do pass, with the modifiers that remain.
            if (!key->isAutoRepeat()) flagsChanged(KeyNames::flagsForModifiers(modifiersAfter(*key)));
            return true;
        }
        // Releases of other keys are consumed, since the press has already done the recording.
        if (event->type() == QEvent::KeyRelease) return true;
        keyDown(key);
        return true;
    }
    case QEvent::WindowActivate:
        _disableHotKeyOperationMode();
        break;
    case QEvent::WindowDeactivate:
        _restoreHotKeyOperationMode();
        // The window still names the field as its focus widget while it is inactive, when
        // hasFocus() would be false.
        if (window()->focusWidget() == this && mDelegate) mDelegate->controlTextCancelEditing(this);
        break;
    case QEvent::ParentChange:
        // A field that finishes on losing focus takes the focus back when it is moved to another
        // parent.
        if (mDelegate && mDelegate->finishOnResign()) setFocus(Qt::OtherFocusReason);
        break;
    default:
        break;
    }
    return QLineEdit::event(event);
}

// Tells which keys the field leaves to the usual handling before a shortcut override. A key
// without a code gives false, so it still reaches keyDown, which beeps.
bool BVPVoiceControlConfigKeyEditor::isOrdinaryKeyEquivalent(const QKeyEvent& event) const {
    const std::uint32_t flags = KeyNames::flagsForModifiers(event.modifiers());
    const auto code = KeyNames::keyCodeForEvent(event);
    if (!code) return false;
    if ((*code == KeyCodes::Return || *code == KeyCodes::KeypadEnter) && !(flags & kFullMask)) return true;
    return *code == KeyCodes::Tab && !(flags & 0xBC0000);
}

void BVPVoiceControlConfigKeyEditor::keyDown(QKeyEvent* event) {
    const auto code = KeyNames::keyCodeForEvent(*event);
    if (modifiersOnly) {
        // Nothing is recorded from key presses; Tab still leaves the field.
        if (code == KeyCodes::Tab) QLineEdit::event(event);
        return;
    }
    if (!code) {
        beep();  // a key stored combinations cannot name
        return;
    }
    const std::uint32_t flags = KeyNames::flagsForModifiers(event->modifiers());
    const QString label = KeyNames::label(*code);

    // Without modifiers these keys are commands to the field: the delete keys and Clear ask to
    // clear, and Escape cancels. With allowKeyWithoutModifiers they are recorded like other keys.
    if (!(flags & kFullMask) && !allowKeyWithoutModifiers) {
        if (*code == KeyCodes::Delete || *code == KeyCodes::ForwardDelete || *code == KeyCodes::Clear) {
            if (mDelegate && mDelegate->controlTextShouldAllowClear(this)) {
                // mModifiers is left as it is. BVPHotkeyConfigView's coordinator drops modifiers
                // that come without a character or key, so it writes no key.
                mCharCode.reset();
                mVirtualKey.reset();
                mDelegate->controlTextDone(this);
            } else {
                beep();
            }
            return;
        }
        if (*code == KeyCodes::Escape) {
            if (mDelegate) mDelegate->controlTextCancelEditing(this);
            return;
        }
    }

    const std::uint32_t recorded = flags & kKeyMask;
    if (!allowKeyWithoutModifiers) {
        // Return and Enter are passed on only when no recordable modifier is held, and Tab when no
        // strong one is. The base class then handles them and nothing is recorded.
        const bool isReturn = (*code == KeyCodes::Return || *code == KeyCodes::KeypadEnter) && recorded == 0;
        const bool isPlainTab = *code == KeyCodes::Tab && !(flags & kStrongMask);
        if (isReturn || isPlainTab) {
            QLineEdit::event(event);
            return;
        }
        const bool function = KeyNames::isFunctionKey(*code);
        // Refused are Tab with Command as its only strong modifier, keys whose label starts with a
        // control character, F16 to F19 unless allowed, and keys other than function keys without
        // a strong modifier. A plain P therefore beeps, while F5 can be recorded alone.
        const bool refused =
            (*code == KeyCodes::Tab && (flags & kStrongMask) == KeyFlags::Command) ||
            (*code != KeyCodes::Tab && !function && *code != KeyCodes::Clear && !label.isEmpty() &&
             label.at(0).category() == QChar::Other_Control) ||
            (function && !mAllowsHighFunctionKeys && isHighFunctionKey(*code)) ||
            (!function && !(flags & kStrongMask));
        if (refused) {
            beep();
            return;
        }
    }

    // A key with its own label is named by its key code alone. For other keys the character may
    // come out empty, so readers test for an empty string as well as an absent one.
    if (KeyNames::hasLabel(*code)) mCharCode.reset();
    else mCharCode = Platform::KeyboardLayout::charactersWithRealModifiers(*event, 0).value_or(QString());
    mVirtualKey = *code;
    mModifiers = recorded;
    showRecordedKey(*code);
    selectAll();
    // Comes last: the delegate reads the values set above, and finishing the edit may remove the
    // field.
    if (mDelegate) mDelegate->controlTextDone(this);
}

void BVPVoiceControlConfigKeyEditor::showRecordedKey(std::uint16_t keyCode) {
    const auto flags = std::uint32_t(mModifiers);
    // Keys with a label of their own (Delete, Home, …) record no character.
    const QString text = mCharCode && !mCharCode->isEmpty() ? KeyNames::textForCharacter(*mCharCode, flags)
                                                            : KeyNames::textForKey(keyCode, flags);
    setText(text);  // announced to assistive technology as a text change
}

void BVPVoiceControlConfigKeyEditor::flagsChanged(std::uint32_t flags) {
    const std::uint32_t held = flags & kFullMask;
    // Shift or the numeric pad flag alone does not start a recording; together with other
    // modifiers they pass.
    if (held == KeyFlags::Shift || held == KeyFlags::NumericPad) return;
    QPointer<BVPVoiceControlConfigKeyEditor> self(this);
    // The flags are copied at the time of the event, and the guarded pointer lets the field be
    // deleted during the delay.
    Platform::Scheduler::main().postAfter(kFlagsChangedDelayMs, [self, flags] {
        if (self) self->_flagsChangedAction(flags);
    });
}

void BVPVoiceControlConfigKeyEditor::_flagsChangedAction(std::uint32_t flags) {
    const std::uint32_t held = flags & kFullMask;
    if (held == KeyFlags::Shift || held == KeyFlags::NumericPad) return;
    const std::uint64_t alone = flags & kAloneMask;
    if (recording) {
        // Modifiers only add up during a recording: Control followed by Option gives both, and
        // releasing one takes nothing away.
        mModifiers |= alone;
    } else {
        recording = true;
        // An action with no modifier flags, as after a release, keeps the earlier modifiers. If
        // there are none, Option and Command stand in.
        if (alone != 0) mModifiers = alone;
        else if (mModifiers == 0) mModifiers = KeyFlags::Option | KeyFlags::Command;
        QPointer<BVPVoiceControlConfigKeyEditor> self(this);
        // The timer starts with the first change and is not restarted by later ones, so modifiers
        // are gathered for one fixed period.
        Platform::Scheduler::main().postAfter(kStopRecordingDelayMs, [self] {
            if (self) self->_stopRecording();
        });
    }
    setText(KeyNames::textForModifiers(std::uint32_t(mModifiers)));
    selectAll();
}

void BVPVoiceControlConfigKeyEditor::_stopRecording() {
    // Reset before the delegate is told, so the next modifier change starts a new recording
    // instead of adding to this one.
    recording = false;
    QAccessibleValueChangeEvent changed(this, text());
    QAccessible::updateAccessibility(&changed);
    if (mDelegate) mDelegate->controlTextDone(this);
}

void BVPVoiceControlConfigKeyEditor::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // The window coming to the front is not a new edit, but the field is
    // its focus now.
    if (event->reason() == Qt::ActiveWindowFocusReason) {
        _disableHotKeyOperationMode();
        return;
    }
    // A new edit must not report the character or key of the one before.
    mCharCode.reset();
    mVirtualKey.reset();
    if (mDelegate) {
        // Only a returned value replaces the text; nullopt leaves the last text in place.
        if (const auto placeholder = mDelegate->editShortcutPlaceHolder(this)) setText(*placeholder);
    }
    // Checked again because the calls above may have moved the focus elsewhere.
    if (hasFocus()) {
        _disableHotKeyOperationMode();
        if (mDelegate) mDelegate->controlTextDidBeginEditing(this);
    }
}

void BVPVoiceControlConfigKeyEditor::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Window deactivation is handled with the window; a menu keeps the edit.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
    if (!hasFocus()) _restoreHotKeyOperationMode();
    // Leaving the field ends the edit without recording anything, and only if the delegate asks
    // for it.
    if (mDelegate && mDelegate->finishOnResign()) mDelegate->controlTextCancelEditing(this);
}

void BVPVoiceControlConfigKeyEditor::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    // Follows the base class, whose click handling would otherwise leave a cursor position instead
    // of the whole text selected.
    selectAll();
}

void BVPVoiceControlConfigKeyEditor::contextMenuEvent(QContextMenuEvent* event) {
    // The usual menu, with nothing in it enabled.
    QMenu* menu = createStandardContextMenu();
    for (QAction* action : menu->actions()) action->setEnabled(false);
    // popup() returns while the menu is still open, so the menu deletes itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void BVPVoiceControlConfigKeyEditor::beep() { QApplication::beep(); }

void BVPVoiceControlConfigKeyEditor::_disableHotKeyOperationMode() {
    // The last condition keeps a second call from reading the mode set below and saving it over
    // the real one: after a saved 0, it would save 1 and the restore would have no effect.
    if (!isActiveWindow() || window()->focusWidget() != this || !mOperationModeEnabled) return;
    mSavedHotKeyOperatingMode = Platform::SymbolicHotKeys::operatingMode();
    Platform::SymbolicHotKeys::setOperatingMode(1);
    mOperationModeEnabled = false;
}

void BVPVoiceControlConfigKeyEditor::_restoreHotKeyOperationMode() {
    // Does nothing unless this field changed the mode, so focus loss, deactivation and the
    // destructor can all call it in any order.
    if (mOperationModeEnabled) return;
    Platform::SymbolicHotKeys::setOperatingMode(mSavedHotKeyOperatingMode);
    mOperationModeEnabled = true;
}

#include "moc_BVPVoiceControlConfigKeyEditor.cpp"
