// The preview hint window under Wine: its window and class styles, showing without taking the foreground or the
// focus, its size for short and long texts on the work area, the frame and colours it paints, the ellipsis that ends
// a clipped preview, and its window text.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "KitTestSupport.h"
#include "Screenshot.h"
#include "TargetWindow.h"
#include "app/hint/TFmHint.h"
#include "core/PreviewHint.h"
#include "kit/Fonts.h"
#include "kit/Geometry.h"
#include "kit/PaintScope.h"
#include "platform/win32/UniqueHandle.h"

namespace norvane {
namespace {

using kit::testing::PumpMessages;

// These are handed to SetLook in the fixture and then read back from screen pixels in the painting
// test.
constexpr COLORREF kFrame = RGB(77, 146, 217);
constexpr COLORREF kBackground = RGB(255, 255, 225);
// ShowPreview anchors the hint one row of this height below the pointer, as for a hovered row.
constexpr int kItemHeight = 24;

// Messages are pumped in rounds, each followed by a wait of up to 10 ms for new input, until ms
// has passed. A last pump then handles anything posted during the final wait.
void PumpFor(DWORD ms) {
    const ULONGLONG end = GetTickCount64() + ms;
    while (GetTickCount64() < end) {
        PumpMessages();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    PumpMessages();
}

RECT WindowRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

RECT WorkArea(POINT at) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromPoint(at, MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor.rcWork;
}

std::wstring WindowTextOf(HWND window) {
    // The 4096-character buffer holds the 2003-character text of the long-text test. WM_GETTEXT
    // returns the number of characters copied without the terminator, and resize trims the string
    // to that count.
    std::wstring text(4096, L'\0');
    const auto length =
        SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(text.size()), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// What the system measures for a text in the label font, wrapped within a width.
SIZE Measure(HFONT font, const std::wstring& text, int width, UINT format) {
    // The DC is a screen DC with the hint's font selected, so measurements match what the hint
    // itself draws.
    const kit::WindowDc dc(nullptr);
    const SelectGuard selected(dc.Get(), font);
    // The height of 10000 keeps wrapping limited by width only; DT_CALCRECT rewrites rect to the
    // size the text needs.
    RECT rect{0, 0, width, 10000};
    DrawTextW(dc.Get(), text.c_str(), static_cast<int>(text.size()), &rect, format);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

// Each word is five characters, so Words(1500) gives 7500 characters, far more than the largest
// box can show.
std::wstring Words(int count) {
    std::wstring text;
    for (int i = 0; i < count; ++i) {
        text += L"HHHH ";
    }
    return text;
}

class HintWindowTest : public ::testing::Test {
  protected:
    // The look is set before any test shows the hint, so the first paint already uses kFrame and
    // kBackground.
    HintWindowTest() { hint_.SetLook(font_, kFrame, kBackground); }
    ~HintWindowTest() override {
        hint_.Hide();
        if (target_ != nullptr) {
            DestroyWindow(target_);
        }
    }

    // The user's program, in the foreground with the keyboard focus.
    void CreateTarget() {
        // The target window is created in the foreground with focus in its edit, so tests can
        // check that the hint never takes either.
        target_ = e2e::CreateTargetWindow(60, 560, 500, 260);
        ASSERT_NE(target_, nullptr);
        edit_ = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 300, 30, target_, nullptr,
                                nullptr, nullptr);
        SetForegroundWindow(target_);
        SetFocus(edit_);
        PumpFor(200);
        ASSERT_EQ(GetForegroundWindow(), target_);
    }

    void ShowPreview(const std::wstring& text, POINT pointer) {
        hint_.SetHintText(text);
        // The anchor passed to SetHint is the bottom of the pointer's row, so the hint's placement
        // is measured from below that row.
        hint_.SetHint(POINT{pointer.x, pointer.y + kItemHeight}, kItemHeight);
        hint_.Show();
        // The 150 ms pump lets the hint's show and paint messages be processed before tests read
        // its rect or its pixels.
        PumpFor(150);
    }

    void SaveScreenshot(const char* name) {
        const char* folder = std::getenv("NORVANE_SCREENSHOTS");
        const std::filesystem::path directory = folder != nullptr ? folder : ".";
        std::filesystem::create_directories(directory);
        EXPECT_TRUE(e2e::SaveScreenshot((directory / name).wstring()));
    }

    // Measure is given this same 9-point font at 96 dpi, so computed sizes match the hint's own
    // layout.
    HFONT font_ = kit::Fonts::Ui(9, 96);
    TFmHint hint_;
    HWND target_ = nullptr;
    HWND edit_ = nullptr;
};

TEST_F(HintWindowTest, TopmostToolWindowThatIsNeverActivatedWithoutOwner) {
    const HWND window = hint_.Handle();
    // WS_EX_LAYOUTRTL is masked off so a right-to-left setting cannot affect the check; apart from
    // that, exactly these three extended styles must be set.
    EXPECT_EQ(GetWindowLongPtrW(window, GWL_EXSTYLE) & ~WS_EX_LAYOUTRTL,
              WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    EXPECT_NE(style & WS_POPUP, 0);
    EXPECT_EQ(style & (WS_CAPTION | WS_BORDER | WS_THICKFRAME | WS_DLGFRAME), 0);
    EXPECT_NE(GetClassLongPtrW(window, GCL_STYLE) & CS_SAVEBITS, 0u);
    EXPECT_EQ(GetWindow(window, GW_OWNER), nullptr);
    EXPECT_EQ(GetParent(window), nullptr);
    EXPECT_FALSE(IsWindowVisible(window)) << "created hidden";
    // When a mouse click would activate the window, it answers that it must not be activated.
    EXPECT_EQ(
        SendMessageW(window, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)),
        MA_NOACTIVATE);
}

TEST_F(HintWindowTest, ShowingAndClickingLeaveTheForegroundAndFocusWithTheUsersProgram) {
    CreateTarget();
    ShowPreview(L"HelloWorld", POINT{700, 300});
    EXPECT_TRUE(hint_.IsVisible());
    EXPECT_EQ(GetForegroundWindow(), target_);
    EXPECT_EQ(GetFocus(), edit_);
    const RECT box = WindowRect(hint_.Handle());
    // The click at the box's centre is real mouse input, so it goes to the topmost hint window
    // under the pointer.
    kit::testing::ClickWithMouse(POINT{(box.left + box.right) / 2, (box.top + box.bottom) / 2});
    PumpFor(300);
    EXPECT_EQ(GetForegroundWindow(), target_);
    EXPECT_EQ(GetFocus(), edit_);
    EXPECT_TRUE(kit::testing::IsTopmost(hint_.Handle()));
}

TEST_F(HintWindowTest, HiddenRightAfterShowingStaysHidden) {
    hint_.SetHintText(L"gone at once");
    hint_.SetHint(POINT{300, 300}, kItemHeight);
    hint_.Show();
    // Hide follows Show before any message is pumped, so any work Show has queued must not bring
    // the window back afterwards.
    hint_.Hide();
    PumpFor(200);
    EXPECT_FALSE(IsWindowVisible(hint_.Handle()));
}

TEST_F(HintWindowTest, ShortTextGetsItsOwnSizePlusPaddingBelowTheLabelRow) {
    const std::wstring text = L"HelloWorld <Ctrl+Shift+A> & more";
    const POINT pointer{400, 300};
    ShowPreview(text, pointer);
    // At a width of 10000 the short text measures as one line. The box adds 4 pixels of padding on
    // each side, hence the +8 below.
    const SIZE need = Measure(font_, text, 10000, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    const RECT box = WindowRect(hint_.Handle());
    EXPECT_EQ(box.right - box.left, need.cx + 8);
    EXPECT_EQ(box.bottom - box.top, need.cy + 8);
    EXPECT_EQ(box.left, pointer.x);
    // Worked example: the anchor is 300 + 24 = 324, and the box top sits 8 below it at 332.
    EXPECT_EQ(box.top, pointer.y + kItemHeight + 8);
    EXPECT_EQ(WindowTextOf(hint_.Handle()), text);
}

TEST_F(HintWindowTest, NearTheBottomRightCornerItOpensAboveAndLeftOfThePointer) {
    const RECT work = WorkArea(POINT{0, 0});
    // With the pointer 20 pixels from the right and 10 from the bottom of the work area, there is
    // no room below or to the right, so the box's right edge takes the pointer's x and its bottom
    // ends 8 above the pointer.
    const POINT pointer{work.right - 20, work.bottom - 10};
    ShowPreview(L"Near the corner", pointer);
    const RECT box = WindowRect(hint_.Handle());
    EXPECT_EQ(box.right, pointer.x);
    EXPECT_EQ(box.bottom, pointer.y - 8);
}

// A preview longer than the box: the box takes the largest size, the text wraps inside it, and the last line that
// shows ends with the ellipsis, whose dots are the rightmost ink of that line and sit low in it.
TEST_F(HintWindowTest, ClippedPreviewFillsTheLargestBoxAndEndsWithAnEllipsis) {
    const std::wstring text = Words(1500);
    const POINT pointer{40, 40};
    ShowPreview(text, pointer);
    const RECT work = WorkArea(pointer);
    // HintMaxSize gives the largest box for this work area and row height, which is the size the
    // clipped preview must fill.
    const Size most = HintMaxSize(kit::FromRECT(work), kItemHeight);
    const RECT box = WindowRect(hint_.Handle());
    // The lines wrap within the largest box's text area, each as long as its words allow.
    const SIZE word = Measure(font_, L"HHHH ", 1000, DT_CALCRECT | DT_SINGLELINE);
    ASSERT_LE(box.right - box.left, most.Width);
    // Greedy wrapping leaves at most one word's width unused on a line, so the box is narrower
    // than the largest box by less than a word plus the padding.
    ASSERT_GT(box.right - box.left, most.Width - word.cx - 8);
    ASSERT_EQ(box.bottom - box.top, most.Height);
    SaveScreenshot("hint_clipped_preview.png");

    // The capture is taken inside the 4-pixel padding, so neither the frame nor the padding is
    // ever counted as ink.
    const RECT inner{box.left + 4, box.top + 4, box.right - 4, box.bottom - 4};
    const int width = inner.right - inner.left;
    const int height = inner.bottom - inner.top;
    const std::vector<std::uint8_t> rgb = e2e::CaptureScreenRgb(inner);
    // The pixels are three bytes each, row by row, with no padding at the end of a row.
    ASSERT_EQ(rgb.size(), static_cast<std::size_t>(width * height * 3));
    const auto ink = [&](int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
        // Only dark pixels count as ink; the light background, with every channel at 225 or more,
        // never does.
        return rgb[i] < 128 && rgb[i + 1] < 128 && rgb[i + 2] < 128;
    };
    int lastInkRow = -1;
    for (int y = 0; y < height; ++y) {
        // The inner loop stops once a row has shown ink, and lastInkRow ends as the bottom-most
        // such row.
        for (int x = 0; x < width && lastInkRow != y; ++x) {
            if (ink(x, y)) {
                lastInkRow = y;
            }
        }
    }
    ASSERT_GE(lastInkRow, 0) << "no text painted";
    const SIZE line = Measure(font_, L"H", 1000, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_GT(lastInkRow, height - 2 * line.cy) << "the text reaches the bottom of the box";
    // The last line is taken to be one line height tall, ending at its lowest ink, and is clamped
    // at the top of the capture.
    const int lineTop = std::max(0, lastInkRow - static_cast<int>(line.cy) + 1);
    int rightmost = -1;
    // Columns are scanned from the right until one has ink within the last line's band.
    for (int x = width - 1; x >= 0 && rightmost < 0; --x) {
        for (int y = lineTop; y <= lastInkRow; ++y) {
            if (ink(x, y)) {
                rightmost = x;
                break;
            }
        }
    }
    ASSERT_GE(rightmost, 0);
    int inkTop = lastInkRow;
    // The two rightmost ink columns are used to find where the ink in that band starts.
    for (int x = std::max(0, rightmost - 1); x <= rightmost; ++x) {
        for (int y = lineTop; y <= lastInkRow; ++y) {
            if (ink(x, y)) {
                inkTop = std::min(inkTop, y);
            }
        }
    }
    // An H's stem spans the capital height; a dot is a few pixels at the base line.
    EXPECT_GT(inkTop, lastInkRow - (lastInkRow - lineTop) / 3) << "the last line does not end with dots";
}

TEST_F(HintWindowTest, PaintsItsFrameInTheSkinColourAndTheHintBackground) {
    ShowPreview(L"Colours", POINT{500, 200});
    const RECT box = WindowRect(hint_.Handle());
    const auto pixel = [](POINT at) {
        // The one-pixel capture returns three bytes, or CLR_INVALID if the capture fails, so a
        // failed read can never match a colour.
        const std::vector<std::uint8_t> rgb = e2e::CaptureScreenRgb(RECT{at.x, at.y, at.x + 1, at.y + 1});
        return rgb.size() == 3 ? RGB(rgb[0], rgb[1], rgb[2]) : CLR_INVALID;
    };
    // The outer corners carry the frame colour and the pixels one step inside carry the
    // background, so the frame is one pixel wide.
    EXPECT_EQ(pixel(POINT{box.left, box.top}), kFrame);
    EXPECT_EQ(pixel(POINT{box.right - 1, box.bottom - 1}), kFrame);
    EXPECT_EQ(pixel(POINT{box.left + 1, box.top + 1}), kBackground);
    EXPECT_EQ(pixel(POINT{box.right - 2, box.bottom - 2}), kBackground);
}

TEST_F(HintWindowTest, WindowTextIsTheHintTextEvenWhenLong) {
    // The 2003-character text fits within WindowTextOf's 4096-character buffer.
    const std::wstring text = std::wstring(2000, L'x') + L"...";
    hint_.SetHintText(text);
    EXPECT_EQ(WindowTextOf(hint_.Handle()), text);
    EXPECT_EQ(hint_.Text(), text);
}

TEST_F(HintWindowTest, ButtonHintIsOneLineBelowThePointerInsideTheWorkArea) {
    hint_.SetHintText(L"Minimize to Tray");
    const RECT work = WorkArea(POINT{0, 0});
    const SIZE need = Measure(font_, L"Minimize to Tray", 1000, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    const struct {
        POINT Pointer;
        LONG Left;
    } cases[] = {{{300, 15}, 300}, {{work.right - 5, 15}, work.right - (need.cx + 8)}};
    for (const auto& c : cases) {
        // The 20 passed here is the row height; the box top is expected exactly one such row below
        // the pointer.
        hint_.SetButtonHint(c.Pointer, 20);
        hint_.Show();
        PumpFor(100);
        const RECT box = WindowRect(hint_.Handle());
        EXPECT_EQ(box.left, c.Left);
        EXPECT_EQ(box.top, c.Pointer.y + 20);
        EXPECT_EQ(box.right - box.left, need.cx + 8);
        EXPECT_EQ(box.bottom - box.top, need.cy + 8);
    }
}

}  // namespace
}  // namespace norvane
