#pragma once

#include "Platform/Services.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>

namespace Platform {

// Shared objects follow the installed services.
//
// A process-wide object that caches something of the services (observers on
// a centre, values read from the store, records of what it did) must follow
// a newly installed Services, so one test never sees another's store. The
// installed services are told apart by Services::serial() (addresses may be
// reused). Two shapes, one rule:
//
// - ServicesBinding: the object itself lives for the whole process (pages
//   keep pointers to it). It calls follow() where it is reached (its
//   shared() accessor); follow() answers true once after other services
//   were installed, and the object then registers its observers on the new
//   centres and re-reads. isCurrent() tells whether the centres it
//   registered with are still the installed ones (to remove observers only
//   from a centre that is still there).
//
//     BVFooSettings& BVFooSettings::shared() {
//         static auto* const instance = new BVFooSettings;  // never destroyed
//         if (instance->_binding.follow()) instance->rebind();
//         return *instance;
//     }
//
// - perServices<T>(): state that belongs to one services object: a fresh T
//   (default-constructed, or constructed from the Services when it takes
//   one) the first time it is asked for under each installed services; the
//   previous one is dropped then. The reference stays good until other
//   services are installed and the value is next asked for; a T reached from
//   several threads guards itself.
//
//     struct SeenKeys { std::mutex mutex; QSet<QString> keys; };
//     SeenKeys& seen = Platform::perServices<SeenKeys>();
class ServicesBinding {
public:
    // True when the installed services are not the ones followed so far (or
    // none were); from now on the installed ones are followed.
    bool follow() {
        const std::uint64_t serial = Services::current().serial();
        return _serial.exchange(serial) != serial;
    }
    // True while the installed services are the ones followed.
    bool isCurrent() const { return _serial.load() == Services::current().serial(); }
    // The serial of the services followed; 0 before the first follow().
    std::uint64_t serial() const { return _serial.load(); }

private:
    std::atomic<std::uint64_t> _serial{0};
};

template <class T>
class PerServices {
public:
    // The value for the installed services, made on first use under them.
    T& get() { return get(Services::current()); }
    // The same for services handed to work off the main thread (the
    // installed ones, read before it left).
    T& get(Services& services) {
        std::lock_guard lock(_mutex);
        if (!_value || _serial != services.serial()) {
            _value.reset();  // the previous value goes before its successor is made
            if constexpr (std::is_constructible_v<T, Services&>) _value = std::make_unique<T>(services);
            else _value = std::make_unique<T>();
            _serial = services.serial();
        }
        return *_value;
    }

private:
    std::mutex _mutex;
    std::uint64_t _serial = 0;
    std::unique_ptr<T> _value;
};

template <class T>
PerServices<T>& perServicesSlot() {
    static auto* const value = new PerServices<T>;  // never destroyed: used until the process ends
    return *value;
}

// The one T of the installed services (see above).
template <class T>
T& perServices() {
    return perServicesSlot<T>().get();
}

// The one T of services handed to work off the main thread.
template <class T>
T& perServices(Services& services) {
    return perServicesSlot<T>().get(services);
}

// The service of one kind that the installed services use, replaceable:
// X::current() answers installedService<X, Default>() (or
// installedService<X>(makeDefault)) and X::install(s) calls
// installService<X>(s). The default back end is made on first use under
// each services object unless one was installed before: the program's are
// the real ones, and tests install their scripted ones themselves.
template <class Service>
struct InstalledServiceSlot {
    std::mutex mutex;
    std::unique_ptr<Service> service;
};

template <class Service, class MakeDefault>
Service& installedService(MakeDefault&& makeDefault) {
    auto& slot = perServices<InstalledServiceSlot<Service>>();
    std::lock_guard lock(slot.mutex);
    if (!slot.service) slot.service = makeDefault(Services::current());
    return *slot.service;
}

template <class Service, class Default>
Service& installedService() {
    return installedService<Service>([](Services&) -> std::unique_ptr<Service> { return std::make_unique<Default>(); });
}

// Replaces the service of the installed services (before anything uses it);
// null keeps the one there.
template <class Service>
void installService(std::unique_ptr<Service> service) {
    if (!service) return;
    auto& slot = perServices<InstalledServiceSlot<Service>>();
    std::lock_guard lock(slot.mutex);
    slot.service = std::move(service);
}

} // namespace Platform
