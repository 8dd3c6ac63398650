#pragma once

#include "Framework/BVPModel.h"

#include <QColor>

class BVPFontsViewModel;

// The legacy menu-bar size in the global domain: "large", or absent.
inline constexpr char BVPMenuBarFontSizeKey[] = "OrvelleMenuBarFontSize";

// What the display page's model and view ask of the page controller: one
// action per setting the user changes, and the pointer colours' reset.
class BVPDisplayViewModelDelegate {
public:
    virtual ~BVPDisplayViewModelDelegate() = default;
    virtual void invertColors(QObject* sender) = 0;
    virtual void toggleClassicInvertColors(QObject* sender) = 0;
    virtual void increaseContrast(QObject* sender) = 0;
    virtual void reduceTransparency(QObject* sender) = 0;
    virtual void differentiateWithoutColor(QObject* sender) = 0;
    virtual void showWindowTitlebarIcons(QObject* sender) = 0;
    virtual void showToolbarButtonShapes(QObject* sender) = 0;
    virtual void adjustContrast(QObject* sender) = 0;
    virtual void pressFindMyCursorCheckbox(QObject* sender) = 0;
    virtual void adjustCursorSize(QObject* sender) = 0;
    virtual void changeCursorColor(QObject* sender) = 0;
    virtual void updateMenubarFontSize(QObject* sender) = 0;
    virtual void toggleDisplayFiltersEnabled(QObject* sender) = 0;
    virtual void selectDisplayFilterType(QObject* sender) = 0;
    virtual void selectDisplayFilterIntensity(QObject* sender) = 0;
    virtual void selectColorTintColor(QObject* sender) = 0;
    // The page's reset button: the default pointer colours.
    virtual void cursorColorReset(QObject* sender) = 0;
};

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
class BVPDisplayViewModel : public BVPModelOf<BVPDisplayViewModelDelegate> {
public:
    explicit BVPDisplayViewModel(QObject* parent = nullptr);

    // The stored pointer colours; white outline and black fill when none.
    static QColor storedCursorOutlineColor();
    static QColor storedCursorFillColor();
    // 2 when "large" is stored, else 1 (also for a value of another type).
    static int storedMenubarFontSize();
    static bool menubarFontSizeIsForced();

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
