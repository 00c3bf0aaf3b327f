// Tests for InputSimulator: the exact key, clipboard and mouse calls each kind of step produces.
#include "core/InputSimulator.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "RecordingInputDevice.h"

namespace norvane {
namespace {

using test::ClipboardCall;
using test::DeviceCall;
using test::KeyCall;
using test::MouseCall;
using test::RecordingInputDevice;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// This arbitrary window value is passed to PasteTextByClipboard, so the tests can check it reaches
// the clipboard call unchanged.
constexpr WindowRef kOwner = 0x1234;

// The recording device's default scan code is used unless MapScanCode overrides it, so expected
// calls need no mapping for each key.
KeyCall Down(std::uint8_t vk) {
    return {vk, RecordingInputDevice::DefaultScanCode(vk), 0};
}

KeyCall Up(std::uint8_t vk) {
    return {vk, RecordingInputDevice::DefaultScanCode(vk), kKeyEventKeyUp};
}

// The expected paste is the clipboard call with owner and text, then Ctrl down, V down, V up and
// Ctrl up.
std::vector<DeviceCall> Paste(std::u16string text) {
    return {ClipboardCall{kOwner, std::move(text)}, Down(kVkControl), Down(kVkV), Up(kVkV), Up(kVkControl)};
}

MouseCall AbsoluteMove(std::int32_t dx, std::int32_t dy) {
    return {kMouseEventMove | kMouseEventAbsolute, dx, dy};
}

class InputSimulatorTest : public ::testing::Test {
  protected:
    // device_ is declared before input_, so it is constructed first and already exists when input_
    // takes it by reference.
    RecordingInputDevice device_;
    InputSimulator input_{device_};
};

struct KeystrokeCase {
    bool Ctrl;
    bool Alt;
    bool Shift;
    std::vector<KeyCall> Expected;
};

TEST_F(InputSimulatorTest, KeystrokeWrapsKeyInModifiers) {
    const std::uint8_t x = 0x58;
    // Modifiers go down in the order Ctrl, Alt (kVkMenu), Shift before the key, and come up in
    // reverse order after it.
    const KeystrokeCase cases[] = {
        {false, false, false, {Down(x), Up(x)}},
        {true, false, false, {Down(kVkControl), Down(x), Up(x), Up(kVkControl)}},
        {false, true, false, {Down(kVkMenu), Down(x), Up(x), Up(kVkMenu)}},
        {false, false, true, {Down(kVkShift), Down(x), Up(x), Up(kVkShift)}},
        {false, true, true, {Down(kVkMenu), Down(kVkShift), Down(x), Up(x), Up(kVkShift), Up(kVkMenu)}},
        {true,
         true,
         true,
         {Down(kVkControl), Down(kVkMenu), Down(kVkShift), Down(x), Up(x), Up(kVkShift), Up(kVkMenu), Up(kVkControl)}},
    };
    for (const KeystrokeCase& c : cases) {
        // All cases share the fixture's device, so its log is cleared before each one.
        device_.ClearLog();
        input_.SimulateKeystroke(TKeyInfo::MakeKeystroke(x, u"X", c.Ctrl, c.Alt, c.Shift, 0));
        EXPECT_THAT(device_.Calls(), ElementsAreArray(std::vector<DeviceCall>(c.Expected.begin(), c.Expected.end())))
            << "ctrl " << c.Ctrl << ", alt " << c.Alt << ", shift " << c.Shift;
    }
}

TEST_F(InputSimulatorTest, KeystrokeUsesTheDevicesScanCodes) {
    // The mapped scan codes are used for both the modifier and the key, on press and on release.
    device_.MapScanCode(kVkControl, 0x1D);
    device_.MapScanCode(0xDE, 0x28);
    input_.SimulateKeystroke(TKeyInfo::MakeKeystroke(0xDE, u"'", true, false, false, 0));
    EXPECT_THAT(device_.KeyCalls(),
                ElementsAreArray({KeyCall{kVkControl, 0x1D, 0}, KeyCall{0xDE, 0x28, 0},
                                  KeyCall{0xDE, 0x28, kKeyEventKeyUp}, KeyCall{kVkControl, 0x1D, kKeyEventKeyUp}}));
}

TEST_F(InputSimulatorTest, ModifierBytesOtherThanOneCountAsSet) {
    TKeyInfo step = TKeyInfo::MakeKeystroke(0x41, u"A", false, false, false, 0);
    // A modifier byte of 0x80 counts as set, just as 1 does.
    step.ItemInfo.Alt = 0x80;
    input_.SimulateKeystroke(step);
    EXPECT_THAT(device_.KeyCalls(), ElementsAreArray({Down(kVkMenu), Down(0x41), Up(0x41), Up(kVkMenu)}));
}

TEST_F(InputSimulatorTest, KeystrokeWithoutKeySendsNothing) {
    // Virtual key 0 sends nothing at all, not even the three modifiers.
    input_.SimulateKeystroke(TKeyInfo::MakeKeystroke(0, u"", true, true, true, 0));
    EXPECT_THAT(device_.Calls(), IsEmpty());
}

struct PasteCase {
    std::u16string Text;
    std::u16string Put;
};

TEST_F(InputSimulatorTest, PastePutsTextThenPressesCtrlV) {
    // The clipboard text ends at the first NUL, so "ab\0cd" puts "ab" and a leading NUL puts "".
    // Line breaks and characters outside the basic plane go through unchanged.
    const PasteCase cases[] = {
        {u"abc", u"abc"},
        {u"", u""},
        {std::u16string(u"ab\0cd", 5), u"ab"},
        {std::u16string(u"\0cd", 3), u""},
        {u"line one\r\nline \u2603 \U0001F600", u"line one\r\nline \u2603 \U0001F600"},
    };
    for (const PasteCase& c : cases) {
        device_.ClearLog();
        EXPECT_TRUE(input_.PasteTextByClipboard(kOwner, c.Text));
        EXPECT_THAT(device_.Calls(), ElementsAreArray(Paste(c.Put)));
    }
}

TEST_F(InputSimulatorTest, RefusedClipboardSendsNoKeys) {
    // The refused paste sends no keys, and the next paste afterwards goes through in full.
    device_.RefuseClipboard(1);
    EXPECT_FALSE(input_.PasteTextByClipboard(kOwner, u"abc"));
    EXPECT_THAT(device_.Calls(), IsEmpty());

    EXPECT_TRUE(input_.PasteTextByClipboard(kOwner, u"abc"));
    EXPECT_THAT(device_.Calls(), ElementsAreArray(Paste(u"abc")));
}

struct PositionCase {
    ScreenSize Screen;
    std::int32_t X;
    std::int32_t Y;
    std::int32_t Dx;
    std::int32_t Dy;
};

TEST_F(InputSimulatorTest, MouseMovesToAbsolutePosition) {
    // The expected values are x * 65535 / width rounded to the nearest integer. For example, 960
    // on 1920 gives 32767.5, so 32768, and 1919 gives 65500.87, so 65501. Points off the screen
    // are not clamped, and a screen of zero size gives 0.
    const PositionCase cases[] = {
        {{1920, 1080}, 960, 540, 32768, 32768},
        {{1920, 1080}, 0, 0, 0, 0},
        {{1920, 1080}, 1920, 1080, 65535, 65535},
        {{1920, 1080}, 1919, 1079, 65501, 65474},
        // 2184.5 and 6553.5: ties go to the even neighbour.
        {{1920, 1080}, 64, 36, 2184, 2184},
        {{1920, 1080}, 192, 108, 6554, 6554},
        // Left of and above the primary screen.
        {{1920, 1080}, -64, -36, -2184, -2184},
        {{1366, 768}, 683, 384, 32768, 32768},
        {{1366, 768}, 1, 1, 48, 85},
        {{0, 0}, 10, 10, 0, 0},
    };
    for (const PositionCase& c : cases) {
        device_.ClearLog();
        device_.SetScreenSize(c.Screen);
        input_.SimulateMouse(TKeyInfo::MakeMouse(kMouseMove, c.X, c.Y, 0));
        ASSERT_FALSE(device_.MouseCalls().empty());
        EXPECT_EQ(device_.MouseCalls().front(), AbsoluteMove(c.Dx, c.Dy))
            << c.Screen.Width << "x" << c.Screen.Height << " at " << c.X << "," << c.Y;
    }
}

struct MouseKindCase {
    std::uint8_t MouseKey;
    std::vector<MouseCall> Expected;
};

TEST_F(InputSimulatorTest, MouseKindDecidesTheClicks) {
    const MouseCall move = AbsoluteMove(32768, 32768);
    const MouseCall leftClick{0x0006, 0, 0};
    const MouseCall rightClick{0x0018, 0, 0};
    // A click kind sends the move, then one click call, or two for a double click. A plain move
    // sends a second move, and an unknown kind sends only the move.
    const MouseKindCase cases[] = {
        {kMouseLeftClick, {move, leftClick}},
        {kMouseLeftDoubleClick, {move, leftClick, leftClick}},
        {kMouseRightClick, {move, rightClick}},
        {kMouseRightDoubleClick, {move, rightClick, rightClick}},
        {kMouseMove, {move, move}},
        {0, {move}},
        {6, {move}},
        {255, {move}},
    };
    for (const MouseKindCase& c : cases) {
        device_.ClearLog();
        input_.SimulateMouse(TKeyInfo::MakeMouse(c.MouseKey, 960, 540, 0));
        EXPECT_THAT(device_.Calls(), ElementsAreArray(std::vector<DeviceCall>(c.Expected.begin(), c.Expected.end())))
            << "MouseKey " << int{c.MouseKey};
    }
}

struct MonitorCase {
    const char* Name;
    ScreenRect VirtualScreen;
    std::int32_t X;
    std::int32_t Y;
    AbsolutePointerMove Expected;
};

TEST(AbsolutePointerMoveTest, PointsOffThePrimaryScreenUseTheVirtualDesktop) {
    constexpr std::uint32_t kPrimary = kMouseEventMove | kMouseEventAbsolute;
    constexpr std::uint32_t kVirtual = kPrimary | kMouseEventVirtualDesk;
    constexpr ScreenSize kScreen{1920, 1080};
    constexpr ScreenRect kLeftMonitor{-1280, 0, 3200, 1080};
    constexpr ScreenRect kRightMonitor{0, 0, 3840, 1080};
    constexpr ScreenRect kMonitorAbove{0, -1080, 1920, 2160};
    // On another monitor the expected values match (x - left + 0.5) * 65536 / width, truncated,
    // and the same for y. For example, -640 on the left monitor gives 640.5 * 65536 / 3200 =
    // 13117.4, so 13117.
    const MonitorCase cases[] = {
        // On the primary screen nothing changes, whatever other monitors there are.
        {"primary centre", kLeftMonitor, 960, 540, {kPrimary, 32768, 32768}},
        {"primary corner", kRightMonitor, 1919, 1079, {kPrimary, 65501, 65474}},
        {"primary origin", kMonitorAbove, 0, 0, {kPrimary, 0, 0}},
        {"left monitor", kLeftMonitor, -640, 512, {kVirtual, 13117, 31099}},
        {"left monitor origin", kLeftMonitor, -1280, 0, {kVirtual, 10, 30}},
        {"right monitor corner", kRightMonitor, 3839, 1079, {kVirtual, 65527, 65505}},
        {"right monitor first column", kRightMonitor, 1920, 0, {kVirtual, 32776, 30}},
        {"monitor above", kMonitorAbove, 100, -1, {kVirtual, 3430, 32752}},
        // On no monitor at all: scaled to the primary screen and not clamped, as before.
        {"beside every monitor", kLeftMonitor, -64, -36, {kPrimary, -2184, -2184}},
        {"below every monitor", kRightMonitor, 2000, 1080, {kPrimary, 68266, 65535}},
    };
    for (const MonitorCase& c : cases) {
        const AbsolutePointerMove move = AbsolutePointerMoveTo(c.X, c.Y, kScreen, c.VirtualScreen);
        EXPECT_EQ(move.Flags, c.Expected.Flags) << c.Name;
        EXPECT_EQ(move.Dx, c.Expected.Dx) << c.Name;
        EXPECT_EQ(move.Dy, c.Expected.Dy) << c.Name;
    }
}

// The system turns a coordinate back into a pixel as origin + coordinate * extent / 65536, truncated by some
// versions and rounded by others; either way every pixel of another monitor must come back as itself.
TEST(AbsolutePointerMoveTest, EveryPixelOfAnotherMonitorComesBackAsItself) {
    constexpr ScreenSize kScreen{1920, 1080};
    const ScreenRect desktops[] = {{-1280, -200, 3200, 1280}, {0, 0, 4480, 1440}, {-2560, -1440, 4480, 2520}};
    for (const ScreenRect& desktop : desktops) {
        // Every desktop here is wider than it is tall. Taking one y per x, cycling through the
        // rows, therefore reaches every row and every column in a single linear pass.
        for (std::int32_t x = desktop.Left; x < desktop.Left + desktop.Width; ++x) {
            const std::int32_t y = desktop.Top + (x - desktop.Left) % desktop.Height;
            const AbsolutePointerMove move = AbsolutePointerMoveTo(x, y, kScreen, desktop);
            // Only moves flagged for the virtual desktop are checked; points on the primary screen
            // keep the primary scaling.
            if ((move.Flags & kMouseEventVirtualDesk) == 0) {
                continue;
            }
            const auto back = [](std::int32_t coordinate, int origin, int extent, std::int64_t half) {
                return origin + static_cast<std::int32_t>((std::int64_t{coordinate} * extent + half) / 65536);
            };
            // A half of 0 models truncation and 32768 models rounding. Both must lead back to the
            // original pixel.
            for (const std::int64_t half : {std::int64_t{0}, std::int64_t{32768}}) {
                ASSERT_EQ(back(move.Dx, desktop.Left, desktop.Width, half), x) << "y " << y << " half " << half;
                ASSERT_EQ(back(move.Dy, desktop.Top, desktop.Height, half), y) << "x " << x << " half " << half;
            }
        }
    }
}

TEST_F(InputSimulatorTest, AMouseStepOnAnotherMonitorMovesTwiceOnTheVirtualDesktop) {
    device_.SetVirtualScreen({-1280, 0, 3200, 1080});
    // A move step sends its move twice, and both moves carry the virtual desktop flag.
    input_.SimulateMouse(TKeyInfo::MakeMouse(kMouseMove, -640, 512, 0));
    const MouseCall move{kMouseEventMove | kMouseEventAbsolute | kMouseEventVirtualDesk, 13117, 31099};
    EXPECT_THAT(device_.MouseCalls(), ElementsAreArray({move, move}));
    device_.ClearLog();
    // x = -1 is the last column of the left monitor: 1279.5 * 65536 / 3200 = 26204.2, so 26204.
    input_.SimulateMouse(TKeyInfo::MakeMouse(kMouseLeftClick, -1, 0, 0));
    EXPECT_THAT(device_.MouseCalls(), ElementsAreArray({MouseCall{move.Flags, 26204, 30}, MouseCall{0x0006, 0, 0}}));
}

}  // namespace
}  // namespace norvane
