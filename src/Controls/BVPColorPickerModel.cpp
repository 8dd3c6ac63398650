#include "Controls/BVPColorPickerModel.h"

#include "Platform/ColorPanel.h"
#include "Platform/Services.h"

namespace {
const QColor kWhite = QColor(Qt::white);
} // namespace

BVPColorPickerModel::BVPColorPickerModel(const QString& pickerLabel, const std::vector<NamedColor>& colors,
                                         Vistra::Binding<std::optional<QColor>> selectedColor)
    : pickerLabel(pickerLabel), selectedColor(std::move(selectedColor)) {
    std::vector<ColorOption> options;
    for (const NamedColor& named : colors) options.push_back({named.name, named.color, int(options.size()) + 1});
    namedColorOptions = options;
    indexCustom = int(options.size()) + 1;
    indexChangeCustom = indexCustom + 1;
    selectedIndex.onChange(this, [this](const int&) { applySelection(); });

    updateProgrammatically([this, &options] {
        const std::optional<QColor> bound = this->selectedColor.get();
        if (!bound) return;
        for (const ColorOption& option : options) {
            if (option.color != *bound) continue;
            selectedIndex = option.index;
            return;
        }
        customColor = bound;
        selectedIndex = indexCustom.get();
    });
    _chosenIndex = selectedIndex.get();
}

BVPColorPickerModel::~BVPColorPickerModel() {
    // The panel must not send its action to a model that is gone.
    if (_openedPanel) closeColorPanel();
}

void BVPColorPickerModel::applySelection() {
    if (updatingProgrammatically()) return;
    const int index = selectedIndex.get();
    if (index != indexChangeCustom.get()) _chosenIndex = index;
    if (index == indexDefault.get()) {
        selectedColor.set(std::nullopt);
    } else if (index == indexCustom.get()) {
        selectedColor.set(customColor.get());
    } else if (index == indexChangeCustom.get()) {
        // The picker never stays on Change custom: it keeps the last choice
        // until the panel commits a colour.
        updateProgrammatically([this] {
            selectedIndex = _chosenIndex;
            openColorPanel();
        });
    } else {
        const auto& options = namedColorOptions.get();
        if (index >= 1 && index <= int(options.size())) selectedColor.set(options[index - 1].color);
    }
}

void BVPColorPickerModel::openColorPanel() {
    auto& panel = Platform::Services::current().colorPanel();
    _openedPanel = true;
    panel.setContinuous(false);
    panel.setDelegate(this);
    panel.setTarget(this);
    panel.setAction([this](Platform::ColorPanel& sender) { pickCustomHighlightColorWithColorPanel(sender); });
    panel.setCancelAction([this](Platform::ColorPanel&) { colorPanelCancelled(); });
    panel.setTitle(pickerLabel);
    // It starts from the custom colour, else from the colour chosen now.
    panel.setColor(customColor.get().value_or(selectedColor.get().value_or(kWhite)));
    panel.makeKeyAndOrderFront();
}

void BVPColorPickerModel::pickCustomHighlightColorWithColorPanel(Platform::ColorPanel& colorPanel) {
    if (updatingProgrammatically()) return;
    updateProgrammatically([this, &colorPanel] {
        const QColor picked = colorPanel.color();
        const bool unchanged = selectedIndex.get() == indexCustom.get() && customColor.get() == picked;
        customColor = picked;
        selectedIndex = indexCustom.get();
        _chosenIndex = indexCustom.get();
        if (!unchanged) selectedColor.set(picked);
    });
}

void BVPColorPickerModel::colorPanelCancelled() {
    updateProgrammatically([this] { selectedIndex = _chosenIndex; });
}

void BVPColorPickerModel::closeColorPanel() {
    auto& panel = Platform::Services::current().colorPanel();
    if (panel.delegate() != this) return;
    panel.setTarget(nullptr);
    panel.setAction({});
    panel.setCancelAction({});
    panel.setTitle(Platform::ColorPanel::defaultTitle());
    panel.close();
}
