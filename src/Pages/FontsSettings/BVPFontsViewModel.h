#pragma once

#include "Framework/BVPModel.h"
#include "Pages/FontsSettings/BVPBundleWithFontSetting.h"
#include "Pages/FontsSettings/BVPFontsApplicationProvider.h"
#include "Pages/FontsSettings/FontSizeCategory.h"
#include "Pages/FontsSettings/FontSizeCategoryPreferences.h"
#include "Platform/Observable.h"
#include "Platform/Subscription.h"
#include "Platform/Support/BVField.h"

#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class BVPMenuFontHandler;

// The model of the text-size part of the display page. It makes the
// text-size handlers and one row per application or area, publishes the
// global category and the slider's index, writes the global category and
// pushes it into every handler that follows it, tells the accessibility
// services whether any custom text size is in force, and keeps the menu-bar
// options. It has no controller: it writes preferences itself, and
// updatingProgrammatically() guards only its two menu-bar settings.
class BVPFontsViewModel : public BVPModel {
    Q_OBJECT
public:
    explicit BVPFontsViewModel(QObject* parent = nullptr);
    ~BVPFontsViewModel() override;

    Platform::Published<bool> showTextSizeSheet{this, false};
    // Rows of applications that declare no dynamic type stay enabled. Each
    // assignment also sets the large-text opt-in switch to the opposite.
    BVField<bool> ignoreDynamicTypePlistCheck{this, false, {}, BVFieldTells::onEveryAssignment};
    Platform::Published<FontSizeCategory> globalFontSizeCategory{this, FontSizeCategory::DEFAULT};
    Platform::Published<bool> showMenuOptionsSheet{this, false};
    const int menuBarFontSizeMaxDefault = 21;
    // Points; outside updatingProgrammatically() a change goes to the menu handler.
    BVField<double> menuBarFontSizeMax;
    // Outside updatingProgrammatically() a change is written to "menuBarOptions".
    BVField<bool> allowHalfScreenWidthForStatusItems;

    // Every row, by its handler's bundleID. A change of a row's category is
    // announced as a change of the model too.
    const std::map<QString, std::unique_ptr<BVPBundleWithFontSetting>>& supportedBundles() const {
        return _supportedBundles;
    }
    BVPBundleWithFontSetting* bundle(const QString& bundleID) const;
    BVPMenuFontHandler* menuFontHandler() const { return _menuFontHandler; }

    // Rows that get a picker of their own.
    std::vector<BVPBundleWithFontSetting*> customizableBundles() const;
    // Of those, the rows on a size of their own (anything but UseGlobal).
    std::vector<BVPBundleWithFontSetting*> customizedBundles() const;
    // Customisable rows on UseGlobal, then every row that is not customisable.
    std::vector<BVPBundleWithFontSetting*> bundlesFollowingGlobal() const;

    // The global category's place in FontSizeCategory::allSizes() (2 when it is none of them).
    double globalFontSizeIndex() const;
    // The nearest whole index (ties to even); one outside 0...14 is ignored.
    // Each index taken is written at once (applyGlobalFontSizeCategory), each
    // step of a slider drag too, so that applications follow the drag.
    void setGlobalFontSizeIndex(double index);

    void applyGlobalFontSizeCategory();
    // Tells the services whether any custom size is in force, each time it
    // runs (the page's making included).
    void updateHasUserCustomFonts();
    void handlerFontSizeCategoryDidChangeWithNotification();
    // The global size as stored too (another window or program changed it,
    // or a write was refused): the slider shows it.
    void showStoredAfterRefusal() override;
    void loadMenuBarOptions();
    void writeMenuBarOption(const QString& key, bool value);
    // Management forces the menu handler's maximum size, or the menu-bar options.
    bool menuBarFontSizeMaxIsForced() const;
    bool menuBarOptionsAreForced() const;

    // The installed applications' rows are still being listed (off the main
    // thread; they join a batch at a time).
    bool listingApplications() const { return _listingApplications; }
    static constexpr int kApplicationRowsPerBatch = 16;

    static constexpr char menuBarOptionsKey[] = "menuBarOptions";
    static constexpr char allowHalfScreenWidthKey[] = "allowHalfScreenWidthForStatusItems";

private:
    void showStoredGlobalFontSize();
    void insert(std::unique_ptr<BVPBundleWithFontSetting> row);
    void addApplicationRows(const std::vector<BVPFontsApplicationProvider::BVPFontsApplication>& batch);

    std::map<QString, std::unique_ptr<BVPBundleWithFontSetting>> _supportedBundles;
    std::vector<QString> _creationOrder;  // bundleIDs as the rows were made: the order handlers follow in
    BVPMenuFontHandler* _menuFontHandler = nullptr;  // owned by its row
    std::unique_ptr<BVPMenuFontHandler> _pendingMenuFontHandler;
    Platform::Subscription _handlerChanges;
    bool _listingApplications = false;
};
