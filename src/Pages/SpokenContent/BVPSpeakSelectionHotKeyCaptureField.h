#pragma once

#include <QWidget>
#include <cstdint>

class QLabel;

// Records one key combination for speak selection and shows it as text.
// Combinations are signed 16-bit values: the key code in the low 8 bits,
// then Command 0x100, Shift 0x200, Caps Lock 0x400, Option 0x800 and Control
// 0x1000. The field takes keys in the shortcut-override pass, so the keys of
// the sheet around it (Return, Escape) record instead of acting, except Tab
// and Shift-Tab, which still move the focus. A combination with no text (no
// modifier, and a key with no name that types nothing) is refused with a
// beep. Read by assistive technology as a hot-key
// field named by its title, whose value is the combination's text.
class BVPSpeakSelectionHotKeyCaptureField : public QWidget {
    Q_OBJECT
public:
    static constexpr std::int16_t kCommand = 0x100;
    static constexpr std::int16_t kShift = 0x200;
    static constexpr std::int16_t kCapsLock = 0x400;
    static constexpr std::int16_t kOption = 0x800;
    static constexpr std::int16_t kControl = 0x1000;

    explicit BVPSpeakSelectionHotKeyCaptureField(QWidget* parent = nullptr);

    std::int16_t pressedKeyCombo() const { return _pressedKeyCombo; }
    // Shows the combination when it can be named; otherwise beeps and keeps
    // the one shown.
    void setPressedKeyCombo(std::int16_t combo);
    // Records a key with its modifier flags (Platform::KeyFlags; capsLock
    // apart, as Qt's modifiers lack it), only while the field has the focus.
    void setPressedKeyCode(std::uint16_t keyCode, std::uint32_t flags, bool capsLock);
    void setStringValue(const QString& text);
    QString stringValue() const;

    // The text of a combination: its modifiers' names, then its key's
    // ("Alt+Escape"; "Alt+" for a key with no name that types nothing);
    // empty when it has neither.
    static QString textForCombo(std::int16_t combo);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::int16_t _pressedKeyCombo = 0;
    QLabel* _textField;
};
