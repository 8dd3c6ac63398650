#pragma once

#include "Vistra/View.h"

#include <QColor>

namespace Vistra {

// A colour swatch button; pressing it opens the colour chooser window-modal
// (without opacity) and the chosen colour is written to the binding.
class ColorWell : public View {
public:
    ColorWell(LocalizedString title, Binding<QColor> color);
};

} // namespace Vistra
