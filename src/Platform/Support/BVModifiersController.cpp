/*
 * Records a combination of modifier keys in a combo box's field and keeps it in the zoom settings.
 * Key presses add up in the field editor until the last key goes up; its signal then leads to
 * store(), as does a choice from the list. store() writes the setting and calls update(), which
 * reads it back into the combo box, so the box shows what the settings hold. A cancelled recording
 * goes straight to update() and writes nothing.
 */
#include "Platform/Support/BVModifiersController.h"

#include "Platform/KeyNames.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Support/BVZoomSettings.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <utility>

namespace KeyFlags = Platform::KeyFlags;
using Platform::KeyNames;

namespace {
// Other flags are masked out of the event's modifiers, since one that stayed set would keep _held
// above zero and the recording would not end.
constexpr std::uint32_t kModifierFlags = KeyFlags::Shift | KeyFlags::Control | KeyFlags::Option | KeyFlags::Command;

std::uint32_t heldFlags(const QKeyEvent& event) { return KeyNames::flagsForModifiers(event.modifiers()) & kModifierFlags; }

// The single modifier keys the list offers.
constexpr std::uint32_t kOffered[] = {KeyFlags::Control, KeyFlags::Option, KeyFlags::Command};
} // namespace

BVModifiersFieldEditor::BVModifiersFieldEditor(QWidget* parent) : QLineEdit(parent) {}

void BVModifiersFieldEditor::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (const std::uint32_t flag = KeyNames::flagForModifierKey(key)) {
        // The flag is added by hand so the result does not depend on whether the event's modifiers
        // already include the key going down.
        _held = heldFlags(*event) | flag;
        // _recorded only grows while keys are held. With Control down, Option down, Option up,
        // Control up, _held ends at 0 but _recorded is still Control and Option, which is what
        // gets stored.
        _recorded |= _held;
        setText(KeyNames::textForModifiers(_recorded));
        event->accept();
        return;
    }
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_F4:
        event->ignore();
        return;
    case Qt::Key_Escape:
        _held = _recorded = 0;
        Q_EMIT recordingCancelled();
        event->accept();
        return;
    default:
        // Only modifier keys make a combination here.
        QApplication::beep();
        event->accept();
    }
}

void BVModifiersFieldEditor::keyReleaseEvent(QKeyEvent* event) {
    const std::uint32_t flag = KeyNames::flagForModifierKey(event->key());
    if (!flag) {
        event->ignore();
        return;
    }
    _held = heldFlags(*event) & ~flag;
    event->accept();
    // _recorded is 0 here after Escape was pressed with modifiers still down; letting go of them
    // then records nothing.
    if (_held != 0 || _recorded == 0) return;
    // Cleared before the signal, so that a loss of focus caused by a receiver does not also report
    // a cancelled recording.
    const std::uint32_t recorded = std::exchange(_recorded, 0);
    Q_EMIT modifiersRecorded(recorded);
}

// Key releases go elsewhere once the focus is lost, so a half-made combination is dropped here.
// The cancel signal is sent only if something was recorded, to replace the partial text with the
// stored combination.
void BVModifiersFieldEditor::focusOutEvent(QFocusEvent* event) {
    _held = 0;
    if (std::exchange(_recorded, 0) != 0) Q_EMIT recordingCancelled();
    QLineEdit::focusOutEvent(event);
}

BVModifiersController::BVModifiersController(QComboBox* comboBox) : QObject(comboBox), _comboBox(comboBox) {
    auto* editor = new BVModifiersFieldEditor;
    _fieldEditor = editor;
    // The combo box takes ownership of the editor. The controller is a child of the same combo
    // box, so both go away with it.
    comboBox->setLineEdit(editor);
    comboBox->setInsertPolicy(QComboBox::NoInsert);
    comboBox->setCompleter(nullptr);
    for (std::uint32_t flags : kOffered) comboBox->addItem(KeyNames::textForModifiers(flags), flags);
    connect(comboBox, &QComboBox::activated, this, [this](int index) {
        if (_comboBox) store(_comboBox->itemData(index).toUInt());
    });
    connect(editor, &BVModifiersFieldEditor::modifiersRecorded, this, [this](std::uint32_t flags) { store(flags); });
    connect(editor, &BVModifiersFieldEditor::recordingCancelled, this, [this] { update(); });
    update();
}

void BVModifiersController::update() {
    if (!_comboBox) return;
    BVZoomSettings& settings = BVZoomSettings::shared();
    const std::uint32_t flags = settings.scrollZoomModifiers.get();
    const QSignalBlocker block(_comboBox);
    // findData gives -1 for a combination outside the list, such as Control with Option, and
    // selecting -1 clears the field. The text must therefore be set after the index.
    _comboBox->setCurrentIndex(_comboBox->findData(flags));
    _comboBox->setEditText(KeyNames::textForModifiers(flags));
    _comboBox->setEnabled(settings.canSetScrollZoomModifiers.get());
}

void BVModifiersController::store(std::uint32_t flags) {
    flags &= kModifierFlags;
    const Platform::PreferenceStore::UserChange change(_comboBox ? _comboBox->accessibleName() : QString());
    // An empty combination is not written; update() then brings the stored one back into the
    // field.
    if (flags != 0) BVZoomSettings::shared().scrollZoomModifiers = flags;
    update();
}

#include "moc_BVModifiersController.cpp"
