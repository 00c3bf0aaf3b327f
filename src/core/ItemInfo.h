// TItemInfo: the fixed 88-byte record of one step of a text, laid out exactly as stored.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

namespace norvane {

static_assert(std::endian::native == std::endian::little, "step records are stored little-endian and copied as bytes");

enum StepCategory : std::int32_t {
    kCategoryText = 1,
    kCategoryKeystroke = 6,
    kCategoryMouse = 7,
};

enum MouseKind : std::uint8_t {
    kMouseLeftClick = 1,
    kMouseLeftDoubleClick = 2,
    kMouseRightClick = 3,
    kMouseRightDoubleClick = 4,
    kMouseMove = 5,
};

inline constexpr std::size_t kKeyNameUnits = 24;

// Boolean fields are bytes, not bool: a decoded record may hold any byte value there and must keep it.
struct TItemInfo {
    std::int32_t Category;
    std::int32_t Count;
    std::int32_t WaitingTime;
    std::uint8_t Ctrl;
    std::uint8_t Alt;
    std::uint8_t Shift;
    std::uint8_t KeyValue;
    char16_t KeyName[kKeyNameUnits];
    std::uint8_t MouseKey;
    std::uint8_t Gap[3];
    std::int32_t MouseX;
    std::int32_t MouseY;
    std::int32_t TextLen;
    std::int64_t TextPos;
};

static_assert(sizeof(TItemInfo) == 88);
static_assert(offsetof(TItemInfo, Category) == 0);
static_assert(offsetof(TItemInfo, Count) == 4);
static_assert(offsetof(TItemInfo, WaitingTime) == 8);
static_assert(offsetof(TItemInfo, Ctrl) == 12);
static_assert(offsetof(TItemInfo, Alt) == 13);
static_assert(offsetof(TItemInfo, Shift) == 14);
static_assert(offsetof(TItemInfo, KeyValue) == 15);
static_assert(offsetof(TItemInfo, KeyName) == 16);
static_assert(offsetof(TItemInfo, MouseKey) == 64);
static_assert(offsetof(TItemInfo, Gap) == 65);
static_assert(offsetof(TItemInfo, MouseX) == 68);
static_assert(offsetof(TItemInfo, MouseY) == 72);
static_assert(offsetof(TItemInfo, TextLen) == 76);
static_assert(offsetof(TItemInfo, TextPos) == 80);

}  // namespace norvane
