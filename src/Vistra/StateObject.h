#pragma once

#include "Platform/Observable.h"
#include "Vistra/View.h"

#include <functional>
#include <memory>

namespace Vistra {

// A view that owns an observable object for as long as its identity lasts:
// make() runs the first time the view is rendered, later renders reuse that
// object (their make is not called), the object's changes rebuild the tree,
// and body(object) gives the content on every render.
View StateObjectView(std::function<std::unique_ptr<Platform::ObservableObject>()> make,
                     std::function<View(Platform::ObservableObject&)> body);

template <class T>
View StateObject(std::function<std::unique_ptr<T>()> make, std::function<View(T&)> body) {
    static_assert(std::is_base_of_v<Platform::ObservableObject, T>);
    return StateObjectView([make = std::move(make)]() -> std::unique_ptr<Platform::ObservableObject> { return make(); },
                           [body = std::move(body)](Platform::ObservableObject& object) {
                               return body(static_cast<T&>(object));
                           });
}

} // namespace Vistra
