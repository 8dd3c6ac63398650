#pragma once

#include <QVariant>
#include <QVariantList>
#include <mutex>
#include <optional>
#include <utility>

namespace Platform {

// Whether two values read from the preference store are one stored list as
// it was: the store hands out the same shared list until the stored value
// changes, and a holder of one keeps it from being changed in place. Only
// lists are told apart this way: any other value never counts as the same.
inline bool isSameStoredList(const QVariant& a, const QVariant& b) {
    if (a.typeId() != QMetaType::QVariantList || b.typeId() != QMetaType::QVariantList) return false;
    const auto& first = *static_cast<const QVariantList*>(a.constData());
    const auto& second = *static_cast<const QVariantList*>(b.constData());
    return first.size() == second.size() && first.constData() == second.constData();
}

// What a stored list decodes to, kept with the list it was decoded from:
// while the list is unchanged a read answers a copy of what was decoded,
// rather than decoding thousands of entries again (and reporting again what
// did not decode). Hold one per services object (perServices), under a type
// of its own per list.
template <class T>
class DecodedStoredList {
public:
    // What stored decodes to; decode(stored) runs only for a list not decoded last.
    template <class Decode>
    T get(const QVariant& stored, Decode&& decode) {
        std::lock_guard lock(_mutex);
        if (!_decoded || !isSameStoredList(stored, _stored)) {
            _decoded.reset();
            _decoded.emplace(std::forward<Decode>(decode)(stored));
            _stored = stored;
        }
        return *_decoded;
    }

private:
    std::mutex _mutex;
    QVariant _stored;
    std::optional<T> _decoded;
};

} // namespace Platform
