#pragma once

#include "Framework/BVPOptionsViewController.h"
#include "Platform/Support/BVSheetTakeBack.h"
#include "Pages/Keyboard/BVPPhysicalKeyboardViewModel.h"

#include <cstdint>
#include <functional>
#include <memory>

// The controller of the keyboard page's physical-keyboard section: reads the
// sticky keys and slow keys settings into its model 0.3 s after each request
// (creation, the keyboard and switch-control notifications, the section
// appearing), writes what the user changes, and takes back what a sheet
// changed when it is cancelled.
class BVPPhysicalKeyboardViewController : public BVPOptionsViewController,
                                          public BVPPhysicalKeyboardViewModelDelegate {
    Q_OBJECT
public:
    explicit BVPPhysicalKeyboardViewController(QObject* parent = nullptr);
    ~BVPPhysicalKeyboardViewController() override;

    BVPPhysicalKeyboardViewModel* model() const { return _modelObject.get(); }
    BVPModel* _model() const override { return _modelObject.get(); }

    // Re-reads every setting 0.3 s from now (each request runs once).
    void readPreferences(QObject* sender) override;
    QString helpAnchorForCurrentState() const override;

    // The model's actions: each writes one setting from the model.
    void enableStickyKeys() override;
    void enableSlowKeys() override;
    void stickyKeysEnableKeyboardShortcut() override;
    void stickyKeysBeepOnModifier() override;
    void stickyKeysDisplayOnScreen() override;
    void stickyKeysSelectDisplayLocation() override;
    void slowKeysEnableClickSounds() override;
    void slowKeysChangeAcceptanceDelay() override;

    // A sheet opens: re-read its options into the model; its take-back opens.
    void pressStickyKeysOptions() override;
    void pressSlowKeysOptions() override;
    // A sheet's Cancel: put back what the sheet itself changed (the sheet
    // take-back), then show what is stored.
    void dismissStickyKeysSheetDiscardingChanges() override;
    void dismissSlowKeysSheetDiscardingChanges() override;

    // How many delayed reads have run; for tests.
    int preferenceReads() const { return _reads; }

private:
    void _readPreferences();
    void _readStickyKeysPreferences();
    void _readSlowKeysPreferences();
    // A write of an option of the open sheet, quietly, noted by its take-back.
    void writeOption(const std::function<bool()>& write);
    // Cancel: the take-back's put-back, quietly.
    void putBack();

    // What the open sheet wrote, for its Cancel.
    BVSheetTakeBack _sheetTakeBack;
    std::unique_ptr<BVPPhysicalKeyboardViewModel> _modelObject;
    Platform::Subscription _switchObserver;
    int _reads = 0;
};
