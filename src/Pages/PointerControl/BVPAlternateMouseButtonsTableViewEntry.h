#pragma once

#include "Platform/Support/BVSwitchControl.h"

#include <QString>
#include <memory>
#include <optional>

// One row of the alternate-pointer-actions list: an assigned switch (a
// device switch or a facial expression, with the action it performs) or an
// action that no switch performs yet. Rows are shared objects: the page
// model holds the same rows as the controller, and a row opened for editing
// is changed in place. Every change of its action, name, description or
// expression replaces the switch it stands for by a new one that carries the
// row's values and the row's fixed identifier.
class BVPAlternateMouseButtonsTableViewEntry {
public:
    using Ptr = std::shared_ptr<BVPAlternateMouseButtonsTableViewEntry>;

    static Ptr initWithAction(unsigned action);
    static Ptr initWithHIDDictionary(const BVSwitchDescription& description);
    static Ptr initWithExpression(unsigned expression);
    // Mirrors a stored switch and keeps that switch itself.
    static Ptr initWithSwitch(const BVUserSwitch& userSwitch);

    const std::optional<QString>& uuid() const { return _uuid; }
    void setUuid(const std::optional<QString>& uuid) { _uuid = uuid; }
    unsigned action() const { return _action; }
    void setAction(unsigned action);
    const std::optional<unsigned>& expression() const { return _expression; }
    void setExpression(const std::optional<unsigned>& expression);
    const std::optional<QString>& customName() const { return _customName; }
    // Also clears the localised flag.
    void setCustomName(const std::optional<QString>& name);
    const std::optional<BVSwitchDescription>& hidDictionary() const { return _hidDictionary; }
    void setHidDictionary(const std::optional<BVSwitchDescription>& description);
    bool customNameIsLocalized() const { return _customNameIsLocalized; }
    void set_customNameIsLocalized(bool localized) { _customNameIsLocalized = localized; }
    void set_storedSwitch(const std::optional<BVUserSwitch>& userSwitch) { _storedSwitch = userSwitch; }

    const std::optional<BVUserSwitch>& userSwitch() const { return _storedSwitch; }
    bool assigned() const { return _storedSwitch.has_value(); }
    bool canDelete() const { return assigned(); }

    // The custom name as shown (its text when it is a strings key); none when empty.
    std::optional<QString> localizedCustomName() const;
    QString actionTitle() const;
    QString switchTitle() const;

    // A new switch of action type 0 with the row's action, name and
    // identifier (a fresh one when the row has none); none without an argument.
    std::optional<BVUserSwitch> userSwitchWithHIDDictionary(const std::optional<BVSwitchDescription>& description) const;
    std::optional<BVUserSwitch> userSwitchWithExpression(const std::optional<unsigned>& expression) const;
    void updateStoredSwitch();

    // A new row mirroring this row's switch (an unassigned row: its action).
    Ptr copy() const;
    // Equal when action, identifier, custom name and switch are.
    bool isEqual(const BVPAlternateMouseButtonsTableViewEntry& other) const;
    bool operator==(const BVPAlternateMouseButtonsTableViewEntry& other) const { return isEqual(other); }
    size_t hash() const;
    QString description() const;

private:
    std::optional<QString> _uuid;
    unsigned _action = 0;
    std::optional<unsigned> _expression;
    std::optional<QString> _customName;
    std::optional<BVSwitchDescription> _hidDictionary;
    std::optional<BVUserSwitch> _storedSwitch;
    bool _customNameIsLocalized = false;
};

using BVPAlternateMouseButtonsTableViewEntryList = QList<BVPAlternateMouseButtonsTableViewEntry::Ptr>;

// Whether the list holds a row equal to this one, and where (-1 when none).
qsizetype BVPIndexOfEqualAlternateMouseButtonsEntry(const BVPAlternateMouseButtonsTableViewEntryList& list,
                                                    const BVPAlternateMouseButtonsTableViewEntry& entry);
