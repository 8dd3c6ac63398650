#pragma once

#include "Platform/Support/BVSwitchControl.h"
#include "Platform/Support/BVSwitchDescription.h"

#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

// The pane's vocabulary of switches: how a switch description and a user
// switch are named, compared and checked before they are assigned. Texts
// come from the pane's strings (BVPLOCSTR) but for the platform's key and
// facial-expression names.

inline constexpr char BVPUserSwitchErrorDomain[] = "com.orvelle.accessibility.userSwitch.errorDomain";

// An error of the switch error domain: 0 nothing to assign, 1 not usable
// under secure input, 2 already assigned.
struct BVPSwitchError {
    QString domain = BVPUserSwitchErrorDomain;
    int code = 0;
    QString localizedDescription;
};

// Operations on a switch description.
bool bvSwitch_isOrvelleDevice(const BVSwitchDescription& description);
bool bvSwitch_isProbablyBuiltIn(const BVSwitchDescription& description);
inline bool bvSwitch_isExternal(const BVSwitchDescription&) { return true; }
std::optional<QString> bvSwitch_deviceDisplayName(const BVSwitchDescription& description);
std::optional<QString> bvSwitch_inputName(const BVSwitchDescription& description);
std::optional<QString> bvSwitch_switchCustomName(const BVSwitchDescription& description);
std::optional<QString> bvSwitch_switchName(const BVSwitchDescription& description);
std::optional<QString> bvSwitch_actionName(const BVSwitchDescription& description);
// The two descriptions name the same switch (nickname, trigger type, key
// code, device name when the receiver has one, press-and-hold option).
// Callers also accept plain dictionary equality.
bool bvpSwitchDictIsEqual(const BVSwitchDescription& description, const QVariant& other);
// What callers treat as the same switch: the test above or plain equality.
bool bvpSwitchDictIsSameSwitch(const BVSwitchDescription& description, const BVSwitchDescription& other);

class BVPSwitchUtilities {
public:
    static QString nameForKeyCombo(std::uint16_t keyCode, std::uint32_t modifiers, const std::optional<QString>& deviceName,
                                   const QVariant& productID);
    static std::optional<QString> nameForMouseButton(std::uint64_t button, const std::optional<QString>& deviceName,
                                                     const QVariant& productID);
    static std::optional<QString> nameForButton(std::uint64_t button, const std::optional<QString>& deviceName,
                                                const QVariant& productID);
    // False when secure input must keep working (requireSecureInputCompatibility)
    // and the description is a key outside the keys secure input leaves usable.
    static bool switchHIDDictionaryIsValid(const std::optional<BVSwitchDescription>& description,
                                           bool requireSecureInputCompatibility);
    static QString nameForGenericButton(long long button);
    static std::optional<QString> nameWithButtonString(const QString& button, const std::optional<QString>& deviceName,
                                                       const QVariant& productID);
};

// The name of alternate pointer action 0 to 4; none for any other number.
std::optional<QString> BVPNameForAlternateMouseButtonsAction(unsigned action);

// Operations on user switches (pointer control's switches).
std::optional<QString> bvp_localizedCustomName(const BVUserSwitch& userSwitch);
std::optional<QString> bvp_actionTypeName(const BVUserSwitch& userSwitch);
std::optional<QString> bvp_actionName(const BVUserSwitch& userSwitch);
QString bvp_userFacingName(const BVUserSwitch& userSwitch);
// The error of a new switch conflicting with this one, already assigned.
BVPSwitchError bvp_errorForConflictWithSwitch(const BVUserSwitch& existing, const BVUserSwitch& newSwitch);
// Whether the switch may be assigned: usable under secure input when that is
// required, no conflict with the enabled switches of the given action types
// (itself excepted) nor with a named switch of switch control. On failure
// error (when given) says why.
bool bvp_validateWithinSwitchesForActionTypes(const BVUserSwitch& userSwitch, const QList<unsigned>& actionTypes,
                                              bool requireSecureInputCompatibility, BVPSwitchError* error = nullptr);

// Names of the value transformers of switch-control actions in the registry.
inline constexpr char BVPSwitchControlActionStringValueTransformerName[] = "BVPSwitchControlActionStringValueTransformer";
inline constexpr char BVPSwitchControlActionMaskActionValueTransformerName[] =
    "BVPSwitchControlActionMaskActionValueTransformer";
// Registers both (idempotent); lookups through the registry call it first.
void BVPRegisterSwitchControlValueTransformers();
