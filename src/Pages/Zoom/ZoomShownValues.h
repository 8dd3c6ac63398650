#pragma once

#include "Platform/Support/BVField.h"
#include "Platform/Support/BVZoom.h"
#include "Vistra/Binding.h"

#include <initializer_list>
#include <vector>

// What the zoom pages show for a stored zoom setting the user (or another
// program) left outside what the pages offer: a choice that is none of a
// picker's options shows the setting's default, a factor shows within its
// range (a value that is not a number shows the default). Each such value is
// logged once per key; it stays stored until the user changes the setting.

// value when it is one of choices, else fallback.
int zoomShownChoice(const char* key, long long value, const std::vector<int>& choices, int fallback);

template <class E>
E zoomShownChoice(const BVField<E>& field, std::initializer_list<E> choices) {
    std::vector<int> values;
    for (E choice : choices) values.push_back(int(choice));
    return E(zoomShownChoice(field.key(), static_cast<long long>(field.get()), values, int(field.defaultValue())));
}

// A picker's selection over field: the shown choice, and the picked one written.
template <class E>
Vistra::Binding<int> zoomShownChoiceBinding(BVField<E>& field, std::vector<int> choices) {
    return Vistra::Binding<int>(
        [&field, choices] {
            return zoomShownChoice(field.key(), static_cast<long long>(field.get()), choices, int(field.defaultValue()));
        },
        [&field](const int& picked) { field = E(picked); });
}

// The zoom style the pages show and follow.
inline BVZoomMode zoomShownMode(const BVField<BVZoomMode>& field) {
    return zoomShownChoice(field, {BVZoomModeFullScreen, BVZoomModePictureInPicture, BVZoomModeSplitScreen});
}

// The factor shown for field within [minimum, maximum].
double zoomShownFactor(const BVField<double>& field, double minimum, double maximum);
