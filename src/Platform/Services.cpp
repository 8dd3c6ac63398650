#include "Platform/Services.h"

// The installed services. What builds, replaces and destroys the services
// themselves needs their full definitions, and those include this header:
// it lives in ServicesFactories.cpp, which no one includes.

namespace Platform {

namespace {
std::shared_ptr<Services>& installed() {
    static std::shared_ptr<Services> services;
    return services;
}
} // namespace

Services& Services::current() {
    auto& s = installed();
    if (!s) s = makeReal();
    return *s;
}

Services* Services::installedOrNull() { return installed().get(); }

std::shared_ptr<Services> Services::install(std::shared_ptr<Services> services) {
    auto previous = std::move(installed());
    installed() = std::move(services);
    return previous;
}

} // namespace Platform
