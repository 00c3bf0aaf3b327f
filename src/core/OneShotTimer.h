// A timer that fires once per Start; the playback engine is driven by one.
#pragma once

#include <cstdint>

namespace norvane {

class OneShotTimer {
  public:
    virtual ~OneShotTimer() = default;
    // (Re)arms the timer; a pending expiry is replaced.
    virtual void Start(std::uint32_t intervalMs) = 0;
    virtual void Stop() = 0;
};

}  // namespace norvane
