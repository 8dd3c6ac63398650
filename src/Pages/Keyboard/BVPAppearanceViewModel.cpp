/*
 * Ties selectedAppearance to the delegate link, which the class declares before it and which is
 * therefore already constructed here.
 */
#include "Pages/Keyboard/BVPAppearanceViewModel.h"

BVPAppearanceViewModel::BVPAppearanceViewModel(QObject* parent)
    : BVPModel(parent),
      selectedAppearance(this, QString(),
                         BVPTellsThrough(_appearanceDelegate, &BVPAppearanceViewModelDelegate::appearanceChanged),
                         BVFieldTells::onEveryAssignment) {}

#include "moc_BVPAppearanceViewModel.cpp"
