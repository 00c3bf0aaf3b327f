// Conversions between 96-DPI units (how sizes are stored and designed) and pixels at a given pixel density.
#pragma once

namespace norvane {

// The density at which one unit is one pixel.
constexpr int kBaseDpi = 96;

// units × dpi / 96, rounded half to even. A dpi of zero or less counts as 96.
int PixelsFromUnits(int units, int dpi);
// pixels × 96 / dpi, rounded half to even. A dpi of zero or less counts as 96.
int UnitsFromPixels(int pixels, int dpi);
// The largest size in units, at most `units`, whose scaled pixels at `dpi` do not exceed `pixels` (never below 0).
int UnitsFittingPixels(int units, int pixels, int dpi);

}  // namespace norvane
