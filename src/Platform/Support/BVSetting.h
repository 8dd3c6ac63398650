#pragma once

#include "Platform/Support/BVSettingsDomain.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <cmath>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

// One setting of the accessibility preference domain: its key, its settings
// domain and its default. Every accessor of the support library is built on
// it, so a setting has exactly one key however many names reach it.
//
//   get()       the stored value (a forced one wins), or the default when the
//               key is absent or holds a value of another type (logged)
//   set(v)      writes through the preference store; posts the settings
//               domain's notification, on the domain's centre (distributed
//               or system-wide), only when the stored value changed;
//               refused (false, logged) while management forces the key
//   update(f)   read-modify-write under the store's lock, for dictionaries
//               whose entries several writers change
//   isForced()  management forces the key; the page locks its control
//
// A per-feature getter and setter pair is one line:
//
//   BV_SETTING(bool, BVZoomSmoothImages, BVZoomSetSmoothImages, "zoomSmoothImages",
//              BVNearLookSettingsDomain, true)
//
// which declares BVZoomSmoothImages(), BVZoomSetSmoothImages(bool) and
// BVZoomSmoothImagesSetting() (the BVSetting itself, for its key and
// isForced()). Types: bool, integers and enumerations (stored as integers),
// floating point, QString, QStringList, QByteArray, QDateTime, QVariantList,
// QVariantMap. An integer setting also takes a stored real (rounded); a
// boolean one also takes a stored integer.

namespace BVSettingStore {
// The stored value; a change of it made by another writer is announced with
// domain's notification too.
QVariant value(const char* key, const BVSettingsDomain& domain);
QVariant value(const char* key);
bool isForced(const char* key);
bool update(const char* key, const BVSettingsDomain& domain, const std::function<QVariant(const QVariant&)>& change);
// The same for a list (or table) of entries: a stored value not of the
// container type expected is set aside as the change is written
// (Platform::updateStoredList); what names the list in the log.
bool updateList(const char* key, const BVSettingsDomain& domain, QMetaType::Type expected, const QString& what,
                const std::function<QVariant(const QVariant&)>& change);
// Logs (once per key and type) that the stored value is not of the setting's type.
void reportUndecodable(const char* key, const QVariant& stored);
} // namespace BVSettingStore

template <class T>
struct BVSettingCodec {
    static bool isInteger(const QVariant& v) {
        return v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::ULongLong ||
               v.typeId() == QMetaType::Int || v.typeId() == QMetaType::UInt;
    }
    static bool isReal(const QVariant& v) { return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float; }

    // A stored integer as I, or none when I cannot hold it (so 2^32 + 1 is
    // never read as 1).
    template <class I>
    static std::optional<I> integerAs(const QVariant& v) {
        if (v.typeId() == QMetaType::ULongLong) {
            const qulonglong u = v.toULongLong();
            if (std::in_range<I>(u)) return static_cast<I>(u);
            return std::nullopt;
        }
        const qlonglong x = v.toLongLong();
        if (std::in_range<I>(x)) return static_cast<I>(x);
        return std::nullopt;
    }
    // A stored real rounded to I, or none when it is not finite or I cannot
    // hold it.
    template <class I>
    static std::optional<I> roundedAs(double d) {
        // Beyond ±2^62 a double is not worth rounding, and llround could overflow.
        if (!std::isfinite(d) || std::fabs(d) > 4.6e18) return std::nullopt;
        const long long r = std::llround(d);
        if (std::in_range<I>(r)) return static_cast<I>(r);
        return std::nullopt;
    }

    static std::optional<T> decode(const QVariant& v) {
        if constexpr (std::is_same_v<T, bool>) {
            if (v.typeId() == QMetaType::Bool) return v.toBool();
            if (isInteger(v)) return v.toLongLong() != 0;
        } else if constexpr (std::is_enum_v<T>) {
            if (isInteger(v)) {
                if (auto raw = integerAs<std::underlying_type_t<T>>(v)) return static_cast<T>(*raw);
            }
        } else if constexpr (std::is_integral_v<T>) {
            if (isInteger(v)) return integerAs<T>(v);
            if (isReal(v)) return roundedAs<T>(v.toDouble());
        } else if constexpr (std::is_floating_point_v<T>) {
            if (isInteger(v) || isReal(v)) return static_cast<T>(v.toDouble());
        } else if constexpr (std::is_same_v<T, QStringList>) {
            if (v.typeId() != QMetaType::QVariantList && v.typeId() != QMetaType::QStringList) return std::nullopt;
            QStringList out;
            for (const QVariant& item : v.toList()) {
                if (item.typeId() != QMetaType::QString) return std::nullopt;
                out << item.toString();
            }
            return out;
        } else {
            if (v.metaType() == QMetaType::fromType<T>()) return v.value<T>();
        }
        return std::nullopt;
    }

    static QVariant encode(const T& value) {
        if constexpr (std::is_enum_v<T>) return QVariant::fromValue<qlonglong>(static_cast<qlonglong>(value));
        else return QVariant::fromValue(value);
    }
};

template <class T>
struct BVSetting {
    const char* key;
    BVSettingsDomain domain;
    T defaultValue;

    T get() const { return stored().value_or(defaultValue); }

    // The stored value (a forced one wins); none when nothing is stored or
    // what is stored does not decode (that is logged).
    std::optional<T> stored() const {
        const QVariant raw = BVSettingStore::value(key, domain);
        if (!raw.isValid()) return std::nullopt;
        if (std::optional<T> value = BVSettingCodec<T>::decode(raw)) return value;
        BVSettingStore::reportUndecodable(key, raw);
        return std::nullopt;
    }

    bool set(const T& value) const {
        return BVSettingStore::update(key, domain, [&](const QVariant&) { return BVSettingCodec<T>::encode(value); });
    }

    // change gets the stored value (the default when there is none).
    bool update(const std::function<T(const T&)>& change) const {
        return BVSettingStore::update(key, domain, [&](const QVariant& current) {
            return BVSettingCodec<T>::encode(change(BVSettingCodec<T>::decode(current).value_or(defaultValue)));
        });
    }

    bool isForced() const { return BVSettingStore::isForced(key); }
};

// Declares Getter(), Setter(value) and Getter##Setting() for one setting of
// the accessibility preference domain (see above). Type must be one token
// (use an alias for templates with commas).
#define BV_SETTING(Type, Getter, Setter, Key, SettingsDomain, Default)             \
    inline const ::BVSetting<Type>& Getter##Setting() {                            \
        static const ::BVSetting<Type> setting{Key, SettingsDomain, Default};      \
        return setting;                                                            \
    }                                                                              \
    inline Type Getter() { return Getter##Setting().get(); }                       \
    inline void Setter(const Type& value) { Getter##Setting().set(value); }
