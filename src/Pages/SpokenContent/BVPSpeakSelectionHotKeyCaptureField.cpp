#include "Pages/SpokenContent/BVPSpeakSelectionHotKeyCaptureField.h"

#include "Framework/BVPUtilities.h"
#include "Platform/KeyNames.h"
#include "Platform/KeyboardLayout.h"
#include "Vistra/Lock.h"
#include "Vistra/ReadingOrder.h"
#include "Vistra/TextAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QStyleOptionFrame>

namespace {

// X keyboards report Caps Lock in the native modifiers (the lock mask).
constexpr quint32 kCaptureFieldNativeLockMask = 0x2;

// Its text, read through its value and its text interface, is the
// combination it shows.
class CaptureFieldAccessible : public QAccessibleWidget, public Vistra::AccessibleShownText {
public:
    explicit CaptureFieldAccessible(BVPSpeakSelectionHotKeyCaptureField* field)
        : QAccessibleWidget(field, QAccessible::HotkeyField) {}
    using QAccessibleWidget::text;
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return shownText();
        return QAccessibleWidget::text(t);
    }
    // Locked (its setting forced): unavailable, still focusable, as every
    // locked control reads.
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (Vistra::isWithinLockedWidget(widget())) {
            s.disabled = true;
            s.readOnly = true;
            s.editable = false;
        }
        return s;
    }
    QWidget* textWidget() const override { return widget()->findChild<QLabel*>(); }
    QString shownText() const override { return static_cast<BVPSpeakSelectionHotKeyCaptureField*>(widget())->stringValue(); }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
};

QAccessibleInterface* captureFieldAccessible(const QString& className, QObject* object) {
    if (className != QLatin1String("BVPSpeakSelectionHotKeyCaptureField") || !object || !object->isWidgetType())
        return nullptr;
    return new CaptureFieldAccessible(static_cast<BVPSpeakSelectionHotKeyCaptureField*>(object));
}

bool captureFieldIsTab(const QKeyEvent& event) { return event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab; }

} // namespace

BVPSpeakSelectionHotKeyCaptureField::BVPSpeakSelectionHotKeyCaptureField(QWidget* parent)
    : QWidget(parent), _textField(new QLabel(this)) {
    static const bool factoryInstalled = (QAccessible::installFactory(captureFieldAccessible), true);
    (void)factoryInstalled;
    setFocusPolicy(Qt::StrongFocus);
    // It records Escape and Return too: the focus comes to it by the user's choice.
    setProperty(Vistra::kRecordsKeysProperty, true);
    setAttribute(Qt::WA_Hover);
    setAccessibleName(BVPLOCSTR("spokenContent.selection.keyCombo"));
    setAccessibleDescription(BVPLOCSTR("spokenContent.selection.keyComboHelp"));
    setMinimumWidth(140);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->addWidget(_textField);
    _textField->setTextFormat(Qt::PlainText);
    _textField->setAlignment(Qt::AlignCenter);
}

QString BVPSpeakSelectionHotKeyCaptureField::textForCombo(std::int16_t combo) {
    const auto bits = std::uint16_t(combo);
    // The modifiers' names in the order of their bits (Command, Shift, Caps
    // Lock, Option, Control), each with the "+" this platform writes after
    // a modifier, so that names appended one after another read "Alt+Esc".
    const QString modifierKeyNames[] = {
        Platform::KeyNames::modifierName(Platform::KeyFlags::Command) + u'+',
        Platform::KeyNames::modifierName(Platform::KeyFlags::Shift) + u'+',
        BVPLOCSTR("spokenContent.selection.capsLock") + u'+',
        Platform::KeyNames::modifierName(Platform::KeyFlags::Option) + u'+',
        Platform::KeyNames::modifierName(Platform::KeyFlags::Control) + u'+',
    };
    QString text;
    for (int i = 0; i < 5; ++i)
        if (bits & (kCommand << i)) text += modifierKeyNames[i];
    // A named key by its name, any other by what it types on the current
    // keyboard layout, in capitals; a key with neither adds nothing.
    const std::uint16_t code = bits & 0xFF;
    text += Platform::KeyNames::hasLabel(code) ? Platform::KeyNames::label(code)
                                               : QLocale().toUpper(Platform::KeyboardLayout::current().characters(code & 0x7F, 0));
    return text;
}

void BVPSpeakSelectionHotKeyCaptureField::setPressedKeyCombo(std::int16_t combo) {
    const QString text = textForCombo(combo);
    if (text.isEmpty()) {
        QApplication::beep();
        return;  // the combination shown stays
    }
    _pressedKeyCombo = combo;
    setStringValue(text);
}

void BVPSpeakSelectionHotKeyCaptureField::setPressedKeyCode(std::uint16_t keyCode, std::uint32_t flags, bool capsLock) {
    if (!hasFocus()) return;
    if (keyCode > 0xFF) {
        QApplication::beep();
        return;
    }
    std::uint16_t combo = keyCode;
    if (flags & Platform::KeyFlags::Command) combo |= kCommand;
    if (flags & Platform::KeyFlags::Shift) combo |= kShift;
    if (capsLock) combo |= kCapsLock;
    if (flags & Platform::KeyFlags::Option) combo |= kOption;
    if (flags & Platform::KeyFlags::Control) combo |= kControl;
    setPressedKeyCombo(std::int16_t(combo));
}

void BVPSpeakSelectionHotKeyCaptureField::setStringValue(const QString& text) {
    if (_textField->text() == text) return;
    _textField->setText(text);
    QAccessibleValueChangeEvent changed(this, text);
    QAccessible::updateAccessibility(&changed);
    update();
}

QString BVPSpeakSelectionHotKeyCaptureField::stringValue() const { return _textField->text(); }

bool BVPSpeakSelectionHotKeyCaptureField::event(QEvent* event) {
    // Claim every key but Tab before shortcuts and default buttons see it.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Locked, it records nothing: the sheet's keys (Escape) act.
        if (!captureFieldIsTab(*key) && !Vistra::isWithinLockedWidget(this)) {
            key->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void BVPSpeakSelectionHotKeyCaptureField::keyPressEvent(QKeyEvent* event) {
    if (captureFieldIsTab(*event)) return QWidget::keyPressEvent(event);
    event->accept();
    if (Platform::KeyNames::flagForModifierKey(event->key()) != 0 || event->key() == Qt::Key_CapsLock)
        return;  // a modifier alone: wait for its key
    const auto keyCode = Platform::KeyNames::keyCodeForEvent(*event);
    if (!keyCode) {
        QApplication::beep();
        return;
    }
    const bool capsLock = (event->nativeModifiers() & kCaptureFieldNativeLockMask) != 0;
    setPressedKeyCode(*keyCode, Platform::KeyNames::flagsForModifiers(event->modifiers()), capsLock);
}

void BVPSpeakSelectionHotKeyCaptureField::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    event->accept();
}

void BVPSpeakSelectionHotKeyCaptureField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.lineWidth = 1;
    frame.state |= QStyle::State_Sunken;
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &painter, this);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

#include "moc_BVPSpeakSelectionHotKeyCaptureField.cpp"
