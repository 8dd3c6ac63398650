#pragma once

#include <QtGlobal>
#include <typeinfo>

namespace Platform {

// The simulated service behind an installed one, for tests and scenarios
// that script it; stops the process when another back end is installed
// (scripting one that is not simulated is a fault of the caller).
template <class Simulated, class Service>
Simulated& simulatedService(Service& service) {
    auto* simulated = dynamic_cast<Simulated*>(&service);
    if (!simulated) qFatal("%s: the installed service is not simulated", typeid(Simulated).name());
    return *simulated;
}

} // namespace Platform
