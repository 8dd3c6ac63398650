/*
 * Keeps a published category, its record in FontSizeCategoryPreferences and the application's own
 * keys in step. A change in the application arrives through observeValueForKeyPath() and
 * updateFromDefaults(), which reads, reconciles, publishes and posts in-process. A choice made on
 * the page leaves through writeFontSizeCategory(), which writes the keys, then the record, then
 * posts on the distributed centre. _ignoreDefaultsUpdate keeps the second path from setting off
 * the first. init() has to succeed before the rest is used, because defaults() dereferences the
 * suite it opens.
 */
#include "Pages/FontsSettings/BVPFontDefaultsHandler.h"

#include "Pages/FontsSettings/FontSizeCategoryPreferences.h"
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr char kFontDefaultsInitName[] =
    "init(defaultsSuite:defaultsInContainersPath:keysToObserve:bundleID:supportedFontSizes:allowsToCustomize:)";

// The caller passes its line, so the log points at the check that failed in init() and not at this
// helper.
void logFontDefaultsInitError(const QString& text, int line) {
    Platform::logWrite(Platform::LogLevel::Error, Platform::logBrivel(), text, kFontDefaultsInitName, __FILE__, line);
}

} // namespace

QString BVPFontDefaultsHandler::fontSizeCategoryDidChangeNotification() {
    static const QString name = QStringLiteral("BVPFontDefaultsHandler.FontSizeCategoryDidChangeNotification");
    return name;
}

BVPFontDefaultsHandler::~BVPFontDefaultsHandler() {
    // _defaults is null when init() failed before the suite opened. The observer captures this, so
    // it has to end with the handler.
    if (_defaults && _allowsToCustomize) _defaults->stopObserving();
}

bool BVPFontDefaultsHandler::init(const QString& defaultsSuite, bool defaultsInContainersPath,
                                  const QStringList& keysToObserve, const QString& bundleID,
                                  const std::vector<FontSizeCategory>& supportedFontSizes,
                                  bool allowsToCustomize) {
    _ignoreDefaultsUpdate = false;
    // Starting from UseGlobal, the first read below publishes and posts only when the reconciled
    // category is something else.
    fontSizeCategory = FontSizeCategory::UseGlobal;

    Platform::PreferenceScope scope = Platform::PreferenceScope::User;
    _defaultsPath = defaultsSuite;
    if (defaultsInContainersPath) {
        // The store builds the container's path (below the services' container
        // home), and only from a valid name; a name it refuses never becomes a
        // folder to check.
        const QString file =
            Platform::Services::current().preferences().filePath(defaultsSuite, Platform::PreferenceScope::Container);
        // For a refused name the folder check is skipped and _defaultsPath stays the bare suite
        // name; opening the suite in the container scope then decides whether init() succeeds.
        if (!file.isEmpty()) {
            const QString folder = QFileInfo(file).path() + u'/';
            const QFileInfo info(folder);
            if (!info.isDir() || !info.isWritable()) {
                logFontDefaultsInitError(QStringLiteral("BrivelPrefs: Path ") + folder + QStringLiteral(" for defaults of ") +
                                             defaultsSuite + QStringLiteral(" is not writeable."),
                                         __LINE__);
                return false;
            }
            _defaultsPath = folder + defaultsSuite;
        }
        scope = Platform::PreferenceScope::Container;
    }

    _defaults = Platform::PreferenceSuite::open(defaultsSuite, scope);
    if (!_defaults) {
        logFontDefaultsInitError(QStringLiteral("BrivelPrefs: UserDefaults for ") + defaultsSuite +
                                     QStringLiteral(" returned nil."),
                                 __LINE__);
        return false;
    }
    // These are set before the first read: updateFromDefaults() returns at once while
    // _allowsToCustomize is false, and it looks up the store by _bundleID.
    _keysToObserve = keysToObserve;
    _bundleID = bundleID;
    _supportedFontSizes = supportedFontSizes;
    _allowsToCustomize = allowsToCustomize;

    // What the application holds as the page first reads it.
    updateFromDefaults();
    if (_allowsToCustomize && !_keysToObserve.isEmpty())
        _defaults->observe(_keysToObserve, [this](const QString& key) { observeValueForKeyPath(key); });
    return true;
}

void BVPFontDefaultsHandler::observeValueForKeyPath(const QString& keyPath) {
    if (keyPath.isEmpty() || !shouldHandleDefaultsChange() || !_keysToObserve.contains(keyPath)) return;
    updateFromDefaults();
}

bool BVPFontDefaultsHandler::shouldHandleDefaultsChange() { return !_ignoreDefaultsUpdate; }

void BVPFontDefaultsHandler::updateFromDefaults() {
    if (!_allowsToCustomize) return;
    FontSizeCategory read = fontSizeCategoryFromDefaults();
    // An application with fewer sizes may hold only the nearest one to the choice, so the value
    // read is first matched with what was chosen.
    if (!BVPSupportsAllSizes(_supportedFontSizes)) read = resolveDefaultsCategory(read);
    FontSizeCategoryPreferences& store = FontSizeCategoryPreferences::shared();
    const auto result = store.reconcile(read, _bundleID);
    // None: the application holds the global size and the store already has
    // it following the global size, so nothing is recorded; the row still
    // says it follows, though it showed a size of its own before another
    // window made it follow again.
    const FontSizeCategory adopted = result ? *result : FontSizeCategory::UseGlobal;
    // A notice that changes nothing ends here, without recording or posting.
    if (adopted == fontSizeCategory.get()) return;
    // Published before the post, so whoever receives the notification finds the new category in
    // the row.
    fontSizeCategory = adopted;
    if (result) store.recordFontSizeCategory(result->rawValue(), _bundleID);
    Platform::Services::current().localCenter().post(fontSizeCategoryDidChangeNotification(),
                                                      {{QStringLiteral("bundleID"), _bundleID}});
}

FontSizeCategory BVPFontDefaultsHandler::resolveDefaultsCategory(const FontSizeCategory& read) {
    FontSizeCategoryPreferences& store = FontSizeCategoryPreferences::shared();
    FontSizeCategory stored = store.fontSizeCategory(_bundleID);
    // A follower has no size of its own on record, so the global choice is what its keys are
    // compared with.
    if (stored == FontSizeCategory::UseGlobal)
        stored = store.fontSizeCategory(QString::fromLatin1(FontSizeCategoryPreferences::globalKey));
    if (stored == FontSizeCategory::UseGlobal) return read;
    if (stored == read) return read;
    // If A is stored and its nearest supported size is B, reading B gives A, so the finer choice
    // survives. Reading C means the application changed its size, and C is returned.
    return closestSupportedCategory(stored) == read ? stored : read;
}

void BVPFontDefaultsHandler::writeFontSizeCategory() {
    FontSizeCategoryPreferences& store = FontSizeCategoryPreferences::shared();
    FontSizeCategory target = fontSizeCategory.get();
    // UseGlobal is no size an application can hold, so its keys get the global size, or DEFAULT
    // when the global entry has none either.
    if (target == FontSizeCategory::UseGlobal) {
        target = store.fontSizeCategory(QString::fromLatin1(FontSizeCategoryPreferences::globalKey));
        if (target == FontSizeCategory::UseGlobal) target = FontSizeCategory::DEFAULT;
    }
    const bool stored = writingOwnKeys([&] { return writeToDefaults(target); });
    if (!stored) {
        // A key management forces: the change did not happen, so it is
        // neither recorded nor announced, and the row shows what is in force.
        showWhatIsInForce();
        return;
    }
    // The row's own choice is recorded, not target. A follower therefore stays UseGlobal and is
    // still picked up by the next followGlobalFontSizeCategory().
    store.setFontSizeCategory(fontSizeCategory.get().rawValue(), _bundleID);
    postFontSizeCategoryDidChange();
}

void BVPFontDefaultsHandler::showWhatIsInForce() {
    // The record replaces the refused choice first, so updateFromDefaults() compares with it and
    // posts only if the application's keys lead to another category.
    fontSizeCategory = FontSizeCategoryPreferences::shared().fontSizeCategory(_bundleID);
    updateFromDefaults();
}

void BVPFontDefaultsHandler::postFontSizeCategoryDidChange() {
    Platform::Services::current().distributedCenter().post(QString::fromLatin1(fontSizeCategoryDidChangeDistributedName));
}

bool BVPFontDefaultsHandler::keysAreForced() const {
    Platform::PreferenceStore& store = Platform::Services::current().preferences();
    // One forced key is enough; with no keys the answer is false.
    return std::any_of(_keysToObserve.begin(), _keysToObserve.end(),
                       [&](const QString& key) { return store.isForced(_defaults->name(), key); });
}

void BVPFontDefaultsHandler::followGlobalFontSizeCategory(const FontSizeCategory& global) {
    if (keysAreForced()) return;
    // The record decides who follows, not the published category. It stays UseGlobal after the
    // write, and nothing is posted here: applyGlobalFontSizeCategory() posts once for all
    // followers.
    if (FontSizeCategoryPreferences::shared().fontSizeCategory(_bundleID) != FontSizeCategory::UseGlobal) return;
    writingOwnKeys([&] { return writeToDefaults(global); });
}

FontSizeCategory BVPFontDefaultsHandler::fontSizeCategoryFromDefaults() { return FontSizeCategory::DEFAULT; }

// A handler that leaves this as it is counts as having stored the size, so writeFontSizeCategory()
// still records and announces the choice.
bool BVPFontDefaultsHandler::writeToDefaults(const FontSizeCategory&) { return true; }

// With this identity, resolveDefaultsCategory() gives back whatever was read; a handler with fewer
// sizes overrides it to keep finer choices.
FontSizeCategory BVPFontDefaultsHandler::closestSupportedCategory(const FontSizeCategory& category) {
    return category;
}

bool BVPSupportsAllSizes(const std::vector<FontSizeCategory>& sizes) {
    const auto& all = FontSizeCategory::allSizes();
    // Order counts too: the same sizes in another order are treated as a limited set.
    return sizes.size() == all.size() && std::equal(sizes.begin(), sizes.end(), all.begin());
}

std::vector<FontSizeCategory> BVPAllFontSizes() {
    const auto& all = FontSizeCategory::allSizes();
    return {all.begin(), all.end()};
}

FontSizeCategory BVPPointSizeCategory(const Platform::PreferenceSuite& suite, const QString& key) {
    // A missing key becomes 0 and shares the DEFAULT branch with zero and negative numbers, which
    // leaves Custom to positive sizes that match no category.
    const qint64 size = suite.integer(key).value_or(0);
    if (size < 1) return FontSizeCategory::DEFAULT;
    return FontSizeCategory::fromPointSizeForBody(size).value_or(FontSizeCategory::Custom);
}

std::optional<int> BVPRoundedToEven(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    const double rounded = std::nearbyint(value);  // the default rounding: to nearest, ties to even
    // Checked while still a double, because converting an out-of-range double to int is undefined.
    // 2147483647.4 rounds to 2147483647 and passes; 2147483647.5 rounds to 2147483648 and gives
    // none.
    if (rounded < double(std::numeric_limits<int>::min()) || rounded > double(std::numeric_limits<int>::max()))
        return std::nullopt;
    return int(rounded);
}

#include "moc_BVPFontDefaultsHandler.cpp"
