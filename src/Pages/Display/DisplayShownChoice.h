#pragma once

#include "Controls/BVPSettingRows.h"
#include "Platform/Support/BVField.h"

#include <utility>
#include <vector>

// A stored choice that a row of swatches offers none of (written by another
// program or by hand) shows as the setting's default, as the setting pickers
// show theirs (BVPShownChoice): logged once per key, it stays stored until
// the user picks a choice. (The colour-filter type is not one: a type the
// pop-up does not offer selects nothing and writes no intensity.)

// storage, its reading shown as one of choices (fallback for any other).
template <class T>
BVFieldStorage<T> displayChoiceStorage(BVFieldStorage<T> storage, std::vector<int> choices, T fallback) {
    storage.read = [read = std::move(storage.read), key = storage.key, choices = std::move(choices), fallback] {
        return T(BVPShownChoice(key, static_cast<long long>(read()), choices, int(fallback)));
    };
    return storage;
}
