// TKeyInfo: one step in memory, its record together with its own copy of the step's text.
#include "core/KeyInfo.h"

#include <algorithm>

namespace norvane {

std::u16string_view TKeyInfo::Text() const {
    const std::u16string_view all(TextPChar);
    // Converting the string keeps embedded zeros, so the view is cut at the first one.
    return all.substr(0, all.find(u'\0'));
}

TKeyInfo TKeyInfo::MakeText(std::u16string_view text, std::int32_t waitingTime) {
    TKeyInfo step;
    // Stored only up to the first zero unit, so TextLen matches what Text() returns.
    step.TextPChar = text.substr(0, text.find(u'\0'));
    step.ItemInfo.Category = kCategoryText;
    step.ItemInfo.Count = 1;
    step.ItemInfo.WaitingTime = waitingTime;
    // Count 1 and the zero-filled record otherwise; TextPos keeps 0 here.
    step.ItemInfo.TextLen = static_cast<std::int32_t>(step.TextPChar.size());
    return step;
}

TKeyInfo TKeyInfo::MakeKeystroke(std::uint8_t keyValue,
                                 std::u16string_view keyName,
                                 bool ctrl,
                                 bool alt,
                                 bool shift,
                                 std::int32_t waitingTime) {
    TKeyInfo step;
    step.ItemInfo.Category = kCategoryKeystroke;
    step.ItemInfo.Count = 1;
    step.ItemInfo.WaitingTime = waitingTime;
    step.ItemInfo.Ctrl = ctrl ? 1 : 0;
    step.ItemInfo.Alt = alt ? 1 : 0;
    step.ItemInfo.Shift = shift ? 1 : 0;
    step.ItemInfo.KeyValue = keyValue;
    // A name longer than 24 units is cut to 24; a shorter one is followed by the zeros the record
    // starts with, while a 24-unit name has no terminating zero.
    const std::size_t units = std::min(keyName.size(), kKeyNameUnits);
    std::copy_n(keyName.begin(), units, step.ItemInfo.KeyName);
    return step;
}

TKeyInfo TKeyInfo::MakeMouse(std::uint8_t mouseKey, std::int32_t x, std::int32_t y, std::int32_t waitingTime) {
    TKeyInfo step;
    // All other record fields stay zero, so keystroke fields read as no key and no modifiers.
    step.ItemInfo.Category = kCategoryMouse;
    step.ItemInfo.Count = 1;
    step.ItemInfo.WaitingTime = waitingTime;
    step.ItemInfo.MouseKey = mouseKey;
    step.ItemInfo.MouseX = x;
    step.ItemInfo.MouseY = y;
    return step;
}

}  // namespace norvane
