/*
 * Sends Backspace and Delete presses to a weakly held delegate and leaves other keys to
 * QTableView.
 */
#include "Controls/BVPDeletingTableView.h"

#include "Controls/BVPDeletingTableViewDelegate.h"

#include <QKeyEvent>

BVPDeletingTableView::BVPDeletingTableView(QWidget* parent) : QTableView(parent) {}

void BVPDeletingTableView::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Backspace && event->key() != Qt::Key_Delete) {
        QTableView::keyPressEvent(event);
        return;
    }
    // A null, destroyed or non-adopting delegate fails the cast; the key is still accepted below.
    if (auto* delegate = dynamic_cast<BVPDeletingTableViewDelegate*>(_delegate.data()))
        delegate->deletingTableViewDidDelete(this);
    event->accept();
}

#include "moc_BVPDeletingTableView.cpp"
