// Conversions between 96-DPI units (how sizes are stored and designed) and pixels at a given pixel density.
#include "core/Dpi.h"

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

}  // namespace norvane
