// The mark that every input event Norvane synthesizes carries in its extra information.
#pragma once

#include <cstdint>

namespace norvane {

// Lets Norvane's own keyboard hook tell its playback from the user's keys. The system's injected flag would not do:
// automation tools and on-screen keyboards inject too, and their Enter must count as the user's.
inline constexpr std::uintptr_t kNorvaneInputMarker = 0x4E56524E;  // "NVRN"

}  // namespace norvane
