#pragma once

#include "Platform/ValueTransformer.h"

#include <QString>
#include <functional>
#include <memory>

namespace Platform {

// Value transformers by name: a family registers a factory under the
// transformer's class name; the first lookup of a name makes its one
// instance, which lives until the process ends. Any thread.
class ValueTransformerRegistry {
public:
    using Factory = std::function<std::unique_ptr<ValueTransformer>()>;

    // Registers the factory unless the name already has one; false then.
    static bool registerFactory(const QString& name, Factory factory);
    // The transformer of that name; null when no factory has the name.
    static const ValueTransformer* transformerForName(const QString& name);
};

} // namespace Platform
