#pragma once

#include "Framework/BVPModel.h"

#include <QTableView>
#include <cstddef>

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
    template <class C>
    void setDelegate(C* delegate) {
        _delegate = delegate;
    }
    void setDelegate(std::nullptr_t) { _delegate.clear(); }
    BVPVoiceControlTableViewDelegate* delegate() const { return _delegate.get(); }

Q_SIGNALS:
    void unselectableRowActivated(const QModelIndex& index);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool isUnselectable(const QModelIndex& index) const;
    BVPDelegateLink<BVPVoiceControlTableViewDelegate> _delegate;
};
