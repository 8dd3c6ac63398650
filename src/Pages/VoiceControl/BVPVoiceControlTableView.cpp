/*
 * Splits key presses and clicks between the table's delegate, a signal for rows that can't be
 * selected, and QTableView's own handling: Backspace is offered first, then Space, Return or Enter
 * on an unselectable current row, and whatever is left goes to the base class.
 */
#include "Pages/VoiceControl/BVPVoiceControlTableView.h"

#include <QKeyEvent>

BVPVoiceControlTableView::BVPVoiceControlTableView(QWidget* parent) : QTableView(parent) {
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (isUnselectable(index)) Q_EMIT unselectableRowActivated(index);
    });
}

bool BVPVoiceControlTableView::isUnselectable(const QModelIndex& index) const {
    return index.isValid() && !(index.flags() & Qt::ItemIsSelectable);
}

void BVPVoiceControlTableView::keyPressEvent(QKeyEvent* event) {
    // Enter on the number pad carries KeypadModifier, so that bit is masked out before the tests
    // for no modifiers.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Backspace && modifiers == Qt::NoModifier) {
        if (auto* d = delegate(); d && d->tableViewCaptureDeleteKeyPress(this)) {
            event->accept();
            return;
        }
    }
    const QModelIndex current = currentIndex();
    if (isUnselectable(current) && modifiers == Qt::NoModifier &&
        (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        event->accept();
        Q_EMIT unselectableRowActivated(current);
        return;
    }
    QTableView::keyPressEvent(event);
}

#include "moc_BVPVoiceControlTableView.cpp"
