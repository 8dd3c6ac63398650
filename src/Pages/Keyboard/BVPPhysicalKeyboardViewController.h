#pragma once

#include "Framework/BVPOptionsViewController.h"
#include "Pages/Keyboard/BVPPhysicalKeyboardViewModel.h"

#include <QVariant>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

// The controller of the keyboard page's physical-keyboard section: reads the
// sticky keys and slow keys settings into its model 0.3 s after each request
// (creation, the keyboard and switch-control notifications, the section
// appearing), writes what the user changes, and keeps the options of a sheet
// as they were when it opened so that Cancel can put them back.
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

    // A sheet opens: re-read its options into the model and keep them.
    void pressStickyKeysOptions() override;
    void pressSlowKeysOptions() override;
    // A sheet's Cancel: put back and write what changed since it opened.
    void dismissStickyKeysSheetDiscardingChanges() override;
    void dismissSlowKeysSheetDiscardingChanges() override;

    // How many delayed reads have run; for tests.
    int preferenceReads() const { return _reads; }

private:
    void _readPreferences(bool cacheSettings);
    void _readStickyKeysPreferences(bool cache);
    void _readSlowKeysPreferences(bool cache);
    // Runs the writes of a Cancel quietly, in one write group.
    void putBack(const std::function<bool()>& writes);

    bool _cachedStickyKeysEnableKeyboardShortcut = false;
    bool _cachedStickyKeysBeepOnModifier = false;
    bool _cachedStickyKeysDisplayOnScreen = false;
    std::int8_t _cachedStickyKeysDisplayLocation = 0;
    bool _cachedSlowKeysEnableClickSounds = false;
    std::int64_t _cachedSlowKeysAcceptanceDelayIntegerValue = 0;
    // What the files held when a sheet opened (invalid: nothing stored), so
    // Cancel puts back exactly that: shortcut, beep, display, location.
    std::array<QVariant, 4> _storedStickyKeys;
    QVariant _storedSlowKeysEnableClickSounds;
    QVariant _storedSlowKeysDelay;
    // What the open sheet changed since it opened: its Cancel puts back only
    // these, so another window's change meanwhile stays.
    enum SheetChange : unsigned {
        kStickyShortcutChanged = 1u << 0,
        kStickyBeepChanged = 1u << 1,
        kStickyDisplayChanged = 1u << 2,
        kStickyLocationChanged = 1u << 3,
        kSlowSoundsChanged = 1u << 4,
        kSlowDelayChanged = 1u << 5,
    };
    unsigned _sheetChanges = 0;
    std::unique_ptr<BVPPhysicalKeyboardViewModel> _modelObject;
    Platform::Subscription _switchObserver;
    int _reads = 0;
};
