/*
 * Implements the rows of the switch list, which also serve as the working copy of a switch while
 * it is edited. The description is optional and made on demand, so even a plain read such as
 * switchName can create one with a new identifier, whereas isEmpty leaves the row as it is. An
 * edit copies a row through setWithEntity, which also records the stored switch it began from, so
 * that saving can find that switch again. At the end a row is turned into the entry that the list
 * shows.
 */
#include "Pages/SwitchControl/BVPSwitchControlInputEntity.h"

#include "Framework/BVPUtilities.h"
#include "Pages/SwitchControl/BVPSwitch.h"
#include "Pages/SwitchControl/BVPSwitchListEntry.h"
#include "Platform/Support/BVSwitchControl.h"
#include "Platform/ValueTransformerRegistry.h"

#include <QDebug>
#include <QUuid>

// The reference points into the optional member: clear() ends its life, and setDeviceSettings
// changes what it refers to.
BVSwitchDescription& BVPSwitchControlInputEntity::deviceSettings() {
    if (!_deviceSettings) {
        _deviceSettings = BVSwitchDescription();
        bvSwitch_setUUID(*_deviceSettings, QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
    }
    return *_deviceSettings;
}

void BVPSwitchControlInputEntity::setWithEntity(BVPSwitchControlInputEntity& other) {
    _index = other._index;
    _actionKey = other._actionKey;
    _isHeader = other._isHeader;
    _isRequired = other._isRequired;
    // Made in the other row first so that both rows share one identifier; copying an empty
    // optional would let each make its own later.
    _deviceSettings = other.deviceSettings();
    // An origin already carried wins, so a copy of an edited copy still points to the switch as
    // first read. Otherwise a row with a key becomes the origin itself, and a heading or a row
    // without a key gives none.
    if (other._origin) _origin = other._origin;
    else if (other._actionKey && !other._isHeader) _origin = Origin{*other._actionKey, *_deviceSettings};
    else _origin.reset();
}

void BVPSwitchControlInputEntity::clear() {
    _isRequired = false;
    _isHeader = false;
    _actionKey.reset();
    _index = -1;
    _deviceSettings.reset();
    _origin.reset();
}

bool BVPSwitchControlInputEntity::isEmpty() const {
    if (_isHeader || _isRequired) return false;
    // Merely reading a blank row gives it a description holding its identifier, hence the limit of
    // two entries instead of none.
    return !_actionKey && _index == -1 && (!_deviceSettings || _deviceSettings->size() < 2);
}

bool BVPSwitchControlInputEntity::hasSystemDefinedAction() const {
    // A row without a key counts as not system defined, so title() asks its description for the
    // name and fromEntity marks it editable.
    if (!_actionKey) return false;
    const int action = BVSwitchControlActionNumberForKey(*_actionKey);
    return action >= 1 && action <= 4;
}

std::optional<QString> BVPSwitchControlInputEntity::title() {
    if (_isHeader) return BVPLOCSTR(_isRequired ? "switch.category.required" : "switch.category.optional");
    if (!hasSystemDefinedAction()) return bvSwitch_actionName(deviceSettings());
    // Comes before the lookup, which relies on the transformer being registered.
    BVPRegisterSwitchControlValueTransformers();
    const auto* strings =
        Platform::ValueTransformerRegistry::transformerForName(BVPSwitchControlActionStringValueTransformerName);
    const QVariant text = strings->transformedValue(BVSwitchControlActionNumberForKey(*_actionKey));
    return text.isValid() ? std::optional<QString>(text.toString()) : std::nullopt;
}

std::optional<QString> BVPSwitchControlInputEntity::switchCustomName() { return bvSwitch_switchCustomName(deviceSettings()); }
std::optional<QString> BVPSwitchControlInputEntity::switchName() { return bvSwitch_switchName(deviceSettings()); }

bool BVPSwitchControlInputEntity::isRemoteSwitch() {
    const QVariant type = deviceSettings().value(BVSwitchTriggerTypeKey);
    // toLongLong would also accept a number stored as text, so strings are ruled out by their
    // type.
    return type.isValid() && type.toLongLong() == BVSwitchTriggerRemoteDevice && type.typeId() != QMetaType::QString;
}

std::optional<QString> BVPSwitchControlInputEntity::remoteDeviceName() {
    const QVariant value = deviceSettings().value(BVSwitchValueKey);
    // A value that is no map, or a map without the name, gives none instead of an empty string.
    if (value.typeId() != QMetaType::QVariantMap) return std::nullopt;
    const QVariant name = value.toMap().value(BVSwitchControlValueRemoteDeviceNameKey);
    if (!name.isValid()) return std::nullopt;
    return name.toString();
}

bool BVPSwitchControlInputEntity::isEqual(BVPSwitchControlInputEntity& other) {
    // The position takes part, so the same switch compares unequal once a rebuilt list has moved
    // it.
    if (other._index != _index || !other._actionKey || !_actionKey || *other._actionKey != *_actionKey) return false;
    const auto otherName = other.switchName();
    const auto name = switchName();
    return otherName && name && *otherName == *name;
}

QString BVPSwitchControlInputEntity::description() {
    QString text = QStringLiteral("<BVPSwitchControlInputEntity: %1>").arg(quintptr(this), 0, 16);
    if (_isHeader) return text + QStringLiteral("Header %1").arg(title().value_or(QString()));
    QString settings;
    if (_deviceSettings) QDebug(&settings).nospace() << *_deviceSettings;
    // The texts go in through a single arg call, so a percent sign within a switch name is not
    // taken for a later placeholder.
    return text + QStringLiteral(" Index:%1, Title:%2, ActionKey:%3, SwitchName:%4, %5, Settings:%6")
                      .arg(_index)
                      .arg(title().value_or(QStringLiteral("(null)")), _actionKey.value_or(QStringLiteral("(null)")),
                           switchName().value_or(QStringLiteral("(null)")), _isRequired ? "Required" : "Optional",
                           _deviceSettings ? settings : QStringLiteral("(null)"));
}

BVPSwitchListEntry* BVPSwitchListEntry::fromEntity(BVPSwitchControlInputEntity& entity, QObject* parent) {
    auto* entry = new BVPSwitchListEntry(parent);
    // The row's position becomes the entry's id, by which the controller finds the row of the
    // selected entry again.
    entry->id = entity.index();
    entry->localizedName = entity.switchName().value_or(BVPLOCSTR("switch.generic_title"));
    if (entity.isRemoteSwitch()) entry->localizedRemoteDeviceName = entity.remoteDeviceName();
    entry->localizedAction = entity.title().value_or(QString());
    entry->required = entity.isRequired();
    entry->editable = !entity.hasSystemDefinedAction();
    return entry;
}
