#pragma once

#include "Platform/Support/BVField.h"
#include "Vistra/Binding.h"

#include <QPointer>
#include <concepts>
#include <cstddef>
#include <functional>
#include <typeinfo>

// A weak link to a delegate of interface D. It is set from an object that is
// both a QObject and a D, so the type is checked where the link is made and
// reading it costs no cast; it reads null once that object is gone.
template <class D>
class BVPDelegateLink {
public:
    template <class C>
        requires std::derived_from<C, QObject> && std::derived_from<C, D>
    void set(C* delegate) {
        _object = delegate;
        _delegate = delegate;
    }
    void set(std::nullptr_t) { clear(); }
    template <class C>
        requires std::derived_from<C, QObject> && std::derived_from<C, D>
    BVPDelegateLink& operator=(C* delegate) {
        set(delegate);
        return *this;
    }
    BVPDelegateLink& operator=(std::nullptr_t) {
        clear();
        return *this;
    }
    void clear() {
        _object = nullptr;
        _delegate = nullptr;
    }
    // Links an object known only as a QObject; one that is no D is refused
    // and logged, and leaves the link empty.
    bool setObject(QObject* object);
    D* get() const { return _object ? _delegate : nullptr; }
    QObject* object() const { return _object.data(); }

private:
    QPointer<QObject> _object;
    D* _delegate = nullptr;
};

void BVPLogDelegateOfWrongType(const QObject* object, const char* interfaceName);

template <class D>
bool BVPDelegateLink<D>::setObject(QObject* object) {
    clear();
    if (!object) return true;
    auto* delegate = dynamic_cast<D*>(object);
    if (!delegate) {
        BVPLogDelegateOfWrongType(object, typeid(D).name());
        return false;
    }
    _object = object;
    _delegate = delegate;
    return true;
}

// A field's action that sends method to the delegate of link, with no
// sender; nothing while the link is empty.
template <class D>
auto BVPTellsThrough(const BVPDelegateLink<D>& link, void (D::*method)(QObject* sender)) {
    return [&link, method](const auto&) {
        if (D* d = link.get()) (d->*method)(nullptr);
    };
}

// A delegate that shows the stored values again when the store refused a
// write of its model's change, however the delegate wrote it (page
// controllers, BVPOptionsViewController, do).
class BVPStoredValuesShower {
public:
    virtual ~BVPStoredValuesShower() = default;
    virtual void showStoredValuesAfterRefusal() = 0;
};

// Base of every page model and of the row models that need the same guard:
// a controller pushes values in inside updateProgrammatically(), and the
// model's fields neither write nor call the controller back while it runs.
//
// A setting is declared once as a BVField (Platform/Support/BVField.h):
//
//   BVField<bool> reduceMotion{this, false, tells(&Delegate::reduceMotionChanged)};
//   BVField<double> dwellTime{this, 1.0, tellsValue(&Delegate::setDwellTime),
//                             BVFieldTells::onEveryAssignment};
//   BVField<bool> smoothImages{this, BVZoomSmoothImagesSetting()};   // stored, with its canSet guard
//
// The action runs from the change itself, so a binding, a direct assignment
// and a Published<T>& that knows nothing of the field all reach the controller.
//
// A page model declares the interface it reports to by deriving from
// BVPModelOf<Interface> (below): its delegate is set and its actions are
// named through that interface, so a wrong type does not compile. A second
// delegate is a BVPDelegateLink sent through with BVPTellsThrough.
class BVPModel : public BVFieldOwner {
    Q_OBJECT
public:
    explicit BVPModel(QObject* parent = nullptr) : BVFieldOwner(parent) {}

    // Waits for the host window (up to 11 checks, 100 ms apart), then runs
    // action on the main queue whether or not a window was found.
    void fetchInternalWindowAsync(std::function<void()> action);

    // The page controller the model reports the user's changes to (weak).
    QObject* delegateObject() const { return _delegate; }
    void setDelegate(QObject* delegate) {
        _delegate = delegate;
        delegateDidChange();
    }

    // Reads the stored fields, then has the delegate (a BVPStoredValuesShower)
    // read the platform into the model again.
    void showStoredAfterRefusal() override;

protected:
    // A model with a typed link takes the new delegate as its interface.
    virtual void delegateDidChange() {}

private:
    QPointer<QObject> _delegate;
};

// A page model that reports the user's changes to a delegate of the
// interface Delegate: fields name its methods (tells(&Delegate::m)), and a
// method of any other class, the controller's own included, does not compile.
//
//   class BVPDisplayViewModel : public BVPModelOf<BVPDisplayViewModelDelegate> { ... };
//   BVField<bool> invertColors{this, false, tells(&Delegate::invertColors)};
//
// Base is BVPModel or a model class derived from it that the page's model
// extends.
template <class DelegateInterface, class Base = BVPModel>
class BVPModelOf : public Base {
public:
    using Delegate = DelegateInterface;
    using Base::Base;

    Delegate* delegate() const { return _link.get(); }
    template <class C>
        requires std::derived_from<C, QObject> && std::derived_from<C, Delegate>
    void setDelegate(C* delegate) {
        BVPModel::setDelegate(static_cast<QObject*>(delegate));
    }
    void setDelegate(std::nullptr_t) { BVPModel::setDelegate(nullptr); }

    // A field's action that sends the delegate method with no sender.
    auto tells(void (Delegate::*method)(QObject* sender)) {
        return [this, method](const auto&) {
            if (Delegate* d = delegate()) (d->*method)(nullptr);
        };
    }
    // The same for a delegate method that takes no sender.
    auto tells(void (Delegate::*method)()) {
        return [this, method](const auto&) {
            if (Delegate* d = delegate()) (d->*method)();
        };
    }
    // A field's action that sends the delegate method the new value.
    template <class V>
    auto tellsValue(void (Delegate::*method)(V value)) {
        return [this, method](const auto& value) {
            if (Delegate* d = delegate()) (d->*method)(value);
        };
    }

protected:
    void delegateDidChange() override { _link.setObject(this->delegateObject()); }

private:
    BVPDelegateLink<Delegate> _link;
};
