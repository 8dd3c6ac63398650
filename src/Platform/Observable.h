#pragma once

#include <QObject>
#include <functional>
#include <type_traits>
#include <utility>

namespace Platform {

// An object whose published fields announce each change on one signal,
// before the change happens, so observers (views) can schedule a refresh.
class ObservableObject : public QObject {
    Q_OBJECT
public:
    explicit ObservableObject(QObject* parent = nullptr) : QObject(parent) {}

    // Announces a change that is not a published field (computed values).
    void announceChange() { Q_EMIT objectWillChange(); }

Q_SIGNALS:
    // Before any published field changes.
    void objectWillChange();
    // After the field at this address took its new value.
    void fieldDidChange(const void* field);
};

template <class T, class = void>
struct IsEqualityComparable : std::false_type {};
template <class T>
struct IsEqualityComparable<T, std::void_t<decltype(std::declval<const T&>() == std::declval<const T&>())>>
    : std::true_type {};

// One published field of an observable object. Setting a different value
// announces the change on the owner, stores it, then reports the field as
// changed; setting the value it already holds does nothing.
template <class T>
class Published {
public:
    using ValueType = T;

    explicit Published(ObservableObject* owner, T initial = T{}) : _owner(owner), _value(std::move(initial)) {}
    Published(const Published&) = delete;
    Published& operator=(const Published&) = delete;

    const T& get() const { return _value; }
    operator const T&() const { return _value; }
    const T& operator*() const { return _value; }
    const T* operator->() const { return &_value; }

    // Returns whether the value changed. A field that announces every
    // assignment reports an unchanged one too (and still answers false).
    bool set(T value) {
        if constexpr (IsEqualityComparable<T>::value) {
            if (value == _value) {
                if (_announcesEveryAssignment) {
                    Q_EMIT _owner->objectWillChange();
                    Q_EMIT _owner->fieldDidChange(this);
                }
                return false;
            }
        }
        Q_EMIT _owner->objectWillChange();
        _value = std::move(value);
        Q_EMIT _owner->fieldDidChange(this);
        return true;
    }
    Published& operator=(T value) {
        set(std::move(value));
        return *this;
    }

    // Calls handler with the new value after each change, while context lives.
    QMetaObject::Connection onChange(QObject* context, std::function<void(const T&)> handler) const {
        const void* self = this;
        return QObject::connect(_owner, &ObservableObject::fieldDidChange, context,
                                [self, handler = std::move(handler)](const void* field) {
                                    if (field == self) handler(static_cast<const Published*>(self)->_value);
                                });
    }

    ObservableObject* owner() const { return _owner; }

protected:
    void announceEveryAssignment() { _announcesEveryAssignment = true; }

private:
    ObservableObject* _owner;
    T _value;
    bool _announcesEveryAssignment = false;
};

} // namespace Platform
