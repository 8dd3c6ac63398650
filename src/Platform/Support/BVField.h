#pragma once

#include "Platform/Observable.h"
#include "Platform/PropertyList.h"
#include "Platform/Support/BVSetting.h"

#include <QPointer>
#include <functional>
#include <utility>
#include <vector>

// The one kind of model field, for page models and for the support library's
// settings objects alike.
//
// A BVField is a published field with a rule that runs from the change itself
// (the owner's fieldDidChange), so it holds however the field is assigned:
// directly, through a binding, or through a Published<T>& that knows nothing
// of the rule. Outside the owner's updatingProgrammatically() the rule
//   1. writes a stored field's value to its store, then
//   2. runs the field's action (a page model's action tells its controller).
// A write the store refuses (a key management forces, the disk full, the
// file's lock held), however its writer reports it, is not shown as saved:
// a stored field reads its stored value again; when the action's write is
// refused, a field that is not stored takes back its value before the
// change, and the owner shows what is stored (showStoredAfterRefusal).
// Every change is written as it comes, each value of a slider drag too, so
// that the services follow the drag.
// A field may tell on every assignment, also of the value it holds already.
//
// A stored field registers its loader with its owner: loadStoredFields()
// reads every stored field and its guard canSet, which is false while
// management forces the key. Row helpers (Controls/BVPSettingRows.h) lock a
// row from that guard.

// Defined apart so that the header needs no store.
namespace BVFieldSupport {
// The writes the installed store refused so far (PreferenceStore::refusedWriteCount).
quint64 refusedWrites();
}

class BVFieldOwner;

// When a field runs its action.
enum class BVFieldTells {
    onChange,           // after each change of the value
    onEveryAssignment,  // after every assignment, also of the value it holds
};

// Where a stored field keeps its value.
template <class T>
struct BVFieldStorage {
    const char* key = nullptr;            // the store key (undo scopes, logs)
    std::function<T()> read;
    std::function<bool(const T&)> write;  // false: the store refused it
    std::function<bool()> isForced;

    static BVFieldStorage of(const BVSetting<T>& setting) {
        return {setting.key, [setting] { return setting.get(); },
                [setting](const T& value) { return setting.set(value); }, [setting] { return setting.isForced(); }};
    }
};

// A stored real that a single-precision control sets: a float widened to
// double is stored as the value the control shows (0.4, not
// 0.4000000059604645; PropertyList::shownSingle).
inline BVFieldStorage<double> BVShownSingleStorage(const BVSetting<double>& setting) {
    BVFieldStorage<double> storage = BVFieldStorage<double>::of(setting);
    storage.write = [setting](const double& value) { return setting.set(Platform::PropertyList::shownSingle(value)); };
    return storage;
}

// A field's canSet guard: read-only to everyone but its field.
class BVFieldGuard : public Platform::Published<bool> {
public:
    explicit BVFieldGuard(Platform::ObservableObject* owner) : Platform::Published<bool>(owner, true) {}

private:
    template <class>
    friend class BVField;
    using Platform::Published<bool>::set;
    using Platform::Published<bool>::operator=;
};

// Base of every object that holds BVFields: page models (BVPModel) and the
// support library's settings objects.
class BVFieldOwner : public Platform::ObservableObject {
public:
    explicit BVFieldOwner(QObject* parent = nullptr) : Platform::ObservableObject(parent) {}

    // While set, fields take values without writing them or running their
    // actions (loading, or a controller pushing values in).
    bool updatingProgrammatically() const { return _updatingProgrammatically; }
    void setUpdatingProgrammatically(bool value) { _updatingProgrammatically = value; }
    // Runs block with updatingProgrammatically set, then clears it. A nested
    // call clears it too, so the rest of an outer block runs with it off.
    void updateProgrammatically(const std::function<void()>& block);

    // Reads every stored field and its guard, with updatingProgrammatically
    // set for the time of the read.
    void loadStoredFields();

    // True while a field of this owner writes its store: the change
    // notification that write posts is this owner's own.
    bool isWritingOwnChange() const { return _writing > 0; }

    // The store refused a write a change of this owner made (a field's
    // action's, or a control's through the owner's setters): shows what is
    // stored again, so no control shows what was not saved. Reads every
    // stored field; an owner with more to read (a page model's controller)
    // extends it.
    virtual void showStoredAfterRefusal() { loadStoredFields(); }

protected:
    // Runs one store write of a field of this owner and answers whether the
    // store took it. An owner whose writes must pass through someone (a page
    // controller that must not hear the notice of them) overrides it.
    virtual bool runFieldWrite(const std::function<bool()>& write) { return write(); }
    // The store keys of this owner's stored fields, in declaration order.
    const std::vector<const char*>& storedKeys() const { return _storedKeys; }

private:
    template <class>
    friend class BVField;
    std::vector<std::function<void()>> _loaders;
    std::vector<const char*> _storedKeys;
    bool _updatingProgrammatically = false;
    int _writing = 0;
};

template <class T>
class BVField : public Platform::Published<T> {
public:
    using Action = std::function<void(const T&)>;

    // A field of the page alone.
    BVField(BVFieldOwner* owner, T initial, Action action = {}, BVFieldTells tells = BVFieldTells::onChange)
        : Platform::Published<T>(owner, std::move(initial)), canSet(owner), _owner(owner), _action(std::move(action)) {
        _defaultValue = this->get();
        if (_action) _shown = this->get();
        if (tells == BVFieldTells::onEveryAssignment) this->announceEveryAssignment();
        this->onChange(owner, [this](const T& value) { changed(value); });
    }
    // A stored field.
    BVField(BVFieldOwner* owner, BVFieldStorage<T> storage, T initial, Action action = {},
            BVFieldTells tells = BVFieldTells::onChange)
        : BVField(owner, std::move(initial), std::move(action), tells) {
        _storage = std::move(storage);
        _stored = true;
        owner->_loaders.push_back([this] { load(); });
        owner->_storedKeys.push_back(_storage.key);
    }
    BVField(BVFieldOwner* owner, const BVSetting<T>& setting, Action action = {},
            BVFieldTells tells = BVFieldTells::onChange)
        : BVField(owner, BVFieldStorage<T>::of(setting), setting.defaultValue, std::move(action), tells) {
        _defaultValue = setting.defaultValue;
    }
    BVField(BVFieldOwner* owner, const char* key, const BVSettingsDomain& domain, T defaultValue)
        : BVField(owner, BVSetting<T>{key, domain, defaultValue}) {}

    BVField(const BVField&) = delete;
    BVField& operator=(const BVField&) = delete;

    using Platform::Published<T>::operator=;

    // False while management forces the stored key; always true otherwise.
    BVFieldGuard canSet;

    bool isStored() const { return _stored; }
    const char* key() const { return _storage.key; }
    const T& defaultValue() const { return _defaultValue; }

    // Takes the stored value and the guard, writing nothing back.
    void load() {
        if (!_stored) return;
        const bool was = std::exchange(_owner->_updatingProgrammatically, true);
        this->set(_storage.read());
        canSet.set(!_storage.isForced());
        _owner->_updatingProgrammatically = was;
    }

    // As load(), but a value read back unchanged is not announced, even by a
    // field that announces every assignment: for a page re-reading as it
    // shows, where no one listens for the assignment itself.
    void refresh() {
        if (!_stored) return;
        T value = _storage.read();
        if constexpr (Platform::IsEqualityComparable<T>::value) {
            if (value == this->get()) {
                canSet.set(!_storage.isForced());
                return;
            }
        }
        load();
    }

private:
    void changed(const T& value) {
        // What the field held before this change: what a field its action
        // writes goes back to when the write is refused.
        const bool actsForTheStore = !_stored && _action;
        T before = actsForTheStore ? std::exchange(_shown, value) : T{};
        if (_owner->updatingProgrammatically()) return;
        if (_stored) writeNow();
        if (!_action) return;
        const quint64 refusedBefore = BVFieldSupport::refusedWrites();
        const QPointer<BVFieldOwner> alive(_owner);
        _action(value);
        if (!alive || BVFieldSupport::refusedWrites() == refusedBefore) return;
        if (actsForTheStore) {
            const bool was = std::exchange(_owner->_updatingProgrammatically, true);
            this->set(std::move(before));
            _owner->_updatingProgrammatically = was;
        }
        _owner->showStoredAfterRefusal();
    }
    void writeNow() {
        const quint64 refusedBefore = BVFieldSupport::refusedWrites();
        ++_owner->_writing;
        // Refused however the writer reports it: false, or a write the store refused on the way.
        const bool written = _owner->runFieldWrite([this] { return _storage.write(this->get()); }) &&
                             BVFieldSupport::refusedWrites() == refusedBefore;
        --_owner->_writing;
        if (written) return;
        load();
    }

    BVFieldOwner* _owner;
    Action _action;
    BVFieldStorage<T> _storage;
    T _defaultValue{};
    T _shown{};   // the value before the latest change (a field with an action that is not stored)
    bool _stored = false;
};
