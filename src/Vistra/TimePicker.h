#pragma once

#include "Vistra/View.h"

#include <QTime>

namespace Vistra {

// A time of day in hours and minutes, edited in a field (the arrow keys step
// the part under the cursor), titled by its label.
class TimePicker : public View {
public:
    TimePicker(LocalizedString title, Binding<QTime> time);
};

} // namespace Vistra
