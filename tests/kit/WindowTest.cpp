// The window base, error boundary, stay-on-top bracket, message boxes, message filters, fonts and DPI layout.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "KitTestSupport.h"
#include "kit/CheckListBox.h"
#include "kit/Edit.h"
#include "kit/Fonts.h"
#include "kit/ListView.h"
#include "kit/Memo.h"
#include "kit/MessageBoxes.h"
#include "kit/MessageLoop.h"
#include "kit/SpinEdit.h"
#include "kit/StayOnTopBracket.h"

namespace norvane::kit::testing {
namespace {

// The handle must lead to the object without GWLP_USERDATA, which stays 0 for SetMarker; windows
// not made through Window, such as the desktop, and a null handle map to nullptr.
TEST(Window, ObjectIsFoundFromHandleAndUserDataStaysFreeForTheMarker) {
    HostWindow window;
    ASSERT_NE(window.Handle(), nullptr);
    EXPECT_EQ(Window::FromHandle(window.Handle()), &window);
    EXPECT_EQ(GetWindowLongPtrW(window.Handle(), GWLP_USERDATA), 0);

    Window::SetMarker(window.Handle(), 0x5EED1234);
    EXPECT_EQ(Window::GetMarker(window.Handle()), 0x5EED1234);
    EXPECT_EQ(Window::FromHandle(window.Handle()), &window);
    EXPECT_EQ(Window::FromHandle(GetDesktopWindow()), nullptr);
    EXPECT_EQ(Window::FromHandle(nullptr), nullptr);
}

TEST(Window, HandleDestroyedFirstLeavesAnEmptyObject) {
    HostWindow window;
    const HWND handle = window.Handle();
    // Destroying the handle behind the object's back must clear Handle, set Destroyed and drop the
    // handle from the lookup.
    DestroyWindow(handle);
    EXPECT_EQ(window.Handle(), nullptr);
    EXPECT_TRUE(window.Destroyed);
    EXPECT_EQ(Window::FromHandle(handle), nullptr);
}

TEST(Window, ObjectDestroyedFirstTakesItsWindowWithIt) {
    HWND handle = nullptr;
    {
        HostWindow window;
        handle = window.Handle();
    }
    // The destructor must destroy the native window too.
    EXPECT_FALSE(IsWindow(handle));
}

TEST(Window, ExceptionInAHandlerGoesToTheErrorBoxAndNotToTheSystem) {
    ErrorBoxRecorder errors;
    HostWindow window;
    // The handler throws; the exception must stop in the window procedure and reach errors as one
    // UTF-8 text.
    SendMessageW(window.Handle(), HostWindow::kThrowMessage, 0, 0);
    ASSERT_EQ(errors.Messages.size(), 1u);
    // The literal is split because a hex escape takes every following hex digit: in one piece,
    // \x9Cb would be read as a single escape.
    EXPECT_EQ(errors.Messages[0],
              "Fehler: \xC3\x9C"
              "berlauf");
    EXPECT_EQ(WideFromUtf8(errors.Messages[0]), L"Fehler: \u00DCberlauf");

    // The window keeps working afterwards.
    SendMessageW(window.Handle(), WM_NULL, 0, 0);
    // Dispatch still works after the exception.
    EXPECT_EQ(window.Seen.back(), static_cast<UINT>(WM_NULL));
}

TEST(StayOnTopBracket, RestoresTopmostAlsoWhenTheBodyThrows) {
    HostWindow window(WS_EX_TOPMOST);
    ASSERT_TRUE(IsTopmost(window.Handle()));
    // Starts true, so the check below fails if the assignment inside the block never ran.
    bool topmostInside = true;
    // The bracket drops topmost while it lives and must restore it even when the block leaves by
    // an exception.
    EXPECT_THROW(
        {
            const StayOnTopBracket bracket(window.Handle());
            topmostInside = IsTopmost(window.Handle());
            throw std::runtime_error("dialog failed");
        },
        std::runtime_error);
    EXPECT_FALSE(topmostInside);
    EXPECT_TRUE(IsTopmost(window.Handle()));
}

TEST(StayOnTopBracket, LeavesAWindowThatWasNotTopmostAlone) {
    HostWindow window;
    { const StayOnTopBracket bracket(window.Handle()); }
    EXPECT_FALSE(IsTopmost(window.Handle()));
}

TEST(MessageBoxes, UseTheirIconsButtonsAndTheBracket) {
    HostWindow owner(WS_EX_TOPMOST);
    struct Shown {
        UINT Flags;
        bool OwnerTopmost;
    };
    std::vector<Shown> shown;
    int answer = IDYES;
    // SetShower swaps in a recorder and returns the previous shower, which is put back below. Each
    // call records the flags and whether the owner was topmost, then returns answer.
    const auto previous =
        MessageBoxes::SetShower([&](HWND window, const std::wstring&, const std::wstring&, UINT flags) {
            shown.push_back({flags, IsTopmost(window)});
            return answer;
        });
    MessageBoxes::Warning(owner.Handle(), L"w", L"c");
    MessageBoxes::Error(owner.Handle(), L"e", L"c");
    MessageBoxes::Information(owner.Handle(), L"i", L"c");
    // Confirm and Question return true only for IDYES; answer changes between calls to cover both
    // results of each.
    EXPECT_TRUE(MessageBoxes::Confirm(owner.Handle(), L"q", L"c"));
    answer = IDNO;
    EXPECT_FALSE(MessageBoxes::Confirm(owner.Handle(), L"q", L"c"));
    EXPECT_FALSE(MessageBoxes::Question(owner.Handle(), L"q", L"c"));
    answer = IDYES;
    EXPECT_TRUE(MessageBoxes::Question(owner.Handle(), L"q", L"c"));
    MessageBoxes::SetShower(previous);

    // Every box asks for the foreground: its owner may be a window that is never activated.
    constexpr UINT kFront = MB_SETFOREGROUND;
    // The entries follow the call order: Warning, Error, Information, two Confirms, two Questions.
    // Confirm defaults to No, Question to Yes.
    const UINT expected[] = {MB_OK | MB_ICONWARNING | kFront,
                             MB_OK | MB_ICONERROR | kFront,
                             MB_OK | MB_ICONINFORMATION | kFront,
                             MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 | kFront,
                             MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 | kFront,
                             MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON1 | kFront,
                             MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON1 | kFront};
    ASSERT_EQ(shown.size(), std::size(expected));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].Flags, expected[i]) << i;
        // No box was shown while the owner was topmost, and the owner is topmost again afterwards,
        // so each box ran inside a stay-on-top bracket.
        EXPECT_FALSE(shown[i].OwnerTopmost) << i;
    }
    EXPECT_TRUE(IsTopmost(owner.Handle()));
}

TEST(MessageLoop, FilterSeesAButtonPressBeforeDispatchAndCanSwallowIt) {
    HostWindow window;
    // Drains the creation messages and clears Seen, so only the posted click can appear in it.
    PumpMessages();
    window.Seen.clear();
    std::vector<std::string> order;
    bool swallow = true;
    // Returning true swallows the message. Only button presses are noted, so order counts how
    // often the filter saw the click.
    const auto filter = MessageLoop::AddFilter([&](MSG& message) {
        if (message.message == WM_LBUTTONDOWN) {
            order.push_back("filter");
            return swallow;
        }
        return false;
    });
    // Posts a click at client point (5, 5) and feeds the whole queue through Process.
    auto runOne = [&] {
        PostMessageW(window.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        MSG message{};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            MessageLoop::Process(message);
        }
    };
    auto sawButton = [&] {
        return std::find(window.Seen.begin(), window.Seen.end(), static_cast<UINT>(WM_LBUTTONDOWN)) !=
               window.Seen.end();
    };
    runOne();
    EXPECT_EQ(order, std::vector<std::string>{"filter"});
    EXPECT_FALSE(sawButton());

    swallow = false;
    runOne();
    // When it is let through, the click passes the filter again and then reaches the window.
    EXPECT_EQ(order.size(), 2u);
    EXPECT_TRUE(sawButton());
}

TEST(MessageLoop, RemovedFilterNoLongerRuns) {
    HostWindow window;
    int calls = 0;
    {
        // The comma expression counts the call and returns false. The filter is removed when its
        // handle dies at the closing brace, before anything is posted.
        const auto filter = MessageLoop::AddFilter([&](MSG&) { return ++calls, false; });
    }
    PostMessageW(window.Handle(), WM_NULL, 0, 0);
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        MessageLoop::Process(message);
    }
    EXPECT_EQ(calls, 0);
}

TEST(Fonts, ResolveToAnInstalledFaceAndAreCachedPerSizeWeightAndDpi) {
    // Size in points, then DPI; the same arguments must give the same cached handle.
    const HFONT normal = Fonts::Ui(9, 96);
    const std::wstring face = Fonts::FaceOf(normal);
    ASSERT_FALSE(face.empty());
    EXPECT_TRUE(Fonts::IsFaceInstalled(face)) << std::string(face.begin(), face.end());
    EXPECT_FALSE(Fonts::IsFaceInstalled(L"No Such Face Anywhere"));
    EXPECT_EQ(Fonts::Ui(9, 96), normal);

    LOGFONTW bold{};
    LOGFONTW large{};
    GetObjectW(Fonts::Ui(9, 96, true), sizeof(bold), &bold);
    GetObjectW(Fonts::Ui(9, 192), sizeof(large), &large);
    EXPECT_EQ(bold.lfWeight, FW_BOLD);
    // Pixels are points times DPI over 72: 9 * 192 / 72 = 24. A negative lfHeight asks for
    // character height rather than cell height.
    EXPECT_EQ(large.lfHeight, -24);  // 9 pt at 192 DPI
}

TEST(Controls, AreCreatedAt96DpiSizesAndFollowTheWindowsDpi) {
    HostWindow window;
    // The checks below assume that controls start unscaled at 96 DPI.
    ASSERT_EQ(window.Dpi(), 96u) << "the test prefix runs at 96 DPI";
    // Rectangles are in 96-DPI pixels: 110 - 10 = 100 wide, 44 - 20 = 24 high.
    Edit& edit = window.Add<Edit>(RECT{10, 20, 110, 44});
    ListView& list = window.Add<ListView>(RECT{10, 50, 210, 150});
    list.AddColumn(L"Name", 120);
    EXPECT_EQ(WindowSize(edit.Handle()).cx, 100);
    EXPECT_EQ(WindowSize(edit.Handle()).cy, 24);
    EXPECT_EQ(SendMessageW(list.Handle(), LVM_GETCOLUMNWIDTH, 0, 0), 120);

    // 144 / 96 = 1.5: the edit becomes 150 by 36, the column 180, and the edit's corner moves from
    // (10, 20) to (15, 30).
    window.ApplyDpi(144);
    EXPECT_EQ(WindowSize(edit.Handle()).cx, 150);
    EXPECT_EQ(WindowSize(edit.Handle()).cy, 36);
    EXPECT_EQ(SendMessageW(list.Handle(), LVM_GETCOLUMNWIDTH, 0, 0), 180);
    RECT place{};
    GetWindowRect(edit.Handle(), &place);
    // Maps the two corners of the screen rectangle into the window's client coordinates.
    MapWindowPoints(HWND_DESKTOP, window.Handle(), reinterpret_cast<POINT*>(&place), 2);
    EXPECT_EQ(place.left, 15);
    EXPECT_EQ(place.top, 30);
}

TEST(Controls, EditOptionsReachTheControl) {
    HostWindow window;
    Edit& edit =
        window.Add<Edit>(RECT{0, 0, 100, 24}, EditOptions{.PasswordChar = L'*', .UpperCase = true, .MaxLength = 8});
    const auto style = GetWindowLongPtrW(edit.Handle(), GWL_STYLE);
    EXPECT_NE(style & ES_UPPERCASE, 0);
    EXPECT_NE(style & ES_PASSWORD, 0);
    EXPECT_EQ(SendMessageW(edit.Handle(), EM_GETPASSWORDCHAR, 0, 0), L'*');
    EXPECT_EQ(SendMessageW(edit.Handle(), EM_GETLIMITTEXT, 0, 0), 8);
    int changes = 0;
    edit.OnChange = [&] { ++changes; };
    // A change made through SetText fires OnChange exactly once.
    edit.SetText(L"abc");
    EXPECT_EQ(changes, 1);
}

TEST(Controls, MemoKeepsItsTextWhenWordWrapIsSwitched) {
    HostWindow window;
    Memo& memo = window.Add<Memo>(RECT{0, 0, 200, 100}, true);
    memo.SetText(L"first line\r\nsecond line");
    // Created with true, the memo has no WS_HSCROLL; switching wrap off must add ES_AUTOHSCROLL
    // and keep the text.
    EXPECT_EQ(GetWindowLongPtrW(memo.Handle(), GWL_STYLE) & WS_HSCROLL, 0);
    memo.SetWordWrap(false);
    EXPECT_NE(GetWindowLongPtrW(memo.Handle(), GWL_STYLE) & ES_AUTOHSCROLL, 0);
    EXPECT_EQ(memo.Text(), L"first line\r\nsecond line");
    // The current handle must still lead to the same Memo after the switch.
    EXPECT_EQ(NativeControl::FromHandle(memo.Handle()), &memo);
}

TEST(Controls, SpinEditStaysInsideItsRange) {
    HostWindow window;
    SpinEdit& spin = window.Add<SpinEdit>(RECT{0, 0, 80, 24}, 1, 10, 5);
    EXPECT_EQ(spin.Value(), 5);
    EXPECT_EQ(spin.Text(), L"5");
    // Values clamp: 99 becomes the maximum 10, the range -5..3 pulls 5 down to 3, and a typed -9
    // rises to -5.
    spin.SetValue(99);
    EXPECT_EQ(spin.Value(), 10);
    spin.SetRange(-5, 3);
    EXPECT_EQ(spin.Value(), 3);
    spin.SetText(L"-9");
    EXPECT_EQ(spin.Value(), -5);
}

TEST(Controls, SpinEditClampsTypedNumbersAndKeepsTheLastValueForNoNumber) {
    HostWindow window;
    // The range is 50 to 500 and the value is reset to 200 before each case, so an expected 200
    // means the typed text was ignored.
    SpinEdit& spin = window.Add<SpinEdit>(RECT{0, 0, 80, 24}, 50, 500, 200);
    struct Case {
        const wchar_t* Typed;
        int Expected;
    };
    // 999 and 7 clamp to 500 and 50, and spaces around a number are allowed. Empty, blank,
    // sign-only or mixed text keeps the value. Twenty digits, too big for an int, still clamp to
    // 500.
    const Case cases[] = {
        {L"999", 500}, {L"7", 50},      {L"", 200},  {L"  ", 200},  {L"abc", 200},
        {L"320", 320}, {L" 321 ", 321}, {L"-", 200}, {L"12a", 200}, {L"99999999999999999999", 500},
    };
    for (const Case& c : cases) {
        spin.SetValue(200);
        spin.SetText(c.Typed);
        // Reports the length of the typed text to tell the cases apart.
        EXPECT_EQ(spin.Value(), c.Expected) << "typed \"" << std::wstring(c.Typed).size() << " chars\"";
    }
}

TEST(Controls, ListViewRowsCarryCellsAndUserPointers) {
    HostWindow window;
    ListView& list = window.Add<ListView>(RECT{0, 0, 300, 200});
    list.AddColumn(L"A", 100);
    list.AddColumn(L"B", 100);
    int first = 1;
    int second = 2;
    // AddRow returns the new index; the missing cells of a short row read back empty.
    EXPECT_EQ(list.AddRow({L"a1", L"b1"}, &first), 0);
    EXPECT_EQ(list.AddRow({L"a2"}, &second), 1);
    EXPECT_EQ(list.Cell(0, 1), L"b1");
    EXPECT_EQ(list.Cell(1, 1), L"");
    EXPECT_EQ(list.UserData(1), &second);

    list.ReplaceRow(0, {L"x", L"y"}, &second);
    EXPECT_EQ(list.Cell(0, 0), L"x");
    EXPECT_EQ(list.UserData(0), &second);
    // Row 2 of two rows and row -1 both throw out_of_range.
    EXPECT_THROW(list.ReplaceRow(2, {L"z"}), std::out_of_range);
    EXPECT_THROW(list.Cell(-1, 0), std::out_of_range);

    int changes = 0;
    list.OnSelectionChange = [&] { ++changes; };
    EXPECT_EQ(list.SelectedIndex(), -1);
    list.Select(1);
    EXPECT_EQ(list.SelectedIndex(), 1);
    // At least one notification is required; the exact count is left open.
    EXPECT_GE(changes, 1);
    // A 600-character cell must come back whole.
    const std::wstring longText(600, L'x');
    list.ReplaceRow(1, {longText});
    EXPECT_EQ(list.Cell(1, 0), longText);
}

TEST(Controls, CheckListBoxReportsOnlyChangesOfTheCheck) {
    HostWindow window;
    CheckListBox& box = window.Add<CheckListBox>(RECT{0, 0, 200, 120});
    std::vector<int> changed;
    box.OnCheckChange = [&](int row) { changed.push_back(row); };
    box.AddItem(L"one", true);
    box.AddItem(L"two", false);
    EXPECT_TRUE(box.IsChecked(0));
    EXPECT_FALSE(box.IsChecked(1));
    box.SetChecked(1, true);
    EXPECT_TRUE(box.IsChecked(1));
    // Checks set by code report nothing.
    EXPECT_TRUE(changed.empty());

    // The space bar toggles the focused row as a user would.
    box.Select(0);
    // Space down and up on the focused row toggles it as a user would, which must report row 0
    // once.
    SendMessageW(box.Handle(), WM_KEYDOWN, VK_SPACE, 0);
    SendMessageW(box.Handle(), WM_KEYUP, VK_SPACE, 0);
    EXPECT_FALSE(box.IsChecked(0));
    EXPECT_EQ(changed, std::vector<int>{0});
}

}  // namespace
}  // namespace norvane::kit::testing
