// Rounding shared by every computed pixel position and size.
#pragma once

namespace norvane {

// Nearest integer, halves going to the even neighbour (2.5 -> 2, 3.5 -> 4, -0.5 -> 0).
// Values outside the int range saturate.
int RoundHalfEven(double value);

}  // namespace norvane
