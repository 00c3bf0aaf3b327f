// The real Norvane.exe's hints from outside: resting the pointer on a text label shows its preview in a window of
// Norvane near the pointer that is never activated, leaving the label hides it, and a title button shows its hint
// after half a second; at 96 and 144 DPI, with screenshots.
#include "NorvaneFixture.h"

#include <gtest/gtest.h>

#include <chrono>

#include "core/BuiltInStrings.h"
#include "core/LanguageStrings.h"
#include "core/PreviewHint.h"
#include "core/TextInfo.h"

namespace norvane {
namespace {

using namespace e2e;
namespace fs = std::filesystem;

constexpr wchar_t kHintClass[] = L"NorvaneHint";

class NorvaneHintE2ETest : public NorvaneAppE2ETest {
  protected:
    static std::wstring DpiName() {
        const std::wstring dpi = EnvironmentValue(L"NORVANE_EXPECT_DPI");
        return dpi.empty() ? std::wstring(L"96") : dpi;
    }

    static int Scaled(int units, HWND window) {
        const int dpi = GetDpiForWindow(window) != 0 ? static_cast<int>(GetDpiForWindow(window)) : 96;
        return MulDiv(units, dpi, 96);
    }

    // The visible hint window of the process, or null.
    static HWND VisibleHint(const Running& running) {
        for (HWND window : TopLevelWindowsOfClass(kHintClass)) {
            DWORD processId = 0;
            GetWindowThreadProcessId(window, &processId);
            if (processId == running.Process.dwProcessId && IsWindowVisible(window)) {
                return window;
            }
        }
        return nullptr;
    }

    // The whole window text, however long: what a screen reader reads.
    static std::wstring LongWindowText(HWND window) {
        DWORD_PTR length = 0;
        SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length);
        std::wstring text(length + 1, L'\0');
        DWORD_PTR copied = 0;
        SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                            2000, &copied);
        text.resize(std::min<std::size_t>(copied, length));
        return text;
    }

    static POINT Cursor() {
        POINT cursor{};
        GetCursorPos(&cursor);
        return cursor;
    }

    // A library of one folder: two text steps, a keystroke and a click, and a text of 2500 characters.
    static void WriteLibrary(const fs::path& exe) {
        auto root = std::make_unique<DataItem>();
        DataItem& folder = root->Append(MakeFolder(u"Work", u"", kDefaultListWidth, 24));
        const KeyInfoList greeting{TKeyInfo::MakeText(u"Hello", 0), TKeyInfo::MakeText(u"World", 0)};
        folder.Append(MakeText(u"Greeting", EncodeTextInfo(greeting), 0));
        const KeyInfoList keys{TKeyInfo::MakeKeystroke(0x41, u"A", true, false, true, 0),
                               TKeyInfo::MakeMouse(kMouseLeftClick, 100, 200, 0)};
        folder.Append(MakeText(u"Keys", EncodeTextInfo(keys), 0));
        std::u16string letters;
        for (int i = 0; i < 2500; ++i) {
            letters += static_cast<char16_t>(i % 7 == 6 ? u' ' : u'a' + i % 26);
        }
        const KeyInfoList longText{TKeyInfo::MakeText(letters, 0)};
        folder.Append(MakeText(u"Long", EncodeTextInfo(longText), 0));
        WriteBytes(exe.parent_path() / L"Norvane.db", BuildDataFile(*root, u""));
    }

    static std::u16string ExpectedPreview(const KeyInfoList& steps) {
        const MouseKindNames names = ComputeLanguageStrings(BuiltInTable()).Shared.MouseKindNames;
        return PreviewHintText(TextInfoToPreview(EncodeTextInfo(steps), names));
    }

    // Rests the pointer on a point until the hint shows; the hint, or null.
    HWND RestUntilHint(const Running& running, POINT at) {
        MoveMouse(at);
        HWND hint = nullptr;
        Pump(4000, [&] { return (hint = VisibleHint(running)) != nullptr; });
        Pump(100);
        return hint;
    }
};

TEST_F(NorvaneHintE2ETest, HintsShowNearThePointerWithoutTakingTheForeground) {
    const fs::path exe = PrepareCopy(L"app");
    WriteLibrary(exe);
    Running& running = StartWithTarget(exe);
    ASSERT_NE(running.Main, nullptr);
    const Areas areas = FindAreas(running.Main);
    ASSERT_NE(areas.Texts, nullptr);
    const int itemHeight = Scaled(24, areas.Texts);

    // The preview of the first text, below its label row.
    const HWND hint = RestUntilHint(running, LabelPoint(areas.Texts, 0));
    ASSERT_NE(hint, nullptr) << "resting on a text label showed no preview";
    POINT pointer = Cursor();
    EXPECT_EQ(WindowText(hint), L"HelloWorld");
    RECT box = ScreenRect(hint);
    EXPECT_EQ(box.left, pointer.x);
    EXPECT_EQ(box.top, pointer.y + itemHeight + 8);
    EXPECT_NE(GetWindowLongPtrW(hint, GWL_EXSTYLE) & WS_EX_NOACTIVATE, 0);
    EXPECT_EQ(GetForegroundWindow(), target_) << "the preview took the foreground";
    EXPECT_EQ(GetFocus(), edit_);

    // Off the labels, onto the empty part of the text area: the preview goes.
    MoveMouse(LabelPoint(areas.Texts, 8));
    EXPECT_TRUE(Pump(2000, [&] { return !IsWindowVisible(hint); })) << "leaving the label left the preview";

    // The next labels: a keystroke and a click, then a long text cut at 2000 characters.
    ASSERT_EQ(RestUntilHint(running, LabelPoint(areas.Texts, 1)), hint);
    EXPECT_EQ(ToU16(WindowText(hint)), ExpectedPreview({TKeyInfo::MakeKeystroke(0x41, u"A", true, false, true, 0),
                                                        TKeyInfo::MakeMouse(kMouseLeftClick, 100, 200, 0)}));
    MoveMouse(LabelPoint(areas.Texts, 8));
    Pump(300);
    ASSERT_EQ(RestUntilHint(running, LabelPoint(areas.Texts, 2)), hint);
    const std::wstring longHint = LongWindowText(hint);
    ASSERT_EQ(longHint.size(), 2003u);
    EXPECT_EQ(longHint.substr(2000), L"...");
    EXPECT_EQ(GetForegroundWindow(), target_);
    SaveScreenshot((L"norvane_hint_preview_" + DpiName() + L".png").c_str());
    MoveMouse(LabelPoint(areas.Texts, 8));
    EXPECT_TRUE(Pump(2000, [&] { return !IsWindowVisible(hint); }));

    // The minimise button: no hint at once, its hint after half a second, below the pointer by the button strip.
    const TitleBar bar = FindTitleBar(running.Main);
    ASSERT_NE(bar.Buttons, nullptr);
    const RECT strip = ScreenRect(bar.Buttons);
    const POINT minimize{strip.left + Scaled(52 + 16, bar.Buttons), (strip.top + strip.bottom) / 2};
    MoveMouse(minimize);
    const auto entered = std::chrono::steady_clock::now();
    Pump(200);
    if (std::chrono::steady_clock::now() - entered < std::chrono::milliseconds(450)) {
        EXPECT_EQ(VisibleHint(running), nullptr) << "the button hint came before half a second";
    }
    ASSERT_EQ(RestUntilHint(running, minimize), hint) << "the minimise button showed no hint";
    pointer = Cursor();
    EXPECT_EQ(ToU16(WindowText(hint)), ComputeLanguageStrings(BuiltInTable()).MainWindow.ImageMinHint);
    box = ScreenRect(hint);
    EXPECT_EQ(box.left, pointer.x);
    EXPECT_EQ(box.top, pointer.y + Scaled(20, bar.Buttons));
    EXPECT_EQ(GetForegroundWindow(), target_) << "the button hint took the foreground";
    SaveScreenshot((L"norvane_hint_button_" + DpiName() + L".png").c_str());

    // A press on the button ends the hint: minimising leaves none behind.
    Click(minimize);
    EXPECT_TRUE(Pump(2000, [&] { return IsIconic(running.Main) && !IsWindowVisible(hint); }));
    Pump(800);
    EXPECT_FALSE(IsWindowVisible(hint)) << "a hint outlived the minimised window";
    Close(running);
    // The next test's window opens where this one was: the pointer goes where no button of it lies.
    MoveMouse(POINT{GetSystemMetrics(SM_CXSCREEN) - 5, GetSystemMetrics(SM_CYSCREEN) - 5});
    Pump(100);
}

}  // namespace
}  // namespace norvane
