#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <cstdint>


// The field that records a modifier-key combination: while it has the
// focus, the modifier keys held down show as they are pressed, and letting
// go of the last one stores the keys held together. Other keys are refused
// (Tab and the combo box's own keys still work).
class BVModifiersFieldEditor : public QLineEdit {
    Q_OBJECT
public:
    explicit BVModifiersFieldEditor(QWidget* parent = nullptr);

Q_SIGNALS:
    // The modifier flags held together before the last key went up.
    void modifiersRecorded(std::uint32_t flags);
    // Escape: the field shows the stored combination again.
    void recordingCancelled();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    std::uint32_t _held = 0;
    std::uint32_t _recorded = 0;
};

// Edits the modifier keys that make a scroll gesture zoom, in a combo box:
// its list offers the single modifier keys, its field records keys held
// down. A combination always holds at least one modifier. Each choice is
// written to the zoom settings at once.
class BVModifiersController : public QObject {
    Q_OBJECT
public:
    explicit BVModifiersController(QComboBox* comboBox);

    QComboBox* comboBox() const { return _comboBox; }
    // The combo box's field, which records held modifier keys.
    BVModifiersFieldEditor* modifiersFieldEditor() const { return _fieldEditor; }

    // Shows the stored combination; it cannot be changed while management forces it.
    void update();

private:
    void store(std::uint32_t flags);

    QPointer<QComboBox> _comboBox;
    QPointer<BVModifiersFieldEditor> _fieldEditor;
};
