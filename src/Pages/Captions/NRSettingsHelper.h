#pragma once

#include "Platform/Observable.h"
#include "Platform/Subscription.h"

#include <memory>

// A mirror of name recognition's switch that follows it: it reads the switch
// when made and again on each change of it; setting it writes the switch
// (writing the stored value back posts nothing). One per installed
// services, replaceable.
class NRSettingsHelper : public Platform::ObservableObject {
    Q_OBJECT
public:
    NRSettingsHelper();

    static NRSettingsHelper& shared();
    static void setShared(std::shared_ptr<NRSettingsHelper> helper);

    bool nameRecognitionEnabled() const { return _enabled.get(); }
    void setNameRecognitionEnabled(bool on);

private:
    Platform::Published<bool> _enabled{this, false};
    Platform::Subscription _updates;
};
