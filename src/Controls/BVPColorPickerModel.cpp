/*
 * Keeps a colour picker's selected entry, its custom colour and the shared colour panel in step
 * with one bound colour. A user's choice reaches applySelection, which writes the colour or opens
 * the panel; the panel answers through its action or cancel action. Changes the model makes itself
 * run inside updateProgrammatically, so that applySelection does not treat them as choices and
 * write again. _boundAsKnown records the last colour seen, which is how a change from elsewhere is
 * noticed.
 */
#include "Controls/BVPColorPickerModel.h"

#include "Platform/ColorPanel.h"
#include "Platform/Scheduler.h"
#include "Platform/Services.h"
#include "Platform/Support/BVField.h"

#include <QPointer>

namespace {
const QColor kWhite = QColor(Qt::white);
} // namespace

BVPColorPickerModel::BVPColorPickerModel(const QString& pickerLabel, const std::vector<NamedColor>& colors,
                                         Vistra::Binding<std::optional<QColor>> selectedColor)
    : pickerLabel(pickerLabel), selectedColor(std::move(selectedColor)) {
    std::vector<ColorOption> options;
    // Three named colours get 1 to 3, which leaves 4 for Custom and 5 for Change custom.
    // applySelection relies on this when it looks up index - 1.
    for (const NamedColor& named : colors) options.push_back({named.name, named.color, int(options.size()) + 1});
    namedColorOptions = options;
    indexCustom = int(options.size()) + 1;
    indexChangeCustom = indexCustom + 1;
    selectedIndex.onChange(this, [this](const int&) { applySelection(); });
    // Runs after the indices are set, because it chooses among them.
    followBoundColor();
}

void BVPColorPickerModel::followBoundColorChangedElsewhere() {
    if (selectedColor.get() != _boundAsKnown) followBoundColor();
}

void BVPColorPickerModel::followBoundColor() {
    const std::optional<QColor> bound = selectedColor.get();
    _boundAsKnown = bound;
    int index = indexDefault.get();
    // The previous custom colour is kept when the bound one is absent or named, so Custom can
    // still offer it.
    std::optional<QColor> custom = customColor.get();
    if (bound) {
        index = indexCustom.get();
        for (const ColorOption& option : namedColorOptions.get())
            if (option.color == *bound) {
                index = option.index;
                // If two named colours are equal, the first is shown as chosen.
                break;
            }
        if (index == indexCustom.get()) custom = bound;
    }
    _chosenIndex = index;
    // Publishing nothing when nothing differs matters because this is also reached while the view
    // is being built.
    if (index == selectedIndex.get() && custom == customColor.get()) return;
    updateProgrammatically([&] {
        customColor = custom;
        selectedIndex = index;
    });
}

BVPColorPickerModel::~BVPColorPickerModel() {
    // The panel must not send its action to a model that is gone.
    if (_openedPanel) closeColorPanel();
}

void BVPColorPickerModel::applySelection() {
    if (updatingProgrammatically()) return;
    const int index = selectedIndex.get();
    _beforeChangeCustom.reset();
    // Change custom is left out, so the snapshot below still holds the entry chosen before it.
    if (index != indexChangeCustom.get()) _chosenIndex = index;
    if (index == indexDefault.get()) {
        writeBoundColor(std::nullopt);
    } else if (index == indexCustom.get()) {
        writeBoundColor(customColor.get());
    } else if (index == indexChangeCustom.get()) {
        // The picker never stays on Change custom: Custom is chosen, its
        // colour (the bound one, or white, when there is none yet) is
        // written, so the picker shows what is stored, and the panel opens
        // on it.
        const BeforeChangeCustom before{selectedColor.get(), customColor.get(), _chosenIndex};
        updateProgrammatically([this] {
            selectedIndex = indexCustom.get();
            _chosenIndex = indexCustom.get();
            if (!customColor.get()) customColor = selectedColor.get().value_or(kWhite);
            writeBoundColor(customColor.get());
            openColorPanel();
        });
        _beforeChangeCustom = before;
    } else {
        const auto& options = namedColorOptions.get();
        if (index >= 1 && index <= int(options.size())) writeBoundColor(options[index - 1].color);
    }
}

void BVPColorPickerModel::writeBoundColor(const std::optional<QColor>& color) {
    // The count of refusals is compared before and after to learn whether this write was refused.
    const quint64 refusedBefore = BVFieldSupport::refusedWrites();
    selectedColor.set(color);
    // Read back rather than copied from the argument, since after a refusal the stored colour may
    // be another one.
    _boundAsKnown = selectedColor.get();
    if (BVFieldSupport::refusedWrites() == refusedBefore) return;
    // The page shows what is stored at once or on a later turn (a
    // controller that reads again when the write is over): follow both.
    followBoundColor();
    // The model may be destroyed before the posted call runs; the QPointer is then null and the
    // call does nothing.
    Platform::Scheduler::main().post([self = QPointer<BVPColorPickerModel>(this)] {
        if (self) self->followBoundColor();
    });
}

void BVPColorPickerModel::openColorPanel() {
    auto& panel = Platform::Services::current().colorPanel();
    _openedPanel = true;
    panel.setContinuous(false);
    // The panel is shared, so the delegate also marks its current owner; closeColorPanel compares
    // it before touching anything.
    panel.setDelegate(this);
    panel.setTarget(this);
    panel.setAction([this](Platform::ColorPanel& sender) { pickCustomHighlightColorWithColorPanel(sender); });
    panel.setCancelAction([this](Platform::ColorPanel&) { colorPanelCancelled(); });
    panel.setTitle(pickerLabel);
    panel.setColor(customColor.get().value_or(kWhite));
    panel.makeKeyAndOrderFront();
}

void BVPColorPickerModel::pickCustomHighlightColorWithColorPanel(Platform::ColorPanel& colorPanel) {
    if (updatingProgrammatically()) return;
    // A committed colour ends the chance to undo, so a later cancel keeps it.
    _beforeChangeCustom.reset();
    updateProgrammatically([this, &colorPanel] {
        const QColor picked = colorPanel.color();
        customColor = picked;
        if (selectedIndex.get() == indexCustom.get() && selectedColor.get() != picked) writeBoundColor(picked);
    });
}

void BVPColorPickerModel::colorPanelCancelled() {
    // Cancelled straight after Change custom: the colour, the custom colour
    // and the choice of before come back.
    if (!_beforeChangeCustom) return;
    // Copied first because the reset on the next line destroys the stored snapshot.
    const BeforeChangeCustom before = *_beforeChangeCustom;
    _beforeChangeCustom.reset();
    updateProgrammatically([&] {
        customColor = before.custom;
        selectedIndex = before.index;
        _chosenIndex = before.index;
        if (selectedColor.get() != before.bound) writeBoundColor(before.bound);
    });
}

void BVPColorPickerModel::closeColorPanel() {
    auto& panel = Platform::Services::current().colorPanel();
    if (panel.delegate() != this) return;
    panel.setTarget(nullptr);
    // Both handlers capture this model, so they are removed before the panel closes and cannot be
    // called from it afterwards.
    panel.setAction({});
    panel.setCancelAction({});
    panel.setTitle(Platform::ColorPanel::defaultTitle());
    panel.close();
}
