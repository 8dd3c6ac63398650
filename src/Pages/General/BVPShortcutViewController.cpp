#include "Pages/General/BVPShortcutViewController.h"

#include "Framework/BVPHelpAnchors.h"
#include "Framework/BVPUtilities.h"
#include "Pages/General/BVPShortcutViewVistra.h"
#include "Platform/BiometricDeviceService.h"
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Scheduler.h"
#include "Platform/Services.h"
#include "Platform/Support/BVKeyboardSettingsDomains.h"
#include "Platform/Support/BVPointerControlSettingsDomain.h"
#include "Platform/Support/BVPreferences.h"
#include "Platform/Support/BVShortcutExposedFeatures.h"
#include "Platform/Support/BVShortcutManager.h"

#include <QPointer>

namespace {
// The system hot key that opens the accessibility shortcut panel.
constexpr std::uint32_t kShortcutPanelSymbolicHotKey = 162;

} // namespace

BVPShortcutViewController::BVPShortcutViewController(QObject* parent) : BVPOptionsViewController(parent) {
    setNotificationOfInterest(QString::fromLatin1(BVDomainAssistiveControlSettingsDidChangeNotification));
    _pointerControlObserver = Platform::Services::current().distributedCenter().observe(
        QString::fromLatin1(BVDomainPointerControlSettingsDidChangeNotification),
        [this](const Platform::Notification&) { readPreferences(nullptr); });
    // The offered features change in another window or program too: their
    // notice (posted there, or by the folder watcher for a file changed
    // under the pane) makes the page read them again.
    const QString exposed = QString::fromLatin1(BVDomainExposedFeaturesDidChangeNotification);
    Platform::Services::current().preferences().announceChangesWith(
        QString::fromLatin1(BVPreferencesDomain), QString::fromLatin1(BVAXShortcutExposedFeatures), exposed);
    _exposedFeaturesObserver = Platform::Services::current().distributedCenter().observe(
        exposed, [this](const Platform::Notification&) {
            if (!_readingOrWriting) readPreferences(nullptr);
        });
    _pageModel = std::make_unique<BVPShortcutViewModel>();
    _pageModel->setDelegate(this);
    readPreferences(nullptr);
    startListeningForChanges();
    updateFeatureList();
}

BVPShortcutViewController::~BVPShortcutViewController() = default;

QString BVPShortcutViewController::helpAnchorForCurrentState() const {
    return QString::fromLatin1(BVPHelpAnchorShortcut);
}

QStringList BVPShortcutViewController::_featuresIDsAllowedToBeVisibleInTripleClick() {
    QStringList ids;
    for (const BVShortcutFeature& feature : BVShortcutManager().featuresAllowedInAccessibilityShortcut())
        if (!feature.identifier.isEmpty()) ids << feature.identifier;
    return ids;
}

QVariantMap BVPShortcutViewController::_axShortcutExposedFeaturesFromPreferences() {
    if (auto stored = BVPreferencesCopyDictionary(QString::fromLatin1(BVAXShortcutExposedFeatures))) {
        // An entry that is no boolean counts as absent.
        for (auto it = stored->begin(); it != stored->end();) {
            if (it.value().typeId() == QMetaType::Bool) {
                ++it;
                continue;
            }
            BVLOG_ERROR() << "Accessibility shortcut: the entry for " << it.key() << " is no boolean; dropped";
            it = stored->erase(it);
        }
        return *stored;
    }
    QVariantMap all;
    for (const QString& id : _featuresIDsAllowedToBeVisibleInTripleClick()) all.insert(id, true);
    return all;
}

void BVPShortcutViewController::_migrateAXShortcutExposedFeaturesIfNeeded() {
    const QString key = QString::fromLatin1(BVAXShortcutExposedFeatures);
    if (!BVPreferencesHasValue(key)) return;
    // A value that is no dictionary reads as the default and waits for the
    // next toggle to replace it.
    std::optional<QVariantMap> map = BVPreferencesCopyDictionary(key);
    if (!map) return;
    for (const QString& id : _featuresIDsAllowedToBeVisibleInTripleClick())
        if (map->value(id).typeId() != QMetaType::Bool) map->insert(id, false);
    // Entries of features this system does not offer (written by another
    // version of it) are kept as they are. The map is stored and announced on
    // every run: the store posts only a change, so an unchanged map is
    // announced here (not one management forces: that is never written).
    const std::optional<QVariantMap> before = BVPreferencesCopyDictionary(key);
    const QString notification = QString::fromLatin1(BVDomainExposedFeaturesDidChangeNotification);
    const bool forced =
        Platform::Services::current().preferences().isForced(QString::fromLatin1(BVPreferencesDomain), key);
    bool written = false;
    {
        // Not the user's change: a refusal is logged, not told as one.
        const Platform::PreferenceStore::WriteBack writingBack;
        written = BVPreferencesSetDictionary(key, *map, notification);
    }
    if (written && before == map && !forced)
        Platform::Services::current().distributedCenter().post(notification);
}

void BVPShortcutViewController::updateFeatureList() {
    _featureIDs = _featuresIDsAllowedToBeVisibleInTripleClick();
    _migrateAXShortcutExposedFeaturesIfNeeded();
    _exposedFeatures = _axShortcutExposedFeaturesFromPreferences();
    std::vector<std::shared_ptr<BVPShortcutEntryModel>> entries;
    for (const QString& id : _featureIDs) {
        auto entry = std::make_shared<BVPShortcutEntryModel>();
        entry->featureID = id;
        entry->localizedFeatureTitle = BVShortcutManager::localizedTitle(id);
        entry->setEnabled(_exposedFeatures.value(id).toBool());
        entry->setDelegate(this);   // only now: filling the row writes nothing
        entries.push_back(std::move(entry));
    }
    _pageModel->shortcutEntries = std::move(entries);
}

QString BVPShortcutViewController::descriptionText() const {
    const bool builtInSensor = Platform::hasBuiltInFingerprintSensor(Platform::Services::current().biometricDevices());
    const char* format = builtInSensor ? "shortcut.description.withTapSeal.formatString"
                                       : "shortcut.description.keyboardOnly.formatString";
    return BVPLOCSTR(format).arg(BVPStringForSymbolicKey(kShortcutPanelSymbolicHotKey));
}

void BVPShortcutViewController::readPreferences(QObject* sender) {
    BVPOptionsViewController::readPreferences(sender);
    ++_readingOrWriting;   // reading stores and announces the offered features
    updateFeatureList();
    --_readingOrWriting;
    const QString description = descriptionText();
    _pageModel->updateProgrammatically([&] {
        _pageModel->activationHelpString = description;
        _pageModel->tableLabelString = BVPLOCSTR("shortcut.tableDescription");
    });
}

void BVPShortcutViewController::toggleFeatureID(const QString& featureID, bool enabled) {
    if (featureID.isEmpty()) return;
    _exposedFeatures.insert(featureID, enabled);
    // Only this feature's entry changes: what is stored and not shown here
    // stays. A value that is no dictionary gives way to the features shown.
    const QVariantMap shown = _exposedFeatures;
    ++_readingOrWriting;   // the row shows the change already
    const bool written = Platform::Services::current().preferences().update(
        QString::fromLatin1(BVPreferencesDomain), QString::fromLatin1(BVAXShortcutExposedFeatures),
        [&](const QVariant& stored) {
            QVariantMap map = stored.typeId() == QMetaType::QVariantMap ? stored.toMap() : shown;
            map.insert(featureID, enabled);
            return QVariant(map);
        },
        Platform::PreferenceScope::User, QString::fromLatin1(BVDomainExposedFeaturesDidChangeNotification));
    --_readingOrWriting;
    if (!written) {
        // Refused (forced by management): the rows show what is in force.
        BVLOG_ERROR() << "Accessibility shortcut: the offered features were not stored; showing the stored ones";
        Platform::Services::current().scheduler().post([self = QPointer<BVPShortcutViewController>(this)] {
            if (self) self->readPreferences(nullptr);
        });
    }
}

#include "moc_BVPShortcutViewController.cpp"
