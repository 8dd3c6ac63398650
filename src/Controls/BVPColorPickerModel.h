#pragma once

#include "Controls/NamedColor.h"
#include "Framework/BVPModel.h"
#include "Vistra/Binding.h"

#include <QColor>
#include <optional>
#include <vector>

namespace Platform {
class ColorPanel;
}

// One entry of a colour picker; index is its value and its identity.
struct ColorOption {
    QString name;
    QColor color;
    int index = 0;
    bool operator==(const ColorOption&) const = default;
};

// The state of a colour picker: Default (0), the named colours (1 to n),
// Custom (n + 1) and Change custom (n + 2). Choosing an entry writes the
// bound colour; Change custom moves the choice to Custom and opens the
// colour panel, whose committed colour becomes the custom colour. The
// selection is read from the bound colour only when the model is made.
class BVPColorPickerModel : public BVPModel {
public:
    BVPColorPickerModel(const QString& pickerLabel, const std::vector<NamedColor>& colors,
                        Vistra::Binding<std::optional<QColor>> selectedColor);
    ~BVPColorPickerModel() override;

    QString pickerLabel;
    Platform::Published<std::vector<ColorOption>> namedColorOptions{this};
    Platform::Published<int> indexDefault{this, 0};
    Platform::Published<int> indexCustom{this, 0};
    Platform::Published<int> indexChangeCustom{this, 0};
    Platform::Published<std::optional<QColor>> customColor{this};
    Vistra::Binding<std::optional<QColor>> selectedColor;
    Platform::Published<int> selectedIndex{this, 0};

    // Opens the process's colour panel for this picker, on the custom colour (or white).
    void openColorPanel();
    // The panel's action: its committed colour becomes the custom colour.
    void pickCustomHighlightColorWithColorPanel(Platform::ColorPanel& colorPanel);
    // Closes the panel, unless another picker has opened it since.
    void closeColorPanel();

private:
    void applySelection();
    bool _openedPanel = false;
};
