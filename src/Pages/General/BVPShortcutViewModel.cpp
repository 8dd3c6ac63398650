#include "Pages/General/BVPShortcutViewModel.h"

#include "Pages/General/BVPShortcutViewController.h"

void BVPShortcutEntryModel::setEnabled(bool on) {
    _enabled = on;
    if (_delegate) _delegate->toggleFeatureID(featureID.get(), _enabled.get());
}
