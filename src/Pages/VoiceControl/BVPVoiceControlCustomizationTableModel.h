#pragma once

#include "Framework/BVPModel.h"
#include "Pages/VoiceControl/DictationCommandItemCell.h"

#include <QAbstractTableModel>
#include <QString>
#include <cstddef>
#include <vector>

// What the commands table of the classic customisation sheet asks of the
// sheet: how its groups show, and the checkboxes the user switches.
class BVPVoiceControlCustomizationTableModelDelegate {
public:
    virtual ~BVPVoiceControlCustomizationTableModelDelegate() = default;
    // Whether the group with this identifier is collapsed.
    virtual bool isGroupCollapsed(const QString& groupIdentifier) const = 0;
    // The user switched the checkbox of the command row at checkbox.
    virtual void updateEnabledState(const QModelIndex& checkbox) = 0;
};

// The commands table's rows as cells, one column: the display text, a
// checkbox on command rows whose button is enabled, the disabled text colour
// for greyed rows, bold group rows with their disclosure, a warning icon and
// description on rows with a conflict. A checkbox the user changes goes to
// the delegate.
class BVPVoiceControlCustomizationTableModel : public QAbstractTableModel {
public:
    // Roles besides the display text and the check state.
    enum Role { CellIdentifierRole = Qt::UserRole + 1, DisclosureStateRole };

    explicit BVPVoiceControlCustomizationTableModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // Weak: a QObject that implements the delegate interface.
    template <class C>
    void setDelegate(C* delegate) {
        _delegate = delegate;
    }
    void setDelegate(std::nullptr_t) { _delegate.clear(); }

    // Shows these cells in place of the ones before (a model reset).
    void reset(std::vector<DictationCommandItemCell> cells);
    const DictationCommandItemCell* cell(int row) const {
        return row >= 0 && row < int(_cells.size()) ? &_cells[std::size_t(row)] : nullptr;
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(_cells.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 1; }
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    BVPDelegateLink<BVPVoiceControlCustomizationTableModelDelegate> _delegate;
    std::vector<DictationCommandItemCell> _cells;
};
