#include "Pages/FontsSettings/BVPFontsViewModel.h"

#include "Framework/AccessibilityRuntimeFeatureFlag.h"
#include "Pages/FontsSettings/BVPCalendarFontHandler.h"
#include "Pages/FontsSettings/BVPFontsApplicationProvider.h"
#include "Pages/FontsSettings/BVPMailFontHandler.h"
#include "Pages/FontsSettings/BVPMenuFontHandler.h"
#include "Pages/FontsSettings/BVPMessagesFontHandler.h"
#include "Pages/FontsSettings/BVPNotesFontHandler.h"
#include "Pages/FontsSettings/BVPSidebarFontHandler.h"
#include "Pages/FontsSettings/BVPTrovelFontHandler.h"
#include "Pages/FontsSettings/BVPUIContentSizeFontHandler.h"
#include "Pages/FontsSettings/BVPVoiceControlLabelsFontHandler.h"
#include "Pages/FontsSettings/FontSizeCategoryPreferences.h"
#include "Platform/BatchedBackgroundJob.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Platform/Support/BVTextSize.h"

#include <QMetaType>
#include <utility>

namespace {

const QString kFontsPreferencesDomain = QStringLiteral("com.orvelle.brivel");

} // namespace

BVPFontsViewModel::BVPFontsViewModel(QObject* parent)
    : BVPModel(parent),
      menuBarFontSizeMax(this, 0.0,
                         [this](const double& value) {
                             if (!_menuFontHandler) return;
                             _menuFontHandler->setMenuBarFontSize(BVPRoundedToEven(value).value_or(menuBarFontSizeMaxDefault));
                         }),
      allowHalfScreenWidthForStatusItems(this, false, [this](const bool& value) {
          writeMenuBarOption(QString::fromLatin1(allowHalfScreenWidthKey), value);
      }) {
    // 1. Fields, the store, the menu handler.
    // The switch's value as found; only a later set writes it.
    ignoreDynamicTypePlistCheck = !BVSettingsLargeTextOptInEnabled();
    ignoreDynamicTypePlistCheck.onChange(this, [](const bool& ignore) { BVSettingsSetLargeTextOptInEnabled(!ignore); });
    FontSizeCategoryPreferences& store = FontSizeCategoryPreferences::shared();
    globalFontSizeCategory = store.globalFontSizeCategory();
    _pendingMenuFontHandler = BVPMenuFontHandler::make();
    _menuFontHandler = _pendingMenuFontHandler.get();

    // 2. The applications with handlers of their own.
    auto add = [this](std::unique_ptr<BVPFontDefaultsHandler> handler, const std::optional<QString>& nameKey) {
        if (!handler) return static_cast<BVPBundleWithFontSetting*>(nullptr);
        auto row = std::make_unique<BVPBundleWithFontSetting>(std::move(handler), nameKey);
        BVPBundleWithFontSetting* made = row.get();
        insert(std::move(row));
        return made;
    };
    add(BVPCalendarFontHandler::make(), std::nullopt);
    add(BVPTrovelFontHandler::make(), std::nullopt);
    add(BVPMailFontHandler::make(), std::nullopt);
    add(BVPMessagesFontHandler::make(), std::nullopt);
    add(BVPNotesFontHandler::make(), std::nullopt);

    // 3. Areas that follow the global size.
    add(BVPSidebarFontHandler::make(), QStringLiteral("display.textSize.sidebar"));
    add(BVPVoiceControlLabelsFontHandler::make(), QStringLiteral("display.textSize.voiceControl"));

    // 4. Menus.
    if (_pendingMenuFontHandler) {
        if (isFeatureEnabled(AccessibilityRuntimeFeatureFlag::LargeMenus)) {
            setUpdatingProgrammatically(true);
            loadMenuBarOptions();
            setUpdatingProgrammatically(false);
        }
        BVPBundleWithFontSetting* menu = add(std::move(_pendingMenuFontHandler), QStringLiteral("display.textSize.menu"));
        menu->setIcon(QStringLiteral("com.orvelle.accessibility-settings.icon.fonts.menu"),
                      SettingsHostFramework::IconKind::typeIdentifier);
        menu->setType(BVPBundleWithFontSetting::BundleTypes::Menu);
    }

    // 5. The global content size. Made before any application's, so their
    // first reads never meet a custom flag left in the global domain.
    if (BVPBundleWithFontSetting* global =
            add(BVPUIContentSizeFontHandler::make(QString::fromLatin1(Platform::PreferenceStore::globalDomain)),
                QStringLiteral("Global uiContentSize")))
        global->setType(BVPBundleWithFontSetting::BundleTypes::ContentSize);

    // 6. One row per listed application that sizes its text by the content
    // size and has no row of its own. The folders are read off the main
    // thread; the rows join a batch at a time, in the order of the names.
    {
        BVPFontsApplicationProvider provider;
        provider.useDynamicTypePlistCheck = BVSettingsLargeTextOptInEnabled();
        _listingApplications = true;
        Platform::runBatchedBackgroundJob<BVPFontsApplicationProvider::BVPFontsApplication>(
            this,
            [listing = provider.listing()](const auto& deliver, const Platform::JobCancellation& cancellation) {
                for (auto& application : BVPFontsApplicationProvider::list(listing, cancellation))
                    deliver(std::move(application));
            },
            [this](std::vector<BVPFontsApplicationProvider::BVPFontsApplication> batch) { addApplicationRows(batch); },
            [this] {
                _listingApplications = false;
                updateHasUserCustomFonts();
                announceChange();
            },
            kApplicationRowsPerBatch);
    }

    // 7. Whether any custom size is in force (again once the application
    // rows are in), and from now on whenever a handler adopts its
    // application's own change.
    updateHasUserCustomFonts();
    _handlerChanges = Platform::Services::current().localCenter().observe(
        BVPFontDefaultsHandler::fontSizeCategoryDidChangeNotification(),
        [this](const Platform::Notification&) { handlerFontSizeCategoryDidChangeWithNotification(); });
}

void BVPFontsViewModel::addApplicationRows(const std::vector<BVPFontsApplicationProvider::BVPFontsApplication>& batch) {
    FontSizeCategoryPreferences& store = FontSizeCategoryPreferences::shared();
    for (const auto& application : batch) {
        BVPFontsApplicationProvider::rememberName(application);
        const QString& id = application.bundleIdentifier;
        if (_supportedBundles.count(id)) continue;
        std::unique_ptr<BVPFontDefaultsHandler> handler = BVPUIContentSizeFontHandler::make(id);
        if (!handler) continue;
        auto row = std::make_unique<BVPBundleWithFontSetting>(std::move(handler), std::nullopt);
        BVPBundleWithFontSetting* made = row.get();
        insert(std::move(row));
        made->setType(BVPBundleWithFontSetting::BundleTypes::ContentSize);
        // What the application's own preferences read as, recorded.
        store.recordFontSizeCategory(made->fontSizeCategory.get().rawValue(), id);
    }
    announceChange();
}

BVPFontsViewModel::~BVPFontsViewModel() = default;

void BVPFontsViewModel::insert(std::unique_ptr<BVPBundleWithFontSetting> row) {
    const QString key = row->bundleID();
    // Views observing the model also follow each row's category.
    connect(row.get(), &Platform::ObservableObject::objectWillChange, this, &Platform::ObservableObject::announceChange);
    if (!_supportedBundles.count(key)) _creationOrder.push_back(key);
    _supportedBundles[key] = std::move(row);
}

BVPBundleWithFontSetting* BVPFontsViewModel::bundle(const QString& bundleID) const {
    const auto it = _supportedBundles.find(bundleID);
    return it == _supportedBundles.end() ? nullptr : it->second.get();
}

std::vector<BVPBundleWithFontSetting*> BVPFontsViewModel::customizableBundles() const {
    std::vector<BVPBundleWithFontSetting*> rows;
    for (const QString& id : _creationOrder)
        if (BVPBundleWithFontSetting* row = bundle(id); row->allowToCustomize()) rows.push_back(row);
    return rows;
}

std::vector<BVPBundleWithFontSetting*> BVPFontsViewModel::customizedBundles() const {
    std::vector<BVPBundleWithFontSetting*> rows;
    for (BVPBundleWithFontSetting* row : customizableBundles())
        if (row->fontSizeCategory.get() != FontSizeCategory::UseGlobal) rows.push_back(row);
    return rows;
}

std::vector<BVPBundleWithFontSetting*> BVPFontsViewModel::bundlesFollowingGlobal() const {
    std::vector<BVPBundleWithFontSetting*> rows;
    for (BVPBundleWithFontSetting* row : customizableBundles())
        if (row->fontSizeCategory.get() == FontSizeCategory::UseGlobal) rows.push_back(row);
    for (const QString& id : _creationOrder)
        if (BVPBundleWithFontSetting* row = bundle(id); !row->allowToCustomize()) rows.push_back(row);
    return rows;
}

double BVPFontsViewModel::globalFontSizeIndex() const {
    const auto& sizes = FontSizeCategory::allSizes();
    for (size_t i = 0; i < sizes.size(); ++i)
        if (sizes[i] == globalFontSizeCategory.get()) return double(i);
    return 2;
}

void BVPFontsViewModel::setGlobalFontSizeIndex(double index) {
    const auto rounded = BVPRoundedToEven(index);
    const auto& sizes = FontSizeCategory::allSizes();
    if (!rounded || *rounded < 0 || *rounded >= int(sizes.size())) return;
    globalFontSizeCategory = sizes[size_t(*rounded)];
    applyGlobalFontSizeCategory();
}

void BVPFontsViewModel::applyGlobalFontSizeCategory() {
    const FontSizeCategory global = globalFontSizeCategory.get();
    const std::vector<BVPBundleWithFontSetting*> followers = bundlesFollowingGlobal();
    const quint64 refusedBefore = BVFieldSupport::refusedWrites();
    {
        // One step writes each file once (one replace and sync, one notice),
        // however many of its keys the global entry and the followers change.
        Platform::PreferenceStore::WriteGroup writes(Platform::Services::current().preferences());
        // The global entry first, so every follower that reads it back finds the new size.
        FontSizeCategoryPreferences::shared().setFontSizeCategory(
            global.rawValue(), QString::fromLatin1(FontSizeCategoryPreferences::globalKey));
        for (BVPBundleWithFontSetting* row : followers) row->defaultsHandler().followGlobalFontSizeCategory(global);
        // The notices of the followers' keys are their own writes, as during a single write.
        for (BVPBundleWithFontSetting* row : followers) row->defaultsHandler().setIgnoringDefaultsUpdate(true);
        writes.commit();
        for (BVPBundleWithFontSetting* row : followers) row->defaultsHandler().setIgnoringDefaultsUpdate(false);
    }
    // The global size was not saved (the store refused it): the slider shows
    // the stored size again rather than one nothing follows.
    if (BVFieldSupport::refusedWrites() != refusedBefore) showStoredGlobalFontSize();
    updateHasUserCustomFonts();
    Platform::Services::current().distributedCenter().post(
        QString::fromLatin1(BVPFontDefaultsHandler::fontSizeCategoryDidChangeDistributedName));
}

void BVPFontsViewModel::updateHasUserCustomFonts() {
    const bool custom = !customizedBundles().empty() || globalFontSizeCategory.get() != FontSizeCategory::DEFAULT;
    // Told each time, so a report that is absent or no boolean becomes one
    // (the store writes nothing for the value it holds); never over what
    // management forces. A report, never the user's change: a refusal is
    // logged, not told (the store's write-back).
    if (BVHasUserCustomFontsSetSetting().isForced()) return;
    const Platform::PreferenceStore::WriteBack reporting;
    BVHasUserCustomFontsSetEnabled(custom);
}

void BVPFontsViewModel::handlerFontSizeCategoryDidChangeWithNotification() { updateHasUserCustomFonts(); }

void BVPFontsViewModel::showStoredGlobalFontSize() {
    const FontSizeCategory stored =
        FontSizeCategoryPreferences::shared().fontSizeCategory(QString::fromLatin1(FontSizeCategoryPreferences::globalKey));
    const auto& sizes = FontSizeCategory::allSizes();
    globalFontSizeCategory =
        std::find(sizes.begin(), sizes.end(), stored) != sizes.end() ? stored : FontSizeCategory::DEFAULT;
}

void BVPFontsViewModel::showStoredAfterRefusal() {
    BVPModel::showStoredAfterRefusal();
    showStoredGlobalFontSize();
}

void BVPFontsViewModel::loadMenuBarOptions() {
    Platform::PreferenceStore& store = Platform::Services::current().preferences();
    const QVariant options = store.value(kFontsPreferencesDomain, QString::fromLatin1(menuBarOptionsKey));
    const QVariant allow = options.toMap().value(QString::fromLatin1(allowHalfScreenWidthKey));
    if (options.typeId() == QMetaType::QVariantMap && allow.typeId() == QMetaType::Bool)
        allowHalfScreenWidthForStatusItems = allow.toBool();
    menuBarFontSizeMax = 0.0;
    if (_menuFontHandler)
        menuBarFontSizeMax =
            double(_menuFontHandler->defaults().integer(QString::fromLatin1(BVPMenuFontHandler::menuBarFontSizeKey)).value_or(0));
    if (menuBarFontSizeMax.get() <= 0) menuBarFontSizeMax = double(menuBarFontSizeMaxDefault);
}

bool BVPFontsViewModel::menuBarFontSizeMaxIsForced() const {
    return _menuFontHandler && Platform::Services::current().preferences().isForced(
                                   _menuFontHandler->defaults().name(),
                                   QString::fromLatin1(BVPMenuFontHandler::menuBarFontSizeKey));
}

bool BVPFontsViewModel::menuBarOptionsAreForced() const {
    return Platform::Services::current().preferences().isForced(kFontsPreferencesDomain,
                                                                QString::fromLatin1(menuBarOptionsKey));
}

void BVPFontsViewModel::writeMenuBarOption(const QString& key, bool value) {
    Platform::PreferenceStore& store = Platform::Services::current().preferences();
    const bool stored = store.update(kFontsPreferencesDomain, QString::fromLatin1(menuBarOptionsKey),
                                     [&](const QVariant& current) -> QVariant {
                                         QVariantMap options = current.toMap();
                                         options.insert(key, value);
                                         return options;
                                     });
    if (!stored) {
        // Forced: the option did not change, so the switch shows what is in force.
        updateProgrammatically([this] { loadMenuBarOptions(); });
        return;
    }
    if (_menuFontHandler)
        Platform::Services::current().distributedCenter().post(
            QString::fromLatin1(BVPMenuFontHandler::menuFontSizeDidChangeNotification));
}

#include "moc_BVPFontsViewModel.cpp"
