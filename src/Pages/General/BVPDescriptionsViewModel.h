#pragma once

#include "Framework/BVPModel.h"

class QObject;

// What the descriptions page asks of its controller.
class BVPDescriptionsViewModelDelegate {
public:
    virtual ~BVPDescriptionsViewModelDelegate() = default;
    virtual void pressPreferVideoDescriptions(QObject* sender) = 0;
};

// Model of the descriptions page: whether playback prefers audio descriptions.
class BVPDescriptionsViewModel : public BVPModelOf<BVPDescriptionsViewModelDelegate> {
    Q_OBJECT
public:
    explicit BVPDescriptionsViewModel(QObject* parent = nullptr) : BVPModelOf(parent) {}

    BVField<bool> descriptionsEnabled{this, false, tells(&Delegate::pressPreferVideoDescriptions)};
};
