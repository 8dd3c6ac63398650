#pragma once

#include "Extension/Legacy/BVPLegacyControllerTable.h"
#include "Framework/BVPPanel.h"
#include "Framework/BrivelPref.h"
#include "Platform/MenuExtraService.h"
#include "Platform/SessionLogout.h"
#include "Platform/Subscription.h"

#include <QByteArray>
#include <QCheckBox>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QVariantMap>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class BVPOptionsViewController;
struct BVPPageEntry;
class QMessageBox;
class QWidget;

// The whole legacy pane controller for a classic settings host: a sidebar
// of features in categories beside the selected page controller's view, the
// help button, the log-out prompt, the status-menu switch and the optional
// internal-settings pages. Page controllers reach it as the BrivelPref they
// were made for. Nothing in the pane creates it; a classic host (in tests)
// shows mainView() and sends the host calls.
class BrivelPrefLegacyPane : public BrivelPref {
    Q_OBJECT
public:
    // The host's answers to shouldUnselect.
    enum class UnselectReply { now, later };

    // A sidebar row: a category title, or a feature.
    struct FeatureRow {
        bool isCategory = false;
        QString categoryTitle;
        std::int64_t featureID = 0;
        QString featureTitle;
        QString featureIdentifier;
        QString featureControllerName;
        // A ready-made controller (internal pages); wins over the name.
        std::shared_ptr<BVPOptionsViewController> featureController;
        QIcon featureIcon;
        QList<std::int64_t> alternateFeatureIDs;
        // A page's row: the page, and how its entry builds it around the
        // row's controller.
        std::optional<BVPPanel> page;
        QWidget* (*pageAround)(BVPOptionsViewController& controller) = nullptr;
    };

    // What the pane asks outside itself; what is left empty is the real one.
    struct Options {
        std::optional<BVPLegacyControllerTable> controllerTable;
        std::unique_ptr<Platform::SessionLogout> sessionLogout;
        std::unique_ptr<Platform::MenuExtraService> menuExtras;
    };

    // Builds the pane's view and runs the first awakening: the rows, the
    // overview selected, the status-menu switch read.
    explicit BrivelPrefLegacyPane(Options options = {}, QObject* parent = nullptr);
    ~BrivelPrefLegacyPane() override;

    // The pane's view, owned by the pane.
    QWidget* mainView() const { return _backgroundView; }

    // BrivelPref.
    Platform::PreferenceStore* preferenceManager() const override;
    void rebuildTabLoop() override;

    // Host calls.
    void awakeFromNib();
    void mainViewDidLoad();
    void willSelect();
    void willUnselect();
    UnselectReply shouldUnselect();
    QObject* windowWillReturnFieldEditor(QObject* object);
    void handleOpenParameter(const QByteArray& data);
    void revealElementForKey(const QString& key);
    void showHelp();

    // The sidebar.
    QListWidget* featureTable() const { return _featureTable; }
    QWidget* optionsViewHolder() const { return _optionsViewHolder; }
    QCheckBox* showBVMenuExtraCheckbox() const { return _showBVMenuExtraCheckbox; }
    QPushButton* helpButton() const { return _helpButton; }
    const std::vector<FeatureRow>& featureTableContents() const { return _featureTableContents; }
    int heightOfRow(int row) const;
    // The feature ID of the selected row; none when no feature row is selected.
    std::optional<std::int64_t> selectedFeatureID() const;
    int selectedRow() const;

    // Selection and pages.
    void _createTableModel();
    void _reloadFeatureTableDataAndRebuildSource(bool rebuild);
    void _selectRowForFeatureID(std::int64_t featureID);
    BVPOptionsViewController* _viewControllerForEntity(int row);
    void _showPaneForRow(int row);
    void _updateContainerWidth();
    BVPOptionsViewController* currentController() const { return _currentController; }
    // The controllers made so far, by class name.
    const std::map<QString, std::unique_ptr<BVPOptionsViewController>>& paneControllers() const {
        return _paneControllers;
    }

    // Managed settings.
    void applyCorbixManagerSettings();

    // Log-out.
    bool _settingsChangeRequiresLogout() const;
    QMessageBox* _showNeedsLogoutAlert();
    bool systemLogoutInProgress() const { return _systemLogoutInProgress; }

    // Status menu.
    bool _menuExtraActive();
    void _menuExtraUpdateStatus();
    void showBVMenuExtra();

    // Internal settings.
    bool _shouldShowInternalSettingsIfAvailable() const;
    bool _canShowInternalSettings() const;
    void _toggleInternalSettingsVisibility();

    // Icons.
    QIcon _iconForKeyboard() const;
    QIcon _iconForOvik() const;
    QIcon _iconForAppBundleID(const QString& identifier) const;
    QIcon _iconForPrefPaneBundleID(const QString& identifier) const;

    // Legacy anchor → feature ID, and feature ID → help anchor.
    const QHash<QString, std::int64_t>& searchTermToFeature() const { return _searchTermToFeature; }
    const QHash<std::int64_t, QString>& featureToHelpAnchor() const { return _featureToHelpAnchor; }

Q_SIGNALS:
    // The answer to an earlier unselect-later: whether the host may leave the pane.
    void replyToShouldUnselect(bool shouldUnselect);

private:
    void buildView();
    void _initializeLookupTables();
    void _cleanupBeforeDeallocBrivelPref();
    void tableViewSelectionDidChange();
    void reloadTable();
    void selectRow(int row);
    bool windowShowsSheet() const;
    QIcon bundleImage(const QString& name) const;
    FeatureRow featureRow(std::int64_t id, const QString& titleKey, const char* identifier, const char* controller,
                          QIcon icon, QList<std::int64_t> alternates = {}) const;
    FeatureRow pageRow(const BVPPageEntry& entry) const;
    QIcon pageIcon(BVPPanel panel, const QString& image) const;
    QWidget* viewForRow(int row, BVPOptionsViewController& controller);

    bool _didAwakeFromNib = false;
    bool _systemLogoutInProgress = false;
    bool _reloading = false;
    QPointer<QListWidget> _featureTable;
    QPointer<QWidget> _optionsViewHolder;
    BVPOwnedWidget<QWidget> _backgroundView;
    QPointer<QCheckBox> _showBVMenuExtraCheckbox;
    QPointer<QPushButton> _helpButton;
    int _sidebarLeading;
    int _sidebarWidth;
    int _sidebarOptionsViewHolderSpacing;
    int _optionsViewHolderWidth = 0;
    int _optionsViewHolderTrailing;
    std::vector<FeatureRow> _featureTableContents;
    std::map<QString, std::unique_ptr<BVPOptionsViewController>> _paneControllers;
    // Pages the pane built for rows whose controller shows another row's
    // page as its own view, by feature ID.
    std::map<std::int64_t, QPointer<QWidget>> _rowPages;
    QPointer<BVPOptionsViewController> _currentController;
    QHash<QString, std::int64_t> _searchTermToFeature;
    QHash<std::int64_t, QString> _featureToHelpAnchor;
    Platform::Subscription _systemLogoutObserver;
    Platform::Subscription _managedSettingsObserver;
    Platform::Subscription _continuityObserver;
    Platform::Subscription _debugSwitchObserver;
    BVPLegacyControllerTable _controllerTable;
    std::unique_ptr<Platform::SessionLogout> _sessionLogout;
    std::unique_ptr<Platform::MenuExtraService> _menuExtras;
};

// The fixed width of a classic host's pane area.
inline constexpr int BVPLegacyPaneWidth = 780;
