#pragma once

#include "Platform/Support/BVField.h"

#include <utility>
#include <vector>

// A stored choice that the motion page offers none of (written by another
// program or by hand) shows as the setting's default, so a radio group or a
// row of swatches always shows one of its options. It is logged once per key
// and stays stored until the user picks a choice. (The colour-filter type is
// not one: a type the pop-up does not offer selects nothing and writes no
// intensity.)

// value when it is one of choices, else fallback.
int displayShownChoice(const char* key, long long value, const std::vector<int>& choices, int fallback);

// storage, its reading shown as one of choices (fallback for any other).
template <class T>
BVFieldStorage<T> displayChoiceStorage(BVFieldStorage<T> storage, std::vector<int> choices, T fallback) {
    storage.read = [read = std::move(storage.read), key = storage.key, choices = std::move(choices), fallback] {
        return T(displayShownChoice(key, static_cast<long long>(read()), choices, int(fallback)));
    };
    return storage;
}
