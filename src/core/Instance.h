// Who this running copy of Norvane is: the instance name that lets a second start find the first, and the random
// marker that tells Norvane's own windows apart.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace norvane {

inline constexpr std::uint32_t kMainWindowMarkerBase = 0x10000000;
inline constexpr std::uint32_t kMenuWindowMarkerBase = 0x20000000;
// Markers are base + a random value below this, so they never reach the next base.
inline constexpr std::uint32_t kMarkerRange = 0x0FFFFFFF;

// The digest text of the executable's full path followed by the product name: one instance per executable path.
// It is the main window's class name.
std::u16string InstanceName(std::u16string_view executablePath);

// The name of the kernel object that makes the single-instance check atomic.
std::u16string InstanceMutexName(std::u16string_view instanceName);

// base + a random value in [0, kMarkerRange).
std::uint32_t DrawWindowMarker(std::uint32_t base, std::mt19937& random);
bool IsMarkerOf(std::uint32_t base, std::uintptr_t value);

}  // namespace norvane
