#pragma once

#include "Pages/Audio/BVPAudioViewModel.h"
#include "Vistra/Binding.h"
#include "Vistra/View.h"

// The guided set-up of headphone accommodations, a sheet shown while the
// accommodations model's qtaEnrollmentSheetVisible is true: a welcome page,
// a things-to-know page, then one page per enrolment node, on a navigation
// stack bound to the model's itemPath. Each node's test audio plays, the
// user picks the left or right option, the chosen tuning is written to the
// personal-audio settings, and the last one stays applied; Cancel restores
// what the settings held when the sheet appeared.

// The welcome page; it also holds the flow's navigation operations, which
// the toolbar every page shares runs.
struct BVPEnrollmentRootView {
    BVPAudioViewModel& audioModel;
    BVPHeadphoneAccommodationsViewModel& model;
    Vistra::Binding<bool> isShowingAlert;

    Vistra::View body() const;

    void nextTapped() const;
    // Pops one page and steps back one node; with an empty path, nothing.
    void backTapped() const;
    void skipTapped() const;
    void cancelTapped() const;
    void advanceToNextNode() const;
    void updateViewForCurrentNode() const;
    void applyCurrentNodeConfiguration() const;
    void navigateToNextPage() const;
    void navigateToPreviousPage() const;
    void resetEnrollmentPage() const;
    void resetPersonalMediaConfigurationForEnrollment() const;
    bool isFinalStep() const;
    bool isNextDisabled() const;
    bool isOnWelcomePage() const;
};

struct BVPEnrollmentThingsToKnowView {
    BVPAudioViewModel& audioModel;
    BVPHeadphoneAccommodationsViewModel& model;
    Vistra::Binding<bool> isShowingAlert;

    Vistra::View body() const;
};

// The Cancel, Back or Skip, and Continue buttons every page of the sheet
// shares, with the cancel confirmation.
Vistra::View BVPEnrollmentToolbar(const BVPEnrollmentRootView& flow, const Vistra::View& content);

struct QTAEnrollmentSheet {
    BVPAudioViewModel& audioModel;
    BVPHeadphoneAccommodationsViewModel& QTAModel;

    Vistra::View body() const;

    // When the sheet comes on screen: remembers what Cancel restores.
    void cachePersonalAudioSettings() const;
    // When it leaves the screen: the volume hold and the media notice stop,
    // the enrolment progress goes back to 0.
    void enrollmentSheetDisappeared() const;
};
