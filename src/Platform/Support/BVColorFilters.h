#pragma once

#include <QString>

// Colour filters of the media-accessibility preference domain
// "com.orvelle.mediaaccessibility", addressed by category (the display page
// uses category 1). Every write that changes a value posts
// BVColorFilterSettingsDidChangeNotification on the system-wide centre.
// Intensities are kept per filter type within the type's range; the tint hue
// is a fraction of the colour wheel (default 0.5). A stored value outside its
// range shows clamped, a non-finite one as the default; either is logged once
// and not written back.

inline constexpr char BVColorFiltersDomain[] = "com.orvelle.mediaaccessibility";
inline constexpr char BVColorFilterSettingsDidChangeNotification[] =
    "com.orvelle.mediaaccessibility.colorFilterSettingsDidChange";

// Filter types.
inline constexpr int kBVColorFilterGrayscale = 1;
inline constexpr int kBVColorFilterRed = 2;     // protanopia
inline constexpr int kBVColorFilterGreen = 4;   // deuteranopia
inline constexpr int kBVColorFilterBlue = 8;    // tritanopia
inline constexpr int kBVColorFilterSingleColor = 16;
// The filter a category applies while none is stored.
inline constexpr int kBVColorFilterDefaultType = kBVColorFilterGrayscale;

bool BVColorFilterIsKnownType(int type);

bool BVColorFilterCategoryIsEnabled(int category);
void BVColorFilterSetCategoryEnabled(int category, bool enabled);
// The stored type; grayscale (the default) when nothing, or something that
// is not an integer, is stored.
int BVColorFilterType(int category);
void BVColorFilterSetType(int category, int type);

// Intensity of a known type (unknown types read 0 and write nothing).
double BVColorFilterIntensity(int type);
void BVColorFilterSetIntensity(int type, double intensity);
double BVColorFilterIntensityMinimum(int type);
double BVColorFilterIntensityMaximum(int type);
// Replaces a type's range for this run of the installed services; for tests.
void BVColorFilterSimulateIntensityRange(int type, double minimum, double maximum);

// Tint hue, a fraction from 0 to 1.
double BVColorFilterSingleColorHue();
void BVColorFilterSetSingleColorHue(double fraction);

// Management forces the key behind a category's switch, its type, a type's
// intensity or the hue.
bool BVColorFilterCategoryEnabledIsForced(int category);
bool BVColorFilterTypeIsForced(int category);
bool BVColorFilterIntensityIsForced(int type);
bool BVColorFilterHueIsForced();
