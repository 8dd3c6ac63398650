/*
 * Presents command and group cells to a Qt view as one column, and turns a checkbox click into a
 * stored state followed by a call to the delegate. reset() swaps the whole list; flags() and
 * data() then look up the cell by row for each question the view asks. Whether a group is
 * collapsed is not stored here but asked of the delegate on each read, so a change there shows
 * only once the view reads again.
 */
#include "Pages/VoiceControl/BVPVoiceControlCustomizationTableModel.h"

#include "Platform/Localization.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QStyle>
#include <utility>

void BVPVoiceControlCustomizationTableModel::reset(std::vector<DictationCommandItemCell> cells) {
    beginResetModel();
    _cells = std::move(cells);
    endResetModel();
}

Qt::ItemFlags BVPVoiceControlCustomizationTableModel::flags(const QModelIndex& index) const {
    const DictationCommandItemCell* c = cell(index.row());
    // Group rows are enabled but neither selectable nor checkable, which also makes setData()
    // refuse them.
    if (!c) return Qt::NoItemFlags;
    if (c->isGroup()) return Qt::ItemIsEnabled;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (c->buttonEnabled) flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant BVPVoiceControlCustomizationTableModel::data(const QModelIndex& index, int role) const {
    const DictationCommandItemCell* c = cell(index.row());
    if (!c) return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return c->text;
    case Qt::CheckStateRole:
        if (c->isGroup()) return {};
        // A command whose button is disabled still reports its state, so its box shows but cannot
        // be switched.
        return c->buttonOn ? Qt::Checked : Qt::Unchecked;
    case Qt::ForegroundRole: {
        const QPalette palette = QApplication::palette();
        return c->greyed ? palette.brush(QPalette::Disabled, QPalette::Text) : palette.brush(QPalette::Text);
    }
    case Qt::FontRole: {
        if (!c->isGroup()) return {};
        QFont font = QApplication::font();
        font.setBold(true);
        return font;
    }
    case Qt::DecorationRole:
        if (c->isGroup())
            return QApplication::style()->standardIcon(data(index, DisclosureStateRole).toInt() == 1
                                                           ? QStyle::SP_TitleBarUnshadeButton
                                                           : QStyle::SP_TitleBarShadeButton);
        if (c->identifier == DictationCommandItemCell::commandWithWarningIdentifier)
            return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
        return {};
    case Qt::AccessibleDescriptionRole:
        if (c->isGroup()) return Platform::localized("CommandManager.showHideGroup");
        if (c->identifier == DictationCommandItemCell::commandWithWarningIdentifier)
            return Platform::localized("CommandManager.conflict");
        return {};
    case CellIdentifierRole: return c->identifier;
    case DisclosureStateRole: {
        if (!c->isGroup() || !c->group) return {};
        const BVPVoiceControlCustomizationTableModelDelegate* d = _delegate.get();
        // 1 means expanded, 0 collapsed; without a delegate a group counts as expanded. The
        // decoration role picks its icon from this value.
        return d && d->isGroupCollapsed(c->group->identifier) ? 0 : 1;
    }
    default: return {};
    }
}

bool BVPVoiceControlCustomizationTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || !(flags(index) & Qt::ItemIsUserCheckable)) return false;
    // The flags check has already proved the row is in range. A partially checked value is stored
    // as off.
    _cells[std::size_t(index.row())].buttonOn = value.toInt() == Qt::Checked;
    Q_EMIT dataChanged(index, index, {Qt::CheckStateRole});
    if (BVPVoiceControlCustomizationTableModelDelegate* d = _delegate.get()) d->updateEnabledState(index);
    return true;
}
