#pragma once

#include "Platform/Observable.h"
#include "Vistra/Binding.h"

#include <QPointer>
#include <functional>

// Base of every page model and of the row models that need the same guard:
// a controller pushes values in inside updateProgrammatically(), and the
// model's setters do not call the controller back while it runs.
class BVPModel : public Platform::ObservableObject {
    Q_OBJECT
public:
    explicit BVPModel(QObject* parent = nullptr) : Platform::ObservableObject(parent) {}

    bool updatingProgrammatically() const { return _updatingProgrammatically; }
    void setUpdatingProgrammatically(bool value) { _updatingProgrammatically = value; }

    // Runs block with updatingProgrammatically set, then clears it. A nested
    // call clears it too, so the rest of an outer block runs with it off.
    void updateProgrammatically(const std::function<void()>& block);

    // Waits for the host window (up to 11 checks, 100 ms apart), then runs
    // action on the main queue whether or not a window was found.
    void fetchInternalWindowAsync(std::function<void()> action);

    // The page controller the model reports the user's changes to (weak).
    QObject* delegateObject() const { return _delegate; }
    void setDelegate(QObject* delegate) { _delegate = delegate; }
    template <class D>
    D* delegate() const {
        return dynamic_cast<D*>(_delegate.data());
    }

private:
    bool _updatingProgrammatically = false;
    QPointer<QObject> _delegate;
};

// A published setting whose change is also reported to the model's delegate:
// store, publish, then — unless updatingProgrammatically — send the delegate
// its action with no sender.
template <class T, class D>
class Action : public Platform::Published<T> {
public:
    using Method = void (D::*)(QObject* sender);

    Action(BVPModel* owner, T initial, Method method)
        : Platform::Published<T>(owner, std::move(initial)), _model(owner), _method(method) {}

    bool set(T value) {
        const bool changed = Platform::Published<T>::set(std::move(value));
        if (changed && !_model->updatingProgrammatically()) {
            if (D* d = _model->template delegate<D>()) (d->*_method)(nullptr);
        }
        return changed;
    }
    Action& operator=(T value) {
        set(std::move(value));
        return *this;
    }

private:
    BVPModel* _model;
    Method _method;
};

namespace Vistra {
// A binding to an action setting writes through the action, so a control's
// change reaches the controller exactly as a direct assignment does.
template <class T, class D>
Binding<T> bind(Action<T, D>& field) {
    return Binding<T>([&field] { return field.get(); }, [&field](const T& v) { field.set(v); });
}
} // namespace Vistra
