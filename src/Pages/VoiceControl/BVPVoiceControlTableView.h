#pragma once

#include <QPointer>
#include <QTableView>

class BVPVoiceControlTableView;

// What a commands table asks of its owner beyond the model.
class BVPVoiceControlTableViewDelegate {
public:
    virtual ~BVPVoiceControlTableViewDelegate() = default;
    // The Delete key was pressed on the table; true when it was handled.
    virtual bool tableViewCaptureDeleteKeyPress(BVPVoiceControlTableView* table) {
        (void)table;
        return false;
    }
};

// A table that hands the Delete key (Backspace, without modifiers) to its
// delegate; a key the delegate leaves, and every other key, is the table's
// as usual. Clicking a row that is not selectable, or pressing Space or
// Return on it, reports it through rowActivated.
class BVPVoiceControlTableView : public QTableView {
    Q_OBJECT
public:
    explicit BVPVoiceControlTableView(QWidget* parent = nullptr);

    // Weak: a QObject that implements the delegate interface.
    void setDelegate(QObject* delegate) { _delegate = delegate; }
    BVPVoiceControlTableViewDelegate* delegate() const;

Q_SIGNALS:
    void unselectableRowActivated(const QModelIndex& index);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool isUnselectable(const QModelIndex& index) const;
    QPointer<QObject> _delegate;
};
