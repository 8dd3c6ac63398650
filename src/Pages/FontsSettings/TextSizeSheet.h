#pragma once

#include "Pages/FontsSettings/BVPFontsViewModel.h"
#include "Vistra/LocalizedString.h"
#include "Vistra/Slider.h"
#include "Vistra/View.h"

#include <vector>

// The text-size sheet: the global size slider with its example line, one
// picker per application, the menu row (LargeMenus) and, on an internal
// installation with LargeTextCorbix, the switch that lets every application
// follow the size.
struct TextSizeSheet {
    BVPFontsViewModel& model;

    // Fifteen marks, the DEFAULT position labelled "global.default".
    static std::vector<Vistra::SliderMark> fontSizeCategorySliderMarks();
    // The description's key, fixed when the sheet is made.
    static QString descriptionTextKey();

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};

// One application's picker: follow the global size, one of its sizes, or
// (only while it has one) the size it set itself. Disabled while its
// application does not declare dynamic type.
struct AppView {
    BVPBundleWithFontSetting& app;
    BVPFontsViewModel& model;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};

// The menu-bar options over the text-size sheet (a development feature:
// its texts are literal).
struct MenuOptionsSheet {
    BVPFontsViewModel& model;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};
