#pragma once

#include "Controls/NamedColor.h"
#include "Vistra/Binding.h"
#include "Vistra/View.h"

#include <QColor>
#include <optional>
#include <vector>

// A pop-up that chooses an optional colour (none: the default applies):
// Default, the page's named colours (shown by name, as given), Custom, and
// Change custom, which opens the colour panel. Its model is made the first
// time the picker is rendered and kept while the picker stays; the panel
// closes when the picker goes. Tag it with BVPID like any row.
struct BVPColorPicker {
    QString label;
    std::vector<NamedColor> colors;
    Vistra::Binding<std::optional<QColor>> selectedColor;

    BVPColorPicker(QString label, std::vector<NamedColor> colors, Vistra::Binding<std::optional<QColor>> selectedColor);

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};
