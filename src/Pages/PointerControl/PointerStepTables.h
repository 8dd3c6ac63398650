#pragma once

#include "Pages/PointerControl/BVPPointerControlViewModel.h"

#include <QString>

// The tables the pointer-control page's step sliders stand for: the page
// model holds a step, the controller stores the table's entry for it.
inline constexpr double kPointerDoubleClickThresholds[] = {5.0, 3.0, 2.0, 1.8, 1.7, 1.4, 1.1, 0.8, 0.5, 0.2, 0.15};
inline constexpr int kPointerDoubleClickSteps = 11;
inline constexpr double kPointerScrollSpeedFactors[kNumMouseScrollWheelSpeedFactors] = {0.0,    0.0735, 0.1265, 0.1838,
                                                                                        0.3125, 0.4412, 0.5882, 1.0};
inline constexpr float kPointerMouseKeysInitialDelays[kNumMouseKeysInitialDelay] = {1.0f / 3.0f, 0.5f, 0.75f, 1.125f,
                                                                                    1.6875f};
inline constexpr float kPointerMouseKeysSpeeds[kNumMouseKeysSpeed] = {1,  2,  3,  4,  6,   8,   11,  19,
                                                                      24, 29, 32, 50, 100, 150, 225, 400};

// What each step slider reads, where its row shows no value: the entry its
// step stands for, in its unit (a step past the table reads as the nearer
// end's entry).
struct PointerStepValueTexts {
    static QString doubleClickSpeed(double step);      // the double-click threshold: "0.5 seconds"
    static QString springLoadingDelay(double speed);   // the delay, 1 - speed: "0.5 seconds"
    static QString scrollSpeed(double step);           // the scroll acceleration: "18%"
    static QString mouseKeysInitialDelay(double step); // "0.75 seconds"
    static QString mouseKeysMaxSpeed(double step);     // "Speed 6"
};
