// The real Norvane.exe playing texts: global hotkeys and label clicks type into a target program that keeps the
// focus, hotkeys held elsewhere are passed over, drags reorder and move texts in the saved library, and the folder
// column scrolls.
#include "NorvaneFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <iostream>

#include "core/ProductInfo.h"

namespace norvane {
namespace {

using namespace e2e;
namespace fs = std::filesystem;

constexpr int kItemHeight = 24;  // at 96 DPI
constexpr int kRowPitch = kItemHeight + 1;
constexpr int kListWidth = 200;
constexpr int kF1 = 0x70;

std::wstring Wide(std::u16string_view text) {
    return std::wstring(text.begin(), text.end());
}

void PressKey(WORD virtualKey) {
    INPUT inputs[2]{};
    inputs[0].type = INPUT_KEYBOARD;
    inputs[0].ki.wVk = virtualKey;
    inputs[1].type = INPUT_KEYBOARD;
    inputs[1].ki.wVk = virtualKey;
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, inputs, sizeof(INPUT));
}

// What a text step does, done by hand: the text on the clipboard and Ctrl+V to the focused program.
bool PasteByHand(HWND owner, const std::wstring& text) {
    if (!OpenClipboard(owner)) {
        return false;
    }
    EmptyClipboard();
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    bool placed = false;
    if (memory != nullptr) {
        if (void* target = GlobalLock(memory)) {
            std::memcpy(target, text.c_str(), bytes);
            GlobalUnlock(memory);
            placed = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
        }
        if (!placed) {
            GlobalFree(memory);
        }
    }
    CloseClipboard();
    if (!placed) {
        return false;
    }
    INPUT inputs[4]{};
    const WORD keys[4] = {VK_CONTROL, 'V', 'V', VK_CONTROL};
    for (int i = 0; i < 4; ++i) {
        inputs[i].type = INPUT_KEYBOARD;
        inputs[i].ki.wVk = keys[i];
        inputs[i].ki.dwFlags = i >= 2 ? KEYEVENTF_KEYUP : 0;
    }
    SendInput(4, inputs, sizeof(INPUT));
    return true;
}

class NorvaneLabelsE2ETest : public NorvaneAppE2ETest {
  protected:
    // The density the run was started for, as screenshot names and figures show it.
    static std::wstring DpiName() {
        const std::wstring dpi = EnvironmentValue(L"NORVANE_EXPECT_DPI");
        return dpi.empty() ? std::wstring(L"96") : dpi;
    }

    void Drag(POINT from, POINT to) {
        MoveMouse(from);
        Pump(150);
        MouseButton(MOUSEEVENTF_LEFTDOWN);
        Pump(150);
        for (int step = 1; step <= 10; ++step) {
            MoveMouse(POINT{from.x + (to.x - from.x) * step / 10, from.y + (to.y - from.y) * step / 10});
            Pump(60);
        }
        Pump(150);
        MouseButton(MOUSEEVENTF_LEFTUP);
        Pump(500);
    }

    static std::unique_ptr<DataItem> LoadLibrary(const fs::path& dataFile) {
        auto root = std::make_unique<DataItem>();
        Win32FileStore store;
        LoadDataFromFile(store, dataFile, u"", *root);
        return root;
    }

    static void WriteSettings(const fs::path& exe, const std::string& lines) {
        std::ofstream out(exe.parent_path() / L"Settings.ini", std::ios::binary);
        out << "[General]\r\n" << lines;
    }
};

TEST_F(NorvaneLabelsE2ETest, HotkeysAndLabelClicksPlayTheSelectedFoldersTexts) {
    Running& running = StartWithTarget(PrepareCopy(L"app"));
    ASSERT_NE(running.Main, nullptr);
    SaveScreenshot((L"norvane_labels_" + DpiName() + L".png").c_str());

    auto pressed = std::chrono::steady_clock::now();
    PressKey(kF1);
    const long long f1 = WaitForText(Wide(kProductWebAddress), pressed);
    EXPECT_GE(f1, 0) << "F1 did not type the first text; the target holds \"" << ToUtf8(EditText()) << "\"";
    ReportFigure("hotkey press to text in the target: " + std::to_string(f1) + " ms (F1, " + ToUtf8(DpiName()) +
                 " DPI)");

    ClearEdit();
    pressed = std::chrono::steady_clock::now();
    PressKey(kF1 + 1);
    const long long f2 = WaitForText(Wide(kProductSupportMail), pressed);
    EXPECT_GE(f2, 0) << "F2 did not type the second text";
    ReportFigure("hotkey press to text in the target: " + std::to_string(f2) + " ms (F2, " + ToUtf8(DpiName()) +
                 " DPI)");

    // The same path without Norvane, for comparison: what is left above it is Norvane's own share.
    ClearEdit();
    const std::wstring byHand = L"pasted by hand";
    pressed = std::chrono::steady_clock::now();
    ASSERT_TRUE(PasteByHand(target_, byHand));
    const long long bare = WaitForText(byHand, pressed);
    EXPECT_GE(bare, 0) << "the bare paste did not reach the target";
    ReportFigure("bare clipboard paste into the target: " + std::to_string(bare) + " ms (" + ToUtf8(DpiName()) +
                 " DPI, against " + std::to_string(f1) + " ms and " + std::to_string(f2) + " ms by hotkey)");

    ClearEdit();
    const Areas areas = FindAreas(running.Main);
    ASSERT_NE(areas.Texts, nullptr);
    Click(LabelPoint(areas.Texts, 2));
    EXPECT_GE(WaitForText(Wide(kProductDescription), std::chrono::steady_clock::now()), 0)
        << "clicking the third label did not play it";
    EXPECT_EQ(GetForegroundWindow(), target_) << "clicking a label took the foreground";
    EXPECT_EQ(GetFocus(), edit_);
    Close(running);
}

TEST_F(NorvaneLabelsE2ETest, AHotkeyHeldElsewhereIsPassedOverAndSwitchingHotkeysOffFreesThem) {
    // This process holds F2 before Norvane starts.
    CreateTarget();
    ASSERT_TRUE(RegisterHotKey(target_, 1, 0, kF1 + 1));
    const fs::path exe = PrepareCopy(L"app");
    Running& running = StartBesideTarget(exe);
    ASSERT_NE(running.Main, nullptr);

    // The second text now has F3.
    PressKey(kF1 + 2);
    EXPECT_GE(WaitForText(Wide(kProductSupportMail), std::chrono::steady_clock::now()), 0)
        << "F3 did not play the second text";
    const Areas areas = FindAreas(running.Main);
    ASSERT_NE(areas.Texts, nullptr);
    // The red hotkey texts at the labels' right ends: rows 1 to 4 all carry one.
    RECT textArea = ScreenRect(areas.Texts);
    for (int row = 0; row < 4; ++row) {
        const POINT left = LabelPoint(areas.Texts, row);
        const RECT strip{left.x, left.y - 6, textArea.left + kListWidth, left.y + 6};
        EXPECT_GT(CountReddish(e2e::CaptureScreenRgb(strip)), 5) << "no red hotkey text on row " << row;
    }
    SaveScreenshot(L"norvane_labels_f2_held.png");
    UnregisterHotKey(target_, 1);

    // Switching hotkeys off through the label menu frees F1: this process can take it.
    MoveMouse(LabelPoint(areas.Texts, 6));
    Pump(100);
    MouseButton(MOUSEEVENTF_RIGHTDOWN);
    MouseButton(MOUSEEVENTF_RIGHTUP);
    HWND menu = nullptr;
    ASSERT_TRUE(Pump(3000, [&] {
        for (HWND window : TopLevelWindowsOf(running.Process.dwProcessId)) {
            const auto marker = static_cast<std::uintptr_t>(GetWindowLongPtrW(window, GWLP_USERDATA));
            if (marker >= 0x20000000 && marker <= 0x2FFFFFFE) {
                menu = window;
                return true;
            }
        }
        return false;
    })) << "the label menu did not open";
    // New Folder..., New Text..., -, Show Folder, List Width..., -, Enable Shortcut Keys: the fifth entry after two
    // separators.
    const RECT menuRect = ScreenRect(menu);
    Click(POINT{menuRect.left + 40, menuRect.top + 3 + 4 * 24 + 2 * 11 + 12});
    EXPECT_TRUE(Pump(3000, [menu] { return !IsWindowVisible(menu); }));
    Pump(300);
    ClearEdit();
    EXPECT_TRUE(Pump(2000, [this] {
        if (RegisterHotKey(target_, 2, 0, kF1)) {
            UnregisterHotKey(target_, 2);
            return true;
        }
        return false;
    })) << "F1 stayed registered after the hotkeys were switched off";
    PressKey(kF1);
    Pump(800);
    EXPECT_EQ(EditText(), L"") << "F1 still played a text";
    Close(running);
}

TEST_F(NorvaneLabelsE2ETest, DragsReorderTextsAndMoveATextToAnotherFolderInTheSavedLibrary) {
    const fs::path exe = PrepareCopy(L"app");
    const fs::path dataFile = exe.parent_path() / L"Norvane.db";
    {
        Running& running = StartAndWait(exe);
        ASSERT_NE(running.Main, nullptr);
        Pump(1500);
        const Areas areas = FindAreas(running.Main);
        ASSERT_NE(areas.Texts, nullptr);
        // Third text onto the first.
        Drag(LabelPoint(areas.Texts, 2), LabelPoint(areas.Texts, 0));
        std::unique_ptr<DataItem> root = LoadLibrary(dataFile);
        const DataItem& examples = root->ChildAt(root->Count() - 1);
        ASSERT_EQ(examples.Count(), 4u);
        EXPECT_EQ(examples.ChildAt(0).Caption, u"简介");
        EXPECT_EQ(examples.ChildAt(1).Caption, u"网站");
        EXPECT_EQ(examples.ChildAt(2).Caption, u"邮箱");

        // The fourth text onto the first folder's label.
        Drag(LabelPoint(areas.Texts, 3), LabelPoint(areas.Folders, 0));
        root = LoadLibrary(dataFile);
        EXPECT_EQ(root->ChildAt(root->Count() - 1).Count(), 3u);
        ASSERT_EQ(root->ChildAt(0).Count(), 1u);
        EXPECT_EQ(root->ChildAt(0).ChildAt(0).Caption, u"多个文本信息");
        Close(running);
    }
    // After a restart the reordered folder shows the moved text first: a click on the first label plays it.
    Running& running = StartWithTarget(exe);
    ASSERT_NE(running.Main, nullptr);
    Click(LabelPoint(FindAreas(running.Main).Texts, 0));
    EXPECT_GE(WaitForText(Wide(kProductDescription), std::chrono::steady_clock::now()), 0);
    Close(running);
}

TEST_F(NorvaneLabelsE2ETest, FolderScrollBarAppearsInAShortWindowAndItsArrowMovesOneRow) {
    const fs::path exe = PrepareCopy(L"app");
    auto root = std::make_unique<DataItem>();
    for (int i = 1; i <= 12; ++i) {
        const std::u16string name = u"Folder " + std::u16string(1, static_cast<char16_t>(u'A' + i - 1));
        root->Append(MakeFolder(name, name, kListWidth, kItemHeight));
    }
    Win32FileStore store;
    SaveDataToFile(store, *root, exe.parent_path() / L"Norvane.db", u"");
    // 260 units high: the folder column's view is far below the 301 pixels of twelve folders.
    WriteSettings(exe, "Height=260\r\nSelectedFolder=0\r\n");

    Running& running = StartAndWait(exe);
    ASSERT_NE(running.Main, nullptr);
    Pump(1500);
    const Areas areas = FindAreas(running.Main);
    ASSERT_NE(areas.Folders, nullptr);
    HWND bar = nullptr;
    for (HWND child : Descendants(areas.Folders)) {
        if (ClassNameOf(child) == L"NorvaneFlowScrollBar" && IsWindowVisible(child)) {
            bar = child;
        }
    }
    ASSERT_NE(bar, nullptr) << "no folder scroll bar with 12 folders in a short window";
    const RECT barRect = ScreenRect(bar);
    const RECT before = ScreenRect(areas.Folders);
    const std::vector<std::uint8_t> top =
        e2e::CaptureScreenRgb(RECT{before.left, before.top, barRect.left, before.top + 2 * kRowPitch});
    // The down arrow at the bottom of the bar.
    Click(POINT{(barRect.left + barRect.right) / 2, barRect.bottom - 8});
    Pump(500);
    SaveScreenshot(L"norvane_folders_scrolled.png");
    const std::vector<std::uint8_t> after =
        e2e::CaptureScreenRgb(RECT{before.left, before.top - kRowPitch, barRect.left, before.top + kRowPitch});
    // What stood in the second row now stands in the first: the captures of the two rows line up one row higher.
    const int width = barRect.left - before.left;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3 * kRowPitch;
    ASSERT_EQ(top.size(), after.size());
    const std::vector<std::uint8_t> secondRowBefore(top.begin() + static_cast<std::ptrdiff_t>(rowBytes), top.end());
    const std::vector<std::uint8_t> firstRowAfter(after.begin() + static_cast<std::ptrdiff_t>(rowBytes), after.end());
    EXPECT_EQ(secondRowBefore, firstRowAfter) << "the down arrow did not move the folders by one row";

    // A click on the top row now selects the second folder, which the settings keep.
    Click(LabelPoint(areas.Folders, 0));
    Pump(300);
    Close(running);
    std::string settings;
    for (const std::uint8_t c : ReadBytes(exe.parent_path() / L"Settings.ini")) {
        if (c != 0) {
            settings += static_cast<char>(c);
        }
    }
    EXPECT_NE(settings.find("SelectedFolder=1"), std::string::npos) << settings;
}

TEST_F(NorvaneLabelsE2ETest, ShowHideHotkeyMinimisesAndRestoresTheWindow) {
    const fs::path exe = PrepareCopy(L"app");
    WriteSettings(exe, "ShowHideHotkey=F12\r\n");
    Running& running = StartAndWait(exe);
    ASSERT_NE(running.Main, nullptr);
    Pump(1500);
    PressKey(kF1 + 11);
    EXPECT_TRUE(Pump(3000, [&running] { return IsIconic(running.Main) != FALSE; })) << "F12 did not minimise";
    PressKey(kF1 + 11);
    EXPECT_TRUE(Pump(3000, [&running] { return !IsIconic(running.Main) && IsWindowVisible(running.Main); }))
        << "F12 did not restore";
    ShowWindow(running.Main, SW_HIDE);
    Pump(300);
    PressKey(kF1 + 11);
    EXPECT_TRUE(Pump(3000, [&running] { return IsWindowVisible(running.Main) != FALSE; })) << "F12 did not show";
    Close(running);
}

}  // namespace
}  // namespace norvane
