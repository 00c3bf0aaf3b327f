// The Win32 registrar under Wine: combinations taken by this or another window are refused, unregistering frees
// them, a folder binds around a combination another window holds, and a synthesized press arrives as WM_HOTKEY.
#include "platform/win32/Win32HotkeyRegistrar.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "HotkeyTestSupport.h"
#include "core/DataTree.h"
#include "core/Hotkeys.h"
#include "core/ShortCut.h"

namespace norvane {
namespace {

using testing::HotkeyWindow;

TEST(Win32HotkeyRegistrarTest, ATakenCombinationIsRefusedUntilItsHolderFreesIt) {
    HotkeyWindow first;
    HotkeyWindow second;
    Win32HotkeyRegistrar ours(first.Handle());
    Win32HotkeyRegistrar theirs(second.Handle());

    for (const std::u16string_view text : {u"F1", u"F2", u"F12", u"Ctrl+F3", u"Shift+F3", u"Ctrl+Q", u"Ctrl+7"}) {
        const std::string name(text.begin(), text.end());
        ASSERT_TRUE(RegisterHotkeyText(ours, text)) << name;
        SetLastError(0);
        EXPECT_FALSE(RegisterHotkeyText(ours, text)) << name;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_HOTKEY_ALREADY_REGISTERED)) << name;
        SetLastError(0);
        EXPECT_FALSE(RegisterHotkeyText(theirs, text)) << name;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_HOTKEY_ALREADY_REGISTERED)) << name;
        // Only the holder can free it.
        EXPECT_FALSE(UnregisterHotkeyText(theirs, text)) << name;
        EXPECT_TRUE(UnregisterHotkeyText(ours, text)) << name;
        EXPECT_FALSE(UnregisterHotkeyText(ours, text)) << name;
        EXPECT_TRUE(RegisterHotkeyText(theirs, text)) << name;
        EXPECT_TRUE(UnregisterHotkeyText(theirs, text)) << name;
    }
}

TEST(Win32HotkeyRegistrarTest, ModifiersMakeDistinctCombinations) {
    HotkeyWindow window;
    Win32HotkeyRegistrar registrar(window.Handle());
    for (const std::u16string_view text : {u"F5", u"Ctrl+F5", u"Shift+F5"}) {
        EXPECT_TRUE(RegisterHotkeyText(registrar, text)) << std::string(text.begin(), text.end());
    }
    UnregisterHotkeyTexts(registrar, {u"F5", u"Ctrl+F5", u"Shift+F5"});
    EXPECT_TRUE(RegisterHotkeyText(registrar, u"F5"));
    EXPECT_TRUE(UnregisterHotkeyText(registrar, u"F5"));
}

TEST(Win32HotkeyRegistrarTest, AFolderIsBoundAroundACombinationAnotherWindowHolds) {
    HotkeyWindow main;
    HotkeyWindow other;
    Win32HotkeyRegistrar registrar(main.Handle());
    Win32HotkeyRegistrar otherRegistrar(other.Handle());
    ASSERT_TRUE(RegisterHotkeyText(otherRegistrar, u"F2"));

    auto folder = MakeFolder(u"Folder", u"", kDefaultListWidth, 0);
    for (int i = 0; i < 3; ++i) {
        folder->Append(MakeText(u"Text", u"", 0));
    }
    const ActiveHotkeys active = ParseHotkeyList(u"F1;F2;F3;F4;F5;F6;F7;F8;F9;F10;F11;F12;");
    AssignFolderHotkeys(registrar, *folder, active, u"None", true);
    const std::uint16_t expected[] = {0x0070, 0x0072, 0x0073};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(folder->ChildAt(i).ShortCut, expected[i]) << i;
    }

    // Unbinding frees exactly ours: F1 is free again, F2 still belongs to the other window.
    UnbindActiveHotkeys(registrar, active);
    EXPECT_TRUE(RegisterHotkeyText(otherRegistrar, u"F1"));
    EXPECT_FALSE(RegisterHotkeyText(registrar, u"F2"));
}

// Wine delivers WM_HOTKEY for input synthesized with SendInput: the combination goes to the window that holds it,
// with its modifiers and key, and turns into the same text and code.
TEST(Win32HotkeyRegistrarTest, APressedCombinationArrivesAsWmHotkey) {
    HotkeyWindow window;
    Win32HotkeyRegistrar registrar(window.Handle());
    ASSERT_TRUE(RegisterHotkeyText(registrar, u"Ctrl+F7"));
    ASSERT_TRUE(RegisterHotkeyText(registrar, u"F8"));

    testing::SendCombination({VK_CONTROL}, VK_F7);
    ASSERT_TRUE(testing::PumpUntil([&] { return window.Presses.size() >= 1; }));
    testing::SendCombination({}, VK_F8);
    ASSERT_TRUE(testing::PumpUntil([&] { return window.Presses.size() >= 2; }));
    // A combination nobody registered is no hotkey: the next press to arrive is F8's again.
    testing::SendCombination({VK_SHIFT}, VK_F8);
    testing::SendCombination({}, VK_F8);
    ASSERT_TRUE(testing::PumpUntil([&] { return window.Presses.size() >= 3; }));

    ASSERT_EQ(window.Presses.size(), 3u);
    EXPECT_EQ(window.Presses[2].Id, 0x0077u);
    EXPECT_EQ(window.Presses[2].Modifiers, 0u);
    struct Expected {
        std::uint16_t Code;
        UINT Modifiers;
        UINT Key;
        std::u16string_view Text;
    };
    const Expected expected[] = {{0x4076, MOD_CONTROL, VK_F7, u"Ctrl+F7"}, {0x0077, 0, VK_F8, u"F8"}};
    for (std::size_t i = 0; i < 2; ++i) {
        const testing::HotkeyWindow::Press& press = window.Presses[i];
        EXPECT_EQ(press.Id, expected[i].Code) << i;
        EXPECT_EQ(press.Modifiers, expected[i].Modifiers) << i;
        EXPECT_EQ(press.VirtualKey, expected[i].Key) << i;
        const HotkeyPress decided =
            DecideHotkeyPress(press.Modifiers, static_cast<std::uint8_t>(press.VirtualKey), false, u"None");
        EXPECT_EQ(decided.Action, HotkeyAction::PlayText) << i;
        EXPECT_EQ(decided.Text, expected[i].Text) << i;
        EXPECT_EQ(decided.Code, expected[i].Code) << i;
    }
}

}  // namespace
}  // namespace norvane
