#pragma once

#include "Platform/Support/BVField.h"
#include "Vistra/Binding.h"

#include <QPointer>
#include <functional>

// Base of every page model and of the row models that need the same guard:
// a controller pushes values in inside updateProgrammatically(), and the
// model's fields neither write nor call the controller back while it runs.
//
// A setting is declared once as a BVField (Platform/Support/BVField.h):
//
//   BVField<bool> reduceMotion{this, false, tells(this, &Controller::reduceMotionChanged)};
//   BVField<double> dwellTime{this, 1.0, tellsValue(this, &Controller::setDwellTime),
//                             BVFieldTells::onEveryAssignment};
//   BVField<bool> headPointer{this, false, tells(this, &Controller::toggled, &Model::headPointerDelegate)};
//   BVField<bool> smoothImages{this, BVZoomSmoothImagesSetting()};   // stored, with its canSet guard
//
// The action runs from the change itself, so a binding, a direct assignment
// and a Published<T>& that knows nothing of the field all reach the controller.
class BVPModel : public BVFieldOwner {
    Q_OBJECT
public:
    explicit BVPModel(QObject* parent = nullptr) : BVFieldOwner(parent) {}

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

    // A field's action that sends the delegate method with no sender. With a
    // link (a QPointer<QObject> member of the model) it tells that delegate
    // instead of the main one.
    template <class D, class M = BVPModel>
    auto tells(void (D::*method)(QObject* sender), QPointer<QObject> M::*link = nullptr) {
        return [this, method, link](const auto&) {
            if (D* d = linked<D, M>(link)) (d->*method)(nullptr);
        };
    }
    // A field's action that sends the delegate method the new value.
    template <class D, class V, class M = BVPModel>
    auto tellsValue(void (D::*method)(V value), QPointer<QObject> M::*link = nullptr) {
        return [this, method, link](const auto& value) {
            if (D* d = linked<D, M>(link)) (d->*method)(value);
        };
    }

private:
    template <class D, class M>
    D* linked(QPointer<QObject> M::*link) const {
        if (!link) return delegate<D>();
        const auto* model = dynamic_cast<const M*>(this);
        return model ? dynamic_cast<D*>((model->*link).data()) : nullptr;
    }

    QPointer<QObject> _delegate;
};
