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
// bound colour. Change custom chooses Custom, writes the custom colour (the
// bound colour, or white, when there is none yet) and opens the colour panel
// on it. A colour committed in the panel becomes the custom colour and is
// written only while Custom is chosen and it differs from the bound one.
// Cancelling the panel straight after Change custom puts back the colour,
// the custom colour and the choice of before. The selection is read from the bound
// colour when the model is made, and again when a write of the picker's is
// refused (the store did not save it), so that the picker shows the colour
// in force, and whenever the bound colour changed elsewhere (another window
// or program) since the picker last read or wrote it.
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
    // The panel's action: its committed colour becomes the custom colour,
    // written while Custom is chosen.
    void pickCustomHighlightColorWithColorPanel(Platform::ColorPanel& colorPanel);
    // The panel's cancel action: undoes a Change custom nothing followed.
    void colorPanelCancelled();
    // Closes the panel, unless another picker has opened it since.
    void closeColorPanel();
    // Chooses the entry of the bound colour when it changed since the picker
    // last read or wrote it (the picker's view asks as it shows).
    void followBoundColorChangedElsewhere();

private:
    // Chooses the entry of the bound colour (Custom for a colour none of the
    // named ones is), writing nothing.
    void followBoundColor();
    // Writes the bound colour; a write the store refused chooses the entry
    // of the colour in force again.
    void writeBoundColor(const std::optional<QColor>& color);
    void applySelection();
    struct BeforeChangeCustom {
        std::optional<QColor> bound;
        std::optional<QColor> custom;
        int index = 0;
    };
    bool _openedPanel = false;
    int _chosenIndex = 0;  // the entry last chosen (never Change custom)
    std::optional<QColor> _boundAsKnown;  // the bound colour as last read or written here
    // Set by Change custom until the next choice or commit.
    std::optional<BeforeChangeCustom> _beforeChangeCustom;
};
