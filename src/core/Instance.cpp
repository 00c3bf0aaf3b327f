// Who this running copy of Norvane is: the instance name that lets a second start find the first, and the random
// marker that tells Norvane's own windows apart.
#include "core/Instance.h"

#include "core/Digest.h"
#include "core/ProductInfo.h"

namespace norvane {

std::u16string InstanceName(std::u16string_view executablePath) {
    return DigestText(executablePath) + std::u16string(kProductName);
}

std::u16string InstanceMutexName(std::u16string_view instanceName) {
    // Per session, like the windows the check is about.
    return u"Local\\" + std::u16string(instanceName) + u".Instance";
}

std::uint32_t DrawWindowMarker(std::uint32_t base, std::mt19937& random) {
    std::uniform_int_distribution<std::uint32_t> offset(0, kMarkerRange - 1);
    return base + offset(random);
}

bool IsMarkerOf(std::uint32_t base, std::uintptr_t value) {
    return value >= base && value < std::uintptr_t{base} + kMarkerRange;
}

}  // namespace norvane
