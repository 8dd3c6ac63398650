#include "Controls/BVPSheetUndoGroup.h"

#include "Platform/Localization.h"
#include "Vistra/Environment.h"

BVPSheetUndoGroup::~BVPSheetUndoGroup() { commit(); }

Vistra::View BVPSheetUndoGroup::joining(const std::shared_ptr<BVPSheetUndoGroup>& group, const Vistra::View& content) {
    return content.environment([group](Vistra::Environment& env) { group->join(env.undoStack); });
}

void BVPSheetUndoGroup::join(QUndoStack* stack) {
    // Once only: a rebuild after OK or Cancel must not open a second macro.
    if (_joined || !stack) return;
    _joined = true;
    _stack = stack;
    _stack->beginMacro(Platform::localized(_titleKey));
    _open = true;
}

QUndoCommand* BVPSheetUndoGroup::close() {
    if (!_open) return nullptr;
    _open = false;
    if (!_stack) return nullptr;
    _stack->endMacro();
    // endMacro leaves the macro just below the stack's index.
    return const_cast<QUndoCommand*>(_stack->command(_stack->index() - 1));
}

void BVPSheetUndoGroup::commit() {
    QUndoCommand* macro = close();
    if (!macro || macro->childCount() > 0) return;
    // Nothing changed: no step. An obsolete command is dropped, not undone.
    macro->setObsolete(true);
    _stack->undo();
}

void BVPSheetUndoGroup::cancel() {
    QUndoCommand* macro = close();
    if (!macro) return;
    macro->undo();
    macro->setObsolete(true);
    _stack->undo();
}
