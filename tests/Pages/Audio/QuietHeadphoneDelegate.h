#pragma once

#include "Pages/Audio/BVPCustomizableHeadphoneListEntry.h"

// A headphone-entry delegate that takes every setting and does nothing; a
// test overrides the calls it records.
class QuietHeadphoneDelegate : public BVPCustomizableHeadphoneListEntryDelegate {
public:
    void headphoneSetTapSpeed(float, const QString&) override {}
    void headphoneSetNoiseCancellationEnabled(bool, const QString&) override {}
    void headphoneSetHoldDuration(float, const QString&) override {}
    void headphoneSetCaseTonesEnabled(bool, const QString&) override {}
    void headphoneSetCaseTonesVolume(float, const QString&) override {}
    void headphoneSetVolumeSwipeEnabled(bool, const QString&) override {}
    void headphoneSetVolumeSwipeDuration(float, const QString&) override {}
    void headphoneSetToneVolume(float, const QString&) override {}
    void headphoneSetLoudNoiseReductionEnabled(bool, const QString&) override {}
};
