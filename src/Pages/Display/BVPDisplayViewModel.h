#pragma once

#include "Framework/BVPModel.h"

#include <QColor>

class BVPDisplayViewController;
class BVPFontsViewModel;

// Model of the display page. The page controller fills it from the platform
// and writes what the user changes: each setting is a BVField that tells the
// controller its action on every assignment, also of the value it holds
// (outside updateProgrammatically()). Each field knows how its setting reads
// and whether management forces its key, so the controller loads the value
// and the canSet guard that locks the row in one step (load()); the
// controller alone writes. Photosensitivity and horizontal text are stored
// fields that write themselves.
//
// It makes the text-size page's model (fontsViewModel), which the page
// embeds and which keeps its own settings.
//
// A row over a field is locked while management forces its key (the
// field's canSet guard). Two flags say what else decides: the inversion mode
// is editable only while inversion is on (classicInvertColorsAllowed), and
// the photosensitivity row is offered (photosensitiveMitigationAllowed); the
// controller sets both in validateControls(). The intensity range is kept with minimum at or
// below maximum by the platform; the page disables the intensity row if it
// is not (intensityRangeIsValid()).
class BVPDisplayViewModel : public BVPModel {
public:
    explicit BVPDisplayViewModel(QObject* parent = nullptr);

    BVPDisplayViewController* controller() const;

    // The text-size part of the page, made with the model and owned by it.
    BVPFontsViewModel* const fontsViewModel;

    BVField<bool> invertColors;
    // Inversion is on: the mode can be chosen.
    Platform::Published<bool> classicInvertColorsAllowed{this, false};
    BVField<bool> classicInvertColors;
    BVField<bool> increaseContrast;
    BVField<bool> reduceTransparency;
    BVField<bool> differentiateWithoutColor;
    Platform::Published<bool> photosensitiveMitigationAllowed{this, false};
    BVField<bool> photosensitiveMitigation;
    BVField<bool> showWindowTitlebarIcons;
    BVField<bool> showToolbarButtonShapes;
    // 1 normal, 2 large.
    BVField<int> menubarFontSize;
    // Single-precision values, kept as double for the sliders.
    BVField<double> displayContrast;
    BVField<bool> findMyCursor;
    BVField<double> pointerSize;
    BVField<QColor> pointerOutlineColorVistra;
    BVField<QColor> pointerFillColorVistra;
    BVField<bool> displayFiltersToggle;
    // 1, 2, 4, 8 or 16; 0 while none is chosen.
    BVField<int> displayFiltersType;
    BVField<double> displayFilterIntensity;
    Platform::Published<double> displayFilterIntensityMin{this, 0.0};
    Platform::Published<double> displayFilterIntensityMax{this, 1.0};
    // Degrees, 0 to 359.
    BVField<double> displayFilterTintHue;
    BVField<bool> prefersHorizontalTextLayout;

    // The colours as the classic layer sees them; setting one sends the same
    // action as the declarative field.
    QColor pointerOutlineColor() const { return pointerOutlineColorVistra.get(); }
    void setPointerOutlineColor(const QColor& color) { pointerOutlineColorVistra = color; }
    QColor pointerFillColor() const { return pointerFillColorVistra.get(); }
    void setPointerFillColor(const QColor& color) { pointerFillColorVistra = color; }

    // While the pointer section is on screen its colours follow the store.
    bool pointerSectionShown = false;

    bool intensityRangeIsValid() const { return displayFilterIntensityMin.get() <= displayFilterIntensityMax.get(); }
};
