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

constexpr WindowRef kOwner = 0x1234;

KeyCall Down(std::uint8_t vk) {
    return {vk, RecordingInputDevice::DefaultScanCode(vk), 0};
}

KeyCall Up(std::uint8_t vk) {
    return {vk, RecordingInputDevice::DefaultScanCode(vk), kKeyEventKeyUp};
}

std::vector<DeviceCall> Paste(std::u16string text) {
    return {ClipboardCall{kOwner, std::move(text)}, Down(kVkControl), Down(kVkV), Up(kVkV), Up(kVkControl)};
}

MouseCall AbsoluteMove(std::int32_t dx, std::int32_t dy) {
    return {kMouseEventMove | kMouseEventAbsolute, dx, dy};
}

class InputSimulatorTest : public ::testing::Test {
  protected:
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
        device_.ClearLog();
        input_.SimulateKeystroke(TKeyInfo::MakeKeystroke(x, u"X", c.Ctrl, c.Alt, c.Shift, 0));
        EXPECT_THAT(device_.Calls(), ElementsAreArray(std::vector<DeviceCall>(c.Expected.begin(), c.Expected.end())))
            << "ctrl " << c.Ctrl << ", alt " << c.Alt << ", shift " << c.Shift;
    }
}

TEST_F(InputSimulatorTest, KeystrokeUsesTheDevicesScanCodes) {
    device_.MapScanCode(kVkControl, 0x1D);
    device_.MapScanCode(0xDE, 0x28);
    input_.SimulateKeystroke(TKeyInfo::MakeKeystroke(0xDE, u"'", true, false, false, 0));
    EXPECT_THAT(device_.KeyCalls(),
                ElementsAreArray({KeyCall{kVkControl, 0x1D, 0}, KeyCall{0xDE, 0x28, 0},
                                  KeyCall{0xDE, 0x28, kKeyEventKeyUp}, KeyCall{kVkControl, 0x1D, kKeyEventKeyUp}}));
}

TEST_F(InputSimulatorTest, ModifierBytesOtherThanOneCountAsSet) {
    TKeyInfo step = TKeyInfo::MakeKeystroke(0x41, u"A", false, false, false, 0);
    step.ItemInfo.Alt = 0x80;
    input_.SimulateKeystroke(step);
    EXPECT_THAT(device_.KeyCalls(), ElementsAreArray({Down(kVkMenu), Down(0x41), Up(0x41), Up(kVkMenu)}));
}

TEST_F(InputSimulatorTest, KeystrokeWithoutKeySendsNothing) {
    input_.SimulateKeystroke(TKeyInfo::MakeKeystroke(0, u"", true, true, true, 0));
    EXPECT_THAT(device_.Calls(), IsEmpty());
}

struct PasteCase {
    std::u16string Text;
    std::u16string Put;
};

TEST_F(InputSimulatorTest, PastePutsTextThenPressesCtrlV) {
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

}  // namespace
}  // namespace norvane
