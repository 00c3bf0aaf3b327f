// A model of the system's table of global hotkeys, as one window's HotkeyRegistrar sees it.
#pragma once

#include <cstdint>
#include <set>

#include "core/Hotkeys.h"

namespace norvane::test {

// A combination registered by anyone is refused, by this window too; Unregister frees only what this window holds.
class SystemHotkeys : public HotkeyRegistrar {
  public:
    bool Register(std::uint16_t code) override {
        ++Calls;
        if (Ours.contains(code) || Others.contains(code)) {
            return false;
        }
        Ours.insert(code);
        return true;
    }
    bool Unregister(std::uint16_t code) override {
        ++Calls;
        return Ours.erase(code) > 0;
    }

    std::set<std::uint16_t> Ours;
    // Held by other programs.
    std::set<std::uint16_t> Others;
    int Calls = 0;
};

}  // namespace norvane::test
