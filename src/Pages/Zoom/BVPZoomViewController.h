#pragma once

#include "Framework/BVPOptionsViewController.h"
#include "Framework/BVPPanel.h"
#include "Pages/HoverText/BVPHoverTextViewModel.h"
#include "Pages/Zoom/BVPHardwareDisplay.h"
#include "Pages/Zoom/BVPZoomClassicView.h"
#include "Pages/Zoom/BVPZoomDisplayArrangeView.h"
#include "Pages/Zoom/BVPZoomViewModel.h"
#include "Platform/Subscription.h"
#include "Platform/Support/BVModifiersController.h"

#include <QPointer>
#include <QRectF>
#include <functional>
#include <memory>
#include <optional>
#include <utility>


class BVPHoverTextOptionsSheetController;
class QCheckBox;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace Platform {
class VisualsAgentProxy;
}

// Controller of the zoom page, and of the hover-text page, whose model it
// owns. Most zoom rows bind to the zoom settings directly; the controller
// decides which displays can host zoom and stores the display chosen, runs
// the display-arrangement view and the highlight the visuals agent draws
// around a display, enters the agent's zoom resize mode, lists the zoom
// shortcuts, edits the scroll-gesture modifier keys, and reads and writes
// the hover-text switches and descriptions.
//
// Every write of the zoom settings object and of the hover-text model runs
// through writeQuietly(), which stops only the zoom notification, so the
// controller does not read back the zoom changes made on its pages; the
// hover-text notification, which re-reads the hover-text model, stays heard
// (the page's own hover writes too).
class BVPZoomViewController : public BVPOptionsViewController,
                              public BVPZoomDisplayArrangeViewDelegate,
                              public BVPZoomViewModelDelegate,
                              public BVPHoverTextViewModelDelegate {
    Q_OBJECT
public:
    explicit BVPZoomViewController(QObject* parent = nullptr);
    ~BVPZoomViewController() override;

    BVPZoomViewModel* model() const { return _pageModel.get(); }
    BVPHoverTextViewModel* hoverTextModel() const { return _hoverModel.get(); }
    BVPZoomViewModel* _model() const override { return _pageModel.get(); }

    // Whether the touch-strip zoom row is offered on this device now.
    static bool offersGlowRailZoom();
    bool showGlowRailZoomOptions() const { return _showGlowRailZoomOptions; }
    void setShowGlowRailZoomOptions(bool show) { _showGlowRailZoomOptions = show; }
    bool showPictureInPictureZoomOptions() const { return _showPictureInPictureZoomOptions; }
    bool showFullscreenZoomOptions() const { return _showFullscreenZoomOptions; }
    bool showZoomDisplayOptions() const { return _showZoomDisplayOptions; }
    // The eligible displays in offer order, as the classic pop-up lists them after its first item.
    const BVPHardwareDisplayList& availableDisplays() const { return _availableDisplays; }
    const QString& computerModelName() const { return _computerModelName; }

    // Views of the classic interface: the arrangement map, the classic
    // display pop-up and scroll-gesture field, the shortcut texts, and the
    // scroll-gesture field the declarative page shows.
    BVPZoomDisplayArrangeView* zoomDisplayArrangeView() const { return _zoomDisplayArrangeView; }
    QComboBox* zoomDisplayPopUpButton() const { return _zoomDisplayPopUpButton; }
    QComboBox* scrollWheelModifierCombo() const { return _scrollWheelModifierCombo; }
    QComboBox* scrollWheelModifierComboVistra() const { return _scrollWheelModifierComboVistra; }
    QLineEdit* zoomToggleKeyText() const { return _zoomToggleKeyText; }
    QLineEdit* zoomInKeyText() const { return _zoomInKeyText; }
    QLineEdit* zoomOutKeyText() const { return _zoomOutKeyText; }
    BVModifiersController* scrollWheelModifierController() const { return _scrollWheelModifierController; }
    BVPHoverTextOptionsSheetController* hoverTextOptionsSheetController() const {
        return _hoverTextOptionsSheetController.get();
    }

    // Reads the zoom preferences.
    void readPreferences(QObject* sender) override;
    // How many times the preferences were read.
    int preferenceReads() const { return _preferenceReads; }
    // Before each build of the zoom page or the hover-text page (panel): reads
    // what the page shows, unless the controller has just been made and read it.
    void prepareForPage(BVPPanel panel);
    QObject* fieldEditorForObject(QObject* object) override;
    // The classic windows ask for the field editor of their fields here.
    QObject* windowWillReturnFieldEditor(QWidget*, QObject* object) { return fieldEditorForObject(object); }
    QWidget* window() const override { return BVPOptionsViewController::window(); }
    // Locks the classic hover-text switch while management forces it.
    void validateControls() override;

    // The classic interface (built with the controller, never on the page).
    BVPZoomClassicView* classicZoomView() const { return _classic; }
    QDialog* advancedZoomOptionsWindow() const;
    QDialog* zoomDisplayOptionsWindow() const;
    QTabWidget* advancedOptionsTabView() const;
    QCheckBox* hoverTextCheckbox() const;
    QLabel* hoverTextDesc() const;

    // Actions.
    void handleZoomDisplayOptionsSheetZoomDisplayPopUpButtonSelectionChange(QObject* sender) override;
    void handleAdjustSizeAndLocationButtonPressed(QObject* sender) override;
    void pressHoverTextCheckbox(QObject* sender);
    void pressHoverTextMoreOption(QObject* sender);
    // The classic sheets: each opens window-modal over the host window inside
    // an undo scope of the zoom settings, which OK keeps and Cancel takes back.
    void handleAdvancedZoomOptionsButtonPressed(QObject* sender);
    void handleAdvancedZoomOptionsSheetOKButtonPressed(QObject* sender);
    void handleAdvancedZoomOptionsSheetCancelButtonPressed(QObject* sender);
    void handleZoomDisplayOptionsButtonPressed(QObject* sender);
    void handleZoomDisplayOptionsSheetOKButtonPressed(QObject* sender);
    void handleZoomDisplayOptionsSheetCancelButtonPressed(QObject* sender);
    // Closes the window sender belongs to, as a cancelled sheet.
    void dismissSheet(QObject* sender);
    void pressShowTextZoomColors(QObject* sender);

    // The hover-text model's writes.
    bool writeHoverSetting(const std::function<bool()>& write) override;

    // The arrangement view's delegate.
    void zoomDisplayArrangeViewHighlightedDisplayID(BVPZoomDisplayArrangeView* view,
                                                    Platform::DisplayID displayID) override;
    void zoomDisplayArrangeViewSelectedDisplayID(BVPZoomDisplayArrangeView* view,
                                                 Platform::DisplayID displayID) override;
    // The classic display pop-up's menu highlighted the item at index (-1: none).
    void menuWillHighlightItem(int index);

    bool _hasEnoughEligibleDisplaysForZoomDisplay() override;
    // Identifiers of the displays that can host zoom, in the display service's order.
    std::vector<Platform::DisplayID> _displayIDsEligibleForZoomDisplay();
    void _handleAvailableDisplaysUpdated();
    Platform::DisplayID _restoreLastConnectedZoomDisplayIfNeeded();
    // The display's frame in screen coordinates, for the highlight; the
    // zero rectangle (logged) when the display service cannot tell it.
    static QRectF _boundsForDisplay(Platform::DisplayID displayID);
    // The connection to the visuals agent, opened on first use.
    Platform::VisualsAgentProxy& _visualsAgent();

protected:
    // The field whose write was refused shows its stored value again itself;
    // the hover-text switches show what is stored.
    void showStoredAfterRefusal() override;

private:
    void buildClassicInterface();
    void listenToHoverText();
    void viewDidLoad();
    void _disambiguateDisplayNames(const BVPHardwareDisplayList& displays);
    void _updateZoomOptionsVisibility();
    void _updateGlowRailZoomOptionsVisibility();
    static QString _getHotkeyText(std::uint32_t symbolicHotKey);
    static void _setHotkeyText(QLineEdit* field, const QString& text);
    void _updateHoverTextPreferences();
    void wordHoverDescriptions();
    void _didChangeHoverTextParameters();
    void _updateContstraintsInAdvancedOptions();
    void beginClassicSheet(QDialog* sheet);
    void zoomModeDidChange();
    bool hasEnoughEligibleDisplays(std::size_t eligibleCount) const;

    int _preferenceReads = 0;
    bool _freshRead = false;
    bool _hoverFreshRead = false;
    bool _showGlowRailZoomOptions = false;
    bool _showPictureInPictureZoomOptions = false;
    bool _showFullscreenZoomOptions = false;
    bool _showZoomDisplayOptions = false;
    std::shared_ptr<Platform::VisualsAgentProxy> _visualsAgentProxy;
    std::unique_ptr<BVPZoomViewModel> _pageModel;
    std::unique_ptr<BVPHoverTextViewModel> _hoverModel;
    BVPOwnedWidget<QComboBox> _scrollWheelModifierComboVistra;
    // The classic interface, never shown on the page, and the arrangement
    // view, which the choose-display sheet shows.
    BVPOwnedWidget<BVPZoomClassicView> _classic;
    QPointer<QComboBox> _scrollWheelModifierCombo;
    QPointer<QLineEdit> _zoomToggleKeyText;
    QPointer<QLineEdit> _zoomInKeyText;
    QPointer<QLineEdit> _zoomOutKeyText;
    BVPOwnedWidget<BVPZoomDisplayArrangeView> _zoomDisplayArrangeView;
    QPointer<QComboBox> _zoomDisplayPopUpButton;
    std::unique_ptr<BVPHoverTextOptionsSheetController> _hoverTextOptionsSheetController;
    BVZoomSettings* _zoomSettings = nullptr;
    QPointer<BVModifiersController> _scrollWheelModifierController;
    BVPHardwareDisplayList _availableDisplays;
    QString _computerModelName;
    Platform::Subscription _glowRailObserver;
    Platform::Subscription _hoverTextObserver;
    // The hover modifiers the descriptions were last worded for.
    std::optional<std::pair<int, int>> _wordedHoverModifiers;
};
