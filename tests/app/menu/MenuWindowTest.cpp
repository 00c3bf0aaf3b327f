// The popup menu window under Wine: its window styles and marker, the rows' layout, submenus opened by resting the
// pointer and their side, clicks that run commands without taking the focus from the user's program, and painting.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "KitTestSupport.h"
#include "Screenshot.h"
#include "TargetWindow.h"
#include "app/menu/TFmMenu.h"
#include "core/Instance.h"
#include "core/MenuItem.h"
#include "core/ShortCut.h"
#include "kit/Fonts.h"
#include "kit/PaintScope.h"
#include "platform/win32/UniqueHandle.h"

namespace norvane {
namespace {

using kit::testing::PumpMessages;

// Default limit for PumpUntil. At three seconds it is well above the 400 ms hover delay the
// submenu tests measure, so a slow opening still fits.
constexpr DWORD kWaitMs = 3000;

// Runs this thread's messages until `done` holds or `ms` have passed; returns whether it held.
bool PumpUntil(const std::function<bool()>& done, DWORD ms = kWaitMs) {
    // The deadline is fixed once, before the first pump. The predicate is tested after each pump
    // and before the time check, so a condition that turns true on the last pass still returns
    // true.
    const ULONGLONG end = GetTickCount64() + ms;
    for (;;) {
        PumpMessages();
        // An empty function, as PumpFor passes, never ends the loop early. Such a call always runs
        // the full time and returns false.
        if (done && done()) {
            return true;
        }
        if (GetTickCount64() >= end) {
            return false;
        }
        // Sleeps at most 10 ms, or less if any input arrives. The loop therefore neither spins nor
        // lags far behind posted messages and timers.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

// Keeps the thread's windows running for a fixed time. The result is dropped because the empty
// predicate makes it always false.
void PumpFor(DWORD ms) {
    PumpUntil({}, ms);
}

// Builds one SendInput mouse record. dx and dy are filled only when MOUSEEVENTF_ABSOLUTE is set,
// so button records carry no coordinates and press wherever the pointer already is.
INPUT MouseInput(DWORD flags, POINT screen = {}) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    if ((flags & MOUSEEVENTF_ABSOLUTE) != 0) {
        // Absolute input uses a 0..65535 scale across the primary screen. On a screen 1920 pixels
        // wide, x = 300 gives 300 * 65536 / 1920 + 0.5 = 10240.5, which truncates to 10240.
        input.mi.dx = static_cast<LONG>(screen.x * 65536.0 / GetSystemMetrics(SM_CXSCREEN) + 0.5);
        input.mi.dy = static_cast<LONG>(screen.y * 65536.0 / GetSystemMetrics(SM_CYSCREEN) + 0.5);
    }
    return input;
}

// The pointer through the system's input queue, as the user moves it.
void MovePointer(POINT screen) {
    INPUT move = MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, screen);
    SendInput(1, &move, sizeof(INPUT));
    // Absolute coordinates may land one pixel off, depending on how the system maps them back.
    PumpUntil([screen] {
        POINT now{};
        GetCursorPos(&now);
        return std::abs(now.x - screen.x) <= 1 && std::abs(now.y - screen.y) <= 1;
    });
    // Gives the windows under the pointer time to handle the move before the caller inspects any
    // hover state.
    PumpFor(50);
}

// Move, press and release go in one SendInput batch, so they reach the queue together and in that
// order. The two button records press where the move left the pointer.
void ClickAt(POINT screen) {
    INPUT inputs[3] = {MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, screen), MouseInput(MOUSEEVENTF_LEFTDOWN),
                       MouseInput(MOUSEEVENTF_LEFTUP)};
    SendInput(3, inputs, sizeof(INPUT));
    // Nothing here waits for a particular result. Tests that check a click's effects right after
    // ClickAt depend on this 200 ms pump.
    PumpFor(200);
}

// Returns screen coordinates of the whole window, frame included.
RECT WindowRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

// The client origin is always (0, 0), so right and bottom are the client width and height.
RECT ClientRect(HWND window) {
    RECT rect{};
    GetClientRect(window, &rect);
    return rect;
}

// Returns the first row whose caption matches exactly. On a miss it records a non-fatal failure
// and returns 0, so the test carries on using the first row. The caption is narrowed one character
// at a time for the message, which reads correctly only for ASCII captions.
std::size_t RowOf(const TFmMenu& menu, const std::wstring& caption) {
    for (std::size_t i = 0; i < menu.RowCount(); ++i) {
        if (menu.Row(i).Caption == caption) {
            return i;
        }
    }
    ADD_FAILURE() << "no row " << std::string(caption.begin(), caption.end());
    return 0;
}

RECT RowScreenRect(const TFmMenu& menu, std::size_t row) {
    // Row bounds are in the panel's client coordinates, not the menu window's.
    RECT rect = menu.Row(row).Bounds();
    // A null target window maps to screen coordinates. The RECT is treated as two POINTs so both
    // corners convert in one call.
    MapWindowPoints(menu.PanelHandle(), nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

POINT RowCentre(const TFmMenu& menu, const std::wstring& caption) {
    const RECT rect = RowScreenRect(menu, RowOf(menu, caption));
    // Integer midpoint of the row's screen rectangle, used as the place to hover or click.
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// Defaulted equality and the stream operator below let EXPECT_EQ compare colours and print them
// when a check fails.
struct Rgb {
    std::uint8_t R, G, B;
    bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "RGB(" << int{c.R} << ", " << int{c.G} << ", " << int{c.B} << ")";
}

Rgb PixelAt(POINT screen) {
    const std::vector<std::uint8_t> rgb = e2e::CaptureScreenRgb(RECT{screen.x, screen.y, screen.x + 1, screen.y + 1});
    // Any capture that is not exactly three bytes yields a fixed colour that matches none of the
    // colours the tests expect, so the comparison fails instead of reading out of range.
    return rgb.size() == 3 ? Rgb{rgb[0], rgb[1], rgb[2]} : Rgb{1, 2, 3};
}

// The darkest channel value inside a screen rectangle: 0 for black ink, 160 for the grey shortcut text.
int DarkestIn(const RECT& rect) {
    const std::vector<std::uint8_t> rgb = e2e::CaptureScreenRgb(rect);
    // Takes the minimum over every channel of every pixel. It returns -1 when the capture is
    // empty.
    return rgb.empty() ? -1 : *std::min_element(rgb.begin(), rgb.end());
}

// Each test gets a fresh menu tree and menu window, built in the constructor. Clicks, hides and
// shows are counted through callbacks into the fields at the bottom.
class MenuWindowTest : public ::testing::Test {
  protected:
    MenuWindowTest() : menu_(96) {
        main_.Add(u"New Folder...", "MnNewFolder", Count("MnNewFolder"));
        main_.Add(u"New Text...", "MnNewText", Count("MnNewText")).Enabled = false;
        main_.AddLine();
        MenuItem& exportItem = main_.Add(u"Export", "MnExport");
        exportItem.Add(u"Export All...", "MnExportAll", Count("MnExportAll"));
        exportItem.Add(u"Export the Current Folder...", "MnExportFolder", Count("MnExportFolder"));
        // Import is hidden, so it has no row but still counts in its siblings' MenuIndex, which
        // puts Settings at index 6 while it sits at row 5.
        main_.Add(u"Import...", "MnImport", Count("MnImport")).Visible = false;
        main_.AddLine();
        MenuItem& settings = main_.Add(u"Settings", "MnSettings");
        // The Settings submenu has four rows: a checked entry, a line, a plain entry and More
        // Settings, which opens a third level.
        settings.Add(u"Show Folder", "MnShowFolder1", Count("MnShowFolder1")).Checked = true;
        settings.AddLine();
        settings.Add(u"Enable Shortcut Keys", "MnEnableShortcutKeys1", Count("MnEnableShortcutKeys1"));
        MenuItem& more = settings.Add(u"More Settings", "MnMore");
        more.Add(u"Deep One", "MnDeepOne", Count("MnDeepOne"));
        more.Add(u"Deep Two", "MnDeepTwo", Count("MnDeepTwo"));
        // F1 makes this the only row with shortcut text. The width and painting tests rely on it.
        main_.Add(u"Show/Hide", "MnShowHide", Count("MnShowHide")).ShortCut = TextToShortCut(u"F1");
        main_.AddLine();
        main_.Add(u"Exit", "MnExit", Count("MnExit"));

        // hides_ and shows_ count the menu's hide and before-show callbacks, one per call.
        menu_.SetOnHide([this] { ++hides_; });
        menu_.SetOnBeforeShow([this] { ++shows_; });
        // Parks the pointer far from kMenuAt, so a pointer left over from a previous test does not
        // rest on a row of the freshly opened menu.
        MovePointer(kAway);
    }
    ~MenuWindowTest() override {
        // Hides the menu and runs the messages this causes before the next test builds its own
        // fixture.
        menu_.Hide();
        PumpMessages();
    }

    std::function<void()> Count(const std::string& name) {
        // Each run adds to the command's own key. clicks_ holds only commands that actually ran,
        // so its size counts the distinct commands run.
        return [this, name] { ++clicks_[name]; };
    }

    void Open(POINT at) {
        // Opens at a screen point. A failed ASSERT here leaves only Open, not the calling test.
        menu_.Popup(main_, at);
        PumpFor(50);
        ASSERT_TRUE(menu_.IsVisible());
    }

    // Rests the pointer on a row and waits for its submenu.
    TFmMenu* HoverForSubMenu(TFmMenu& menu, const std::wstring& caption) {
        MovePointer(RowCentre(menu, caption));
        // A submenu window can exist while hidden, as the disabled Export case shows, so both
        // conditions are needed.
        const bool opened = PumpUntil([&menu] { return menu.SubMenu() != nullptr && menu.SubMenu()->IsVisible(); });
        EXPECT_TRUE(opened) << "the submenu of " << std::string(caption.begin(), caption.end()) << " did not open";
        return opened ? menu.SubMenu() : nullptr;
    }

    // Screen points: one to park the pointer away from the menu, and the usual place to open it.
    static constexpr POINT kAway{1910, 1070};
    static constexpr POINT kMenuAt{300, 200};

    MenuItem main_;
    TFmMenu menu_;
    std::map<std::string, int> clicks_;
    int hides_ = 0;
    int shows_ = 0;
};

TEST_F(MenuWindowTest, IsATopmostToolWindowWithoutOwnerThatRefusesActivationAndCarriesTheMarker) {
    Open(kMenuAt);
    const HWND window = menu_.Handle();
    // Apart from WS_VISIBLE and WS_CLIPSIBLINGS, the style must be exactly WS_POPUP. Any caption,
    // border or other style bit fails the check.
    EXPECT_EQ(GetWindowLongPtrW(window, GWL_STYLE) & ~(WS_VISIBLE | WS_CLIPSIBLINGS), static_cast<LONG_PTR>(WS_POPUP));
    EXPECT_EQ(GetWindowLongPtrW(window, GWL_EXSTYLE),
              static_cast<LONG_PTR>(WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST));
    EXPECT_NE(GetClassLongPtrW(window, GCL_STYLE) & CS_SAVEBITS, 0u);
    EXPECT_EQ(GetWindow(window, GW_OWNER), nullptr);
    // Asks the window procedure directly how it answers a click. MA_NOACTIVATE means a click
    // leaves the user's active window active.
    EXPECT_EQ(SendMessageW(window, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, 0)),
              MA_NOACTIVATE);

    EXPECT_TRUE(IsMarkerOf(kMenuWindowMarkerBase, static_cast<std::uintptr_t>(menu_.Marker())));
    // The window and its panel carry the same marker in GWLP_USERDATA. This lets IsMenuWindowAt
    // recognise a point over either of them.
    EXPECT_EQ(GetWindowLongPtrW(window, GWLP_USERDATA), menu_.Marker());
    EXPECT_EQ(GetParent(menu_.PanelHandle()), window) << "Panel1 must be a child window of its own";
    EXPECT_EQ(GetWindowLongPtrW(menu_.PanelHandle(), GWLP_USERDATA), menu_.Marker());

    TFmMenu* sub = HoverForSubMenu(menu_, L"Settings");
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(GetWindow(sub->Handle(), GW_OWNER), nullptr);
    EXPECT_EQ(GetWindowLongPtrW(sub->Handle(), GWL_EXSTYLE),
              static_cast<LONG_PTR>(WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST));
    // A submenu inherits its opener's marker rather than getting a new one.
    EXPECT_EQ(GetWindowLongPtrW(sub->Handle(), GWLP_USERDATA), menu_.Marker()) << "one marker for every menu window";
    EXPECT_EQ(GetWindowLongPtrW(sub->PanelHandle(), GWLP_USERDATA), menu_.Marker());

    // A second family draws its own marker.
    TFmMenu other(96);
    EXPECT_NE(other.Marker(), menu_.Marker());
}

TEST_F(MenuWindowTest, LoadDataShowsTheVisibleEntriesAsRowsAndSizesTheWindowAround) {
    Open(kMenuAt);
    EXPECT_EQ(shows_, 1);
    ASSERT_EQ(menu_.RowCount(), 9u) << "the hidden Import entry has no row";
    const int heights[] = {24, 24, 11, 24, 11, 24, 24, 11, 24};
    int top = 2;
    for (std::size_t i = 0; i < menu_.RowCount(); ++i) {
        const RECT& row = menu_.Row(i).Bounds();
        EXPECT_EQ(row.left, 2) << i;
        EXPECT_EQ(row.top, top) << i;
        EXPECT_EQ(row.bottom - row.top, heights[i]) << i;
        top = row.bottom;
    }
    // Settings is at row 5 but MenuIndex 6, because the hidden Import entry before it still
    // counts.
    EXPECT_EQ(menu_.Row(RowOf(menu_, L"Settings")).FMenuItem.MenuIndex(), 6) << "hidden siblings count";

    const RECT panel = ClientRect(menu_.PanelHandle());
    const RECT client = ClientRect(menu_.Handle());
    const RECT window = WindowRect(menu_.Handle());
    // The panel ends 3 pixels below the last row, 182 here. The window adds a 1-pixel frame on
    // each side, giving 184.
    EXPECT_EQ(panel.bottom, top + 3);
    EXPECT_EQ(client.right, panel.right) << "the frame lies outside the client area";
    EXPECT_EQ(client.bottom, panel.bottom);
    EXPECT_EQ(window.right - window.left, panel.right + 2);
    EXPECT_EQ(window.bottom - window.top, panel.bottom + 2);
    // With room on the screen, the window's top-left corner sits exactly at the point it was
    // opened at.
    EXPECT_EQ(window.left, kMenuAt.x);
    EXPECT_EQ(window.top, kMenuAt.y);
    for (std::size_t i = 0; i < menu_.RowCount(); ++i) {
        // Every row ends 2 pixels inside the panel's right edge, whatever its own text width.
        EXPECT_EQ(menu_.Row(i).Bounds().right, panel.right - 2) << i;
    }

    // The widest caption plus its shortcut text, with room for the images: "Show/Hide" + "F1" measured the same
    // way can only be narrower or equal.
    const kit::WindowDc screen(nullptr);
    const HDC dc = screen.Get();
    int widest = 0;
    {
        // Measures with the same font call the menu's width is checked against, one row at a time,
        // caption and shortcut added together.
        const SelectGuard font(dc, kit::Fonts::Ui(9, 96));
        for (std::size_t i = 0; i < menu_.RowCount(); ++i) {
            SIZE size{};
            GetTextExtentPoint32W(dc, menu_.Row(i).Caption.c_str(), static_cast<int>(menu_.Row(i).Caption.size()),
                                  &size);
            int width = size.cx;
            const std::wstring shortCut = menu_.Row(i).ShortCutText();
            if (!shortCut.empty()) {
                GetTextExtentPoint32W(dc, shortCut.c_str(), static_cast<int>(shortCut.size()), &size);
                width += size.cx;
            }
            widest = std::max(widest, width);
        }
    }
    // The panel's width is the widest text plus three 24-pixel spaces and 8 more pixels. With 100
    // pixels of text that gives 180.
    EXPECT_EQ(panel.right, widest + 3 * 24 + 8);
}

TEST_F(MenuWindowTest, OpenedNearTheBottomRightCornerItGoesAboveAndLeftOfThePoint) {
    Open(kMenuAt);
    const RECT first = WindowRect(menu_.Handle());
    // Measured at kMenuAt, where the menu fits. The same rows give the same size at the corner.
    const int width = first.right - first.left;
    const int height = first.bottom - first.top;
    menu_.Hide();

    // A point 5 pixels inside the bottom-right corner leaves no room either way. The menu flips so
    // that its own bottom-right corner lands on the point.
    const POINT corner{GetSystemMetrics(SM_CXSCREEN) - 5, GetSystemMetrics(SM_CYSCREEN) - 5};
    Open(corner);
    const RECT placed = WindowRect(menu_.Handle());
    EXPECT_EQ(placed.left, corner.x - width);
    EXPECT_EQ(placed.top, corner.y - height);
}

TEST_F(MenuWindowTest, RestingOnAnEntryWithChildrenOpensItsSubmenuAfterTheDelayOnTheRight) {
    Open(kMenuAt);
    // The time includes MovePointer's own wait, so it is an upper bound on the hover delay,
    // checked against a lower limit.
    const ULONGLONG started = GetTickCount64();
    TFmMenu* sub = HoverForSubMenu(menu_, L"Settings");
    const ULONGLONG elapsed = GetTickCount64() - started;
    ASSERT_NE(sub, nullptr);
    EXPECT_GE(elapsed, 400u) << "the submenu must wait for the pointer to rest";
    // The selected index is the entry's MenuIndex, 6, not its row number 5.
    EXPECT_EQ(menu_.SelectedMenuIndex(), 6);
    EXPECT_TRUE(menu_.Row(RowOf(menu_, L"Settings")).MouseEnter);

    ASSERT_EQ(sub->RowCount(), 4u);
    EXPECT_TRUE(sub->Row(0).Checked);
    const RECT parent = WindowRect(menu_.Handle());
    const RECT row = RowScreenRect(menu_, RowOf(menu_, L"Settings"));
    const RECT placed = WindowRect(sub->Handle());
    // The submenu's left edge is the parent's left edge plus its client width, less 2, so it
    // overlaps the parent's frame. Opened at x = 300 with a client width of 180, it starts at 478.
    EXPECT_EQ(placed.left, parent.left + ClientRect(menu_.Handle()).right - 2);
    // The submenu's top is 3 pixels above the opening row, so its first row lines up with that
    // row.
    EXPECT_EQ(placed.top, row.top - 3);
    EXPECT_TRUE(sub->ShowSubMenuAtRight);
    EXPECT_TRUE(kit::testing::IsTopmost(sub->Handle()));

    // Into the submenu: the parent's entry stays highlighted while its submenu is open.
    MovePointer(RowCentre(*sub, L"Enable Shortcut Keys"));
    // Moving onto the submenu must not close it, although the pointer has left the Settings row.
    EXPECT_TRUE(sub->IsVisible());
    EXPECT_TRUE(menu_.Row(RowOf(menu_, L"Settings")).MouseEnter);
    EXPECT_TRUE(sub->Row(RowOf(*sub, L"Enable Shortcut Keys")).MouseEnter);
}

TEST_F(MenuWindowTest, WithoutRoomOnTheRightSubmenusOpenLeftAllTheWayDown) {
    Open(kMenuAt);
    const int width = WindowRect(menu_.Handle()).right - WindowRect(menu_.Handle()).left;
    menu_.Hide();
    // The opener's right edge is 20 pixels from the screen edge, too little for the submenu. The
    // submenu must go to the left.
    Open(POINT{GetSystemMetrics(SM_CXSCREEN) - width - 20, 200});

    TFmMenu* sub = HoverForSubMenu(menu_, L"Settings");
    ASSERT_NE(sub, nullptr);
    const RECT parent = WindowRect(menu_.Handle());
    // Opening left, the submenu's right edge overlaps the parent's left edge by 2 pixels: its left
    // is the parent's left minus the submenu's client width, plus 2.
    EXPECT_EQ(WindowRect(sub->Handle()).left, parent.left - ClientRect(sub->Handle()).right + 2);
    EXPECT_FALSE(sub->ShowSubMenuAtRight);

    TFmMenu* deeper = HoverForSubMenu(*sub, L"More Settings");
    ASSERT_NE(deeper, nullptr);
    const RECT middle = WindowRect(sub->Handle());
    EXPECT_EQ(WindowRect(deeper->Handle()).left, middle.left - ClientRect(deeper->Handle()).right + 2)
        << "there is room on the right of the first submenu, yet the chain keeps to the left";
    EXPECT_FALSE(deeper->ShowSubMenuAtRight);

    // Each opener starts again to the right.
    menu_.Hide();
    // Hiding the top menu also hides the deepest level of the chain.
    EXPECT_FALSE(deeper->IsVisible());
    Open(kMenuAt);
    EXPECT_TRUE(menu_.ShowSubMenuAtRight);
}

TEST_F(MenuWindowTest, MovingToAnotherEntryClosesTheOpenSubmenuAtOnce) {
    Open(kMenuAt);
    TFmMenu* sub = HoverForSubMenu(menu_, L"Settings");
    ASSERT_NE(sub, nullptr);
    TFmMenu* deeper = HoverForSubMenu(*sub, L"More Settings");
    ASSERT_NE(deeper, nullptr);

    // The checks follow straight after MovePointer's short pump, well before the hover delay. The
    // closing must therefore happen on the move itself.
    MovePointer(RowCentre(menu_, L"Show/Hide"));
    EXPECT_FALSE(sub->IsVisible());
    EXPECT_FALSE(deeper->IsVisible()) << "hiding a submenu hides its own";
    EXPECT_FALSE(menu_.Row(RowOf(menu_, L"Settings")).MouseEnter);
    EXPECT_TRUE(menu_.Row(RowOf(menu_, L"Show/Hide")).MouseEnter);
    EXPECT_TRUE(menu_.IsVisible());

    // Back onto the entry: it opens again after the delay.
    EXPECT_NE(HoverForSubMenu(menu_, L"Settings"), nullptr);
}

TEST_F(MenuWindowTest, ClickOnACommandHidesEveryMenuWindowAndRunsItOnceWithoutTakingTheFocus) {
    // A window standing in for the user's program. Its edit box holds the keyboard focus that the
    // menu must never take.
    const HWND target = e2e::CreateTargetWindow(900, 500, 500, 300);
    ASSERT_NE(target, nullptr);
    const HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 300, 30, target,
                                      nullptr, nullptr, nullptr);
    SetForegroundWindow(target);
    SetFocus(edit);
    PumpFor(200);
    ASSERT_EQ(GetForegroundWindow(), target);
    ASSERT_EQ(GetFocus(), edit);

    Open(kMenuAt);
    TFmMenu* sub = HoverForSubMenu(menu_, L"Settings");
    ASSERT_NE(sub, nullptr);
    // Reset after the menu and submenu are open, so the count covers only the click.
    hides_ = 0;
    ClickAt(RowCentre(*sub, L"Show Folder"));

    EXPECT_EQ(clicks_["MnShowFolder1"], 1);
    // Exactly one key means the click ran no other command.
    EXPECT_EQ(clicks_.size(), 1u);
    EXPECT_FALSE(menu_.IsVisible());
    EXPECT_FALSE(sub->IsVisible());
    EXPECT_EQ(hides_, 1) << "the main window's TimerMenu is stopped once";
    EXPECT_EQ(GetForegroundWindow(), target);
    EXPECT_EQ(GetFocus(), edit);
    // The menu must never have become the foreground window during the click.
    EXPECT_NE(GetForegroundWindow(), menu_.Handle());

    // A plain click in the top menu does the same.
    Open(kMenuAt);
    // Clicking Exit also runs only its handler. Nothing here closes the test program.
    ClickAt(RowCentre(menu_, L"Exit"));
    EXPECT_EQ(clicks_["MnExit"], 1);
    EXPECT_FALSE(menu_.IsVisible());
    EXPECT_EQ(GetForegroundWindow(), target);
    EXPECT_EQ(GetFocus(), edit);
    DestroyWindow(target);
}

TEST_F(MenuWindowTest, DisabledEntriesAndSeparatorsIgnoreClicksAndAParentEntryOnlyOpensItsSubmenu) {
    Open(kMenuAt);
    ClickAt(RowCentre(menu_, L"New Text..."));
    // Row 2 is the first line. It has no caption, so RowOf cannot find it.
    const RECT line = RowScreenRect(menu_, 2);
    ClickAt(POINT{(line.left + line.right) / 2, (line.top + line.bottom) / 2});
    // Neither the disabled entry nor the line ran a command, and the menu stays open.
    EXPECT_TRUE(clicks_.empty());
    EXPECT_TRUE(menu_.IsVisible());

    ClickAt(RowCentre(menu_, L"Export"));
    EXPECT_TRUE(menu_.IsVisible());
    // Clicking an entry with children runs nothing. The test waits for the submenu, which may open
    // by the click or by the resting pointer.
    EXPECT_TRUE(PumpUntil([this] { return menu_.SubMenu() != nullptr && menu_.SubMenu()->IsVisible(); }));
    EXPECT_TRUE(clicks_.empty());

    // A disabled entry with children keeps its submenu shut.
    main_.FindByName("MnExport")->Enabled = false;
    menu_.Hide();
    Open(kMenuAt);
    MovePointer(RowCentre(menu_, L"Export"));
    ClickAt(RowCentre(menu_, L"Export"));
    // 800 ms is twice the hover delay checked elsewhere, so a submenu would have had time to open.
    // Its window from the earlier opening still exists but must stay hidden.
    PumpFor(800);
    ASSERT_NE(menu_.SubMenu(), nullptr);
    EXPECT_FALSE(menu_.SubMenu()->IsVisible());
}

TEST_F(MenuWindowTest, MenuWindowAtTellsMenuRowsFromEverythingElse) {
    Open(kMenuAt);
    const LONG_PTR marker = menu_.Marker();
    const RECT window = WindowRect(menu_.Handle());
    const POINT row = RowCentre(menu_, L"Exit");
    EXPECT_TRUE(TFmMenu::IsMenuWindowAt(row, marker));
    // Both the outer frame pixel and the panel's border count as menu, not only the rows.
    EXPECT_TRUE(TFmMenu::IsMenuWindowAt(POINT{window.left, window.top}, marker)) << "the frame";
    EXPECT_TRUE(TFmMenu::IsMenuWindowAt(POINT{window.left + 2, window.top + 2}, marker)) << "the panel's border";
    EXPECT_FALSE(TFmMenu::IsMenuWindowAt(POINT{window.right + 5, window.top + 5}, marker));
    // The same point with another marker is rejected: only windows of the given family count.
    EXPECT_FALSE(TFmMenu::IsMenuWindowAt(row, marker + 1));

    TFmMenu* sub = HoverForSubMenu(menu_, L"Settings");
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(TFmMenu::IsMenuWindowAt(RowCentre(*sub, L"Show Folder"), marker));

    menu_.Hide();
    // Once hidden, the menu's area no longer counts, though its windows still exist.
    EXPECT_FALSE(TFmMenu::IsMenuWindowAt(row, marker));
}

TEST_F(MenuWindowTest, RowsPaintHoverSeparatorsCheckMarksAndTheShortcutInItsState) {
    // Set before opening, so F1 is first painted in its registered, black state.
    menu_.SetShowHideHotkeyRegistered(true);
    Open(kMenuAt);
    TFmMenu* sub = HoverForSubMenu(menu_, L"Settings");
    ASSERT_NE(sub, nullptr);
    MovePointer(RowCentre(*sub, L"Enable Shortcut Keys"));
    PumpFor(200);

    // Screenshots go to the folder named by NORVANE_SCREENSHOTS, or to the current folder when it
    // is unset.
    const char* folder = std::getenv("NORVANE_SCREENSHOTS");
    const std::filesystem::path directory = folder != nullptr ? folder : ".";
    std::filesystem::create_directories(directory);
    EXPECT_TRUE(e2e::SaveScreenshot((directory / "menu_open.png").wstring()));

    const RECT window = WindowRect(menu_.Handle());
    // The outer pixel is the grey frame. One pixel in is already the panel's background.
    EXPECT_EQ(PixelAt(POINT{window.left, window.top}), (Rgb{128, 128, 128})) << "frame";
    EXPECT_EQ(PixelAt(POINT{window.left + 1, window.top + 1}), (Rgb{240, 240, 240})) << "panel";

    const RECT hovered = RowScreenRect(menu_, RowOf(menu_, L"Settings"));
    // Settings still shows the hover frame and fill, because its submenu is open while the pointer
    // rests in the submenu.
    EXPECT_EQ(PixelAt(POINT{hovered.left, hovered.top}), (Rgb{74, 141, 212})) << "hover frame";
    EXPECT_EQ(PixelAt(POINT{hovered.left + 3, hovered.bottom - 3}), (Rgb{199, 224, 254})) << "hover fill";
    const RECT plain = RowScreenRect(menu_, RowOf(menu_, L"Exit"));
    EXPECT_EQ(PixelAt(POINT{plain.left + 3, plain.bottom - 3}), (Rgb{240, 240, 240}));
    const RECT line = RowScreenRect(menu_, 2);
    // Line rows are 11 pixels high, so the line lies at y = 5. Pixel 23 is still background and
    // pixel 30 is on the line, so the line begins between them.
    EXPECT_EQ(PixelAt(POINT{line.left + 30, line.top + 5}), (Rgb{197, 194, 184})) << "separator at half height";
    EXPECT_EQ(PixelAt(POINT{line.left + 23, line.top + 5}), (Rgb{240, 240, 240})) << "the line starts at the rows'";

    // The check mark in its 20-pixel square at (2, 2); the arrow at the right end of an entry with children.
    const RECT checked = RowScreenRect(*sub, RowOf(*sub, L"Show Folder"));
    // Ink darker than 60 in the checked square. The unchecked square holds nothing darker than
    // 150, so it is empty apart from the background.
    EXPECT_LT(DarkestIn(RECT{checked.left + 2, checked.top + 2, checked.left + 22, checked.top + 22}), 60);
    const RECT unchecked = RowScreenRect(*sub, RowOf(*sub, L"Enable Shortcut Keys"));
    EXPECT_GT(DarkestIn(RECT{unchecked.left + 2, unchecked.top + 2, unchecked.left + 22, unchecked.top + 22}), 150);
    // The arrow square on the Settings row is 20 pixels wide and ends 2 pixels inside the row's
    // right edge.
    EXPECT_LT(DarkestIn(RECT{hovered.right - 22, hovered.top + 2, hovered.right - 2, hovered.top + 22}), 60);

    // "F1" sits at the right end of the text area: black while the hotkey is registered, grey when not.
    const RECT showHide = RowScreenRect(menu_, RowOf(menu_, L"Show/Hide"));
    // A 20-pixel strip ending 22 pixels inside the row's right edge, clear of the arrow column,
    // where F1 is drawn.
    const RECT shortCut{showHide.right - 22 - 20, showHide.top + 2, showHide.right - 22, showHide.bottom - 2};
    // Smoothed glyph edges make the darkest pixel of small text lighter than the ink itself.
    EXPECT_LT(DarkestIn(shortCut), 120);
    menu_.SetShowHideHotkeyRegistered(false);
    // Changing the registered state must repaint the row by itself. This pump gives it time.
    PumpFor(100);
    // At least 155 means no black ink is left. Below 240 means grey text, not bare background.
    EXPECT_GE(DarkestIn(shortCut), 155);
    EXPECT_LT(DarkestIn(shortCut), 240) << "the grey text is still there";
}

}  // namespace
}  // namespace norvane
