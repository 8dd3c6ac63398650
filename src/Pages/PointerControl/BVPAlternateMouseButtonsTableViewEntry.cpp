/*
 * Keeps each row's editable values in step with the switch it stands for. The setters for action,
 * expression, name and device description compare first and, on a real change, call
 * updateStoredSwitch, which builds a new switch through one of the userSwitchWith methods.
 * initWithSwitch goes the other way, filling a row from an existing switch and then keeping that
 * switch. The titles, equality and copy all depend on the stored switch, whose presence is what
 * makes a row assigned.
 */
#include "Pages/PointerControl/BVPAlternateMouseButtonsTableViewEntry.h"

#include "Framework/BVPUtilities.h"
#include "Pages/SwitchControl/BVPSwitch.h"
#include "Platform/MotionTracker.h"

#include <QUuid>
#include <functional>

namespace {

QString altEntryFreshIdentifier() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

// Fills in what both kinds of switch share; the caller must still set the kind and its payload.
BVUserSwitch altEntryBaseSwitch(const BVPAlternateMouseButtonsTableViewEntry& entry) {
    BVUserSwitch s;
    s.actionType = 0;
    s.action = entry.action();
    s.customName = entry.customName().value_or(QString());
    s.customNameIsLocalized = entry.customNameIsLocalized();
    // A fresh identifier lands only in the new switch, since the row is const here.
    // updateStoredSwitch copies it back to the row.
    s.uuid = entry.uuid().value_or(altEntryFreshIdentifier());
    return s;
}

} // namespace

BVPAlternateMouseButtonsTableViewEntry::Ptr BVPAlternateMouseButtonsTableViewEntry::initWithAction(unsigned action) {
    auto entry = std::make_shared<BVPAlternateMouseButtonsTableViewEntry>();
    entry->setAction(action);
    return entry;
}

// Setting the description builds the switch at once, so the row returns assigned, with a fresh
// identifier and action 0.
BVPAlternateMouseButtonsTableViewEntry::Ptr
BVPAlternateMouseButtonsTableViewEntry::initWithHIDDictionary(const BVSwitchDescription& description) {
    auto entry = std::make_shared<BVPAlternateMouseButtonsTableViewEntry>();
    entry->setHidDictionary(description);
    return entry;
}

BVPAlternateMouseButtonsTableViewEntry::Ptr BVPAlternateMouseButtonsTableViewEntry::initWithExpression(unsigned expression) {
    auto entry = std::make_shared<BVPAlternateMouseButtonsTableViewEntry>();
    entry->setExpression(expression);
    return entry;
}

// The order matters. Setting the description or expression gives the row a fresh identifier, which
// setUuid then replaces. setCustomName clears the localised flag, so the flag follows it. The
// stored switch goes in last, because the setters before it rebuild the switch and would lose
// values the row does not hold, such as an action type other than 0.
BVPAlternateMouseButtonsTableViewEntry::Ptr BVPAlternateMouseButtonsTableViewEntry::initWithSwitch(const BVUserSwitch& userSwitch) {
    auto entry = std::make_shared<BVPAlternateMouseButtonsTableViewEntry>();
    entry->setAction(userSwitch.action);
    if (userSwitch.isHID()) entry->setHidDictionary(userSwitch.hidDictionary);
    else if (userSwitch.isExpression()) entry->setExpression(userSwitch.expression);
    entry->setUuid(userSwitch.uuid);
    entry->setCustomName(userSwitch.customName);
    entry->set_customNameIsLocalized(userSwitch.customNameIsLocalized);
    entry->set_storedSwitch(userSwitch);
    return entry;
}

void BVPAlternateMouseButtonsTableViewEntry::setAction(unsigned action) {
    // Setting the same value again must not rebuild, or a switch kept by initWithSwitch would be
    // replaced for nothing.
    if (action == _action) return;
    _action = action;
    updateStoredSwitch();
}

void BVPAlternateMouseButtonsTableViewEntry::setExpression(const std::optional<unsigned>& expression) {
    if (expression == _expression) return;
    _expression = expression;
    updateStoredSwitch();
}

void BVPAlternateMouseButtonsTableViewEntry::setCustomName(const std::optional<QString>& name) {
    if (name == _customName) return;
    _customName = name;
    // A new name is taken as literal text, so a caller whose name is a strings key must set the
    // flag after this call.
    _customNameIsLocalized = false;
    updateStoredSwitch();
}

void BVPAlternateMouseButtonsTableViewEntry::setHidDictionary(const std::optional<BVSwitchDescription>& description) {
    if (description == _hidDictionary) return;
    _hidDictionary = description;
    updateStoredSwitch();
}

// A name flagged as localised is looked up as a strings key; if the lookup gives empty text, the
// key itself is shown.
std::optional<QString> BVPAlternateMouseButtonsTableViewEntry::localizedCustomName() const {
    if (!_customName || _customName->isEmpty()) return std::nullopt;
    if (_customNameIsLocalized) {
        const QString text = BVPLOCSTR(_customName->toUtf8().constData());
        if (!text.isEmpty()) return text;
    }
    return _customName;
}

QString BVPAlternateMouseButtonsTableViewEntry::actionTitle() const {
    return BVPNameForAlternateMouseButtonsAction(_action).value_or(BVPLOCSTR("alternateMouseButtons.action.unknown"));
}

// The first non-empty source wins: custom name, the unassigned text, the device's input name, the
// expression's name, then a generic title. The custom name is tried before the assigned test, so a
// named row shows its name even without a switch.
QString BVPAlternateMouseButtonsTableViewEntry::switchTitle() const {
    if (const auto name = localizedCustomName(); name && !name->isEmpty()) return *name;
    if (!assigned()) return BVPLOCSTR("alternateMouseButtons.switch.unassigned");
    if (_hidDictionary) {
        if (const auto input = bvSwitch_inputName(*_hidDictionary); input && !input->isEmpty()) return *input;
    }
    if (_expression) {
        const QString name = Platform::BVMotionTracker::expressionName(*_expression);
        if (!name.isEmpty()) return name;
    }
    return BVPLOCSTR("switch.generic_title");
}

// Leaves the row unchanged, so on a row without an identifier each call returns a switch with a
// different one.
std::optional<BVUserSwitch> BVPAlternateMouseButtonsTableViewEntry::userSwitchWithHIDDictionary(
    const std::optional<BVSwitchDescription>& description) const {
    if (!description) return std::nullopt;
    BVUserSwitch s = altEntryBaseSwitch(*this);
    s.kind = BVUserSwitch::Kind::hid;
    s.hidDictionary = description;
    return s;
}

std::optional<BVUserSwitch> BVPAlternateMouseButtonsTableViewEntry::userSwitchWithExpression(
    const std::optional<unsigned>& expression) const {
    if (!expression) return std::nullopt;
    BVUserSwitch s = altEntryBaseSwitch(*this);
    s.kind = BVUserSwitch::Kind::expression;
    s.expression = expression;
    return s;
}

// A device description takes precedence over an expression when both are set. The first switch
// built gives the row its identifier and later ones reuse it: after initWithExpression(2),
// setAction(3) yields a new switch with action 3 and the same identifier. With neither value set
// the switch is dropped, but the identifier stays.
void BVPAlternateMouseButtonsTableViewEntry::updateStoredSwitch() {
    std::optional<BVUserSwitch> built;
    if (_hidDictionary) built = userSwitchWithHIDDictionary(_hidDictionary);
    else if (_expression) built = userSwitchWithExpression(_expression);
    if (!_uuid && built) _uuid = built->uuid;
    _storedSwitch = built;
}

// The copy of an assigned row keeps the switch's identifier, so it stands for the same switch. An
// unassigned row passes on its action alone, without name or identifier.
BVPAlternateMouseButtonsTableViewEntry::Ptr BVPAlternateMouseButtonsTableViewEntry::copy() const {
    if (_storedSwitch) return initWithSwitch(*_storedSwitch);
    return initWithAction(_action);
}

// The description and the expression are compared only through the stored switch.
bool BVPAlternateMouseButtonsTableViewEntry::isEqual(const BVPAlternateMouseButtonsTableViewEntry& other) const {
    return _action == other._action && _uuid == other._uuid && _customName == other._customName &&
           _storedSwitch == other._storedSwitch;
}

// Equal rows have equal identifiers and so equal hashes. Rows without one share 0, and the hash
// changes once a row receives its identifier.
size_t BVPAlternateMouseButtonsTableViewEntry::hash() const { return _uuid ? qHash(*_uuid) : 0; }

QString BVPAlternateMouseButtonsTableViewEntry::description() const {
    // All four values go into one arg call, so a percent sign inside a title is not taken for a
    // placeholder.
    return QStringLiteral("<BVPAlternateMouseButtonsTableViewEntry %1>id: %2, action: %3, switch: %4")
        .arg(QString::number(quintptr(this), 16), _uuid.value_or(QStringLiteral("(null)")), actionTitle(), switchTitle());
}

// Returns the first match by value and skips null rows, so the entry need not be an object from
// the list.
qsizetype BVPIndexOfEqualAlternateMouseButtonsEntry(const BVPAlternateMouseButtonsTableViewEntryList& list,
                                                    const BVPAlternateMouseButtonsTableViewEntry& entry) {
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list[i] && list[i]->isEqual(entry)) return i;
    return -1;
}
