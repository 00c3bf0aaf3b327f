// Rounding shared by every computed pixel position and size.
#include "core/Rounding.h"

#include <cmath>
#include <limits>

namespace norvane {

int RoundHalfEven(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    // nearbyint follows the current rounding mode, which is round-to-nearest-even unless someone changed it;
    // compute it explicitly so the result never depends on that global state.
    const double floorValue = std::floor(value);
    const double diff = value - floorValue;
    double rounded = floorValue;
    if (diff > 0.5) {
        rounded = floorValue + 1.0;
    } else if (diff == 0.5) {
        rounded = std::fmod(floorValue, 2.0) == 0.0 ? floorValue : floorValue + 1.0;
    }
    if (rounded >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (rounded <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(rounded);
}

}  // namespace norvane
