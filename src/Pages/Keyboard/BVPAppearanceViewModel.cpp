#include "Pages/Keyboard/BVPAppearanceViewModel.h"

#include "Pages/Keyboard/BVPAssistiveControlAppearanceViewController.h"

BVPAppearanceViewModel::BVPAppearanceViewModel(QObject* parent)
    : BVPModel(parent),
      selectedAppearance(this, QString(),
                         tells(&BVPAssistiveControlAppearanceViewController::appearanceChanged,
                               &BVPAppearanceViewModel::_appearanceDelegate),
                         BVFieldTells::onEveryAssignment) {}

BVPAssistiveControlAppearanceViewController* BVPAppearanceViewModel::appearanceDelegate() const {
    return qobject_cast<BVPAssistiveControlAppearanceViewController*>(_appearanceDelegate.data());
}

void BVPAppearanceViewModel::setAppearanceDelegate(BVPAssistiveControlAppearanceViewController* child) {
    _appearanceDelegate = child;
}
