// Conversions between 96-DPI units (how sizes are stored and designed) and pixels at a given pixel density.
#include "core/Dpi.h"

#include <algorithm>

#include "core/Rounding.h"

namespace norvane {
namespace {

// A density the system failed to report must not divide by zero or mirror every size.
double UsableDpi(int dpi) {
    return dpi > 0 ? dpi : kBaseDpi;
}

}  // namespace

int PixelsFromUnits(int units, int dpi) {
    return RoundHalfEven(static_cast<double>(units) * UsableDpi(dpi) / kBaseDpi);
}

int UnitsFromPixels(int pixels, int dpi) {
    return RoundHalfEven(static_cast<double>(pixels) * kBaseDpi / UsableDpi(dpi));
}

int UnitsFittingPixels(int units, int pixels, int dpi) {
    int fitting = std::min(units, std::max(0, UnitsFromPixels(pixels, dpi)));
    // Rounding may have overshot by a unit; step back until the scaled size fits.
    while (fitting > 0 && PixelsFromUnits(fitting, dpi) > pixels) {
        --fitting;
    }
    return fitting;
}

}  // namespace norvane
