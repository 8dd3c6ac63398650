#pragma once

#include "Vistra/View.h"

namespace Platform {
class ObservableObject;
}

// Shows content and rebuilds the tree it sits in whenever object announces
// a change, for views that observe an object the page does not.
Vistra::View BVPObserved(Platform::ObservableObject* object, Vistra::View content);
