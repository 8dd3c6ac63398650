#pragma once

#include "Pages/PointerControl/BVPPointerControlViewModel.h"

#include <QObject>
#include <QStringList>

// Records the messages the pointer-control model and views send.
class RecordingPointerPageDelegate : public QObject, public BVPPointerControlViewModelDelegate {
public:
    // Grows by one entry per call, so a repeated call shows up as a repeated entry. Nothing here
    // empties it: a test that cares only about a later step has to clear it first. Opening and
    // then dismissing the trackpad sheet leaves "openTrackpadOptions",
    // "dismissTrackpadOptionsSheetDiscardingChanges".
    QStringList messages;
    // The text must stay equal to the method's name, since a test can only match on the string.
    // The compiler checks the override but not the text, so a rename has to change both.
    void adjustDoubleClickSpeed(QObject*) override { messages << "adjustDoubleClickSpeed"; }
    void enableSpringLoading(QObject*) override { messages << "enableSpringLoading"; }
    void adjustSpringLoadingDelay(QObject*) override { messages << "adjustSpringLoadingDelay"; }
    void ignoreTrackpadWhenExternalMouse(QObject*) override { messages << "ignoreTrackpadWhenExternalMouse"; }
    void mouseKeysEnable(QObject*) override { messages << "mouseKeysEnable"; }
    void enableTrackpadScroll(QObject*) override { messages << "enableTrackpadScroll"; }
    void trackpadScrollUsingInertia(QObject*) override { messages << "trackpadScrollUsingInertia"; }
    void adjustTrackpadScrollSpeed(QObject*) override { messages << "adjustTrackpadScrollSpeed"; }
    void enableTrackpadDragging(QObject*) override { messages << "enableTrackpadDragging"; }
    void trackpadDraggingStyle(QObject*) override { messages << "trackpadDraggingStyle"; }
    void updateTrackpadInactiveRegionEnabled(QObject*) override { messages << "updateTrackpadInactiveRegionEnabled"; }
    void updateTrackpadInactiveRegionShowVisuals(QObject*) override {
        messages << "updateTrackpadInactiveRegionShowVisuals";
    }
    void updateTrackpadInactiveRegions(QObject*) override { messages << "updateTrackpadInactiveRegions"; }
    void enableMouseScroll(QObject*) override { messages << "enableMouseScroll"; }
    void mouseScrollUsingInertia(QObject*) override { messages << "mouseScrollUsingInertia"; }
    void adjustMouseScrollSpeed(QObject*) override { messages << "adjustMouseScrollSpeed"; }
    void mouseKeysEnableKeyboardShortcut(QObject*) override { messages << "mouseKeysEnableKeyboardShortcut"; }
    void mouseKeysIgnoreTrackpad(QObject*) override { messages << "mouseKeysIgnoreTrackpad"; }
    void mouseKeysChangeInitialDelay(QObject*) override { messages << "mouseKeysChangeInitialDelay"; }
    void mouseKeysChangeMaxSpeed(QObject*) override { messages << "mouseKeysChangeMaxSpeed"; }
    void openTrackpadOptions(QObject*) override { messages << "openTrackpadOptions"; }
    void openMouseOptions(QObject*) override { messages << "openMouseOptions"; }
    void openMouseKeysOptions(QObject*) override { messages << "openMouseKeysOptions"; }
    void dismissTrackpadOptionsSheetDiscardingChanges() override {
        messages << "dismissTrackpadOptionsSheetDiscardingChanges";
    }
    void dismissMouseOptionsSheetDiscardingChanges() override { messages << "dismissMouseOptionsSheetDiscardingChanges"; }
    void dismissMouseKeysOptionsSheetDiscardingChanges() override {
        messages << "dismissMouseKeysOptionsSheetDiscardingChanges";
    }
    void alternateMouseButtonsEnable(QObject*) override { messages << "alternateMouseButtonsEnable"; }
    void pressEnableSoundsCheckbox(QObject*) override { messages << "pressEnableSoundsCheckbox"; }
    void pressEnableVisualsCheckbox(QObject*) override { messages << "pressEnableVisualsCheckbox"; }
    void headMouseEnable(QObject*) override { messages << "headMouseEnable"; }
    // Only the request is noted; no view controller is created here.
    void setupAlternateMouseButtonsViewControllerIfNeeded() override {
        messages << "setupAlternateMouseButtonsViewControllerIfNeeded";
    }
    void openHeadMouseOptions(QObject*) override { messages << "openHeadMouseOptions"; }
    // Appearing and disappearing go into the same list as the actions, so their order relative to
    // an action can be checked too.
    void viewDidAppear() override { messages << "viewDidAppear"; }
    void viewDidDisappear() override { messages << "viewDidDisappear"; }
};

class RecordingHeadPointerDelegate : public QObject, public BVPPointerControlHeadPointerDelegate {
public:
    QStringList messages;
    // Public, so a test can preset the mode before the code under test asks for it, or read what
    // that code set.
    unsigned sheetMode = 0;
    void headMouseChangeMode(QObject*) override { messages << "headMouseChangeMode"; }
    void headMouseChangeSensitivityStepper(QObject*) override { messages << "headMouseChangeSensitivityStepper"; }
    void headMouseChangeToleranceStepper(QObject*) override { messages << "headMouseChangeToleranceStepper"; }
    void headMousePauseResumeEnable(QObject*) override { messages << "headMousePauseResumeEnable"; }
    void headMouseRecalibrateEnable(QObject*) override { messages << "headMouseRecalibrateEnable"; }
    // Reads the field that set_sheetMode writes, so a mode set through the interface is seen by
    // the next read.
    unsigned _sheetMode() const override { return sheetMode; }
    void set_sheetMode(unsigned mode) override { sheetMode = mode; }
};
