// TKeyInfo: one step in memory, its record together with its own copy of the step's text.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ItemInfo.h"

namespace norvane {

struct TKeyInfo {
    TItemInfo ItemInfo{};      // zero-filled unless decoded
    std::u16string TextPChar;  // exactly the stored code units; may hold a zero unit only in damaged data

    // The text as played and shown: up to its first zero unit.
    std::u16string_view Text() const;

    static TKeyInfo MakeText(std::u16string_view text, std::int32_t waitingTime);
    static TKeyInfo MakeKeystroke(std::uint8_t keyValue,
                                  std::u16string_view keyName,
                                  bool ctrl,
                                  bool alt,
                                  bool shift,
                                  std::int32_t waitingTime);
    static TKeyInfo MakeMouse(std::uint8_t mouseKey, std::int32_t x, std::int32_t y, std::int32_t waitingTime);
};

// An owning handle for places that keep steps one by one (the editor's rows).
using PKeyInfo = std::unique_ptr<TKeyInfo>;
// An ordered list of steps owned by value.
using KeyInfoList = std::vector<TKeyInfo>;

}  // namespace norvane
