#include "Pages/General/BVPShortcutViewModel.h"

#include "Pages/General/BVPShortcutViewController.h"

void BVPShortcutEntryModel::setDelegate(BVPShortcutViewController* controller) { _delegate = controller; }

void BVPShortcutEntryModel::setEnabled(bool on) {
    _enabled = on;
    if (auto* controller = static_cast<BVPShortcutViewController*>(_delegate.data()))
        controller->toggleFeatureID(featureID.get(), _enabled.get());
}
