#pragma once

#include "Controls/HotKeys/BVPConfigEditorDelegate.h"

#include <QLineEdit>
#include <cstdint>
#include <memory>
#include <optional>

// A field that records one key combination, or a set of modifier keys held
// alone, from the keys the user presses, and reports it to its delegate.
// It types nothing: a key press either records, is refused with a beep, or
// is left to the field's ordinary handling (Tab, Return). While it has focus
// in the active window, global shortcuts are off, so their keys reach it.
class BVPVoiceControlConfigKeyEditor : public QLineEdit {
    Q_OBJECT
public:
    explicit BVPVoiceControlConfigKeyEditor(std::shared_ptr<BVPConfigEditorDelegate> delegate,
                                            QWidget* parent = nullptr);
    ~BVPVoiceControlConfigKeyEditor() override;

    // The text of a key with modifiers: by the key's name when it has one,
    // else by the character; empty for key 0 without a character.
    static QString stringForVirtualKey(unsigned virtualKey, std::uint16_t characterCode, std::uint64_t modifiers);

    bool allowsHighFunctionKeys() const { return mAllowsHighFunctionKeys; }
    void setAllowsHighFunctionKeys(bool allows) { mAllowsHighFunctionKeys = allows; }
    // The recorded key code; none before a key was recorded or after clearing.
    std::optional<int> key() const { return mVirtualKey; }
    // The recorded key's characters; none for named keys.
    std::optional<QString> charCode() const { return mCharCode; }
    std::uint64_t modifier() const { return mModifiers; }
    bool isRecording() const { return recording; }

    bool allowKeyWithoutModifiers = false;
    bool modifiersOnly = false;

    // Modifier masks of the recording rules.
    static constexpr std::uint32_t kFullMask = 0xBE0000;    // Shift, Control, Option, Command, numeric pad, Function
    static constexpr std::uint32_t kKeyMask = 0x3E0000;     // Shift, Control, Option, Command, numeric pad
    static constexpr std::uint32_t kStrongMask = 0x3C0000;  // Control, Option, Command, numeric pad
    static constexpr std::uint32_t kAloneMask = 0x9E0000;   // Shift, Control, Option, Command, Function
    // Delays of a modifier recording.
    static constexpr int kFlagsChangedDelayMs = 500;
    static constexpr int kStopRecordingDelayMs = 750;

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // The refusal sound.
    virtual void beep();

private:
    void keyDown(QKeyEvent* event);
    // Whether a key equivalent goes to the field's ordinary handling.
    bool isOrdinaryKeyEquivalent(const QKeyEvent& event) const;
    void flagsChanged(std::uint32_t flags);
    void _flagsChangedAction(std::uint32_t flags);
    void _stopRecording();
    void _disableHotKeyOperationMode();
    void _restoreHotKeyOperationMode();
    void showRecordedKey(std::uint16_t keyCode);

    std::shared_ptr<BVPConfigEditorDelegate> mDelegate;
    std::optional<int> mVirtualKey;
    std::uint64_t mModifiers = 0;
    std::optional<QString> mCharCode;
    bool mAllowsHighFunctionKeys = true;
    bool mOperationModeEnabled = true;
    std::uint32_t mSavedHotKeyOperatingMode = 0;
    bool recording = false;
};
