/*
 * Ties each editable field to the delegate method that reports its change; the two switches ask to
 * tell on every assignment, the relay number does not.
 */
#include "Pages/Captions/BVPRTTViewModel.h"

BVPRTTViewModel::BVPRTTViewModel(QObject* parent)
    : BVPModelOf(parent),
      softwareRTTEnabled{this, false, tells(&Delegate::softwareRTTStateDidChange),
                         BVFieldTells::onEveryAssignment},
      sendImmediatelyEnabled{this, false, tells(&Delegate::sendImmediatelyDidChange),
                             BVFieldTells::onEveryAssignment},
      relayNumber{this, QString(), tells(&Delegate::relayNumberDidChange)} {}

#include "moc_BVPRTTViewModel.cpp"
