/*
 * Stores a row's new state first, then reports it to the controller if one is linked.
 */
#include "Pages/General/BVPShortcutViewModel.h"

void BVPShortcutEntryModel::setEnabled(bool on) {
    _enabled = on;
    if (BVPShortcutEntryModelDelegate* controller = _delegate.get())
        controller->toggleFeatureID(featureID.get(), _enabled.get());
}

#include "moc_BVPShortcutViewModel.cpp"
