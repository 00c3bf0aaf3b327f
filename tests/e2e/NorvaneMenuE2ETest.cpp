// The real Norvane.exe's menus from outside: the main menu of the title bar's menu button and its Settings
// submenu, the closing rules, the tray menu's Exit, the skin dialog's live preview, the password change, the main
// window shut off while a dialog shows, and the library edited through the menus and the system's file dialogs.
#include "NorvaneMenuFixture.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "core/BuiltInStrings.h"
#include "core/ExchangeFile.h"
#include "core/KeyboardLayout.h"
#include "core/LanguageStrings.h"
#include "core/ProductInfo.h"
#include "core/StringTable.h"
#include "core/TextInfo.h"

namespace norvane {
namespace {

using namespace e2e;
namespace fs = std::filesystem;

TEST_F(NorvaneMenuE2ETest, MenuButtonOpensTheMainMenuBesideItWithoutTakingTheFocus) {
    CreateTarget();
    Running& running = StartAndWait(PrepareCopy(L"app"));
    ASSERT_NE(running.Main, nullptr);
    Pump(800);
    SetForegroundWindow(target_);
    Pump(300);

    const HWND menu = OpenMainMenu(running);
    ASSERT_NE(menu, nullptr) << "no menu window appeared";
    const RECT button = MenuButtonRect(running.Main);
    const RECT rect = ScreenRect(menu);
    EXPECT_EQ(rect.left, button.left);
    EXPECT_EQ(rect.top, button.bottom + 1);
    EXPECT_EQ(rect.bottom - rect.top, 2 + 2 + 8 * kRowHeight + 4 * kLineHeight + 3)
        << "eight entries and four separators";
    const LONG_PTR exStyle = GetWindowLongPtrW(menu, GWL_EXSTYLE);
    EXPECT_EQ(exStyle & (WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST),
              WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
    EXPECT_EQ(GetForegroundWindow(), target_) << "opening the menu took the foreground";

    // Resting on Settings opens its submenu to the right after half a second.
    const HWND sub = OpenSettings(running, menu);
    ASSERT_NE(sub, nullptr) << "the Settings submenu did not open";
    const RECT subRect = ScreenRect(sub);
    // Client widths leave out the 1-pixel frame: the submenu starts at the parent's client right edge less 2.
    EXPECT_EQ(subRect.left, rect.left + (rect.right - rect.left - 2) - 2);
    EXPECT_EQ(subRect.top, RowCentre(menu, kMainRows, kSettingsRow).y - kRowHeight / 2 - 3);
    SaveScreenshot(L"menu_open.png");

    // A press on a row keeps the menu; a press outside closes it, and the target keeps the focus throughout.
    Click(RowCentre(menu, kMainRows, kSettingsRow));
    Pump(400);
    EXPECT_TRUE(IsWindowVisible(menu)) << "a press on a row closed the menu";
    // The target's upper right corner lies beside the main window and above the open submenu. The menu hears a
    // press on another program by polling the buttons, so the press lasts as long as a hand's.
    const RECT targetRect = ScreenRect(target_);
    const POINT outside{targetRect.right - 60, targetRect.top + 40};
    ASSERT_EQ(GetAncestor(WindowFromPoint(outside), GA_ROOT), target_)
        << "the press would land on " << Describe(WindowFromPoint(outside), running.Main);
    MoveMouse(outside);
    Pump(50);
    MouseButton(MOUSEEVENTF_LEFTDOWN);
    Pump(150);
    MouseButton(MOUSEEVENTF_LEFTUP);
    EXPECT_TRUE(Pump(3000, [menu, sub] { return !IsWindowVisible(menu) && !IsWindowVisible(sub); }))
        << "a press outside did not close the menu";
    EXPECT_EQ(GetForegroundWindow(), target_);
    Close(running);
}

TEST_F(NorvaneMenuE2ETest, SubmenuOpensToTheLeftNearTheScreensRightEdge) {
    Running& running = StartAndWait(PrepareCopy(L"app"));
    ASSERT_NE(running.Main, nullptr);
    Pump(800);
    const RECT window = ScreenRect(running.Main);
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    SetWindowPos(running.Main, nullptr, screenWidth - (window.right - window.left), window.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump(500);

    const HWND menu = OpenMainMenu(running);
    ASSERT_NE(menu, nullptr);
    const HWND sub = OpenSettings(running, menu);
    ASSERT_NE(sub, nullptr);
    const RECT rect = ScreenRect(menu);
    const RECT subRect = ScreenRect(sub);
    // x = parent left - submenu client width + 2, and the submenu's frame adds 2 to its client width.
    EXPECT_EQ(subRect.right, rect.left + 2 + 2) << "the submenu does not open on the left";
    SaveScreenshot(L"menu_open_left.png");
    Close(running);
}

TEST_F(NorvaneMenuE2ETest, TrayMenuExitEndsTheProgramAndWritesTheSettings) {
    const fs::path exe = PrepareCopy(L"app");
    Running& running = StartAndWait(exe);
    ASSERT_NE(running.Main, nullptr);
    Pump(800);
    MoveMouse(POINT{800, 700});
    Pump(200);
    POINT pointer{};
    GetCursorPos(&pointer);
    // The tray icon's notification for a right button release.
    PostMessageW(running.Main, kTrayMessage, 1, WM_RBUTTONUP);
    std::vector<HWND> menus;
    ASSERT_TRUE(Pump(3000, [&] { return !(menus = MenuWindows(running.Process.dwProcessId)).empty(); }))
        << "the tray menu did not open";
    const RECT rect = ScreenRect(menus.front());
    EXPECT_EQ(rect.left, pointer.x);
    EXPECT_EQ(rect.top, pointer.y - (kRowHeight + 6)) << "the tray menu opens above the pointer";
    EXPECT_EQ(rect.bottom - rect.top, 2 + 2 + kRowHeight + 3) << "one entry";
    Click(RowCentre(menus.front(), 0));
    DWORD exitCode = 1;
    ASSERT_TRUE(HasExited(running, kExitTimeoutMs, &exitCode)) << "Exit did not end the program";
    EXPECT_EQ(exitCode, 0u);
    EXPECT_TRUE(fs::exists(exe.parent_path() / L"Settings.ini")) << "the settings were not written on the way out";
}

TEST_F(NorvaneMenuE2ETest, SkinDialogPreviewsAtOnceAndCancelRestores) {
    const fs::path exe = PrepareCopy(L"app");
    Running& running = StartAndWait(exe);
    ASSERT_NE(running.Main, nullptr);
    Pump(800);
    EXPECT_EQ(TitleColour(running.Main), RGB(0x4D, 0x92, 0xD9)) << "a first start shows the first skin";

    const auto openSkinDialog = [&] { return OpenSettingsDialog(running, kSkinColorRow); };

    HWND dialog = openSkinDialog();
    ASSERT_NE(dialog, nullptr) << "the skin dialog did not open";
    // The seventh swatch of the first row shows #FF8A0E.
    const std::optional<POINT> orange = FindColour(ScreenRect(dialog), RGB(0xFF, 0x8A, 0x0E));
    ASSERT_TRUE(orange.has_value()) << "no orange swatch in the dialog";
    Click(*orange);
    EXPECT_TRUE(Pump(3000, [&] { return TitleColour(running.Main) == RGB(0xFF, 0x8A, 0x0E); }))
        << "the title bar did not take the clicked skin at once";
    Pump(300);
    SaveScreenshot(L"skin_dialog.png");
    PostMessageW(dialog, WM_CLOSE, 0, 0);
    EXPECT_TRUE(Pump(3000, [dialog] { return !IsWindow(dialog); }));
    EXPECT_TRUE(Pump(3000, [&] { return TitleColour(running.Main) == RGB(0x4D, 0x92, 0xD9); }))
        << "cancelling did not bring the former skin back";
    // The dialog's modality has ended once the main window takes input again; only then does the menu button answer.
    EXPECT_TRUE(Pump(3000, [&] { return IsWindowEnabled(running.Main) != FALSE; }));

    // Ok keeps the second swatch and writes its key.
    dialog = openSkinDialog();
    ASSERT_NE(dialog, nullptr);
    const std::optional<POINT> purple = FindColour(ScreenRect(dialog), RGB(0xAC, 0x8B, 0xBE));
    ASSERT_TRUE(purple.has_value());
    Click(*purple);
    Pump(300);
    PostMessageW(FindPushButton(dialog, true), BM_CLICK, 0, 0);
    EXPECT_TRUE(Pump(3000, [dialog] { return !IsWindow(dialog); }));
    EXPECT_TRUE(Pump(3000, [&] { return SettingsText(exe).find("SkinColor=12487596") != std::string::npos; }))
        << "Ok did not write the chosen skin: " << SettingsText(exe);
    EXPECT_EQ(TitleColour(running.Main), RGB(0xAC, 0x8B, 0xBE));
    Close(running);
}

TEST_F(NorvaneMenuE2ETest, PasswordChangeProtectsTheFileAndAnEmptyOneRemovesTheLogin) {
    const fs::path exe = PrepareCopy(L"app");
    const fs::path dataFile = exe.parent_path() / L"Norvane.db";
    {
        Running& running = StartAndWait(exe);
        ASSERT_NE(running.Main, nullptr);
        Pump(800);
        ChangePassword(running, L"", L"secret");
        Close(running);
    }
    Win32FileStore store;
    DataItem root;
    EXPECT_NO_THROW(LoadDataFromFile(store, dataFile, u"SECRET", root)) << "the file does not open with SECRET";
    EXPECT_EQ(root.Count(), kDefaultFolderCount) << "the library was not saved whole";
    {
        Running& running = StartAndWait(exe);
        ASSERT_NE(running.Main, nullptr);
        const HWND login = WaitForOtherWindow(running, kStartTimeoutMs);
        ASSERT_NE(login, nullptr) << "the next start did not ask for the password";
        Pump(800);
        const HWND edit = ChildWithText(login, L"Edit", L"");
        ASSERT_NE(edit, nullptr);
        for (const wchar_t ch : std::wstring(L"secret")) {
            PostMessageW(edit, WM_CHAR, ch, 1);
        }
        Pump(300);
        PostMessageW(FindPushButton(login, true), BM_CLICK, 0, 0);
        ASSERT_TRUE(Pump(5000, [login] { return !IsWindow(login) || !IsWindowVisible(login); }));
        Pump(500);
        ChangePassword(running, L"secret", L"");
        Close(running);
    }
    {
        Running& running = StartAndWait(exe);
        ASSERT_NE(running.Main, nullptr);
        Pump(1500);
        EXPECT_EQ(WaitForOtherWindow(running, 0), nullptr) << "an empty password still asks for a login";
        Close(running);
    }
    EXPECT_TRUE(IsPasswordCorrect(ReadBytes(dataFile), u""));
}

// Whether upper comes before lower in the z-order of the top-level windows.
bool IsAbove(HWND upper, HWND lower) {
    for (HWND below = GetWindow(upper, GW_HWNDNEXT); below != nullptr; below = GetWindow(below, GW_HWNDNEXT)) {
        if (below == lower) {
            return true;
        }
    }
    return false;
}

// While a dialog shows the main window takes no input: a click on a text label plays nothing, neither into the
// program that had the focus nor into the dialog's focused box, and the dialog stays above the main window.
// Closing the dialog gives the foreground back to that program.
TEST_F(NorvaneMenuE2ETest, ALabelClickWhileChangePasswordShowsPlaysNothing) {
    CreateTarget();
    Running& running = StartAndWait(PrepareCopy(L"app"));
    ASSERT_NE(running.Main, nullptr);
    Pump(1500);
    SetForegroundWindow(target_);
    SetFocus(edit_);
    Pump(300);
    const HWND dialog = OpenChangePassword(running);
    ASSERT_NE(dialog, nullptr) << "the change password dialog did not open";
    Pump(500);
    // Without a password in force the first box is disabled and the new password box has the focus.
    const HWND newPassword = EditsTopToBottom(dialog)[1];
    for (const wchar_t ch : std::wstring(L"AB")) {
        PostMessageW(newPassword, WM_CHAR, ch, 1);
    }
    Click(TextLabelPoint(running.Main, 0));
    Pump(1500);
    SaveScreenshot(L"label_click_under_change_password.png");
    EXPECT_EQ(WindowText(edit_), L"") << "the label's text reached the target program";
    EXPECT_EQ(WindowText(newPassword), L"AB") << "the label's text reached the dialog";
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_FALSE(IsWindowEnabled(running.Main));
    EXPECT_TRUE(IsAbove(dialog, running.Main)) << "the main window came over the dialog";

    PostMessageW(dialog, WM_CLOSE, 0, 0);
    EXPECT_TRUE(Pump(5000, [dialog] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }));
    EXPECT_TRUE(Pump(3000, [&] { return IsWindowEnabled(running.Main) != FALSE; }));
    EXPECT_TRUE(Pump(3000, [&] { return GetForegroundWindow() == target_; }))
        << "the foreground went to " << Describe(GetForegroundWindow(), running.Main);
    Close(running);
}

// A press on a text label while a menu is open only closes the menu, from the main menu and the label menu alike;
// the next click plays.
TEST_F(NorvaneMenuE2ETest, APressOnATextLabelWhileAMenuIsOpenOnlyClosesTheMenu) {
    CreateTarget();
    Running& running = StartAndWait(PrepareCopy(L"app"));
    ASSERT_NE(running.Main, nullptr);
    Pump(1500);
    const auto openLabelMenu = [&]() -> HWND {
        RightClick(TextLabelPoint(running.Main, 3));
        std::vector<HWND> menus;
        Pump(3000, [&] { return !(menus = MenuWindows(running.Process.dwProcessId)).empty(); });
        return menus.empty() ? nullptr : menus.front();
    };
    const struct {
        const char* Name;
        std::function<HWND()> Open;
    } openers[] = {{"the main menu", [&] { return OpenMainMenu(running); }}, {"the label menu", openLabelMenu}};
    const std::wstring firstText(kProductWebAddress.begin(), kProductWebAddress.end());
    for (const auto& opener : openers) {
        SetWindowTextW(edit_, L"");
        SetForegroundWindow(target_);
        SetFocus(edit_);
        Pump(300);
        const HWND menu = opener.Open();
        ASSERT_NE(menu, nullptr) << opener.Name << " did not open";
        Click(TextLabelPoint(running.Main, 0));
        EXPECT_TRUE(Pump(3000, [menu] { return !IsWindowVisible(menu); }))
            << "a press on a text label left " << opener.Name << " open";
        Pump(1000);
        EXPECT_EQ(WindowText(edit_), L"") << "the press that closed " << opener.Name << " played a text";
        Click(TextLabelPoint(running.Main, 0));
        EXPECT_TRUE(Pump(5000, [&] { return WindowText(edit_) == firstText; }))
            << "the click after " << opener.Name << " closed did not play; the target holds \""
            << ToUtf8(WindowText(edit_)) << "\"";
    }
    Close(running);
}

// The run message of a second start, a left click on the tray icon and the show/hide hotkey bring an open dialog
// forward; the main window neither covers it nor goes away.
TEST_F(NorvaneMenuE2ETest, TheRunMessageATrayClickAndTheShowHideHotkeyBringAnOpenDialogForward) {
    CreateTarget();
    const fs::path exe = PrepareCopy(L"app");
    {
        std::ofstream out(exe.parent_path() / L"Settings.ini", std::ios::binary);
        out << "[General]\r\nShowHideHotkey=F12\r\n";
    }
    Running& running = StartAndWait(exe);
    ASSERT_NE(running.Main, nullptr);
    Pump(1500);
    const HWND dialog = OpenChangePassword(running);
    ASSERT_NE(dialog, nullptr) << "the change password dialog did not open";
    const struct {
        const char* Name;
        std::function<void()> Send;
    } triggers[] = {
        {"the second start",
         [&] {
             Running& second = Start(exe);
             EXPECT_TRUE(HasExited(second, kExitTimeoutMs)) << "the second start kept running";
         }},
        {"the tray icon's left click", [&] { PostMessageW(running.Main, kTrayMessage, 1, WM_LBUTTONUP); }},
        {"the show/hide hotkey", [] { TapKey(VK_F12); }},
    };
    // The dialog's activation settles first: Wine may still give it the focus the system handed it.
    Pump(1000);
    const RECT targetRect = ScreenRect(target_);
    for (const auto& trigger : triggers) {
        // The user goes to the other program, as a click there lets it, and stays there a moment.
        for (int attempt = 0; attempt < 3 && GetForegroundWindow() != target_; ++attempt) {
            Click(POINT{targetRect.right - 100, targetRect.bottom - 40});
            Pump(300);
            SetForegroundWindow(target_);
            SetFocus(edit_);
            Pump(1000);
        }
        ASSERT_EQ(GetForegroundWindow(), target_) << "the target program could not take the foreground from "
                                                  << Describe(GetForegroundWindow(), running.Main);
        trigger.Send();
        EXPECT_TRUE(Pump(3000, [dialog] { return GetForegroundWindow() == dialog; }))
            << trigger.Name << " gave the foreground to " << Describe(GetForegroundWindow(), running.Main);
        Pump(500);
        EXPECT_TRUE(IsWindowVisible(dialog)) << trigger.Name;
        EXPECT_TRUE(IsWindowVisible(running.Main) && !IsIconic(running.Main)) << trigger.Name << " hid the main window";
        EXPECT_TRUE(IsAbove(dialog, running.Main)) << trigger.Name << " brought the main window over the dialog";
    }
    SaveScreenshot(L"dialog_brought_forward.png");
    PostMessageW(dialog, WM_CLOSE, 0, 0);
    EXPECT_TRUE(Pump(5000, [dialog] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }));
    Close(running);
}

// Exit from the tray menu while a dialog shows: the dialog ends as Cancel, its command unwinds, and the program
// ends normally with the window's real position and size in the settings.
TEST_F(NorvaneMenuE2ETest, ExitFromTheTrayWhileADialogShowsEndsWithTheRealGeometry) {
    const struct {
        const wchar_t* Folder;
        int Row;
    } dialogs[] = {{L"shortcut-keys", kSelectShortcutKeysRow}, {L"change-password", kChangePasswordRow}};
    for (const auto& [folder, row] : dialogs) {
        const fs::path exe = PrepareCopy(folder);
        Running& running = StartAndWait(exe);
        ASSERT_NE(running.Main, nullptr);
        Pump(1500);
        const RECT placed{160, 140, 160 + 620, 140 + 430};
        SetWindowPos(running.Main, nullptr, placed.left, placed.top, placed.right - placed.left,
                     placed.bottom - placed.top, SWP_NOZORDER | SWP_NOACTIVATE);
        Pump(300);
        ASSERT_NE(OpenSettingsDialog(running, row), nullptr) << "no dialog opened from row " << row;
        MoveMouse(POINT{800, 700});
        Pump(200);
        const HWND tray = OpenTrayMenu(running);
        ASSERT_NE(tray, nullptr) << "the tray menu did not open while a dialog shows";
        Click(RowCentre(tray, 0));
        DWORD exitCode = 1;
        ASSERT_TRUE(HasExited(running, kExitTimeoutMs, &exitCode)) << "Exit did not end the program, row " << row;
        EXPECT_EQ(exitCode, 0u);
        EXPECT_TRUE(SettingsHoldGeometry(exe, placed)) << SettingsText(exe);
    }
}

// Auto hide in one run: started with the setting on, the window waits above the top edge with its bottom 4 pixels on
// screen; the pointer on that strip brings it down, moving away keeps it, a press in another program sends it up; a
// label click sends it up and plays; the Settings entry turns it off and on again. Between, the idle wake-ups of the
// program are measured with auto hide on (retracted and revealed) and off.
TEST_F(NorvaneMenuE2ETest, AutoHideRetractsRevealsAndFollowsItsSettingsEntry) {
    const fs::path exe = PrepareCopy(L"app");
    {
        std::ofstream settings(exe.parent_path() / L"Settings.ini", std::ios::binary);
        settings << "[General]\r\nAutoHide=1\r\n";
    }
    CreateTarget();
    Running& running = StartAndWait(exe);
    ASSERT_NE(running.Main, nullptr);
    // Idle wake-ups per second over `ms` while nothing happens: a figure, never asserted.
    const auto idleWakeups = [folder = exe.parent_path().parent_path().filename().wstring()](DWORD ms) {
        const std::optional<long long> before = VoluntaryContextSwitches(folder);
        const ULONGLONG start = GetTickCount64();
        Pump(ms);
        const std::optional<long long> after = VoluntaryContextSwitches(folder);
        const double seconds = static_cast<double>(GetTickCount64() - start) / 1000.0;
        return before && after ? static_cast<double>(*after - *before) / seconds : -1.0;
    };
    const auto top = [&running] { return ScreenRect(running.Main).top; };
    const auto height = [&running] { return ScreenRect(running.Main).bottom - ScreenRect(running.Main).top; };
    const auto retracted = [&] { return top() == 4 - height(); };
    EXPECT_TRUE(Pump(5000, retracted)) << "the window did not start retracted; its top is " << top();
    SetForegroundWindow(target_);
    SetFocus(edit_);
    const RECT targetRect = ScreenRect(target_);
    const POINT inTarget{targetRect.left + 300, targetRect.top + 200};
    MoveMouse(inTarget);
    Pump(1000);
    SaveScreenshot(L"auto_hide_retracted.png");
    const double idleOn = idleWakeups(3000);

    const RECT strip = ScreenRect(running.Main);
    const POINT onStrip{strip.left + 200, 1};
    // The pointer comes up to the strip as a hand brings it: a few moves, the last on the strip.
    const auto revealByStrip = [&] {
        for (const int y : {60, 20, 2, 1}) {
            MoveMouse(POINT{onStrip.x, y});
            Pump(50);
        }
        return Pump(3000, [&] { return top() == 0; });
    };
    EXPECT_TRUE(revealByStrip()) << "the pointer on the strip did not bring the window down";
    MoveMouse(inTarget);
    Pump(500);
    EXPECT_EQ(top(), 0) << "moving the pointer away retracted the window";
    const double idleRevealed = idleWakeups(2000);
    // A press held as long as a hand holds it: the window polls the buttons while revealed.
    MouseButton(MOUSEEVENTF_LEFTDOWN);
    Pump(200);
    MouseButton(MOUSEEVENTF_LEFTUP);
    EXPECT_TRUE(Pump(3000, retracted)) << "a press in the target did not send the window up";
    EXPECT_EQ(GetForegroundWindow(), target_);

    // A label click sends the window up at once and still plays into the target.
    SetWindowTextW(edit_, L"");
    ASSERT_TRUE(revealByStrip());
    Click(TextLabelPoint(running.Main, 0));
    EXPECT_TRUE(Pump(3000, retracted)) << "a label click did not send the window up";
    const std::wstring firstText(kProductWebAddress.begin(), kProductWebAddress.end());
    EXPECT_TRUE(Pump(5000, [&] { return WindowText(edit_) == firstText; }))
        << "the label click did not play; the target holds \"" << ToUtf8(WindowText(edit_)) << "\"";
    EXPECT_EQ(GetForegroundWindow(), target_);

    // The Settings entry, chosen while revealed: the menu works, and auto hide goes off with the window in view.
    const auto chooseAutoHide = [&] {
        const HWND menu = OpenMainMenu(running);
        EXPECT_NE(menu, nullptr) << "the main menu did not open";
        const HWND sub = menu != nullptr ? OpenSettings(running, menu) : nullptr;
        EXPECT_NE(sub, nullptr) << "the Settings submenu did not open";
        if (sub == nullptr) {
            return false;
        }
        Click(RowCentre(sub, kSettingsRows, kAutoHideRow));
        return Pump(3000, [menu] { return !IsWindowVisible(menu); });
    };
    ASSERT_TRUE(revealByStrip());
    ASSERT_TRUE(chooseAutoHide()) << "the Settings entry could not be chosen while revealed";
    Pump(500);
    EXPECT_EQ(top(), 0) << "turning auto hide off moved the window";
    EXPECT_TRUE(Pump(3000, [&] { return SettingsText(exe).find("AutoHide=0") != std::string::npos; }))
        << SettingsText(exe);
    MoveMouse(inTarget);
    MouseButton(MOUSEEVENTF_LEFTDOWN);
    Pump(200);
    MouseButton(MOUSEEVENTF_LEFTUP);
    Pump(500);
    EXPECT_EQ(top(), 0) << "with auto hide off a press outside sent the window up";
    Pump(1000);
    const double idleOff = idleWakeups(3000);

    ASSERT_TRUE(chooseAutoHide());
    EXPECT_TRUE(Pump(3000, retracted)) << "turning auto hide on did not send the window up";
    EXPECT_TRUE(Pump(3000, [&] { return SettingsText(exe).find("AutoHide=1") != std::string::npos; }))
        << SettingsText(exe);

    const auto figure = [](double perSecond) {
        return perSecond < 0 ? std::string("not measured") : std::to_string(static_cast<int>(perSecond + 0.5)) + "/s";
    };
    ReportFigure("idle wake-ups of Norvane.exe: " + figure(idleOff) + " with auto hide off, " + figure(idleOn) +
                 " with auto hide on (retracted), " + figure(idleRevealed) + " revealed");
    Close(running);
}

// The label menu: New Folder..., New Text..., -, Show Folder, List Width..., -, Enable Shortcut Keys, Select
// Shortcut Keys..., -, Rename..., Edit..., -, Delete, Delete All.
const std::vector<Row> kLabelRows = {Row::Entry, Row::Entry, Row::Line,  Row::Entry, Row::Entry,
                                     Row::Line,  Row::Entry, Row::Entry, Row::Line,  Row::Entry,
                                     Row::Entry, Row::Line,  Row::Entry, Row::Entry};
constexpr int kRenameRow = 9;
constexpr int kDeleteRow = 12;
constexpr int kExportRow = 3;
constexpr int kImportRow = 4;
// The system dialogs' file name box (edt1) and, where a dialog has none, its combo box (cmb13).
constexpr int kFileNameEdit = 0x480;
constexpr int kFileNameCombo = 0x47c;

std::string Joined(const std::vector<std::u16string>& shape) {
    std::string text;
    for (const std::u16string& line : shape) {
        text += std::string(line.begin(), line.end()) + " | ";
    }
    return text;
}

class NorvaneLibraryE2ETest : public NorvaneMenuE2ETest {
  protected:
    // Captions of the library in tree order, "Folder:text,text". The program may be swapping the file in just then:
    // the read is tried again for a while.
    static std::vector<std::u16string> LibraryShape(const fs::path& dataFile) {
        DataItem root;
        Win32FileStore store;
        for (int attempt = 0;; ++attempt) {
            try {
                root.Clear();
                LoadDataFromFile(store, dataFile, u"", root);
                break;
            } catch (const std::exception&) {
                if (attempt == 20) {
                    throw;
                }
                Pump(100);
            }
        }
        std::vector<std::u16string> shape;
        for (std::size_t i = 0; i < root.Count(); ++i) {
            std::u16string line = root.ChildAt(i).Caption + u":";
            for (std::size_t j = 0; j < root.ChildAt(i).Count(); ++j) {
                line += (j > 0 ? u"," : u"") + root.ChildAt(i).ChildAt(j).Caption;
            }
            shape.push_back(line);
        }
        return shape;
    }

    // The menu the right click on `point` opens, or null.
    HWND RightClickMenu(const Running& running, POINT point) {
        RightClick(point);
        std::vector<HWND> menus;
        Pump(3000, [&] { return !(menus = MenuWindows(running.Process.dwProcessId)).empty(); });
        // The menu settles before a row is pressed, as a user's eye would let it.
        Pump(300);
        return menus.empty() ? nullptr : menus.front();
    }

    // The first window of the process that is neither the main window nor a menu, once one shows.
    HWND WaitForDialog(const Running& running) { return WaitForNewWindow(running, {}); }

    // A label-menu command on the label at `point` that asks a question: the question box, or null.
    HWND LabelMenuCommand(const Running& running, POINT point, int row) {
        const HWND menu = RightClickMenu(running, point);
        if (menu == nullptr) {
            return nullptr;
        }
        Click(RowCentre(menu, kLabelRows, row));
        const HWND dialog = WaitForDialog(running);
        if (dialog == nullptr) {
            SaveScreenshot(L"library_no_dialog.png");
        }
        return dialog;
    }

    static std::wstring MessageText(HWND box) { return WindowText(GetDlgItem(box, 0xFFFF)); }

    // Presses a button of a dialog and waits until the dialog has gone.
    static bool Press(HWND dialog, int id) {
        PostMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
        return Pump(5000, [dialog] { return !IsWindow(dialog) || !IsWindowVisible(dialog); });
    }

    // The name dialogs' buttons have no dialog ids and their texts follow the language: Ok is the left one of the
    // two push buttons (the default style moves with the focus).
    static bool PressOk(HWND dialog) {
        HWND ok = nullptr;
        for (HWND child : Descendants(dialog)) {
            if (_wcsicmp(ClassNameOf(child).c_str(), L"Button") == 0 &&
                (ok == nullptr || ScreenRect(child).left < ScreenRect(ok).left)) {
                ok = child;
            }
        }
        PostMessageW(ok, BM_CLICK, 0, 0);
        return Pump(5000, [dialog] { return !IsWindow(dialog) || !IsWindowVisible(dialog); });
    }

    static HWND FileNameBox(HWND dialog) {
        const HWND edit = GetDlgItem(dialog, kFileNameEdit);
        return edit != nullptr ? edit : GetDlgItem(dialog, kFileNameCombo);
    }

    // Main menu > Export > the entry at row, or Import...; the system's file dialog, or null.
    HWND OpenExchangeDialog(const Running& running, std::optional<int> exportRow) {
        const HWND menu = OpenMainMenu(running);
        if (menu == nullptr) {
            return nullptr;
        }
        if (!exportRow) {
            Click(RowCentre(menu, kMainRows, kImportRow));
            return WaitForDialog(running);
        }
        const HWND sub = OpenSubmenu(running, menu, kExportRow);
        if (sub == nullptr) {
            return nullptr;
        }
        Click(RowCentre(sub, *exportRow));
        return WaitForDialog(running);
    }
};

// One run of the program: a text deleted after a No and a Yes frees its combination, a text renamed, a new folder
// refused in other letter case and then made, a folder that is not selected deleted while the selection stays,
// the current folder exported and imported again, and a damaged exchange file refused without a save.
TEST_F(NorvaneLibraryE2ETest, TheLibraryIsEditedFromTheMenus) {
    CreateTarget();
    const fs::path exe = PrepareCopy(L"library");
    const fs::path dataFile = exe.parent_path() / L"Norvane.db";
    {
        auto root = std::make_unique<DataItem>();
        DataItem& a = root->Append(MakeFolder(u"A", u"", kDefaultListWidth, 24));
        for (const char16_t* caption : {u"a1", u"a2", u"a3"}) {
            a.Append(MakeText(caption, u"", 24));
        }
        root->Append(MakeFolder(u"B", u"", kDefaultListWidth, 24)).Append(MakeText(u"b1", u"", 24));
        root->Append(MakeFolder(u"C", u"", kDefaultListWidth, 24)).Append(MakeText(u"c1", u"", 24));
        Win32FileStore store;
        SaveDataToFile(store, *root, dataFile, u"");
    }
    Running& running = StartAndWait(exe);
    ASSERT_NE(running.Main, nullptr);
    Pump(1500);
    const Areas areas = FindAreas(running.Main);
    ASSERT_NE(areas.Texts, nullptr);
    const auto hotkeyFree = [this](UINT key) {
        if (RegisterHotKey(target_, 7, 0, key)) {
            UnregisterHotKey(target_, 7);
            return true;
        }
        return false;
    };
    ASSERT_FALSE(hotkeyFree(VK_F2)) << "a2 holds F2 at start";
    // The program always applies the built-in table, in the system's language.
    const SharedStrings strings = ComputeLanguageStrings(BuiltInTable()).Shared;
    const auto question = [](const std::u16string& first, const std::u16string& name) {
        return ToWide(first + u"\r\n\u201C" + name + u"\u201D");
    };

    // Delete a2: No changes nothing, Yes deletes it and frees F2 while a3 keeps F3.
    HWND box = LabelMenuCommand(running, LabelPoint(areas.Texts, 1), kDeleteRow);
    ASSERT_NE(box, nullptr) << "no confirmation for Delete";
    EXPECT_EQ(MessageText(box), question(strings.Are_you_sure_you_want_to_delete_this_text_Str, u"a2"));
    EXPECT_EQ(WindowText(box), ToWide(strings.Confirm_Delete_Str));
    SaveScreenshot(L"confirm_delete.png");
    const std::vector<std::uint8_t> before = ReadBytes(dataFile);
    ASSERT_TRUE(Press(box, IDNO));
    Pump(500);
    EXPECT_EQ(ReadBytes(dataFile), before) << "No saved the library";
    box = LabelMenuCommand(running, LabelPoint(areas.Texts, 1), kDeleteRow);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(Press(box, IDYES));
    EXPECT_TRUE(Pump(3000, [&] { return LibraryShape(dataFile).front() == u"A:a1,a3"; }))
        << Joined(LibraryShape(dataFile));
    EXPECT_TRUE(Pump(2000, [&] { return hotkeyFree(VK_F2); })) << "the deleted text kept F2";
    EXPECT_FALSE(hotkeyFree(VK_F3)) << "the remaining text lost its combination";

    // Rename a1.
    HWND dialog = LabelMenuCommand(running, LabelPoint(areas.Texts, 0), kRenameRow);
    ASSERT_NE(dialog, nullptr) << "Rename opened no dialog";
    HWND name = FindWindowExW(dialog, nullptr, L"Edit", nullptr);
    ASSERT_NE(name, nullptr) << DescribeChildren(dialog);
    EXPECT_EQ(WindowText(name), L"a1");
    SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"First"));
    ASSERT_TRUE(PressOk(dialog)) << "Rename stayed open";
    EXPECT_TRUE(Pump(3000, [&] { return LibraryShape(dataFile).front() == u"A:First,a3"; }))
        << Joined(LibraryShape(dataFile));

    // New Folder: "b" exists as "B"; "New" is appended.
    const HWND menu = OpenMainMenu(running);
    ASSERT_NE(menu, nullptr);
    Click(RowCentre(menu, kMainRows, 0));
    dialog = WaitForDialog(running);
    ASSERT_NE(dialog, nullptr) << "New Folder opened no dialog";
    name = FindWindowExW(dialog, nullptr, L"Edit", nullptr);
    ASSERT_NE(name, nullptr);
    SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"b"));
    PostMessageW(FindPushButton(dialog, true), BM_CLICK, 0, 0);  // the Ok the dialog opened with
    box = nullptr;
    ASSERT_TRUE(Pump(5000, [&] { return (box = MessageBoxOf(running, dialog)) != nullptr; })) << "no refusal";
    EXPECT_EQ(MessageText(box), ToWide(strings.The_name_already_exists_Str));
    SaveScreenshot(L"new_folder_refused.png");
    ASSERT_TRUE(Press(box, IDOK));
    // The refusal has run its course once the name box has the focus back.
    EXPECT_TRUE(Pump(3000, [&] {
        GUITHREADINFO info{};
        info.cbSize = sizeof(info);
        return GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &info) && info.hwndFocus == name;
    })) << "the name box did not get the focus back";
    SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"New"));
    ASSERT_TRUE(PressOk(dialog)) << "New Folder stayed open";
    if (!Pump(3000, [&] { return LibraryShape(dataFile).size() == 4; })) {
        SaveScreenshot(L"library_no_new_folder.png");
        FAIL() << "no new folder: " << Joined(LibraryShape(dataFile));
    }
    EXPECT_EQ(LibraryShape(dataFile).back(), u"New:");

    // Select C, then delete B before it: C stays selected.
    Click(LabelPoint(areas.Folders, 2));
    Pump(500);
    box = LabelMenuCommand(running, LabelPoint(areas.Folders, 1), kDeleteRow);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageText(box), question(strings.Are_you_sure_you_want_to_delete_this_folder_Str, u"B"));
    ASSERT_TRUE(Press(box, IDYES));
    EXPECT_TRUE(Pump(3000, [&] { return LibraryShape(dataFile).size() == 3; })) << Joined(LibraryShape(dataFile));

    // Export the current folder, C, under the proposed name, and import it again: nothing is added.
    dialog = OpenExchangeDialog(running, 1);
    ASSERT_NE(dialog, nullptr) << "no save dialog";
    HWND fileName = FileNameBox(dialog);
    ASSERT_NE(fileName, nullptr) << DescribeChildren(dialog);
    EXPECT_EQ(WindowText(fileName), L"C");
    SaveScreenshot(L"export_dialog.png");
    const fs::path exported = exe.parent_path() / L"current.nvpak";
    const std::wstring typed = (exe.parent_path() / L"current").wstring();
    SendMessageW(fileName, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(typed.c_str()));
    ASSERT_TRUE(Press(dialog, IDOK)) << "the save dialog stayed open";
    ASSERT_TRUE(Pump(3000, [&] { return fs::exists(exported); })) << "no file with the default extension";
    const std::vector<ExchangeRecord> records = ReadExchangeRecords(ReadBytes(exported));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].Caption, u"C");
    EXPECT_EQ(records[1].Caption, u"c1");

    const std::vector<std::u16string> shape = LibraryShape(dataFile);
    dialog = OpenExchangeDialog(running, std::nullopt);
    ASSERT_NE(dialog, nullptr) << "no open dialog";
    fileName = FileNameBox(dialog);
    ASSERT_NE(fileName, nullptr) << DescribeChildren(dialog);
    SendMessageW(fileName, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(exported.wstring().c_str()));
    ASSERT_TRUE(Press(dialog, IDOK)) << "the open dialog stayed open";
    Pump(1000);
    EXPECT_EQ(LibraryShape(dataFile), shape) << "importing the folder's own export added something";

    // A damaged file: "Incorrect file format." and the data file untouched.
    std::vector<std::uint8_t> damaged = ReadBytes(exported);
    damaged[8] ^= 0x01;
    const fs::path damagedFile = exe.parent_path() / L"damaged.nvpak";
    WriteBytes(damagedFile, damaged);
    const std::vector<std::uint8_t> library = ReadBytes(dataFile);
    dialog = OpenExchangeDialog(running, std::nullopt);
    ASSERT_NE(dialog, nullptr);
    SendMessageW(FileNameBox(dialog), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(damagedFile.wstring().c_str()));
    ASSERT_TRUE(Press(dialog, IDOK));
    box = nullptr;
    ASSERT_TRUE(Pump(5000, [&] { return (box = MessageBoxOf(running, nullptr)) != nullptr; })) << "no format error";
    EXPECT_EQ(MessageText(box), ToWide(strings.Incorrect_file_format_Str));
    ASSERT_TRUE(Press(box, IDOK));
    EXPECT_EQ(ReadBytes(dataFile), library) << "a refused import changed the data file";

    Close(running);
    EXPECT_EQ(LibraryShape(dataFile), (std::vector<std::u16string>{u"A:First,a3", u"C:c1", u"New:"}));
    EXPECT_NE(SettingsText(exe).find("\nSelectedFolder=1\r"), std::string::npos)
        << "C, selected before B went, is not the selected folder: " << SettingsText(exe);
}

constexpr int kNewTextRow = 1;
constexpr int kEditRow = 10;

// The text editor and its step dialogs, driven as a person drives them: held clicks on their buttons and keys, a
// position captured by pointing and pressing Enter while another program has the focus.
class NorvaneEditorE2ETest : public NorvaneLibraryE2ETest {
  protected:
    static POINT Centre(HWND window) {
        const RECT rect = ScreenRect(window);
        return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }

    static void HeldClick(POINT screen) {
        MoveMouse(screen);
        Pump(50);
        INPUT input{};
        input.type = INPUT_MOUSE;
        input.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        SendInput(1, &input, sizeof(INPUT));
        Pump(100);
        input.mi.dwFlags = MOUSEEVENTF_LEFTUP;
        SendInput(1, &input, sizeof(INPUT));
        Pump(100);
    }

    static void HeldKey(WORD virtualKey) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = virtualKey;
        SendInput(1, &input, sizeof(INPUT));
        Pump(100);
        input.ki.dwFlags = KEYEVENTF_KEYUP;
        SendInput(1, &input, sizeof(INPUT));
        Pump(100);
    }

    static HWND StepList(HWND editor) { return FindWindowExW(editor, nullptr, L"SysListView32", nullptr); }

    static int RowCount(HWND list) { return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); }

    // The push buttons of a window, top to bottom and then left to right.
    static std::vector<HWND> PushButtons(HWND window) {
        std::vector<HWND> buttons;
        for (HWND child : Descendants(window)) {
            const LONG_PTR type = GetWindowLongPtrW(child, GWL_STYLE) & BS_TYPEMASK;
            if (_wcsicmp(ClassNameOf(child).c_str(), L"Button") == 0 && IsWindowVisible(child) &&
                (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON)) {
                buttons.push_back(child);
            }
        }
        std::sort(buttons.begin(), buttons.end(), [](HWND a, HWND b) {
            const RECT ra = ScreenRect(a);
            const RECT rb = ScreenRect(b);
            return ra.top != rb.top ? ra.top < rb.top : ra.left < rb.left;
        });
        return buttons;
    }

    // The editor's right column: Add Text, Add Tab Key, Add Enter Key, Other Key, then the five mouse buttons.
    static std::vector<HWND> RightColumn(HWND editor) {
        const RECT list = ScreenRect(StepList(editor));
        std::vector<HWND> column;
        for (HWND button : PushButtons(editor)) {
            if (ScreenRect(button).left >= list.right && ScreenRect(button).top < list.bottom) {
                column.push_back(button);
            }
        }
        return column;
    }

    // Ok and Cancel of a window's bottom row, left to right.
    static std::vector<HWND> BottomButtons(HWND window) {
        std::vector<HWND> buttons = PushButtons(window);
        std::vector<HWND> bottom;
        const RECT client = ScreenRect(window);
        for (HWND button : buttons) {
            if (ScreenRect(button).bottom > client.bottom - (client.bottom - client.top) / 8) {
                bottom.push_back(button);
            }
        }
        std::sort(bottom.begin(), bottom.end(), [](HWND a, HWND b) { return ScreenRect(a).left < ScreenRect(b).left; });
        return bottom;
    }

    // The centre of the on-screen key with this code (the first of its kind) in the keystroke dialog.
    static std::optional<POINT> KeyCentre(HWND keyDialog, std::uint8_t virtualKey) {
        const UINT dpi = GetDpiForWindow(keyDialog) != 0 ? GetDpiForWindow(keyDialog) : 96;
        const int wide = MulDiv(kKeyboardWidth, static_cast<int>(dpi), 96);
        HWND panel = nullptr;
        for (HWND child : DirectChildren(keyDialog)) {
            const RECT rect = ScreenRect(child);
            if (std::abs((rect.right - rect.left) - wide) <= 2) {
                panel = child;
            }
        }
        if (panel == nullptr) {
            return std::nullopt;
        }
        for (const KeyboardKey& key : KeyboardKeys()) {
            if (key.VirtualKey == virtualKey) {
                const int top = KeyboardRowTop(key.Row);
                const int bottom = KeyboardRowTop(key.Row + key.Rows - 1) + kKeyboardKeyHeight;
                POINT point{MulDiv(key.Left + key.Width / 2, static_cast<int>(dpi), 96),
                            MulDiv((top + bottom) / 2, static_cast<int>(dpi), 96)};
                ClientToScreen(panel, &point);
                return point;
            }
        }
        return std::nullopt;
    }

    std::wstring DpiSuffix(HWND window) const {
        const UINT dpi = GetDpiForWindow(window);
        return L"_" + std::to_wstring(dpi != 0 ? dpi : 96) + L".png";
    }

    // The text info of the text named `caption`, read from the data file; none while the program swaps it in.
    static std::optional<std::u16string> TextInfoOf(const fs::path& dataFile, const std::u16string& caption) {
        DataItem root;
        Win32FileStore store;
        try {
            LoadDataFromFile(store, dataFile, u"", root);
        } catch (const std::exception&) {
            return std::nullopt;
        }
        for (std::size_t i = 0; i < root.Count(); ++i) {
            for (std::size_t j = 0; j < root.ChildAt(i).Count(); ++j) {
                if (root.ChildAt(i).ChildAt(j).Caption == caption) {
                    return root.ChildAt(i).ChildAt(j).Hint;
                }
            }
        }
        return std::nullopt;
    }
};

// One run: "New Text..." composes a text step, Tab, Enter, Ctrl with the numeric pad's 1 and a left click captured
// by pointing and pressing Enter while another program has the focus (its other keys reach it, the Enter does
// not); the library holds exactly those steps; "Edit..." shows them and the keystroke dialog marks the step's key.
TEST_F(NorvaneEditorE2ETest, ATextIsComposedCapturedAndEditedThroughTheEditor) {
    CreateTarget();
    const fs::path exe = PrepareCopy(L"editor");
    const fs::path dataFile = exe.parent_path() / L"Norvane.db";
    {
        Win32FileStore store;
        SaveDataToFile(store, *LibraryWithOneText(), dataFile, u"");
    }
    Running& running = StartAndWait(exe);
    ASSERT_NE(running.Main, nullptr);
    Pump(1500);
    const LanguageStrings strings = ComputeLanguageStrings(BuiltInTable());

    // Main menu > New Text...
    const HWND menu = OpenMainMenu(running);
    ASSERT_NE(menu, nullptr);
    Click(RowCentre(menu, kMainRows, kNewTextRow));
    const HWND editor = WaitForNewWindow(running, {});
    ASSERT_NE(editor, nullptr) << "New Text... opened no window";
    ASSERT_NE(StepList(editor), nullptr) << DescribeChildren(editor);
    EXPECT_EQ(WindowText(editor), ToWide(strings.TextEditor.NewCaption));
    const HWND nameBox = FindWindowExW(editor, nullptr, L"Edit", nullptr);
    ASSERT_NE(nameBox, nullptr);
    const std::wstring name = WindowText(nameBox);
    EXPECT_EQ(name, ToWide(strings.TextEditor.TextStr + u" (1)"));
    std::vector<HWND> column = RightColumn(editor);
    ASSERT_EQ(column.size(), 9u) << DescribeChildren(editor);

    // Add Text...: the text dialog, a text typed, Ok.
    HeldClick(Centre(column[0]));
    HWND dialog = WaitForNewWindow(running, {editor});
    ASSERT_NE(dialog, nullptr) << "Add Text opened no dialog";
    const HWND memo = FindWindowExW(dialog, nullptr, L"Edit", nullptr);
    ASSERT_NE(memo, nullptr) << DescribeChildren(dialog);
    for (const wchar_t ch : std::wstring(L"Hello, Norvane")) {
        PostMessageW(memo, WM_CHAR, ch, 1);
    }
    Pump(300);
    SaveScreenshot((L"e2e_step_text" + DpiSuffix(dialog)).c_str());
    std::vector<HWND> bottom = BottomButtons(dialog);
    ASSERT_GE(bottom.size(), 2u) << DescribeChildren(dialog);
    HeldClick(Centre(bottom[bottom.size() - 2]));
    ASSERT_TRUE(Pump(3000, [dialog] { return !IsWindow(dialog); })) << "the text dialog stayed open";

    // Add Tab Key, Add Enter Key.
    HeldClick(Centre(column[1]));
    HeldClick(Centre(column[2]));

    // Other Key...: Ctrl ticked, then the numeric pad's 1.
    HeldClick(Centre(column[3]));
    dialog = WaitForNewWindow(running, {editor});
    ASSERT_NE(dialog, nullptr) << "Other Key opened no dialog";
    const HWND ctrl = ChildWithText(dialog, L"Button", L"Ctrl");
    ASSERT_NE(ctrl, nullptr) << DescribeChildren(dialog);
    HeldClick(Centre(ctrl));
    EXPECT_EQ(SendMessageW(ctrl, BM_GETCHECK, 0, 0), BST_CHECKED);
    SaveScreenshot((L"e2e_step_key" + DpiSuffix(dialog)).c_str());
    const std::optional<POINT> numpadOne = KeyCentre(dialog, VK_NUMPAD1);
    ASSERT_TRUE(numpadOne.has_value()) << DescribeChildren(dialog);
    HeldClick(*numpadOne);
    ASSERT_TRUE(Pump(3000, [dialog] { return !IsWindow(dialog); })) << "a key did not close the keystroke dialog";

    // Left Click: the editor and the main window step aside; the target takes the focus back and gets the keys
    // typed meanwhile, but not the Enter that takes the position.
    const POINT where{640, 480};
    HeldClick(Centre(column[4]));
    dialog = WaitForNewWindow(running, {editor});
    ASSERT_NE(dialog, nullptr) << "Left Click opened no mouse dialog";
    EXPECT_TRUE(Pump(2000, [&] { return !IsWindowVisible(editor) && !IsWindowVisible(running.Main); }))
        << "the editor or the main window stayed visible during the capture";
    SaveScreenshot((L"e2e_step_mouse" + DpiSuffix(dialog)).c_str());
    SetForegroundWindow(target_);
    SetFocus(edit_);
    Pump(300);
    const std::wstring typedBefore = WindowText(edit_);
    MoveMouse(where);
    Pump(200);
    // The pointer lands where the system rounds it to; the capture takes whatever that is.
    POINT pointer{};
    GetCursorPos(&pointer);
    HeldKey('A');
    EXPECT_TRUE(Pump(2000, [&] { return WindowText(edit_) == typedBefore + L"a"; }))
        << "a key pressed during the capture did not reach the focused program: \"" << ToUtf8(WindowText(edit_))
        << "\"";
    HeldKey(VK_RETURN);
    EXPECT_TRUE(Pump(3000, [dialog] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }))
        << "Enter did not end the capture";
    Pump(500);
    EXPECT_EQ(WindowText(edit_), typedBefore + L"a") << "the capture's Enter (press or release) reached the target";
    EXPECT_TRUE(Pump(3000, [&] { return IsWindowVisible(editor) && IsWindowVisible(running.Main); }))
        << "the editor or the main window did not come back";
    ASSERT_EQ(RowCount(StepList(editor)), 5);
    Pump(300);
    SaveScreenshot((L"e2e_editor_rows" + DpiSuffix(editor)).c_str());

    // Ok: the library holds exactly the five steps.
    bottom = BottomButtons(editor);
    ASSERT_GE(bottom.size(), 2u);
    HeldClick(Centre(bottom[bottom.size() - 2]));
    ASSERT_TRUE(Pump(3000, [editor] { return !IsWindow(editor); })) << "Ok left the editor open";
    std::optional<std::u16string> textInfo;
    ASSERT_TRUE(Pump(3000, [&] { return (textInfo = TextInfoOf(dataFile, ToU16(name))).has_value(); }))
        << "the new text is not in the library: " << Joined(LibraryShape(dataFile));
    const DecodedTextInfo decoded = DecodeTextInfo(*textInfo);
    ASSERT_EQ(decoded.Steps.size(), 5u);
    EXPECT_EQ(decoded.Steps[0].ItemInfo.Category, kCategoryText);
    EXPECT_EQ(decoded.Steps[0].Text(), u"Hello, Norvane");
    const std::uint8_t expectedKeys[] = {VK_TAB, VK_RETURN, VK_NUMPAD1};
    for (std::size_t i = 0; i < 3; ++i) {
        const TItemInfo& key = decoded.Steps[i + 1].ItemInfo;
        EXPECT_EQ(key.Category, kCategoryKeystroke) << "step " << i + 1;
        EXPECT_EQ(key.KeyValue, expectedKeys[i]) << "step " << i + 1;
        EXPECT_EQ(key.Ctrl != 0, i == 2) << "step " << i + 1;
    }
    EXPECT_EQ(std::u16string(decoded.Steps[3].ItemInfo.KeyName), u"1");
    const TItemInfo& mouse = decoded.Steps[4].ItemInfo;
    EXPECT_EQ(mouse.Category, kCategoryMouse);
    EXPECT_EQ(mouse.MouseKey, kMouseLeftClick);
    EXPECT_EQ(mouse.MouseX, pointer.x);
    EXPECT_EQ(mouse.MouseY, pointer.y);

    // Edit... on the new label (the folder's second text): the five rows; the keystroke step's key shows red.
    const Areas areas = FindAreas(running.Main);
    ASSERT_NE(areas.Texts, nullptr);
    const HWND labelMenu = RightClickMenu(running, LabelPoint(areas.Texts, 1));
    ASSERT_NE(labelMenu, nullptr);
    Click(RowCentre(labelMenu, kLabelRows, kEditRow));
    const HWND edited = WaitForNewWindow(running, {});
    ASSERT_NE(edited, nullptr) << "Edit... opened no window";
    EXPECT_EQ(WindowText(edited), ToWide(strings.TextEditor.EditCaption));
    ASSERT_EQ(RowCount(StepList(edited)), 5);
    const HWND list = StepList(edited);
    // Rows lie below the header, as many to a page as fit: the row's place without reading the list's memory.
    const RECT listRect = ScreenRect(list);
    const RECT header = ScreenRect(FindWindowExW(list, nullptr, L"SysHeader32", nullptr));
    const int perPage = static_cast<int>(SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0));
    ASSERT_GT(perPage, 3);
    RECT listClient{};
    GetClientRect(list, &listClient);
    const int rowHeight = (listClient.bottom - (header.bottom - header.top)) / perPage;
    const POINT rowPoint{listRect.left + 120, header.bottom + rowHeight * 3 + rowHeight / 2};
    MoveMouse(rowPoint);
    ClickWith(rowPoint, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    Pump(50);
    ClickWith(rowPoint, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    dialog = WaitForNewWindow(running, {edited});
    ASSERT_NE(dialog, nullptr) << "a double click on the keystroke step opened no dialog";
    const std::optional<POINT> marked = KeyCentre(dialog, VK_NUMPAD1);
    ASSERT_TRUE(marked.has_value());
    const UINT dpi = GetDpiForWindow(dialog) != 0 ? GetDpiForWindow(dialog) : 96;
    const int half = MulDiv(12, static_cast<int>(dpi), 96);
    EXPECT_GT(
        CountReddish(CaptureScreenRgb(RECT{marked->x - half, marked->y - half, marked->x + half, marked->y + half})), 0)
        << "the step's key is not marked";
    EXPECT_EQ(SendMessageW(ChildWithText(dialog, L"Button", L"Ctrl"), BM_GETCHECK, 0, 0), BST_CHECKED);
    SaveScreenshot((L"e2e_step_key_marked" + DpiSuffix(dialog)).c_str());
    PostMessageW(dialog, WM_CLOSE, 0, 0);
    ASSERT_TRUE(Pump(3000, [dialog] { return !IsWindow(dialog); }));
    // Nothing changed: the editor leaves at once, without a question.
    const std::vector<std::uint8_t> library = ReadBytes(dataFile);
    PostMessageW(edited, WM_CLOSE, 0, 0);
    ASSERT_TRUE(Pump(3000, [edited] { return !IsWindow(edited); })) << "an unchanged editor asked before leaving";
    EXPECT_EQ(ReadBytes(dataFile), library);

    Close(running);
}

// The run entry of the current user, or nothing.
std::optional<std::wstring> RunEntry() {
    wchar_t text[1024] = {};
    DWORD bytes = sizeof(text);
    if (RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run", L"Norvane", RRF_RT_REG_SZ,
                     nullptr, text, &bytes) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return std::wstring(text);
}

void RemoveRunEntry() {
    RegDeleteKeyValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run", L"Norvane");
}

class NorvaneSettingsE2ETest : public NorvaneLibraryE2ETest {
  protected:
    void TearDown() override {
        RemoveRunEntry();
        NorvaneLibraryE2ETest::TearDown();
    }

    // Settings > the entry at row, for entries that open nothing.
    void SettingsCommand(const Running& running, int row) {
        const HWND menu = OpenMainMenu(running);
        ASSERT_NE(menu, nullptr);
        const HWND sub = OpenSettings(running, menu);
        ASSERT_NE(sub, nullptr);
        Click(RowCentre(sub, kSettingsRows, row));
        Pump(500);
    }

    // Settings > Language; its submenu, or null. The screenshot shows the three menus open.
    HWND OpenLanguage(const Running& running, const wchar_t* screenshot) {
        const HWND menu = OpenMainMenu(running);
        const HWND sub = menu != nullptr ? OpenSettings(running, menu) : nullptr;
        if (sub == nullptr) {
            return nullptr;
        }
        MoveMouse(RowCentre(sub, kSettingsRows, kLanguageRow));
        HWND languages = nullptr;
        Pump(3000, [&] {
            for (HWND window : MenuWindows(running.Process.dwProcessId)) {
                if (window != menu && window != sub) {
                    languages = window;
                    return true;
                }
            }
            return false;
        });
        Pump(300);
        SaveScreenshot(screenshot);
        return languages;
    }

    void ChooseLanguage(const Running& running, int row, const wchar_t* screenshot) {
        const HWND languages = OpenLanguage(running, screenshot);
        ASSERT_NE(languages, nullptr) << "the Language submenu did not open";
        Click(RowCentre(languages, row));
        Pump(500);
    }

    // Main menu > New Folder...: the dialog's caption, the dialog closed again.
    std::wstring NewFolderCaption(const Running& running) {
        const HWND menu = OpenMainMenu(running);
        if (menu == nullptr) {
            return L"<no menu>";
        }
        Click(RowCentre(menu, kMainRows, 0));
        const HWND dialog = WaitForDialog(running);
        if (dialog == nullptr) {
            return L"<no dialog>";
        }
        const std::wstring caption = WindowText(dialog);
        PostMessageW(dialog, WM_CLOSE, 0, 0);
        Pump(5000, [dialog] { return !IsWindow(dialog) || !IsWindowVisible(dialog); });
        return caption;
    }
};

TEST_F(NorvaneSettingsE2ETest, StartWithWindowsAndTheLanguageFollowTheSettingsMenu) {
    const std::wstring chinese = ToWide(ComputeLanguageStrings(BuiltInTable()).NewFolder.Caption);
    const std::wstring english = ToWide(ComputeLanguageStrings(StringTable{}).NewFolder.Caption);
    ASSERT_NE(chinese, english);
    RemoveRunEntry();
    CreateTarget();
    const fs::path exe = PrepareCopy(L"settings");
    {
        // A settings file from before the Language menu existed.
        std::ofstream out(exe.parent_path() / L"Settings.ini", std::ios::binary);
        out << "[General]\r\nCurrentLanguage=Default(English)\r\n";
    }
    Running* running = &StartAndWait(exe);
    ASSERT_NE(running->Main, nullptr);
    Pump(800);

    // Start with Windows writes the quoted path of the running program, and a second click removes it.
    SettingsCommand(*running, kStartWithWindowsRow);
    const std::wstring quoted = L"\"" + running->ExePath + L"\"";
    EXPECT_TRUE(Pump(3000, [&] { return RunEntry() && _wcsicmp(RunEntry()->c_str(), quoted.c_str()) == 0; }))
        << "run entry: " << RunEntry().value_or(L"<none>");
    SettingsCommand(*running, kStartWithWindowsRow);
    EXPECT_TRUE(Pump(3000, [] { return !RunEntry().has_value(); })) << "the second click left the run entry";

    // The old settings file gives the Chinese interface; English applies at once and is written at once.
    EXPECT_EQ(NewFolderCaption(*running), chinese);
    ChooseLanguage(*running, kEnglishRow, L"menu_language_chinese.png");
    EXPECT_NE(SettingsText(exe).find("CurrentLanguage=English"), std::string::npos) << SettingsText(exe);
    EXPECT_EQ(NewFolderCaption(*running), english);
    ASSERT_NE(OpenLanguage(*running, L"menu_language_english.png"), nullptr);
    const RECT targetRect = ScreenRect(target_);
    // The target's top right corner: the main window and its open menus cover the rest of it.
    Click(POINT{targetRect.right - 60, targetRect.top + 40});
    Pump(500);
    Close(*running);

    // A new start keeps English; Chinese comes back the same way.
    running = &StartAndWait(exe);
    ASSERT_NE(running->Main, nullptr);
    Pump(800);
    EXPECT_EQ(NewFolderCaption(*running), english);
    ChooseLanguage(*running, kChineseRow, L"menu_language_back.png");
    EXPECT_NE(SettingsText(exe).find("CurrentLanguage=Chinese"), std::string::npos) << SettingsText(exe);
    EXPECT_EQ(NewFolderCaption(*running), chinese);
    Close(*running);
}

}  // namespace
}  // namespace norvane
