#include "Framework/BVPPageEntry.h"

#include <QWidget>

void BVPPageOwnership::clear() {
    // The pages show the owned models: they go before them.
    for (const QPointer<QWidget>& view : std::as_const(_views)) delete view.data();
    _views.clear();
    while (!_owned.empty()) _owned.pop_back();
}
