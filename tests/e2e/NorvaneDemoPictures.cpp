// The demo window's pictures, taken from the real Norvane.exe playing texts into a program: runs only when
// NORVANE_DEMO_PICTURES names the folder to write them to (scripts/demo-pictures.sh does), and is skipped otherwise.
// Norvane shows its first-run library in its own (Chinese) interface; the pictures are 1034 x 778 pixels at 96 DPI.
#include "NorvaneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ProductInfo.h"
#include "platform/win32/UniqueHandle.h"

namespace norvane {
namespace {

using namespace e2e;

// The part of the screen a picture shows, the size of the demo window's page area; away from the screen's top left
// corner, where Wine keeps a small window of its own.
constexpr RECT kPictureRect{200, 120, 200 + 1034, 120 + 778};
// Norvane's place (in the settings file) and the program's, side by side inside the picture.
constexpr int kNorvaneLeft = kPictureRect.left + 24;
constexpr int kNorvaneTop = kPictureRect.top + 24;
constexpr int kNorvaneWidth = 430;
constexpr int kNorvaneHeight = 540;
// The program window is 530 x 540 at (680,144). The app's own window is 430 x 540 at (224,144) and
// ends at x 654, which leaves a 26-pixel gap between them.
constexpr RECT kProgramRect{kPictureRect.left + 480, kPictureRect.top + 24, kPictureRect.left + 1010,
                            kPictureRect.top + 564};
// The band under both windows where each picture says what it shows.
constexpr RECT kCaptionRect{kPictureRect.left + 24, kPictureRect.top + 584, kPictureRect.left + 1010,
                            kPictureRect.top + 760};
// The virtual-key code of F1; kF1 + 2 is F3.
constexpr int kF1 = 0x70;
constexpr wchar_t kProgramClass[] = L"NorvaneDemoProgram";
constexpr wchar_t kBackdropClass[] = L"NorvaneDemoBackdrop";
constexpr COLORREF kBackdropColor = RGB(38, 70, 103);

// What the backdrop says under the windows.
std::wstring& BackdropCaption() {
    // A function-local static, so the caption that Picture sets is still there when BackdropProc
    // paints later. There is one caption per process.
    static std::wstring caption;
    return caption;
}

// The backdrop behind both windows: a plain desktop colour with the picture's caption in its lower part.
LRESULT CALLBACK BackdropProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_MOUSEACTIVATE) {
        // Clicks on the backdrop do not activate it, so the program keeps the foreground and the
        // focus.
        return MA_NOACTIVATE;
    }
    if (message != WM_PAINT) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(window, &paint);
    RECT client{};
    GetClientRect(window, &client);
    // The brush and font are freed when the paint handler returns. select is declared after font,
    // so it is destroyed before the font.
    const UniqueBrush brush(CreateSolidBrush(kBackdropColor));
    FillRect(dc, &client, brush.Get());
    // A negative height asks for a character height of 24 pixels.
    const UniqueFont font(CreateFontW(-24, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0,
                                      ANTIALIASED_QUALITY, 0, L"Tahoma"));
    const SelectGuard select(dc, font.Get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    RECT band = kCaptionRect;
    // kCaptionRect is in screen coordinates. The backdrop sits at kPictureRect, so this offset
    // turns the band into client coordinates: 24,584 to 1010,760.
    OffsetRect(&band, -kPictureRect.left, -kPictureRect.top);
    const std::wstring& caption = BackdropCaption();
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &band,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    EndPaint(window, &paint);
    return 0;
}

std::wstring Wide(std::u16string_view text) {
    // Widens each char16_t unit on its own; on Windows wchar_t is 16 bits, so UTF-16 text passes
    // through unchanged.
    return std::wstring(text.begin(), text.end());
}

class NorvaneDemoPictures : public NorvaneAppE2ETest {
  protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp, so the base fixture's SetUp and the folder creation run
        // only when the variable is set.
        folder_ = EnvironmentValue(L"NORVANE_DEMO_PICTURES");
        if (folder_.empty()) {
            GTEST_SKIP() << "NORVANE_DEMO_PICTURES names no folder for the demo pictures";
        }
        NorvaneAppE2ETest::SetUp();
        fs::create_directories(fs::path(folder_));
    }

    void TearDown() override {
        // Null when CreateProgram never ran or stopped at one of its asserts.
        if (program_ != nullptr) {
            DestroyWindow(program_);
        }
        if (backdrop_ != nullptr) {
            DestroyWindow(backdrop_);
        }
        NorvaneAppE2ETest::TearDown();
    }

    // A copy of Norvane placed left of the program, started on its first-run library.
    Running& StartNorvane() {
        const fs::path exe = PrepareCopy(L"app");
        // Written before the start so the app's first run takes this place and size: Left=224,
        // Top=144, Width=430, Height=540.
        std::ofstream settings(exe.parent_path() / L"Settings.ini", std::ios::binary);
        settings << "[General]\r\nLeft=" << kNorvaneLeft << "\r\nTop=" << kNorvaneTop << "\r\nWidth=" << kNorvaneWidth
                 << "\r\nHeight=" << kNorvaneHeight << "\r\n";
        settings.close();
        Running& running = StartAndWait(exe);
        // Past start-up: the labels are built and the hotkeys bound.
        Pump(2000);
        return running;
    }

    // The program the texts go to: a window with one labelled edit box per caption (one tall box when there is a
    // single caption without text).
    void CreateProgram(const wchar_t* title, const std::vector<std::wstring>& captions) {
        WNDCLASSEXW backdropClass{};
        backdropClass.cbSize = sizeof backdropClass;
        backdropClass.lpfnWndProc = BackdropProc;
        backdropClass.hInstance = GetModuleHandleW(nullptr);
        backdropClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        backdropClass.lpszClassName = kBackdropClass;
        // In a second test of the same run the class is already registered. The failed
        // registration is ignored, and CreateWindowExW uses the existing class.
        RegisterClassExW(&backdropClass);
        // The backdrop is created without activation and is a tool window, so it does not take the
        // foreground.
        backdrop_ =
            CreateWindowExW(WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, kBackdropClass, L"", WS_POPUP | WS_VISIBLE,
                            kPictureRect.left, kPictureRect.top, kPictureRect.right - kPictureRect.left,
                            kPictureRect.bottom - kPictureRect.top, nullptr, nullptr, backdropClass.hInstance, nullptr);
        ASSERT_NE(backdrop_, nullptr);
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        // COLOR_BTNFACE + 1 is the documented way to use a system colour as the class brush.
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = kProgramClass;
        RegisterClassExW(&windowClass);
        program_ =
            CreateWindowExW(0, kProgramClass, title, WS_CAPTION | WS_THICKFRAME | WS_VISIBLE, kProgramRect.left,
                            kProgramRect.top, kProgramRect.right - kProgramRect.left,
                            kProgramRect.bottom - kProgramRect.top, nullptr, nullptr, windowClass.hInstance, nullptr);
        ASSERT_NE(program_, nullptr);
        RECT client{};
        GetClientRect(program_, &client);
        const HFONT font = CreateFontW(-15, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0,
                                       CLEARTYPE_QUALITY, 0, L"Tahoma");
        fields_.clear();
        // A single empty caption makes one edit filling the client area. ES_WANTRETURN lets Enter
        // insert a line break there, so texts separated by Enter arrive joined by "\r\n".
        if (captions.size() == 1 && captions[0].empty()) {
            fields_.push_back(CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                                              WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, 0,
                                              0, client.right, client.bottom, program_, nullptr, nullptr, nullptr));
        } else {
            // Labels are 90 pixels wide at x 20, and fields run from x 114 to 20 pixels short of
            // the right edge. With three captions the fields start at 24, 68 and 112, and the last
            // one is 110 high.
            int top = 24;
            for (const std::wstring& caption : captions) {
                const HWND label = CreateWindowExW(0, L"STATIC", caption.c_str(), WS_CHILD | WS_VISIBLE, 20, top + 4,
                                                   90, 24, program_, nullptr, nullptr, nullptr);
                SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
                // Compares addresses, so only the last caption gets the tall multiline field, even
                // if two captions have the same text.
                const bool tall = &caption == &captions.back();
                fields_.push_back(CreateWindowExW(
                    WS_EX_CLIENTEDGE, L"EDIT", L"",
                    WS_CHILD | WS_VISIBLE | WS_TABSTOP | (tall ? ES_MULTILINE | ES_AUTOVSCROLL : ES_AUTOHSCROLL), 114,
                    top, client.right - 114 - 20, tall ? 110 : 28, program_, nullptr, nullptr, nullptr));
                top += tall ? 126 : 44;
            }
        }
        for (const HWND field : fields_) {
            SendMessageW(field, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        }
        SetForegroundWindow(program_);
        SetFocus(fields_.front());
        // Passing program_ as the insert-after window puts the backdrop directly below the program
        // in the z-order, so it stays behind both windows.
        SetWindowPos(backdrop_, program_, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        Pump(400);
        // The steps that follow paste into the focused field, so they need the program in front.
        ASSERT_EQ(GetForegroundWindow(), program_) << "the program could not take the foreground";
    }

    // The program's own message loop: Tab moves between its fields as a dialog's would.
    bool PumpProgram(DWORD ms, const std::function<bool()>& done = {}) const { return Pump(ms, done, program_); }

    std::wstring FieldText(std::size_t index) const { return WindowText(fields_[index]); }

    // Saves what the screen shows now, with the caption under the windows.
    void Picture(const std::wstring& name, const std::wstring& caption) {
        // The caption is set before the backdrop is invalidated so the repaint draws the new text;
        // the 300 ms pump lets it paint before the capture.
        BackdropCaption() = caption;
        InvalidateRect(backdrop_, nullptr, TRUE);
        PumpProgram(300);
        const std::wstring path = folder_ + L"\\" + name + L".png";
        // Captures the 1034 x 778 picture area.
        ASSERT_TRUE(SavePng(path, CaptureScreenRgb(kPictureRect, true), kPictureRect.right - kPictureRect.left,
                            kPictureRect.bottom - kPictureRect.top))
            << ToUtf8(path);
    }

    // Rests the pointer on a text label until its preview shows.
    void RestOn(HWND area, int row) {
        // Approaches the label from below and to the left, rests on it, then moves 2 pixels right,
        // so the pointer is seen moving onto the label and over it.
        const POINT at = LabelPoint(area, row);
        MoveMouse(POINT{at.x - 30, at.y + 40});
        PumpProgram(150);
        MoveMouse(at);
        PumpProgram(150);
        MoveMouse(POINT{at.x + 2, at.y});
        ASSERT_TRUE(PumpProgram(3000,
                                [] {
                                    // The preview counts as shown once the first top-level window
                                    // of this class is visible.
                                    return !TopLevelWindowsOfClass(L"NorvaneHint").empty() &&
                                           IsWindowVisible(TopLevelWindowsOfClass(L"NorvaneHint").front());
                                }))
            << "no preview of row " << row;
        PumpProgram(200);
    }

    bool WaitForField(std::size_t index, const std::wstring& expected) {
        // Waits up to 5 s for the field to hold exactly the expected text.
        return PumpProgram(5000, [&] { return FieldText(index) == expected; });
    }

    void TypeKey(WORD key) {
        TapKey(key);
        PumpProgram(200);
    }

    std::wstring folder_;
    HWND backdrop_ = nullptr;
    HWND program_ = nullptr;
    std::vector<HWND> fields_;
};

TEST_F(NorvaneDemoPictures, SingleTexts) {
    CreateProgram(L"\u6587\u6863 - \u793a\u4f8b\u7a0b\u5e8f", {L""});
    // The program is made foreground again after the app starts, because the app's start-up may
    // take the foreground.
    Running& running = StartNorvane();
    ASSERT_NE(running.Main, nullptr);
    SetForegroundWindow(program_);
    SetFocus(fields_.front());
    // The pointer rests over the program, away from the app's window.
    MoveMouse(POINT{kProgramRect.left + 200, kProgramRect.top + 200});
    Picture(
        L"single-1",
        L"Norvane \u5728\u5de6\u8fb9\uff0c\u53f3\u8fb9\u662f\u6b63\u5728\u8f93\u5165\u6587\u5b57\u7684\u7a0b\u5e8f");

    const Areas areas = FindAreas(running.Main);
    ASSERT_NE(areas.Texts, nullptr);
    // Rows 0, 1 and 2 of the first-run library paste these three texts, in that order.
    const std::wstring web = Wide(kProductWebAddress);
    const std::wstring mail = Wide(kProductSupportMail);
    const std::wstring about = Wide(kProductDescription);
    RestOn(areas.Texts, 0);
    Picture(L"single-2",
            L"\u9f20\u6807\u505c\u5728\u6587\u672c\u4e0a\uff0c\u53ef\u4ee5\u9884\u89c8\u5b83\u7684\u5185\u5bb9");
    Click(LabelPoint(areas.Texts, 0));
    ASSERT_TRUE(WaitForField(0, web)) << ToUtf8(FieldText(0));
    Picture(L"single-3",
            L"\u5355\u51fb\u6587\u672c\uff0c\u5b83\u5c31\u88ab\u7c98\u8d34\u5230\u6b63\u5728\u8f93\u5165\u7684\u7a0b"
            L"\u5e8f\u4e2d");

    // Enter between texts puts each one on its own line, hence the "\r\n" in the expected text.
    TypeKey(VK_RETURN);
    RestOn(areas.Texts, 1);
    Picture(L"single-4", L"\u505c\u5728\u53e6\u4e00\u4e2a\u6587\u672c\u4e0a\uff0c\u9884\u89c8\u5b83\u7684\u5185\u5bb9");
    Click(LabelPoint(areas.Texts, 1));
    ASSERT_TRUE(WaitForField(0, web + L"\r\n" + mail)) << ToUtf8(FieldText(0));
    Picture(L"single-5",
            L"\u5355\u51fb\u540e\u7c98\u8d34\uff0c\u8f93\u5165\u7126\u70b9\u4e00\u76f4\u7559\u5728\u539f\u6765\u7684"
            L"\u7a0b\u5e8f\u4e2d");

    TypeKey(VK_RETURN);
    RestOn(areas.Texts, 2);
    Picture(L"single-6", L"\u6bcf\u4e2a\u6587\u672c\u53f3\u8fb9\u7684\u7ea2\u5b57\u662f\u5b83\u7684\u5feb\u6377\u952e");
    // The third text's hotkey, with the pointer away from Norvane: the keyboard alone plays it.
    MoveMouse(POINT{kProgramRect.left + 300, kProgramRect.top + 300});
    PumpProgram(300);
    // F3 plays the third text. The pointer was moved away first, so only the hotkey can have done
    // it.
    TypeKey(kF1 + 2);
    ASSERT_TRUE(WaitForField(0, web + L"\r\n" + mail + L"\r\n" + about)) << ToUtf8(FieldText(0));
    Picture(L"single-7",
            L"\u6309 F3\uff0c\u4e0d\u7528\u9f20\u6807\u4e5f\u80fd\u7c98\u8d34\u7b2c\u4e09\u4e2a\u6587\u672c");

    TypeKey(VK_RETURN);
    // F1 plays the first text again, after the three already in the box.
    TypeKey(kF1);
    ASSERT_TRUE(WaitForField(0, web + L"\r\n" + mail + L"\r\n" + about + L"\r\n" + web)) << ToUtf8(FieldText(0));
    Picture(L"single-8", L"\u6309 F1\uff0c\u518d\u6b21\u7c98\u8d34\u7b2c\u4e00\u4e2a\u6587\u672c");

    // The label menu, where texts are made and changed.
    const POINT label = LabelPoint(areas.Texts, 3);
    MoveMouse(label);
    PumpProgram(150);
    // Right button down and up as separate events at the label's point.
    MouseButton(MOUSEEVENTF_RIGHTDOWN);
    MouseButton(MOUSEEVENTF_RIGHTUP);
    ASSERT_TRUE(PumpProgram(3000, [&] {
        for (HWND window : TopLevelWindowsOf(running.Process.dwProcessId)) {
            const auto marker = static_cast<std::uintptr_t>(GetWindowLongPtrW(window, GWLP_USERDATA));
            // The same marker range that IsMenuWindow in the menu helpers checks.
            if (marker >= 0x20000000 && marker <= 0x2FFFFFFE) {
                return true;
            }
        }
        return false;
    })) << "the label menu did not open";
    // Moves the pointer below and right of the label before the picture is taken.
    MoveMouse(POINT{label.x + 30, label.y + 40});
    Picture(L"single-9",
            L"\u53f3\u952e\u5355\u51fb\u6587\u672c\uff0c\u53ef\u4ee5\u65b0\u5efa\u3001\u7f16\u8f91\u3001\u91cd\u547d"
            L"\u540d\u548c\u5220\u9664\u6587\u672c");
    // Closes the menu before the app is shut down.
    TapKey(VK_ESCAPE);
    PumpProgram(300);
    Close(running);
}

TEST_F(NorvaneDemoPictures, MultipleTexts) {
    // Three captions: two one-line fields and a tall last one.
    CreateProgram(L"\u8054\u7cfb\u4eba - \u793a\u4f8b\u7a0b\u5e8f",
                  {L"\u7f51\u7ad9:", L"\u90ae\u7bb1:", L"\u7b80\u4ecb:"});
    Running& running = StartNorvane();
    ASSERT_NE(running.Main, nullptr);
    SetForegroundWindow(program_);
    SetFocus(fields_.front());
    MoveMouse(POINT{kProgramRect.left + 200, kProgramRect.top + 360});
    Picture(L"multiple-1",
            L"\u4e00\u4e2a\u8868\u5355\u6709\u51e0\u4e2a\u8f93\u5165\u6846\uff0c\u5149\u6807\u5728\u7b2c\u4e00\u4e2a"
            L"\u8f93\u5165\u6846\u4e2d");

    const Areas areas = FindAreas(running.Main);
    ASSERT_NE(areas.Texts, nullptr);
    RestOn(areas.Texts, 3);
    Picture(L"multiple-2",
            L"\u4e00\u4e2a\u6587\u672c\u53ef\u4ee5\u5305\u542b\u591a\u6bb5\u6587\u5b57\u548c\u6309\u952e\uff0c\u4f8b"
            L"\u5982 Tab");
    // Row 3's text moves on from field to field while playing. The Tab handling in PumpProgram
    // makes that possible, so the program's loop is pumped.
    Click(LabelPoint(areas.Texts, 3));
    // Waits for the last field, then checks the first two. On a timeout all three fields are
    // printed.
    ASSERT_TRUE(PumpProgram(8000, [&] { return FieldText(2) == Wide(kProductDescription); }))
        << ToUtf8(FieldText(0)) << " | " << ToUtf8(FieldText(1)) << " | " << ToUtf8(FieldText(2));
    EXPECT_EQ(FieldText(0), Wide(kProductWebAddress));
    EXPECT_EQ(FieldText(1), Wide(kProductSupportMail));
    Picture(L"multiple-3", L"\u5355\u51fb\u4e00\u6b21\uff0c\u6240\u6709\u8f93\u5165\u6846\u90fd\u586b\u597d\u4e86");
    Close(running);
}

}  // namespace
}  // namespace norvane
