#pragma once

#include <QPointer>
#include <QTableView>

// A table whose Delete and Forward Delete keys go to its delegate (when the
// delegate adopts BVPDeletingTableViewDelegate) and never to the table's own
// key handling. Every other key is handled as in any table.
class BVPDeletingTableView : public QTableView {
    Q_OBJECT
public:
    explicit BVPDeletingTableView(QWidget* parent = nullptr);

    // Held weakly: a delegate that goes away is no longer called.
    void setDelegate(QObject* delegate) { _delegate = delegate; }
    QObject* delegate() const { return _delegate; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointer<QObject> _delegate;
};
