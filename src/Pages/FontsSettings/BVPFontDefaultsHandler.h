#pragma once

#include "Pages/FontsSettings/FontSizeCategory.h"
#include "Pages/FontsSettings/FontSizeCategoryPreferences.h"
#include "Platform/Observable.h"
#include "Platform/PreferenceSuite.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

// One application (or area of the system) whose text size the text-size page
// sets. It ties together the category the page shows (fontSizeCategory), the
// category recorded for bundleID in FontSizeCategoryPreferences ("UseGlobal":
// it follows the global size) and the application's own preference keys,
// which the application may change itself.
//
// A subclass knows only its application's keys: fontSizeCategoryFromDefaults()
// reads a category from them, writeToDefaults() writes one (removing the keys
// for DEFAULT), closestSupportedCategory() names what the keys hold after
// writing a category. Handlers are made by each subclass's make(), which gives
// none when the application's preferences cannot be reached.
class BVPFontDefaultsHandler : public Platform::ObservableObject {
    Q_OBJECT
public:
    ~BVPFontDefaultsHandler() override;

    // Posted in-process when the handler adopted a value its application
    // wrote; user info {"bundleID": bundleID}.
    static QString fontSizeCategoryDidChangeNotification();
    // Posted on the distributed centre after the handler wrote a category.
    static constexpr char fontSizeCategoryDidChangeDistributedName[] = "BVPFontSizeCategoryDidChange";

    Platform::PreferenceSuite& defaults() const { return *_defaults; }
    const QString& defaultsPath() const { return _defaultsPath; }
    const QStringList& keysToObserve() const { return _keysToObserve; }
    const QString& bundleID() const { return _bundleID; }
    const std::vector<FontSizeCategory>& supportedFontSizes() const { return _supportedFontSizes; }
    bool allowsToCustomize() const { return _allowsToCustomize; }
    bool ignoreDefaultsUpdate() const { return _ignoreDefaultsUpdate; }
    // While set, notices of the application's keys are this page's own
    // writes (a grouped write announces them after the fact) and change nothing here.
    void setIgnoringDefaultsUpdate(bool ignore) { _ignoreDefaultsUpdate = ignore; }

    // The category held for the application; the row follows it.
    Platform::Published<FontSizeCategory> fontSizeCategory{this, FontSizeCategory::UseGlobal};

    // Reads the application's keys, reconciles them with the store and
    // adopts the result: the application changed its own size.
    virtual void updateFromDefaults();
    // The stored choice when read is the application's nearest form of it.
    virtual FontSizeCategory resolveDefaultsCategory(const FontSizeCategory& read);
    virtual bool shouldHandleDefaultsChange();
    // Writes the held category into the application and records it.
    virtual void writeFontSizeCategory();
    // Writes a new global category into an application that follows it,
    // unless management forces its keys.
    virtual void followGlobalFontSizeCategory(const FontSizeCategory& global);
    // Management forces one of the application's keys: its size cannot be set here.
    bool keysAreForced() const;
    virtual FontSizeCategory fontSizeCategoryFromDefaults();
    // Answers whether every key was stored (false when one was refused).
    virtual bool writeToDefaults(const FontSizeCategory& category);
    virtual FontSizeCategory closestSupportedCategory(const FontSizeCategory& category);

    // The key-value observation of the application's keys.
    void observeValueForKeyPath(const QString& keyPath);

protected:
    BVPFontDefaultsHandler() = default;
    // The failable initialiser: false (logged) when the container's
    // preferences folder is not writable or the suite cannot be opened.
    bool init(const QString& defaultsSuite, bool defaultsInContainersPath, const QStringList& keysToObserve,
              const QString& bundleID, const std::vector<FontSizeCategory>& supportedFontSizes,
              bool allowsToCustomize);

    // Runs write with ignoreDefaultsUpdate set; answers what write answered.
    template <class Write>
    bool writingOwnKeys(Write&& write) {
        _ignoreDefaultsUpdate = true;
        const bool stored = write();
        _ignoreDefaultsUpdate = false;
        return stored;
    }
    // After a refused write: back to what is recorded, then what the application holds.
    void showWhatIsInForce();
    static void postFontSizeCategoryDidChange();

private:
    std::unique_ptr<Platform::PreferenceSuite> _defaults;
    QString _defaultsPath;
    QStringList _keysToObserve;
    QString _bundleID;
    std::vector<FontSizeCategory> _supportedFontSizes;
    bool _allowsToCustomize = false;
    bool _ignoreDefaultsUpdate = false;
};

// The sizes an application can show are all fifteen.
bool BVPSupportsAllSizes(const std::vector<FontSizeCategory>& sizes);
// The fifteen sizes as a list.
std::vector<FontSizeCategory> BVPAllFontSizes();
// An integer key of the suite read as a body point size: absent or below 1 is
// DEFAULT, a size's point size that size, any other number Custom.
FontSizeCategory BVPPointSizeCategory(const Platform::PreferenceSuite& suite, const QString& key);
// The nearest whole number, ties to even (14.5 is 14, 15.5 is 16); none when
// value is not finite or outside the range of int.
std::optional<int> BVPRoundedToEven(double value);
