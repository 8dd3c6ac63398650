#pragma once

#include "Framework/BVPOptionsViewController.h"
#include "Framework/BVPPanel.h"
#include "Pages/Display/BVPDisplayViewModel.h"

#include <QColor>
#include <functional>

// Posted in-process after the inversion settings change.
inline constexpr char BVApplyCorbixManagerSettingsNotification[] = "BVApplyCorbixManagerSettingsNotification";
// Posted (distributed) after the legacy menu-bar size is written.
inline constexpr char BVPMenuFontSizeDidChangeNotification[] = "BVPMenuFontSizeDidChangeNotification";

// Controller of the display page: reads every setting into its model and
// writes each change the model reports (one action per setting). It reads
// when made and again on each of the page's change notifications: the
// near-look domain (its notification of interest), inversion, contrast and
// the mouse settings, each interface appearance setting, screen changes, and
// (on a later turn) the colour filters, horizontal text and photosensitivity.
// Its own writes post during the write and re-enter readPreferences(), which
// only loads values (it writes nothing inside its programmatic block).
class BVPDisplayViewController : public BVPOptionsViewController, public BVPDisplayViewModelDelegate {
    Q_OBJECT
public:
    explicit BVPDisplayViewController(QObject* parent = nullptr);
    ~BVPDisplayViewController() override;

    BVPDisplayViewModel& model() const { return *_displayModel; }
    BVPModel* _model() const override;

    void readPreferences(QObject* sender) override;
    void validateControls() override;
    void _didChangeScreenParameters(QObject* sender);

    // The model's actions.
    void invertColors(QObject* sender) override;
    void toggleClassicInvertColors(QObject* sender) override;
    void increaseContrast(QObject* sender) override;
    void reduceTransparency(QObject* sender) override;
    void differentiateWithoutColor(QObject* sender) override;
    void showWindowTitlebarIcons(QObject* sender) override;
    void showToolbarButtonShapes(QObject* sender) override;
    void adjustContrast(QObject* sender) override;
    void pressFindMyCursorCheckbox(QObject* sender) override;
    void adjustCursorSize(QObject* sender) override;
    void changeCursorColor(QObject* sender) override;
    void updateMenubarFontSize(QObject* sender) override;
    void toggleDisplayFiltersEnabled(QObject* sender) override;
    void selectDisplayFilterType(QObject* sender) override;
    void selectDisplayFilterIntensity(QObject* sender) override;
    void selectColorTintColor(QObject* sender) override;
    // The page's reset button: the default pointer colours.
    void cursorColorReset(QObject* sender) override;

    // Whether the dim-flashing-lights row is offered on this device now (its
    // feature flag or the debug switch).
    static bool offersPhotosensitiveMitigation();

    // The stored pointer colours; white outline and black fill when none.
    static QColor getCursorColorOutline() { return BVPDisplayViewModel::storedCursorOutlineColor(); }
    static QColor getCursorColorFill() { return BVPDisplayViewModel::storedCursorFillColor(); }

    void _updateDisplayFilterOptionsView();
    void _updateDisplayFilterToBeMutuallyExclusiveWithInvertColor();
    void _updateInvertColorToBeMutuallyExclusiveWithDisplayFilter();

    // 2 when "large" is stored, else 1 (also for a value of another type).
    static int _menubarFontSize() { return BVPDisplayViewModel::storedMenubarFontSize(); }
    static bool menubarFontSizeIsForced() { return BVPDisplayViewModel::menubarFontSizeIsForced(); }
    void _setMenubarFontSize(int size);
    // The size stored when the page was first loaded (or first changed); 0 before.
    int originalMenubarFontSize() const { return _originalMenubarFontSize; }
    void setOriginalMenubarFontSize(int size) { _originalMenubarFontSize = size; }
    bool settingsChangeRequiresLogout() const override;
    // The anchor of the legacy pane's selected tab; none before a tab is selected.
    QString helpAnchorForCurrentState() const override;
    // For the legacy pane: 5 selects the colour-filters tab ("ColorFiltersTab"),
    // 7 the pointer tab ("CursorTab"), 9 the display tab ("DisplayTab"); other
    // features, and any while a sheet is open on the page's window, change nothing.
    void revealFeatureID(std::uint64_t feature) override;
    // The tab the legacy pane last selected; empty before any.
    QString selectedTabIdentifier() const { return _selectedTabIdentifier; }

    // Reads since the controller was made; for tests and benchmarks.
    int preferenceReads() const { return _preferenceReads; }
    // Before each build of the page: has the first build use the read the
    // controller made when it was made, and reads again for any later build;
    // records the menu-bar size the page found.
    void prepareForPage(BVPPanel panel);

private:
    // Runs block with updatingProgrammatically set and puts the previous
    // state back, so a read re-entered from a write leaves the outer state.
    void programmatically(const std::function<void()>& block);
    void applyPointerColors(bool override, const QColor& outline, const QColor& fill);
    void postManagedSettingsChanged();
    void recordOriginalMenubarFontSize();

    BVPDisplayViewModel* _displayModel = nullptr;
    int _originalMenubarFontSize = 0;
    int _preferenceReads = 0;
    bool _freshRead = false;
    QString _selectedTabIdentifier;
};
