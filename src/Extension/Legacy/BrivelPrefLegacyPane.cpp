/*
 * Builds a two-column settings pane: a sidebar of feature rows beside a stack that shows the
 * selected row's page, with a footer for the status-menu checkbox and help. _createTableModel
 * makes the row list, reloadTable copies it into the list widget, and both must keep the same
 * order, since rows are matched by index. A selection change saves the feature number, finds or
 * makes the row's controller and brings its view to the front. Host calls such as search, help and
 * leaving the pane work through that same selection and the controllers made so far.
 */
#include "Extension/Legacy/BrivelPrefLegacyPane.h"

#include "Extension/BrivelPrefClass.h"
#include "Extension/Legacy/BVPInternalSettingsContainerViewController.h"
#include "Extension/Legacy/BVPInternalSettingsPlugin.h"
#include "Extension/Legacy/BVPLegacyTabLoop.h"
#include "Extension/Legacy/BVPOverviewViewController.h"
#include "Framework/BVPClassicAlert.h"
#include "Framework/BVPHelp.h"
#include "Framework/BVPHelpAnchors.h"
#include "Framework/BVPOptionsViewController.h"
#include "Framework/BVPSymbolIcons.h"
#include "Framework/BVPUtilities.h"
#include "Pages/Display/BVPDisplayViewController.h"
#include "Platform/ApplicationLauncher.h"
#include "Platform/Authorizer.h"
#include "Platform/DesktopEntry.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/Localization.h"
#include "Platform/Log.h"
#include "Platform/MenuExtraService.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Scheduler.h"
#include "Platform/Services.h"
#include "Platform/SessionLogout.h"
#include "Platform/Support/BVLegacyPane.h"
#include "Platform/Support/BVPreferences.h"
#include "Platform/Support/BVSettingsDomain.h"
#include "Platform/Support/BVRealTimeText.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QStackedLayout>
#include <QStyle>
#include <QTransform>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int kLegacyFeatureRowHeight = 38;
constexpr int kLegacyGroupRowHeight = 19;
constexpr int kLegacyFirstGroupRowHeight = 21;
constexpr int kLegacyIconSize = 24;
// The row selected at start, and the fallback when a wanted feature has no row and nothing is
// selected.
constexpr std::int64_t kLegacyOverviewFeature = 16;
// Internal pages are numbered upward from here, past 26, the highest number in the search and help
// tables, so they cannot be mistaken for a feature listed there.
constexpr std::int64_t kLegacyFirstInternalFeature = 27;
constexpr int kMenuExtraPosition = -10024;
constexpr int kMenuExtraFlags = 1;
constexpr char kLegacyMenuExtraIdentifier[] = "com.orvelle.menuextra.brivel";
// Appended as it stands to the services' systemRoot when the item is added, hence the leading
// slash. Looking up and removing go by the identifier instead.
constexpr char kLegacyMenuExtraBundle[] = "/share/brivel/menu-extras/Brivel.menu";
constexpr char kLegacyLogoutContinued[] = "com.orvelle.logoutContinued";
constexpr char kLegacyLogoutError[] = "Error occurred when logging out: ";

// Asks for the current services on each call and keeps no reference of its own.
Platform::Services& legacyServices() { return Platform::Services::current(); }

// Feature and category titles, from the pane's strings table.
QString legacyTitle(const QString& key) { return *BVPLOCSTR(std::optional<QString>(key)); }

} // namespace

// Whatever the options leave empty is replaced by the standard controller table or the real
// service; what they do hold is moved out of them. The four measures are set first because
// buildView lays the columns out from them.
BrivelPrefLegacyPane::BrivelPrefLegacyPane(Options options, QObject* parent)
    : BrivelPref(nullptr, parent),
      _sidebarLeading(20),
      _sidebarWidth(200),
      _sidebarOptionsViewHolderSpacing(20),
      _optionsViewHolderTrailing(20),
      _controllerTable(options.controllerTable ? std::move(*options.controllerTable)
                                               : BVPLegacyControllerTable::standard()),
      _sessionLogout(options.sessionLogout ? std::move(options.sessionLogout) : Platform::SessionLogout::makeReal()),
      _menuExtras(options.menuExtras ? std::move(options.menuExtras) : Platform::MenuExtraService::makeReal()) {
    // The widgets must exist before awakeFromNib, which fills the sidebar, selects a row and sets
    // the checkbox.
    buildView();
    awakeFromNib();
}

// The clean-up runs first, while the background view still lives: the options holder is its child,
// and deleting it would also delete any page views still parented there. The managed-settings
// observer calls back through a bare this, so its token must not outlive the pane.
BrivelPrefLegacyPane::~BrivelPrefLegacyPane() {
    _cleanupBeforeDeallocBrivelPref();
    _systemLogoutObserver.reset();
    _managedSettingsObserver.reset();
    _continuityObserver.reset();
    _backgroundView.reset();
}

// Stacks two layouts in one background view: sidebar and options holder side by side, with the
// footer beneath. The holder has stretch 1, and its exact width is set later by
// _updateContainerWidth.
void BrivelPrefLegacyPane::buildView() {
    _backgroundView = new QWidget;
    _backgroundView->setObjectName(QStringLiteral("AX_LEGACY_PANE"));
    _backgroundView->setFocusPolicy(Qt::NoFocus);
    auto* outer = new QVBoxLayout(_backgroundView);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* columns = new QHBoxLayout;
    columns->setContentsMargins(_sidebarLeading, 20, _optionsViewHolderTrailing, 0);
    columns->setSpacing(_sidebarOptionsViewHolderSpacing);

    _featureTable = new QListWidget(_backgroundView);
    _featureTable->setObjectName(QStringLiteral("AX_LEGACY_SIDEBAR"));
    _featureTable->setAccessibleName(BVPLOCSTR("legacy.sidebar.name"));
    _featureTable->setSelectionMode(QAbstractItemView::SingleSelection);
    _featureTable->setIconSize(QSize(kLegacyIconSize, kLegacyIconSize));
    _featureTable->setUniformItemSizes(false);
    _featureTable->setFixedWidth(_sidebarWidth);
    // Emptying and refilling the list can change its selection too. The _reloading flag keeps
    // those changes from saving a feature number or switching pages halfway through a reload.
    QObject::connect(_featureTable, &QListWidget::itemSelectionChanged, this, [this] {
        if (!_reloading) tableViewSelectionDidChange();
    });
    columns->addWidget(_featureTable);

    _optionsViewHolder = new QWidget(_backgroundView);
    _optionsViewHolder->setObjectName(QStringLiteral("AX_LEGACY_OPTIONS_HOLDER"));
    // _showPaneForRow casts the holder's layout to QStackedLayout without a check, so the layout
    // must stay of this type.
    auto* holderLayout = new QStackedLayout(_optionsViewHolder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    columns->addWidget(_optionsViewHolder, 1);
    outer->addLayout(columns, 1);

    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(_sidebarLeading, 8, _optionsViewHolderTrailing, 12);
    _showBVMenuExtraCheckbox = new QCheckBox(BVPLOCSTR("legacy.showMenuExtra"), _backgroundView);
    _showBVMenuExtraCheckbox->setObjectName(QStringLiteral("AX_LEGACY_SHOW_MENU_EXTRA"));
    // The clicked signal comes from the user's action and not from setChecked, so
    // _menuExtraUpdateStatus can correct the box without adding or removing the menu item again.
    QObject::connect(_showBVMenuExtraCheckbox, &QCheckBox::clicked, this, [this] { showBVMenuExtra(); });
    footer->addWidget(_showBVMenuExtraCheckbox);
    footer->addStretch(1);
    _helpButton = new QPushButton(QStringLiteral("?"), _backgroundView);
    _helpButton->setObjectName(QStringLiteral("AX_LEGACY_HELP"));
    _helpButton->setAccessibleName(BVPLOCSTR("legacy.help"));
    _helpButton->setToolTip(BVPLOCSTR("legacy.help"));
    QObject::connect(_helpButton, &QPushButton::clicked, this, [this] { showHelp(); });
    footer->addWidget(_helpButton);
    outer->addLayout(footer);
    // The same constant is the starting point of _updateContainerWidth, so the columns add up to
    // the view's width.
    _backgroundView->setFixedWidth(BVPLegacyPaneWidth);
}

// The pointer is borrowed from the services; callers must not delete it.
Platform::PreferenceStore* BrivelPrefLegacyPane::preferenceManager() const { return &legacyServices().preferences(); }

// First awakening ------------------------------------------------------------

void BrivelPrefLegacyPane::awakeFromNib() {
    // A second call does nothing, so the observers are registered and the first selection is made
    // once for each pane.
    if (_didAwakeFromNib) return;
    _didAwakeFromNib = true;
    // Warm the real-time-text settings up off the main thread, through the
    // store handed to the work.
    legacyServices().scheduler().runInBackground(
        [&store = legacyServices().preferences(), key = QString::fromLatin1(BVRTTShouldBeRealtimeSetting().key)] {
            (void)store.value(QString::fromLatin1(BVPreferencesDomain), key);
        },
        [] {});
    // The real-time-text row follows what its gate reads: the device's
    // capability (the feature-flag file) and the debug switch.
    QPointer<BrivelPrefLegacyPane> weakSelf(this);
    // The weak pointer turns a notification that arrives after the pane has gone into a no-op.
    // Passing true makes the model anew, which asks each row's shown test again; refilling the
    // table alone would keep the old rows.
    const auto rebuildRows = [weakSelf](const Platform::Notification&) {
        if (weakSelf) weakSelf->_reloadFeatureTableDataAndRebuildSource(true);
    };
    Platform::NotificationCenter& center = legacyServices().distributedCenter();
    _continuityObserver = center.observe(
        Platform::PreferenceStore::defaultNotificationName(Platform::FeatureFlagService::domain), rebuildRows);
    _debugSwitchObserver =
        center.observe(QString::fromLatin1(BVPrefPaneSettingsDomain.changedNotification), rebuildRows);
    // The order matters: the table is filled from the model, and a row can be selected only once
    // it is in the table. The selection already runs the full path, so it saves feature 16 and
    // shows the overview page.
    _createTableModel();
    reloadTable();
    _selectRowForFeatureID(kLegacyOverviewFeature);
    _menuExtraUpdateStatus();
}

// Rows -------------------------------------------------------------------------

QIcon BrivelPrefLegacyPane::bundleImage(const QString& name) const {
    // A missing image is logged and gives a null icon; the row is still made and shows its title
    // alone.
    const QIcon icon = BVPSymbolIcons::find(QStringLiteral("image_asset:") + name);
    if (icon.isNull()) qCInfo(Platform::logBrivel()) << "BrivelPrefs: no sidebar image named" << name;
    return icon;
}

// Fills in what the overview and the page rows have in common. No controller is made here, only
// its class name is kept, so a page costs nothing until its row is first shown.
BrivelPrefLegacyPane::FeatureRow BrivelPrefLegacyPane::featureRow(std::int64_t id, const QString& titleKey,
                                                                  const char* identifier, const char* controller,
                                                                  QIcon icon, QList<std::int64_t> alternates) const {
    FeatureRow row;
    row.featureID = id;
    row.featureTitle = legacyTitle(titleKey);
    row.featureIdentifier = QString::fromLatin1(identifier);
    row.featureControllerName = QString::fromLatin1(controller);
    row.featureIcon = std::move(icon);
    row.alternateFeatureIDs = std::move(alternates);
    return row;
}

// The row of a page: its legacy row and controller class from its entry,
// its title the page's.
BrivelPrefLegacyPane::FeatureRow BrivelPrefLegacyPane::pageRow(const BVPPageEntry& entry) const {
    // The entry must have a legacy row, as it is dereferenced unchecked; _createTableModel skips
    // entries without one before calling this.
    const BVPLegacyRow& legacy = *entry.legacyRow;
    const BVPPanel panel = entry.panel;
    FeatureRow row = featureRow(legacy.featureID, QStringLiteral("feature.%1.title").arg(panel.rawValue()),
                                legacy.identifier, entry.legacyClass, pageIcon(panel, QString::fromLatin1(legacy.image)),
                                legacy.alternateFeatureIDs);
    row.page = panel;
    // viewForRow compares this maker with the controller's own to decide whether the row needs a
    // page of its own.
    row.pageAround = entry.makeAround;
    return row;
}

// The keyboard's row shows the desktop's keyboard where it has one; the
// audio row's image is mirrored in right-to-left layouts.
QIcon BrivelPrefLegacyPane::pageIcon(BVPPanel panel, const QString& image) const {
    // These two panels have icon methods of their own, so the image name from the page entry is
    // not used for them.
    if (panel == BVPPanel::keyboard) return _iconForKeyboard();
    if (panel == BVPPanel::ovik) return _iconForOvik();
    QIcon icon = bundleImage(image);
    if (panel == BVPPanel::audio && QApplication::layoutDirection() == Qt::RightToLeft && !icon.isNull()) {
        // The mirrored icon is made from one pixmap drawn at the sidebar's icon size of 24, so it
        // carries no other sizes. A null icon is left alone, as it has nothing to flip.
        const QPixmap drawn = icon.pixmap(kLegacyIconSize, kLegacyIconSize);
        icon = QIcon(drawn.transformed(QTransform::fromScale(-1, 1), Qt::SmoothTransformation));
    }
    return icon;
}

// The overview, then the pages' rows as the page manifest gives them: in
// page order, under the title of their section, sections in the order they
// first come; a row whose class's shouldShowUI answers false is left out.
void BrivelPrefLegacyPane::_createTableModel() {
    // The new list is built aside and moved into _featureTableContents at the end, so the old rows
    // and the controllers they hold stay in place until then.
    std::vector<FeatureRow> rows;
    auto category = [&rows](const QString& title) {
        FeatureRow row;
        row.isCategory = true;
        row.categoryTitle = title;
        rows.push_back(std::move(row));
    };
    // The overview has to stay row 0: showHelp takes row 0 as the place where help also switches
    // the internal rows.
    rows.push_back(featureRow(kLegacyOverviewFeature, QStringLiteral("feature.overview.title"), "AX_FEATURE_OVERVIEW",
                              "BVPOverviewViewController", bundleImage(QStringLiteral("Overview"))));

    std::vector<std::pair<QString, std::vector<FeatureRow>>> sections;
    for (const BVPPageEntry& entry : BrivelPrefClass::pageEntries()) {
        if (!entry.legacyRow || !entry.legacyClass) continue;
        const QString section = QString::fromLatin1(entry.legacyRow->section);
        // A linear search over a vector keeps the sections in first-come order, which a sorted map
        // would not. Entries from sections A, B, A give A with two rows, then B with one.
        auto found = std::find_if(sections.begin(), sections.end(), [&](const auto& s) { return s.first == section; });
        if (found == sections.end()) found = sections.insert(sections.end(), {section, {}});
        // An entry without a shown test is always listed. The test is asked again at each rebuild,
        // so its answer may change while the pane is open.
        if (!entry.legacyRowShown || entry.legacyRowShown()) found->second.push_back(pageRow(entry));
    }
    for (auto& [section, sectionRows] : sections) {
        category(legacyTitle(QStringLiteral("category.%1.title").arg(section)));
        for (FeatureRow& row : sectionRows) rows.push_back(std::move(row));
    }

    if (_shouldShowInternalSettingsIfAvailable()) {
        std::vector<FeatureRow> internal;
        std::int64_t id = kLegacyFirstInternalFeature;
        for (QWidget* page : BVPInternalSettingsPlugin::allViewControllers()) {
            // Each rebuild wraps the plugin's pages anew. The row shares ownership of its wrapper,
            // so the wrapper lasts as long as some copy of the row does.
            auto wrapper = std::make_shared<BVPInternalSettingsContainerViewController>(page);
            FeatureRow row;
            row.featureID = id;
            // A page without a title is named by its number, so the first page would read
            // "Internal - 27" and the second "Internal - 28".
            row.featureTitle = wrapper->featureTitle().value_or(QStringLiteral("Internal - %1").arg(id));
            row.featureIcon = wrapper->featureIcon().value_or(bundleImage(QStringLiteral("Shortcut")));
            // With the controller stored in the row and no class name set,
            // _viewControllerForEntity returns it directly. It never enters _paneControllers, so
            // _settingsChangeRequiresLogout does not ask it.
            row.featureController = std::move(wrapper);
            internal.push_back(std::move(row));
            ++id;
        }
        // The title is added only when there is at least one page, so an empty plugin leaves no
        // bare heading.
        if (!internal.empty()) {
            category(QStringLiteral("Internal"));
            for (FeatureRow& row : internal) rows.push_back(std::move(row));
        }
    }
    // An internal page that goes with its row takes its view off the holder;
    // reloading selects its feature again or the overview.
    _featureTableContents = std::move(rows);
}

// An index outside the model gives 0. A feature row gives 38 and a title 19, or 21 when the title
// is the very first row.
int BrivelPrefLegacyPane::heightOfRow(int row) const {
    if (row < 0 || row >= int(_featureTableContents.size())) return 0;
    if (!_featureTableContents[size_t(row)].isCategory) return kLegacyFeatureRowHeight;
    return row == 0 ? kLegacyFirstGroupRowHeight : kLegacyGroupRowHeight;
}

// Fills the table from the rows: titles are group rows that cannot be
// selected or reached by the arrow keys; a feature row reads as its title.
void BrivelPrefLegacyPane::reloadTable() {
    // Clearing drops the selection, and the flag hides that from the selection handler. The table
    // is left with nothing selected, so callers must select a row again afterwards.
    _reloading = true;
    _featureTable->clear();
    for (int i = 0; i < int(_featureTableContents.size()); ++i) {
        const FeatureRow& row = _featureTableContents[size_t(i)];
        auto* item = new QListWidgetItem;
        if (row.isCategory) {
            item->setText(row.categoryTitle);
            // Without the selectable flag, selectRow also refuses the title, not just the mouse
            // and keyboard.
            item->setFlags(Qt::NoItemFlags);
            QFont font = item->font();
            font.setBold(true);
            item->setFont(font);
            item->setData(Qt::AccessibleTextRole, row.categoryTitle);
        } else {
            item->setText(row.featureTitle);
            item->setIcon(row.featureIcon);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setData(Qt::AccessibleTextRole, row.featureTitle);
            item->setData(Qt::UserRole, row.featureIdentifier);
        }
        item->setSizeHint(QSize(-1, heightOfRow(i)));
        // The item is made without a parent; the list widget takes ownership of it here.
        _featureTable->addItem(item);
    }
    _reloading = false;
}

// Gives -1 when nothing is selected. The table allows a single selection, so the first item is the
// whole of it.
int BrivelPrefLegacyPane::selectedRow() const {
    const QList<QListWidgetItem*> selected = _featureTable->selectedItems();
    if (selected.isEmpty()) return -1;
    return _featureTable->row(selected.first());
}

// Looks the table's row up in the model by index, so the answer is right only while the two match.
// No selection, an index past the model or a title all give no value.
std::optional<std::int64_t> BrivelPrefLegacyPane::selectedFeatureID() const {
    const int row = selectedRow();
    if (row < 0 || row >= int(_featureTableContents.size())) return std::nullopt;
    const FeatureRow& entry = _featureTableContents[size_t(row)];
    if (entry.isCategory) return std::nullopt;
    return entry.featureID;
}

void BrivelPrefLegacyPane::_reloadFeatureTableDataAndRebuildSource(bool rebuild) {
    // Must be read before the model is replaced, because the selected index is looked up in the
    // old rows. The feature number is kept rather than the index, since rows may shift: if a row
    // above is left out, the feature at index 5 is found again at 4.
    const std::optional<std::int64_t> remembered = selectedFeatureID();
    if (rebuild) _createTableModel();
    reloadTable();
    // Goes through the normal selection path, so a feature that has lost its row falls back to the
    // overview. If nothing was selected before, nothing is selected now.
    if (remembered) _selectRowForFeatureID(*remembered);
}

void BrivelPrefLegacyPane::selectRow(int row) {
    QListWidgetItem* item = _featureTable->item(row);
    // An index outside the table gives a null item, and a title lacks the selectable flag; in both
    // cases the current selection stays as it was.
    if (!item || !(item->flags() & Qt::ItemIsSelectable)) return;
    _featureTable->setCurrentItem(item, QItemSelectionModel::ClearAndSelect);
    _featureTable->scrollToItem(item);
}

// The first row that carries the number, as its own or among its alternates, is selected. After a
// match by alternate, the number saved is the row's own featureID and not the one asked for.
void BrivelPrefLegacyPane::_selectRowForFeatureID(std::int64_t featureID) {
    for (int i = 0; i < int(_featureTableContents.size()); ++i) {
        const FeatureRow& row = _featureTableContents[size_t(i)];
        if (row.isCategory) continue;
        if (row.featureID == featureID || row.alternateFeatureIDs.contains(featureID)) {
            selectRow(i);
            return;
        }
    }
    // An unknown number leaves an existing selection alone and falls back to the overview only
    // when there is none. The second test stops the call from repeating itself without end should
    // the overview row be missing too.
    if (selectedRow() < 0 && featureID != kLegacyOverviewFeature) _selectRowForFeatureID(kLegacyOverviewFeature);
}

void BrivelPrefLegacyPane::tableViewSelectionDidChange() {
    // An authorization dialog belongs to the page being left, so it is dismissed before anything
    // else, even when the new selection turns out to be empty.
    legacyServices().authorizer().dismissDialog();
    const int row = selectedRow();
    // With nothing selected, the page on show and the saved number both stay as they are.
    if (row < 0) return;
    if (const std::optional<std::int64_t> id = selectedFeatureID()) {
        Platform::PreferenceStore* store = preferenceManager();
        const QString domain = QString::fromLatin1(BVPreferencesDomain);
        store->setValue(domain, QString::fromLatin1(BVSelectedTabKey), qlonglong(*id));
        store->synchronize(domain);
    }
    _showPaneForRow(row);
}

// Returns a borrowed pointer, or null for a title, a bad index or an unknown class. Internal rows
// own their controller; the others are made on first use and owned by _paneControllers.
BVPOptionsViewController* BrivelPrefLegacyPane::_viewControllerForEntity(int row) {
    if (row < 0 || row >= int(_featureTableContents.size())) return nullptr;
    const FeatureRow& entry = _featureTableContents[size_t(row)];
    if (entry.isCategory) return nullptr;
    if (entry.featureController) return entry.featureController.get();
    const QString& name = entry.featureControllerName;
    if (name.isEmpty()) return nullptr;
    // The cache goes by class name, not by row, so two rows that name the same class share one
    // controller and its state.
    if (auto cached = _paneControllers.find(name); cached != _paneControllers.end()) return cached->second.get();
    std::unique_ptr<BVPOptionsViewController> made = _controllerTable.make(name, this);
    // A failure is not cached, so the class is asked for and logged again the next time its row is
    // shown.
    if (!made) {
        qCInfo(Platform::logBrivel()) << "BrivelPrefs: no page controller class" << name;
        return nullptr;
    }
    BVPOptionsViewController* controller = made.get();
    _paneControllers[name] = std::move(made);
    return controller;
}

// Pages once shown stay in the holder's stack, hidden while another shows,
// so switching back costs no re-parenting.
void BrivelPrefLegacyPane::_showPaneForRow(int row) {
    BVPOptionsViewController* controller = _viewControllerForEntity(row);
    if (!controller) return;
    QWidget* view = viewForRow(row, *controller);
    auto* stack = static_cast<QStackedLayout*>(_optionsViewHolder->layout());
    // Both must match before the work is skipped: a view may already be in front while another
    // controller is current, or one controller may serve two rows with different views.
    if (!view || (stack->currentWidget() == view && _currentController == controller)) return;
    // Controls are brought up to date before the view comes to the front, so the page does not
    // appear in an outdated state.
    controller->validateControls();
    _updateContainerWidth();
    if (stack->indexOf(view) < 0) stack->addWidget(view);
    stack->setCurrentWidget(view);
    _currentController = controller;
    // A different page brings other controls into the window, so the keyboard order has to be
    // worked out again.
    rebuildTabLoop();
}

// A row shows its controller's view. Where that is another row's page (the
// hover-text row shares the zoom row's controller), the row shows its own
// page, built around the same controller and kept by the pane; the
// controller reads again each time, as for its view.
QWidget* BrivelPrefLegacyPane::viewForRow(int row, BVPOptionsViewController& controller) {
    const FeatureRow& entry = _featureTableContents[size_t(row)];
    // When the row names no maker, or the very one the controller uses for itself, the
    // controller's own view is the right page.
    if (!entry.pageAround || entry.pageAround == controller.pageMaker()) return controller.view();
    // The reference is to the map's slot, which is created null on first use. The slot is a
    // QPointer, so a page deleted elsewhere reads as null and is built again.
    QPointer<QWidget>& page = _rowPages[entry.featureID];
    if (!page) page = entry.pageAround(controller);
    controller.readPreferences(nullptr);
    return page;
}

void BrivelPrefLegacyPane::_updateContainerWidth() {
    // With the starting measures, 20 + 200 + 20 + 20 = 260 is taken from the pane's width and the
    // page gets the rest. The floor of 0 keeps a very wide sidebar from asking for a negative
    // width.
    _optionsViewHolderWidth = std::max(0, BVPLegacyPaneWidth - _sidebarLeading - _sidebarWidth -
                                              _sidebarOptionsViewHolderSpacing - _optionsViewHolderTrailing);
    _optionsViewHolder->setFixedWidth(_optionsViewHolderWidth);
}

// Host calls -------------------------------------------------------------------

void BrivelPrefLegacyPane::_initializeLookupTables() {
    // Several terms may lead to one feature: "Seeing" and "Seeing_Display" both give 9. A number
    // need not be a row's own featureID, since _selectRowForFeatureID also accepts alternates.
    // Until mainViewDidLoad fills this table, revealElementForKey finds no term.
    _searchTermToFeature = {
        {QStringLiteral("Accessibility_Shortcut"), 19}, {QStringLiteral("Alternate_Pointer_Actions"), 1},
        {QStringLiteral("Captioning"), 4},              {QStringLiteral("Dictation"), 8},
        {QStringLiteral("Dwell"), 10},                  {QStringLiteral("EnableUntrustedAccessibilitySoftware"), 9},
        {QStringLiteral("Full_Keyboard_Access"), 11},   {QStringLiteral("General"), 16},
        {QStringLiteral("Head_Pointer"), 12},           {QStringLiteral("Hearing"), 3},
        {QStringLiteral("HearingAids"), 2},             {QStringLiteral("Keyboard"), 14},
        {QStringLiteral("Media_Descriptions"), 15},     {QStringLiteral("Mouse"), 17},
        {QStringLiteral("RTT"), 18},                    {QStringLiteral("Seeing"), 9},
        {QStringLiteral("Seeing_ColorFilters"), 5},     {QStringLiteral("Seeing_Cursor"), 7},
        {QStringLiteral("Seeing_Display"), 9},          {QStringLiteral("Seeing_NarraLine"), 25},
        {QStringLiteral("Seeing_Zoom"), 26},            {QStringLiteral("Seeing_Zoom_Options"), 26},
        {QStringLiteral("Ovik"), 20},                   {QStringLiteral("Switch"), 21},
        {QStringLiteral("SwitchControl"), 21},          {QStringLiteral("TextToSpeech"), 23},
        {QStringLiteral("Virtual_Keyboard"), 24},
    };
    auto anchor = [](const char* value) { return QString::fromLatin1(value); };
    // Used by showHelp when the page's controller names no anchor. Numbers not listed, such as
    // those of the internal pages from 27 on, give an empty string, and then no help is opened.
    _featureToHelpAnchor = {
        {1, anchor(BVPHelpAnchorAlternatePointerControlMethods)},
        {2, anchor(BVPHelpAnchorHearingAids)},
        {3, anchor(BVPHelpAnchorAudio)},
        {4, anchor(BVPHelpAnchorCaptions)},
        {5, anchor(BVPHelpAnchorDisplay)},
        {7, anchor(BVPHelpAnchorDisplay)},
        {8, anchor(BVPHelpAnchorDictation)},
        {9, anchor(BVPHelpAnchorDisplay)},
        {10, anchor(BVPHelpAnchorKeyboard)},
        {11, anchor(BVPHelpAnchorKeyboard)},
        {12, anchor(BVPHelpAnchorAlternatePointerControlMethods)},
        {13, anchor(BVPHelpAnchorHoverText)},
        {14, anchor(BVPHelpAnchorKeyboard)},
        {15, anchor(BVPHelpAnchorDescriptions)},
        {16, anchor(BVPHelpAnchorOverview)},
        {17, anchor(BVPHelpAnchorPointerControl)},
        {18, anchor(BVPHelpAnchorRTT)},
        {19, anchor(BVPHelpAnchorShortcut)},
        {20, anchor(BVPHelpAnchorOvik)},
        {21, anchor(BVPHelpAnchorSwitchControl)},
        {23, anchor(BVPHelpAnchorSpokenContent)},
        {24, anchor(BVPHelpAnchorKeyboard)},
        {25, anchor(BVPHelpAnchorNarraLine)},
        {26, anchor(BVPHelpAnchorZoom)},
    };
}

// Completes what the constructor began: the lookup tables, default values, later observers and the
// final sidebar width. The overview page is already on show by now, so the steps below bring it up
// to date.
void BrivelPrefLegacyPane::mainViewDidLoad() {
    _initializeLookupTables();
    const QVariantMap defaults = BVPreferencesDefaultPrefs();
    if (!defaults.isEmpty()) preferenceManager()->registerDefaults(QString::fromLatin1(BVPreferencesDomain), defaults);

    // The callback holds a bare this, so the token has to be kept in the member, which the
    // destructor resets.
    _managedSettingsObserver = legacyServices().localCenter().observe(
        QString::fromLatin1(BVApplyCorbixManagerSettingsNotification),
        [this](const Platform::Notification&) { applyCorbixManagerSettings(); });
    // The first page was validated during construction, before the defaults above were registered,
    // so it is checked again.
    if (_currentController) _currentController->validateControls();

    // The sidebar is as wide as its widest row needs, never narrower than now.
    const int scroller = _featureTable->style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, _featureTable)
                             ? 0
                             : _featureTable->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, _featureTable);
    // The part of the width that rows cannot use: spacing and frame on both sides, and the scroll
    // bar unless the style draws it as a transient one that takes no room.
    const int fixed = 2 * _featureTable->spacing() + scroller + 2 * _featureTable->frameWidth();
    int content = _sidebarWidth - fixed;
    for (int i = 0; i < _featureTable->count(); ++i)
        content = std::max(content, _featureTable->sizeHintForIndex(_featureTable->model()->index(i, 0)).width());
    // If the fixed part is 20, the content starts at 200 - 20 = 180. A widest row of 210 then
    // gives a sidebar of 230, while rows of 180 or less leave it at 200.
    _sidebarWidth = fixed + content;
    _featureTable->setFixedWidth(_sidebarWidth);

    QPointer<BrivelPrefLegacyPane> weakSelf(this);
    // Notes that the session is already logging out, so that shouldUnselect lets the pane go
    // without asking the user to log out.
    _systemLogoutObserver = legacyServices().distributedCenter().observe(
        QString::fromLatin1(kLegacyLogoutContinued), [weakSelf](const Platform::Notification&) {
            if (weakSelf) weakSelf->_systemLogoutInProgress = true;
        });
    // Has to follow the new sidebar width: 30 more for the sidebar is 30 less for the page, down
    // to zero.
    _updateContainerWidth();
    _reloadFeatureTableDataAndRebuildSource(false);
}

// The page on show is enough here, as _showPaneForRow validates any other page when it is brought
// up.
void BrivelPrefLegacyPane::applyCorbixManagerSettings() {
    if (_currentController) _currentController->validateControls();
}

// Stored settings are synchronized first, then read into the page, then its controls are validated
// against what was read; another order would validate old values.
void BrivelPrefLegacyPane::willSelect() {
    BVPreferencesSynchronize();
    if (_currentController) {
        _currentController->readPreferences(nullptr);
        _currentController->validateControls();
    }
    // A mark left over from an earlier visit must not suppress the log-out question on this one.
    _systemLogoutInProgress = false;
}

void BrivelPrefLegacyPane::willUnselect() { legacyServices().authorizer().dismissDialog(); }

// Passes the question on to the current page; null means that no page is shown or that it has no
// editor to offer.
QObject* BrivelPrefLegacyPane::windowWillReturnFieldEditor(QObject* object) {
    return _currentController ? _currentController->fieldEditorForObject(object) : nullptr;
}

// Two exact words are understood: the first leads to the overview (16), the second to dictation
// (8). Anything else leaves the selection alone.
void BrivelPrefLegacyPane::handleOpenParameter(const QByteArray& data) {
    const QString parameter = QString::fromUtf8(data);
    if (parameter == QStringLiteral("authWarnDialog")) _selectRowForFeatureID(16);
    else if (parameter == QStringLiteral("axShowDictation")) _selectRowForFeatureID(8);
}

// Looks for a visible, window-modal dialog among the window's direct children. A dialog parented
// deeper in the window, or one that is not window-modal, does not count.
bool BrivelPrefLegacyPane::windowShowsSheet() const {
    QWidget* window = _featureTable->window();
    for (QObject* child : window->children()) {
        auto* dialog = qobject_cast<QDialog*>(child);
        if (dialog && dialog->isVisible() && dialog->windowModality() == Qt::WindowModal) return true;
    }
    return false;
}

void BrivelPrefLegacyPane::revealElementForKey(const QString& key) {
    // While a sheet is up the page must not change beneath it, so the request is dropped and not
    // kept for later.
    if (windowShowsSheet()) return;
    const auto found = _searchTermToFeature.constFind(key);
    if (found == _searchTermToFeature.constEnd()) return;
    _selectRowForFeatureID(*found);
    // The controller is taken from the row that is really selected, and it gets the number
    // searched for, not the row's own: "Seeing_Cursor" passes 7 even where the row carries 7 as an
    // alternate.
    if (BVPOptionsViewController* controller = _viewControllerForEntity(selectedRow()))
        controller->revealFeatureID(std::uint64_t(*found));
    // When the row was already on show, _showPaneForRow returned early without rebuilding the
    // order, so it is done here.
    rebuildTabLoop();
}

void BrivelPrefLegacyPane::showHelp() {
    int row = selectedRow();
    // With nothing selected, help answers for the first row, the overview.
    if (row < 0) row = _featureTableContents.empty() ? -1 : 0;
    if (row < 0) return;
    // On the overview, help doubles as the switch for the internal rows when the plugin's
    // executable exists. The index stays valid after the rebuild, because row 0 is the overview in
    // both models.
    if (_canShowInternalSettings() && row == 0) _toggleInternalSettingsVisibility();
    QString anchor;
    if (BVPOptionsViewController* controller = _viewControllerForEntity(row))
        anchor = controller->helpAnchorForCurrentState();
    // The controller's anchor comes first since it can depend on the page's state; the table by
    // feature number is the fallback.
    if (anchor.isEmpty() && row < int(_featureTableContents.size()) && !_featureTableContents[size_t(row)].isCategory)
        anchor = _featureToHelpAnchor.value(_featureTableContents[size_t(row)].featureID);
    if (!anchor.isEmpty()) BVPHelp::openAnchor(anchor);
}

// Log-out ----------------------------------------------------------------------

bool BrivelPrefLegacyPane::_settingsChangeRequiresLogout() const {
    // Asks each controller made so far, not just the current one, so a change on a page visited
    // earlier still counts. A page that was never opened has no controller to ask.
    return std::any_of(_paneControllers.begin(), _paneControllers.end(),
                       [](const auto& entry) { return entry.second && entry.second->settingsChangeRequiresLogout(); });
}

BrivelPrefLegacyPane::UnselectReply BrivelPrefLegacyPane::shouldUnselect() {
    if (_systemLogoutInProgress) {
        // The mark is used up by one answer, so the next attempt to leave is judged by the
        // settings again.
        _systemLogoutInProgress = false;
        return UnselectReply::now;
    }
    if (_settingsChangeRequiresLogout()) {
        _showNeedsLogoutAlert();
        // The host has to wait for replyToShouldUnselect, which the alert emits once the user has
        // chosen.
        return UnselectReply::later;
    }
    return UnselectReply::now;
}

QMessageBox* BrivelPrefLegacyPane::_showNeedsLogoutAlert() {
    BVPClassicAlert alert;
    alert.alertStyle = BVPAlertStyle::warning;
    alert.messageText = BVPLOCSTR("logoutAlert.message");
    alert.informativeText = BVPLOCSTR("logoutAlert.info");
    // The order fixes the responses: the first button logs out, the second cancels, the third
    // leaves now and logs out later.
    alert.buttons = {BVPLOCSTR("logoutAlert.logout"), BVPLOCSTR("logoutAlert.cancel"),
                     BVPLOCSTR("logoutAlert.logoutLater")};
    QPointer<BrivelPrefLegacyPane> weakSelf(this);
    return alert.beginSheetModalForWindow(_featureTable->window(), [weakSelf](int response) {
        if (!weakSelf) return;
        if (response == BVPAlertFirstButtonReturn) {
            // The host is told to keep the pane before the log-out is posted. The session is about
            // to end, and a log-out that fails leaves the user where they were.
            Q_EMIT weakSelf->replyToShouldUnselect(false);
            legacyServices().scheduler().post([weakSelf] {
                // The pane may have gone between posting and running, so the weak pointer is
                // tested a second time.
                if (!weakSelf) return;
                weakSelf->_sessionLogout->logOut([](const QString& error) {
                    // An empty string means there was no error to log.
                    if (error.isEmpty()) return;
                    Platform::logWrite(Platform::LogLevel::Fault, Platform::logBrivel(),
                                       QString::fromLatin1(kLegacyLogoutError) + error, Q_FUNC_INFO, __FILE__,
                                       __LINE__);
                });
            });
        } else {
            // Cancel replies false and the pane stays; the third button replies true and the pane
            // may be left with the log-out still to come.
            Q_EMIT weakSelf->replyToShouldUnselect(response != BVPAlertSecondButtonReturn);
        }
    });
}

// Status menu ------------------------------------------------------------------

bool BrivelPrefLegacyPane::_menuExtraActive() {
    // A failed look-up counts as not active, so the checkbox then reads as off.
    const Platform::MenuExtraService::LookUp found =
        _menuExtras->lookUp(QString::fromLatin1(kLegacyMenuExtraIdentifier));
    return found.succeeded && found.present;
}

void BrivelPrefLegacyPane::_menuExtraUpdateStatus() { _showBVMenuExtraCheckbox->setChecked(_menuExtraActive()); }

// By the time this runs, the click has already changed the checkbox, so its state is what the user
// wants. The item is added or removed only where the look-up differs from that; if the look-up
// fails, nothing is changed.
void BrivelPrefLegacyPane::showBVMenuExtra() {
    const QString identifier = QString::fromLatin1(kLegacyMenuExtraIdentifier);
    const Platform::MenuExtraService::LookUp found = _menuExtras->lookUp(identifier);
    if (found.succeeded) {
        QString error;
        if (_showBVMenuExtraCheckbox->isChecked()) {
            if (!found.present)
                error = _menuExtras->add(legacyServices().paths().systemRoot + QLatin1String(kLegacyMenuExtraBundle),
                                         kMenuExtraPosition, kMenuExtraFlags);
        } else if (found.present) {
            error = _menuExtras->remove(identifier);
        }
        if (!error.isEmpty()) {
            qCWarning(Platform::logBrivel()) << "BrivelPrefs: status menu:" << error;
            BVPClassicAlert alert;
            alert.messageText = Platform::localized("MENUEXTRA_ERROR_OCCURRED");
            alert.informativeText = Platform::localized("MENUEXTRA_LOAD_FAILED");
            alert.buttons = {BVPLOCSTR("global.button.ok")};
            alert.beginSheetModalForWindow(_showBVMenuExtraCheckbox->window(), [](int) {});
        }
    }
    // Looks the item up again and sets the box to what is really there. If adding fails and the
    // item is still absent, the tick the user has just made is taken off.
    _menuExtraUpdateStatus();
}

// Tab loop ---------------------------------------------------------------------

void BrivelPrefLegacyPane::rebuildTabLoop() { BVPLegacyTabLoop::rebuild(_featureTable->window()); }

// Internal settings ------------------------------------------------------------

bool BrivelPrefLegacyPane::_shouldShowInternalSettingsIfAvailable() const { return BVShowInternalSettings(); }

// Asks whether the plugin can be run at all, whatever the show setting says; otherwise the rows
// could not be switched on from the hidden state.
bool BrivelPrefLegacyPane::_canShowInternalSettings() const { return BVPInternalSettingsPlugin::executableExists(); }

void BrivelPrefLegacyPane::_toggleInternalSettingsVisibility() {
    BVSetShowInternalSettings(!BVShowInternalSettings());
    _createTableModel();
    // The model is already new, so only the table is refilled. The selection is looked up by index
    // in that new model, which holds for showHelp, as it calls this for row 0.
    _reloadFeatureTableDataAndRebuildSource(false);
}

// Icons ------------------------------------------------------------------------

// The desktop's image for an input device type (0: keyboard), as its icon
// theme draws it; none for other types or where the theme has none.
static QIcon inputDeviceSidebarImage(int deviceType) {
    if (deviceType != 0) return {};
    const QString name = QStringLiteral("input-keyboard");
    return QIcon::hasThemeIcon(name) ? QIcon::fromTheme(name) : QIcon();
}

QIcon BrivelPrefLegacyPane::_iconForKeyboard() const {
    const QIcon device = inputDeviceSidebarImage(0);
    return device.isNull() ? bundleImage(QStringLiteral("Keyboard")) : device;
}

QIcon BrivelPrefLegacyPane::_iconForOvik() const { return bundleImage(QStringLiteral("Ovik")); }

// Gives a null icon for an empty identifier or an application that is not found; when there are
// several paths, the first one is used.
QIcon BrivelPrefLegacyPane::_iconForAppBundleID(const QString& identifier) const {
    if (identifier.isEmpty()) return {};
    const QStringList paths = legacyServices().applicationLauncher().applicationPathsForIdentifier(identifier);
    if (paths.isEmpty()) return {};
    return QFileIconProvider().icon(QFileInfo(paths.first()));
}

// A settings pane is a desktop entry registered under its identifier: its
// Icon, a file or a name of the icon theme, where that draws anything.
QIcon BrivelPrefLegacyPane::_iconForPrefPaneBundleID(const QString& identifier) const {
    if (const auto pane = Platform::DesktopEntry::find(identifier, legacyServices().paths())) {
        const QString icon = pane->icon;
        // An absolute Icon value is treated as a file and never tried as a theme name, so a
        // missing file goes straight to the fallback image.
        if (QFileInfo(icon).isAbsolute()) {
            if (QFileInfo(icon).isFile()) {
                const QIcon image(icon);
                // A QIcon made from a file name can be non-null even when the file holds no
                // readable image. Asking for its sizes shows whether there is anything to draw.
                if (!image.availableSizes().isEmpty()) return image;
            }
        } else if (!icon.isEmpty() && QIcon::hasThemeIcon(icon)) {
            return QIcon::fromTheme(icon);
        }
    }
    return bundleImage(QStringLiteral("BrivelPref"));
}

// Clean-up ---------------------------------------------------------------------

void BrivelPrefLegacyPane::_cleanupBeforeDeallocBrivelPref() {
    // Lets go of the internal pages' wrappers, which the rows own, before the other pages are
    // taken apart.
    _featureTableContents.clear();
    // The pane's own pages go before the controllers whose models they show.
    for (auto& [id, page] : _rowPages) delete page.data();
    _rowPages.clear();
    for (auto& [name, controller] : _paneControllers) {
        if (!controller) continue;
        // A view still parented in the holder would be deleted along with it. Detaching leaves the
        // deletion to the controller alone.
        if (QWidget* view = controller->classicView()) view->setParent(nullptr);
    }
    // Views still in the holder belong to their controllers.
    if (_optionsViewHolder) {
        // findChildren returns a list of its own, so taking children off the holder inside the
        // loop does not disturb the iteration.
        for (QWidget* shown : _optionsViewHolder->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            shown->hide();
            shown->setParent(nullptr);
        }
    }
    // The controllers go only after their views are detached and the pages built around them are
    // deleted.
    _paneControllers.clear();
    _currentController = nullptr;
    _searchTermToFeature.clear();
    _featureToHelpAnchor.clear();
}

#include "moc_BrivelPrefLegacyPane.cpp"
