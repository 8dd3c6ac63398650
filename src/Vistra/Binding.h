#pragma once

#include "Platform/Observable.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace Vistra {

// A value a control shows and edits: a read closure and a write closure.
// A binding without a write closure is constant: writes are ignored.
// A writable binding has an owner, the object its closures reach (bind()
// takes the field's owner); it can only be made with one. Once its owner
// or another object guarding it is destroyed it reads the default and
// ignores writes, so undo steps and queued closures holding it cannot
// reach a dead model. A null owner makes a binding that is already gone.
// A binding marked undoable has each change the user makes registered with
// the host's undo stack as one step named by its action name.
template <class T>
class Binding {
public:
    using ValueType = T;
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    Binding() : Binding(constant(T{})) {}
    Binding(const QObject* owner, Getter get, Setter set) : Binding(std::move(get), std::move(set)) {
        _guards.append(QPointer<const QObject>(owner));
    }
    Binding(std::nullptr_t, Getter, Setter) = delete;

    static Binding constant(T value) {
        return Binding([value = std::move(value)] { return value; }, Setter{});
    }

    T get() const { return _get && isAlive() ? _get() : T{}; }
    void set(const T& value) const {
        if (_set && isAlive()) _set(value);
    }
    bool isConstant() const { return !_set; }

    // A binding of another type derived from this one.
    template <class U>
    Binding<U> map(std::function<U(const T&)> to, std::function<T(const U&)> from) const {
        Binding self = *this;
        Binding<U> b([self, to] { return to(self.get()); }, [self, from](const U& u) { self.set(from(u)); });
        b._guards = _guards;
        return b;
    }

    // The same binding, also guarded by owner (null: unchanged).
    Binding guardedBy(const QObject* owner) const {
        Binding b = *this;
        if (owner) b._guards.append(QPointer<const QObject>(owner));
        return b;
    }
    // Whether every object guarding the binding still lives.
    bool isAlive() const {
        for (const auto& guard : _guards)
            if (!guard) return false;
        return true;
    }

    // The same binding; each change made through a control is one undo step
    // of this name (a localisation key; an empty name is kept as it is).
    Binding undoable(QString actionName) const {
        Binding b = *this;
        b._undoName = std::move(actionName);
        return b;
    }
    const std::optional<QString>& undoActionName() const { return _undoName; }

    // The binding as QVariant values, for controls whose tags may be of any type.
    Binding<QVariant> erased() const;

private:
    template <class>
    friend class Binding;
    // Unguarded: only for constants and for bindings that take the guards
    // of the one they derive from.
    Binding(Getter get, Setter set) : _get(std::move(get)), _set(std::move(set)) {}

    Getter _get;
    Setter _set;
    std::optional<QString> _undoName;
    QList<QPointer<const QObject>> _guards;
};

template <class T>
Binding<QVariant> Binding<T>::erased() const {
    if constexpr (std::is_same_v<T, QVariant>) {
        return *this;
    } else {
        Binding self = *this;
        Binding<QVariant> b([self] { return QVariant::fromValue(self.get()); },
                            [self](const QVariant& v) { self.set(v.value<T>()); });
        b._undoName = _undoName;
        b._guards = _guards;
        return b;
    }
}

template <class T>
Binding<T> constant(T value) {
    return Binding<T>::constant(std::move(value));
}

// A binding that reads and writes a published field of an observable
// object, guarded by that object.
template <class T>
Binding<T> bind(Platform::Published<T>& field) {
    return Binding<T>(field.owner(), [&field] { return field.get(); }, [&field](const T& v) { field.set(v); });
}

// A double binding over a single-precision one: reads widen, writes narrow.
inline Binding<double> widened(const Binding<float>& b) {
    return b.map<double>([](const float& f) { return double(f); }, [](const double& d) { return float(d); });
}

} // namespace Vistra
