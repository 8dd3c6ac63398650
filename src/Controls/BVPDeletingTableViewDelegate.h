#pragma once

class BVPDeletingTableView;

// What a deleting table's delegate adopts to hear the Delete keys. The
// operation is optional: the default does nothing.
class BVPDeletingTableViewDelegate {
public:
    virtual ~BVPDeletingTableViewDelegate() = default;
    virtual void deletingTableViewDidDelete(BVPDeletingTableView* tableView) {}
};
