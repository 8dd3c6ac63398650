#include "Pages/Captions/BVPRTTViewModel.h"

#include "Pages/Captions/BVPRTTViewController.h"

BVPRTTViewModel::BVPRTTViewModel(QObject* parent)
    : BVPModel(parent),
      softwareRTTEnabled{this, false, tells(&BVPRTTViewController::softwareRTTStateDidChange),
                         BVFieldTells::onEveryAssignment},
      sendImmediatelyEnabled{this, false, tells(&BVPRTTViewController::sendImmediatelyDidChange),
                             BVFieldTells::onEveryAssignment},
      relayNumber{this, QString(), tells(&BVPRTTViewController::relayNumberDidChange)} {}
