#pragma once

#include "Vistra/View.h"

#include <QPointer>
#include <QString>
#include <QUndoStack>
#include <memory>

// One undo step for everything a sheet with Cancel changes, so that the
// window's undo stack and the sheet's Cancel agree. The group opens a macro
// on the undo stack of the environment the sheet is shown in, the first time
// the sheet is built; the sheet's undoable controls push into it.
//   commit(): OK. The macro becomes one step, named after the sheet (a sheet
//             that changed nothing leaves no step).
//   cancel(): Cancel. The macro's steps are taken back and the macro is
//             dropped: Undo does not offer it and Redo cannot bring it back.
// A group that goes while still open commits.
class BVPSheetUndoGroup {
public:
    explicit BVPSheetUndoGroup(QString titleKey) : _titleKey(std::move(titleKey)) {}
    ~BVPSheetUndoGroup();
    BVPSheetUndoGroup(const BVPSheetUndoGroup&) = delete;
    BVPSheetUndoGroup& operator=(const BVPSheetUndoGroup&) = delete;

    // The sheet's content, joining the group to its environment's undo stack.
    static Vistra::View joining(const std::shared_ptr<BVPSheetUndoGroup>& group, const Vistra::View& content);

    void join(QUndoStack* stack);
    void commit();
    void cancel();
    bool isOpen() const { return _open && _stack; }

private:
    // Ends the macro; answers it (null when the stack went).
    QUndoCommand* close();

    QString _titleKey;
    QPointer<QUndoStack> _stack;
    bool _joined = false;
    bool _open = false;
};
