#pragma once

#include "Vistra/Binding.h"
#include "Vistra/View.h"

#include <QString>
#include <functional>

// Gives a view the selected state for assistive technology when selected
// is true, and takes it away when it is false.
Vistra::View AccessibilityConditionallySelected(const Vistra::View& view, bool selected);

// One cell of the symbol grid: a single button named by the symbol's spoken
// name, selected when it is the chosen symbol; choosing runs action.
struct SymbolImageView {
    QString symbol;
    bool isSelected = false;
    std::function<void()> action;
    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};

// The large preview of the chosen symbol: one image, no name of its own. A
// symbol without an icon shows the empty platter.
struct SymbolPlatter {
    Vistra::Binding<QString> symbolName;
    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};
