/*
 * Carries the display settings between the platform and the page's model. Values come in through
 * readPreferences(), which loads the fields inside programmatically() so that loading tells no
 * action; a change by the user comes back as a delegate action, which writes the setting.
 * Inversion and the colour filters are kept from being on together, except with grayscale or where
 * management holds one on: each side's action switches the other off through that other's own
 * action. The menu-bar size is recorded before it can change, so that
 * settingsChangeRequiresLogout() has something to compare with.
 */
#include "Pages/Display/BVPDisplayViewController.h"

#include "Framework/AccessibilityRuntimeFeatureFlag.h"
#include "Framework/BVPHelpAnchors.h"
#include "Pages/Display/BVPDisplayViewModel.h"
#include "Pages/Display/BVPDisplayViewVistra.h"
#include "Platform/DisplayService.h"
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Platform/Support/BVColorFilters.h"
#include "Platform/Support/BVCursorRegistry.h"
#include "Platform/Support/BVDisplaySettings.h"
#include "Platform/Support/BVPreferences.h"
#include "Platform/Support/BVSettingsDomain.h"

#include <QDialog>
#include <QString>
#include <QStringList>

namespace {

// Must equal the model's kDisplayModelFilterCategory; otherwise the page would show one category's
// switch and type and write another's.
constexpr int kDisplayFilterCategory = 1;

Platform::Services& displayServices() { return Platform::Services::current(); }

} // namespace

BVPDisplayViewController::BVPDisplayViewController(QObject* parent) : BVPOptionsViewController(parent) {
    _displayModel = new BVPDisplayViewModel(this);
    _displayModel->setDelegate(this);
    readPreferences(nullptr);
    // Lets the first prepareForPage() use the values just read. A notification that arrives before
    // then does its own read, so skipping that one leaves nothing stale.
    _freshRead = true;
    setNotificationOfInterest(QString::fromLatin1(BVDomainNearLookSettingsDidChangeNotification));

    Platform::NotificationCenter& distributed = displayServices().distributedCenter();
    // Any of these names leads to a full read, not to a load of one field, so a name added here
    // needs no handler of its own.
    for (const char* name :
         {BVDomainScreenPolarityDidChangeNotification, BVDomainContrastDidChangeNotification,
          BVDomainMouseSettingsDidChangeNotification, BVAppearanceReduceTransparencyStatusDidChangeNotification,
          BVAppearanceIncreaseContrastStatusDidChangeNotification, BVAppearanceClassicInvertStatusDidChangeNotification,
          BVAppearanceDifferentiateWithoutColorStatusDidChangeNotification,
          BVAppearanceCursorStatusDidChangeNotification, BVAppearanceToolbarButtonShapesStatusDidChangeNotification,
          BVAppearanceWindowTitlebarIconsStatusDidChangeNotification})
        distributed.addObserver(this, QString::fromLatin1(name),
                                [this](const Platform::Notification&) { _didChangeScreenParameters(nullptr); });
    displayServices().displays().addObserver(this, [this](Platform::DisplayChange) { _didChangeScreenParameters(nullptr); });
    registerForTessixNotifications({QString::fromLatin1(BVColorFilterSettingsDidChangeNotification),
                                    QString::fromLatin1(BVSettingsPrefersHorizontalTextLayoutDidChangeNotification),
                                    QString::fromLatin1(BVSettingsPhotosensitiveMitigationDidChangeNotification)});
}

// The observer's callback captures this, so it must not outlive the controller.
BVPDisplayViewController::~BVPDisplayViewController() { displayServices().displays().removeObserver(this); }

BVPModel* BVPDisplayViewController::_model() const { return _displayModel; }

void BVPDisplayViewController::prepareForPage(BVPPanel) {
    // The exchange tests and clears the flag in one step: the first call finds true and skips the
    // read, the second finds false and reads.
    if (!std::exchange(_freshRead, false)) readPreferences(nullptr);
    recordOriginalMenubarFontSize();
}

// Zero means nothing recorded yet. The size read is 1 or 2, so the first call fixes the value and
// later ones leave it: a page found at 2 and then changed to 1 still has 2 here.
void BVPDisplayViewController::recordOriginalMenubarFontSize() {
    if (_originalMenubarFontSize == 0) _originalMenubarFontSize = _menubarFontSize();
}

void BVPDisplayViewController::programmatically(const std::function<void()>& block) {
    const bool was = _displayModel->updatingProgrammatically();
    _displayModel->setUpdatingProgrammatically(true);
    block();
    // Puts back the earlier state, not false. A nested block that cleared the flag would leave the
    // rest of the outer block's assignments looking like the user's, and each would tell its
    // action.
    _displayModel->setUpdatingProgrammatically(was);
}

void BVPDisplayViewController::_didChangeScreenParameters(QObject* sender) { readPreferences(sender); }

void BVPDisplayViewController::readPreferences(QObject* sender) {
    ++_preferenceReads;
    BVPOptionsViewController::readPreferences(sender);
    // The legacy pane loads the page's own view, then reads.
    if (loadedView()) recordOriginalMenubarFontSize();
    BVPDisplayViewModel& m = *_displayModel;
    // A load assigns the field, and a field tells its action on every assignment. Without the flag
    // around them, these loads would write back each setting they had just read.
    programmatically([&m] {
        m.invertColors.load();
        m.classicInvertColors.load();
        m.increaseContrast.load();
        m.reduceTransparency.load();
        m.differentiateWithoutColor.load();
        m.showWindowTitlebarIcons.load();
        m.showToolbarButtonShapes.load();
        m.menubarFontSize.load();
        m.displayContrast.load();
        m.findMyCursor.load();
        m.pointerSize.load();
        m.displayFiltersType.load();
        m.displayFiltersToggle.load();
        m.prefersHorizontalTextLayout.load();
        m.photosensitiveMitigation.load();
        // Off screen the two colours are not loaded, so the model may then hold older colours than
        // the store.
        if (m.pointerSectionShown) {
            m.pointerOutlineColorVistra.load();
            m.pointerFillColorVistra.load();
        }
    });
    // Comes after the type is loaded, because the range, the intensity and the hue are chosen by
    // the type the model holds.
    _updateDisplayFilterOptionsView();
}

bool BVPDisplayViewController::offersPhotosensitiveMitigation() {
    return isFeatureEnabled(AccessibilityRuntimeFeatureFlag::PhotosensitiveMitigation) ||
           BVShowAllPrefPaneUIForDebugging();
}

// Settles what depends on more than one setting, then hands over to the base class. Reduced
// transparency comes first, as it may write to the platform; the two flags after it change only
// the model. increaseContrast() calls this straight after its own write, so that transparency
// follows at once.
void BVPDisplayViewController::validateControls() {
    BVPDisplayViewModel& m = *_displayModel;
    // Whether management forces a key, each field finds when it loads; the
    // page locks its row from that. Here only what follows from other settings.
    const bool invertOn = BVWhiteOnBlackIsEnabled();
    const bool photosensitivityAllowed = offersPhotosensitiveMitigation();

    // Increased contrast holds reduce transparency on. Written only when it
    // is not on already, and never over a value management forces.
    if (BVIncreaseContrastIsEnabled() && !BVAppearanceReduceTransparency() &&
        !BVAppearanceReduceTransparencySetting().isForced()) {
        // Outside the programmatic block: the write posts and re-enters the read.
        BVReduceTransparencySetEnabled(true);
        // Shows the value just written. Under the flag the load does not tell
        // reduceTransparency(), which would write it a second time.
        programmatically([&m] { m.reduceTransparency.load(); });
    }

    // Whether the inversion mode can be edited follows the platform's state, not the model's
    // switch, which may not have been loaded yet.
    programmatically([&] {
        m.classicInvertColorsAllowed = invertOn;
        m.photosensitiveMitigationAllowed = photosensitivityAllowed;
    });
    BVPOptionsViewController::validateControls();
}

void BVPDisplayViewController::postManagedSettingsChanged() {
    displayServices().localCenter().post(QString::fromLatin1(BVApplyCorbixManagerSettingsNotification));
}

void BVPDisplayViewController::invertColors(QObject*) {
    writeQuietly([this] {
        BrivelDStart(_displayModel->invertColors.get() ? kBrivelDStartInvertOn : kBrivelDStartInvertOff);
        _updateDisplayFilterToBeMutuallyExclusiveWithInvertColor();
    });
    // Posted after both the inversion and any switching off of the filters have been carried out,
    // so a listener is not told halfway through.
    postManagedSettingsChanged();
}

void BVPDisplayViewController::toggleClassicInvertColors(QObject*) {
    writeQuietly([this] { BVAppearanceSetClassicInvert(_displayModel->classicInvertColors.get()); });
    postManagedSettingsChanged();
}

void BVPDisplayViewController::increaseContrast(QObject*) {
    writeQuietly([this] {
        const bool on = _displayModel->increaseContrast.get();
        // The field tells this action even for the value it already holds. Such a repeat ends
        // here, without a write and without touching reduced transparency.
        if (on == BVIncreaseContrastIsEnabled()) return;
        BVIncreaseContrastSetEnabled(on);
        validateControls();
        // validateControls() loads this field only when it has itself turned transparency on.
        // Loading it here also covers the other cases, such as contrast being switched off.
        programmatically([this] { _displayModel->reduceTransparency.load(); });
    });
}

void BVPDisplayViewController::reduceTransparency(QObject*) {
    writeQuietly([this] { BVReduceTransparencySetEnabled(_displayModel->reduceTransparency.get()); });
}

void BVPDisplayViewController::differentiateWithoutColor(QObject*) {
    writeQuietly(
        [this] { BVAppearanceSetDifferentiateWithoutColor(_displayModel->differentiateWithoutColor.get()); });
}

void BVPDisplayViewController::showWindowTitlebarIcons(QObject*) {
    writeQuietly([this] { BVAppearanceSetShowWindowTitlebarIcons(_displayModel->showWindowTitlebarIcons.get()); });
}

void BVPDisplayViewController::showToolbarButtonShapes(QObject*) {
    writeQuietly([this] { BVAppearanceSetShowToolbarButtonShapes(_displayModel->showToolbarButtonShapes.get()); });
}

void BVPDisplayViewController::adjustContrast(QObject*) {
    // Narrowed to single precision just as the model narrows what it reads, so a value does not
    // shift between writing and loading: 0.1 is written as about 0.1000000015.
    writeQuietly([this] { BVEnhanceContrastSetLevel(double(float(_displayModel->displayContrast.get()))); });
}

void BVPDisplayViewController::pressFindMyCursorCheckbox(QObject*) {
    writeQuietly([this] { BVFindMyCursorSetEnabled(_displayModel->findMyCursor.get()); });
}

void BVPDisplayViewController::adjustCursorSize(QObject*) {
    writeQuietly([this] { BVCursorSetScale(double(float(_displayModel->pointerSize.get()))); });
}

void BVPDisplayViewController::updateMenubarFontSize(QObject*) {
    writeQuietly([this] {
        _setMenubarFontSize(_displayModel->menubarFontSize.get());
        // Follows the synchronize() in _setMenubarFontSize(), so a process that reads the size on
        // hearing this can find the new one.
        displayServices().distributedCenter().post(QString::fromLatin1(BVPMenuFontSizeDidChangeNotification));
    });
}

void BVPDisplayViewController::toggleDisplayFiltersEnabled(QObject*) {
    writeQuietly([this] {
        BVColorFilterSetCategoryEnabled(kDisplayFilterCategory, _displayModel->displayFiltersToggle.get());
    });
    // Filters turned on may switch inversion off. When the inversion side called this action, the
    // filter switch is already false and the check returns at once, so the two actions cannot call
    // each other without end.
    _updateInvertColorToBeMutuallyExclusiveWithDisplayFilter();
    BVGrayscaleSynchronizeLegacyPref();
    BVSettingsUpdateGrayscaleCache();
}

void BVPDisplayViewController::selectDisplayFilterType(QObject*) {
    // The type is stored before the rest, since the steps below look at the filter now in force:
    // the options are reloaded for it, and the grayscale exemption is tested again.
    BVColorFilterSetType(kDisplayFilterCategory, _displayModel->displayFiltersType.get());
    _updateDisplayFilterOptionsView();
    _updateInvertColorToBeMutuallyExclusiveWithDisplayFilter();
    BVGrayscaleSynchronizeLegacyPref();
    BVSettingsUpdateGrayscaleCache();
}

void BVPDisplayViewController::selectDisplayFilterIntensity(QObject*) {
    const int type = _displayModel->displayFiltersType.get();
    // Intensity is stored per type, so without a known type there is nowhere to write it.
    if (!BVColorFilterIsKnownType(type)) return;
    if (!_displayModel->intensityRangeIsValid()) {
        BVLOG_ERROR() << "BrivelPrefs: colour filter " << type << " has no valid intensity range; intensity not written";
        return;
    }
    BVColorFilterSetIntensity(type, double(float(_displayModel->displayFilterIntensity.get())));
}

void BVPDisplayViewController::selectColorTintColor(QObject*) {
    // The field holds degrees and the platform a fraction of a turn: 90 is written as 0.25, and
    // the field's read multiplies by 360 to get 90 back.
    BVColorFilterSetSingleColorHue(_displayModel->displayFilterTintHue.get() / 360.0);
}

void BVPDisplayViewController::_updateDisplayFilterOptionsView() {
    BVPDisplayViewModel& m = *_displayModel;
    const int type = m.displayFiltersType.get();
    // With an unknown type the model keeps the range, intensity and hue it had.
    if (!BVColorFilterIsKnownType(type)) return;
    programmatically([&m, type] {
        if (type == kBVColorFilterSingleColor) m.displayFilterTintHue.load();
        const double minimum = double(float(BVColorFilterIntensityMinimum(type)));
        const double maximum = double(float(BVColorFilterIntensityMaximum(type)));
        if (minimum > maximum)
            BVLOG_ERROR() << "BrivelPrefs: colour filter " << type << " reports intensity minimum " << minimum
                          << " above maximum " << maximum << "; the intensity row stays disabled";
        // Assigned even when the bounds are crossed, because intensityRangeIsValid() compares
        // these two fields. With 0.8 and 0.2 it answers false and selectDisplayFilterIntensity()
        // refuses to write; keeping the earlier type's bounds would let the write through.
        m.displayFilterIntensityMin = minimum;
        m.displayFilterIntensityMax = maximum;
        m.displayFilterIntensity.load();
    });
}

void BVPDisplayViewController::_updateDisplayFilterToBeMutuallyExclusiveWithInvertColor() {
    BVPDisplayViewModel& m = *_displayModel;
    if (!(m.invertColors.get() && m.displayFiltersToggle.get() && !BVGrayscaleIsEnabled())) return;
    // Filters management holds on stay on: their switch is never written over.
    if (!m.displayFiltersToggle.canSet) return;
    // Set under the flag so that the assignment tells nothing, then written by one explicit call.
    // That action runs the opposite check, which finds the filters off and stops.
    programmatically([&m] { m.displayFiltersToggle = false; });
    toggleDisplayFiltersEnabled(nullptr);
}

void BVPDisplayViewController::_updateInvertColorToBeMutuallyExclusiveWithDisplayFilter() {
    BVPDisplayViewModel& m = *_displayModel;
    // Filters that are off, or grayscale, leave inversion alone. If management holds inversion on,
    // the filters still come on and both stay in force.
    if (!(m.displayFiltersToggle.get() && m.invertColors.get() && !BVGrayscaleIsEnabled())) return;
    // Inversion management holds on stays on.
    if (!m.invertColors.canSet) return;
    programmatically([&m] { m.invertColors = false; });
    invertColors(nullptr);
}

void BVPDisplayViewController::applyPointerColors(bool override, const QColor& outline, const QColor& fill) {
    if (override) {
        // Taken before the flag is written; afterwards a first change to custom colours could not
        // be told from a further change of colour.
        const bool wasOverridden = BVAppearanceCursorIsOverridden();
        BVAppearanceSetCursorIsOverridden(true);
        BVAppearanceSetCursorFillColor(fill);
        BVAppearanceSetCursorOutlineColor(outline);
        if (!wasOverridden) BVCursorUnregisterAll();
    } else {
        BVAppearanceSetCursorIsOverridden(false);
        BVAppearanceSetCursorFillColor(fill);
        BVAppearanceSetCursorOutlineColor(outline);
        BVCursorUnregisterAll();
    }
    // Asks for the stored state, not the argument, so cursors are registered only if the override
    // is in force after the write.
    if (BVAppearanceCursorIsOverridden()) BVCursorRegisterAll();
    // The controller observes this name itself, so the post also brings about a read of the page.
    displayServices().distributedCenter().post(QString::fromLatin1(BVAppearanceCursorStatusDidChangeNotification));
}

void BVPDisplayViewController::changeCursorColor(QObject*) {
    // Both colour fields tell this action and the pair is written together: changing only the
    // outline also stores the fill the model holds.
    applyPointerColors(true, _displayModel->pointerOutlineColor(), _displayModel->pointerFillColor());
}

void BVPDisplayViewController::cursorColorReset(QObject*) {
    // Without the flag each assignment would tell changeCursorColor(), which turns the override
    // on, the opposite of a reset.
    programmatically([this] {
        _displayModel->pointerFillColorVistra = QColor(Qt::black);
        _displayModel->pointerOutlineColorVistra = QColor(Qt::white);
    });
    applyPointerColors(false, QColor(Qt::white), QColor(Qt::black));
}

void BVPDisplayViewController::_setMenubarFontSize(int size) {
    // Has to come before the store changes, or the size being replaced would be recorded as the
    // new one.
    recordOriginalMenubarFontSize();
    Platform::PreferenceStore& store = displayServices().preferences();
    const QString domain = QString::fromLatin1(Platform::PreferenceStore::globalDomain);
    const QString key = QString::fromLatin1(BVPMenuBarFontSizeKey);
    if (size == 2) store.setValue(domain, key, QStringLiteral("large"));
    // Only our own text goes: an integer there is the text-size menu handler's.
    else if (store.value(domain, key).typeId() == QMetaType::QString) store.remove(domain, key);
    store.synchronize(domain);
}

bool BVPDisplayViewController::settingsChangeRequiresLogout() const {
    // Compares with the recorded size, not the last one chosen: going from 1 to 2 asks for a
    // logout, and going back to 1 withdraws it. With nothing recorded, none is asked for.
    return _originalMenubarFontSize != 0 && _originalMenubarFontSize != _menubarFontSize();
}

QString BVPDisplayViewController::helpAnchorForCurrentState() const {
    if (_selectedTabIdentifier == QLatin1String("DisplayTab")) return QString::fromLatin1(BVPHelpAnchorDisplay);
    if (_selectedTabIdentifier == QLatin1String("CursorTab")) return QStringLiteral("brivel-display-pointer");
    if (_selectedTabIdentifier == QLatin1String("ColorFiltersTab")) return QStringLiteral("brivel-display-color-filters");
    return BVPOptionsViewController::helpAnchorForCurrentState();
}

void BVPDisplayViewController::revealFeatureID(std::uint64_t feature) {
    // Without a loaded view there is no window that could hold a sheet, so the tab is chosen at
    // once. A hidden dialog, or one that is not window-modal, does not block the choice.
    if (QWidget* shown = loadedView()) {
        for (const QDialog* sheet : shown->window()->findChildren<QDialog*>())
            if (sheet->isVisible() && sheet->windowModality() == Qt::WindowModal) return;
    }
    if (feature == 5) _selectedTabIdentifier = QStringLiteral("ColorFiltersTab");
    else if (feature == 7) _selectedTabIdentifier = QStringLiteral("CursorTab");
    else if (feature == 9) _selectedTabIdentifier = QStringLiteral("DisplayTab");
}

#include "moc_BVPDisplayViewController.cpp"
