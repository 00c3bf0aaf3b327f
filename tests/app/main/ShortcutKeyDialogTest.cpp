// The shortcut key dialog under Wine: the starting checks, the Default button's state, Select All, Unselect All,
// Default, the list Ok returns, Cancel, a real click on a check box, layout, texts and a screenshot.
#include "app/main/TFmShortcutKey.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "HotkeyTestSupport.h"
#include "Screenshot.h"
#include "core/LanguageStrings.h"
#include "core/StringTable.h"
#include "kit/WindowDpi.h"

namespace norvane {
namespace {

using kit::ModalResult;

// F1 to F12, each followed by a semicolon. This is the starting list whose lines are the first
// twelve candidates, rows 0 to 11.
const ActiveHotkeys kDefaultActive = ParseHotkeyList(u"F1;F2;F3;F4;F5;F6;F7;F8;F9;F10;F11;F12;");

// Allocates the length plus one for the terminator, then shrinks to the count GetWindowTextW
// copied, so the result holds no trailing null. A window with no text gives an empty string.
std::wstring TextOf(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), length + 1)));
    return text;
}

// BM_CLICK runs the button's click handling as a press would, and SendMessageW returns only after
// that handling has run.
void Click(const kit::NativeControl& control) {
    SendMessageW(control.Handle(), BM_CLICK, 0, 0);
}

// Changes a line's check box the way a click or the space bar does: through the list view, which notifies.
void UserSetsCheck(const kit::CheckListBox& list, int row, bool checked) {
    // In a list view's state image list, image 2 is the ticked box and image 1 the empty one. Only
    // the state image bits are changed, because of the mask.
    LVITEMW item{};
    item.stateMask = LVIS_STATEIMAGEMASK;
    item.state = INDEXTOSTATEIMAGEMASK(checked ? 2 : 1);
    SendMessageW(list.Handle(), LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

// Rows are gathered in ascending order, so the result can be compared directly with Range lists
// and case tables.
std::vector<int> CheckedLines(const kit::CheckListBox& list) {
    std::vector<int> lines;
    for (int row = 0; row < list.RowCount(); ++row) {
        if (list.IsChecked(row)) {
            lines.push_back(row);
        }
    }
    return lines;
}

// The range is half open, so Range(0, 12) gives the rows 0 to 11.
std::vector<int> Range(int first, int end) {
    std::vector<int> lines;
    for (int line = first; line < end; ++line) {
        lines.push_back(line);
    }
    return lines;
}

// Maps the two corners of the control's screen rectangle into the parent's client coordinates, for
// comparison with GetClientRect.
RECT ClientRectIn(HWND control, HWND parent) {
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

class ShortcutKeyDialogTest : public ::testing::Test {
  protected:
    // The dialog has no owner, and EnsureCreated makes its window and controls exist, so tests can
    // read them without showing the dialog.
    static std::unique_ptr<TFmShortcutKey> MakeDialog(const ActiveHotkeys& active) {
        auto dialog = std::make_unique<TFmShortcutKey>(nullptr, active);
        dialog->EnsureCreated();
        return dialog;
    }
};

TEST_F(ShortcutKeyDialogTest, ListsTheCandidatesWithTheActiveOnesChecked) {
    struct Case {
        const char* Name;
        ActiveHotkeys Active;
        std::vector<int> Checked;
        bool DefaultEnabled;
    };
    // In the second case, four names check three rows, so one name matches no candidate and is
    // dropped. Lower case f3 and ctrl+a still tick their rows.
    const Case cases[] = {
        {"default list", kDefaultActive, Range(0, 12), false},
        {"own list, letter case ignored", {u"f3", u"ctrl+a", u"Shift+F1", u"Alt+F1"}, {2, 24, 36}, true},
        {"nothing chosen", {}, {}, true},
    };
    for (const Case& c : cases) {
        const auto dialog = MakeDialog(c.Active);
        const kit::CheckListBox& list = *dialog->CheckListBox1;
        // There are 72 candidate rows. Row n shows HotkeyCandidates()[n], so the list order is the
        // candidate order.
        ASSERT_EQ(list.RowCount(), 72) << c.Name;
        for (int row = 0; row < 72; ++row) {
            const std::u16string& candidate = HotkeyCandidates()[static_cast<std::size_t>(row)];
            EXPECT_EQ(list.Cell(row, 0), std::wstring(candidate.begin(), candidate.end())) << c.Name;
        }
        EXPECT_EQ(CheckedLines(list), c.Checked) << c.Name;
        EXPECT_EQ(dialog->BtnDefault->IsEnabled(), c.DefaultEnabled) << c.Name;
    }
}

// Starting from nothing checked, ticking rows 0 to 11 reaches the default set, and Default turns
// off. Adding row 12 or dropping row 11 makes the set differ, and Default turns on again.
TEST_F(ShortcutKeyDialogTest, DefaultIsEnabledExactlyWhileTheChecksDifferFromTheFirstTwelve) {
    const auto dialog = MakeDialog({});
    const kit::CheckListBox& list = *dialog->CheckListBox1;
    for (int row = 0; row < 12; ++row) {
        UserSetsCheck(list, row, true);
    }
    EXPECT_FALSE(dialog->BtnDefault->IsEnabled());
    UserSetsCheck(list, 12, true);
    EXPECT_TRUE(dialog->BtnDefault->IsEnabled());
    UserSetsCheck(list, 12, false);
    EXPECT_FALSE(dialog->BtnDefault->IsEnabled());
    UserSetsCheck(list, 11, false);
    EXPECT_TRUE(dialog->BtnDefault->IsEnabled());
}

// The steps run in order on one dialog, and each button sets every line whatever the previous
// state was. Default stays disabled only after Default itself.
TEST_F(ShortcutKeyDialogTest, SelectAllUnselectAllAndDefaultSetEveryLine) {
    const auto dialog = MakeDialog(kDefaultActive);
    struct Step {
        const char* Name;
        kit::Button* Button;
        std::vector<int> Checked;
        bool DefaultEnabled;
    };
    const Step steps[] = {
        {"Select All", dialog->BtnSelectAll, Range(0, 72), true},
        {"Default", dialog->BtnDefault, Range(0, 12), false},
        {"Unselect All", dialog->BtnUnselectAll, {}, true},
        {"Select All again", dialog->BtnSelectAll, Range(0, 72), true},
        {"Unselect All again", dialog->BtnUnselectAll, {}, true},
        {"Default again", dialog->BtnDefault, Range(0, 12), false},
    };
    for (const Step& step : steps) {
        Click(*step.Button);
        EXPECT_EQ(CheckedLines(*dialog->CheckListBox1), step.Checked) << step.Name;
        EXPECT_EQ(dialog->BtnDefault->IsEnabled(), step.DefaultEnabled) << step.Name;
    }
}

TEST_F(ShortcutKeyDialogTest, OkReturnsTheCheckedLinesInListOrder) {
    struct Case {
        const char* Name;
        ActiveHotkeys Active;
        std::function<void(TFmShortcutKey&)> Change;
        std::u16string List;
    };
    // In the toggled case the start is F3 and F1 on rows 2 and 0. Ticking rows 71 and 12 and
    // clearing row 0 leaves rows 2, 12 and 71. These come out in row order, with each name ending
    // in a semicolon, and the order of the starting set plays no part.
    const Case cases[] = {
        {"unchanged default", kDefaultActive, [](TFmShortcutKey&) {}, u"F1;F2;F3;F4;F5;F6;F7;F8;F9;F10;F11;F12;"},
        {"lines toggled",
         {u"F3", u"F1"},
         [](TFmShortcutKey& dialog) {
             UserSetsCheck(*dialog.CheckListBox1, 71, true);
             UserSetsCheck(*dialog.CheckListBox1, 12, true);
             UserSetsCheck(*dialog.CheckListBox1, 0, false);
         },
         u"F3;Ctrl+F1;Ctrl+9;"},
        {"nothing checked", kDefaultActive, [](TFmShortcutKey& dialog) { Click(*dialog.BtnUnselectAll); }, u""},
    };
    for (const Case& c : cases) {
        const auto dialog = MakeDialog(c.Active);
        // The change runs while the dialog is modal, so it goes through the same notifications as
        // user input.
        const ModalResult result = testing::ShowWithSteps(*dialog, {[&] {
            c.Change(*dialog);
            Click(*dialog->BtnOk);
        }});
        EXPECT_EQ(result, ModalResult::Ok) << c.Name;
        EXPECT_EQ(dialog->HotkeyList(), c.List) << c.Name;
        // Active() must hold the same hotkeys as the returned string once that string is parsed.
        EXPECT_EQ(dialog->Active(), ParseHotkeyList(c.List)) << c.Name;
    }
}

// Select All runs before each way out, so if the checks were taken over, HotkeyList would list
// every line and Active would change.
TEST_F(ShortcutKeyDialogTest, CancelEscAndTheCloseBoxChangeNothing) {
    struct Case {
        const char* Name;
        std::function<void(TFmShortcutKey&)> End;
    };
    const Case cases[] = {
        {"Cancel button", [](TFmShortcutKey& dialog) { Click(*dialog.BtnCancel); }},
        {"Esc", [](TFmShortcutKey& dialog) { PostMessageW(dialog.CheckListBox1->Handle(), WM_KEYDOWN, VK_ESCAPE, 0); }},
        {"close box", [](TFmShortcutKey& dialog) { PostMessageW(dialog.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    const ActiveHotkeys active{u"F2", u"Ctrl+B"};
    for (const Case& c : cases) {
        const auto dialog = MakeDialog(active);
        const ModalResult result = testing::ShowWithSteps(*dialog, {[&] {
            Click(*dialog->BtnSelectAll);
            c.End(*dialog);
        }});
        EXPECT_EQ(result, ModalResult::Cancel) << c.Name;
        EXPECT_EQ(dialog->HotkeyList(), u"") << c.Name;
        EXPECT_EQ(dialog->Active(), active) << c.Name;
    }
}

// The real mouse on the check box of line 13, with the dialog in the foreground.
TEST_F(ShortcutKeyDialogTest, ARealClickOnACheckBoxTogglesTheLineAndEnablesDefault) {
    // With the default list, row 12 starts unchecked and Default starts disabled, so both changes
    // come from the click.
    const auto dialog = MakeDialog(kDefaultActive);
    const HWND list = dialog->CheckListBox1->Handle();
    bool foundBox = false;
    bool checkedAfterClick = false;
    bool defaultAfterClick = false;
    HWND foreground = nullptr;
    const ModalResult result = testing::ShowWithSteps(
        *dialog, {[&] {
                      foreground = GetForegroundWindow();
                      RECT row{};
                      // LVIR_BOUNDS in left asks LVM_GETITEMRECT for the whole row's rectangle.
                      row.left = LVIR_BOUNDS;
                      SendMessageW(list, LVM_GETITEMRECT, 12, reinterpret_cast<LPARAM>(&row));
                      // Walk along the row until the list says the point is on the line's check box.
                      LVHITTESTINFO hit{};
                      for (hit.pt = POINT{row.left, (row.top + row.bottom) / 2}; hit.pt.x < row.right; ++hit.pt.x) {
                          hit.flags = 0;
                          if (SendMessageW(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)) == 12 &&
                              (hit.flags & LVHT_ONITEMSTATEICON) != 0) {
                              foundBox = true;
                              break;
                          }
                      }
                      // If no check box was found, the point ends at the row's right edge and the
                      // click still happens. The ASSERT on foundBox then fails the test.
                      POINT screen = hit.pt;
                      ClientToScreen(list, &screen);
                      // ClickAt sends real mouse input at screen coordinates, which reaches the
                      // list only when the dialog is in the foreground. That is why the foreground
                      // window is recorded first.
                      testing::ClickAt(screen);
                  },
                  [&] {
                      // These are read in a later step so that the click has been handled before
                      // the state is sampled.
                      checkedAfterClick = dialog->CheckListBox1->IsChecked(12);
                      defaultAfterClick = dialog->BtnDefault->IsEnabled();
                      dialog->EndModal(ModalResult::Cancel);
                  }});
    EXPECT_EQ(result, ModalResult::Cancel);
    EXPECT_EQ(foreground, dialog->Handle());
    ASSERT_TRUE(foundBox);
    EXPECT_TRUE(checkedAfterClick);
    EXPECT_TRUE(defaultAfterClick);
}

TEST_F(ShortcutKeyDialogTest, LayoutAtTheWindowsDensity) {
    const auto dialog = MakeDialog(kDefaultActive);
    const UINT dpi = dialog->Dpi();
    const HWND window = dialog->Handle();
    RECT client{};
    GetClientRect(window, &client);
    const SIZE expected = kit::ScaleSize(TFmShortcutKey::kClientUnits, dpi);
    EXPECT_EQ(client.right, expected.cx);
    EXPECT_EQ(client.bottom, expected.cy);

    // Centred on the screen.
    RECT frame{};
    GetWindowRect(window, &frame);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    // A window is centred when the sums of its opposite edges match those of the monitor. The
    // tolerance of 1 allows for an odd leftover pixel.
    EXPECT_NEAR(frame.left + frame.right, monitor.rcMonitor.left + monitor.rcMonitor.right, 1);
    EXPECT_NEAR(frame.top + frame.bottom, monitor.rcMonitor.top + monitor.rcMonitor.bottom, 1);

    // Rows of 17 units.
    RECT row{};
    row.left = LVIR_BOUNDS;
    ASSERT_NE(SendMessageW(dialog->CheckListBox1->Handle(), LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row)), 0);
    EXPECT_EQ(row.bottom - row.top, kit::Scale(TFmShortcutKey::kItemHeightUnits, dpi));
    // The column fits beside the vertical scroll bar.
    const LONG_PTR listStyle = GetWindowLongPtrW(dialog->CheckListBox1->Handle(), GWL_STYLE);
    // The list is allowed a vertical scroll bar but no horizontal one.
    EXPECT_NE(listStyle & WS_VSCROLL, 0);
    EXPECT_EQ(listStyle & WS_HSCROLL, 0);

    // The list fills the width inside the border; the first row of buttons is left-aligned under it, the second
    // right-aligned at the bottom.
    const int border = kit::Scale(TFmShortcutKey::kBorderUnits, dpi);
    const RECT list = ClientRectIn(dialog->CheckListBox1->Handle(), window);
    EXPECT_NEAR(list.left, border, 1);
    EXPECT_NEAR(list.top, border, 1);
    EXPECT_NEAR(list.right, client.right - border, 1);
    const RECT selectAll = ClientRectIn(dialog->BtnSelectAll->Handle(), window);
    EXPECT_NEAR(selectAll.left, border, 1);
    EXPECT_GT(selectAll.top, list.bottom);
    for (const kit::Button* button : {dialog->BtnSelectAll, dialog->BtnUnselectAll, dialog->BtnDefault}) {
        const RECT rect = ClientRectIn(button->Handle(), window);
        // The three upper buttons are 83 units wide and share the top of Select All.
        EXPECT_NEAR(rect.right - rect.left, kit::Scale(83, dpi), 1);
        EXPECT_EQ(rect.top, selectAll.top);
    }
    const RECT ok = ClientRectIn(dialog->BtnOk->Handle(), window);
    const RECT cancel = ClientRectIn(dialog->BtnCancel->Handle(), window);
    EXPECT_NEAR(cancel.right, client.right - border, 1);
    EXPECT_NEAR(cancel.bottom, client.bottom - border, 1);
    EXPECT_LT(ok.right, cancel.left);
    EXPECT_GT(ok.top, selectAll.bottom);
    for (const RECT& rect : {ok, cancel}) {
        // Ok and Cancel are each 100 units wide, with Ok fully left of Cancel.
        EXPECT_NEAR(rect.right - rect.left, kit::Scale(100, dpi), 1);
    }
    // The low word of DM_GETDEFID is the default button's ID, so Enter presses Ok.
    EXPECT_EQ(LOWORD(SendMessageW(window, DM_GETDEFID, 0, 0)), dialog->BtnOk->Id());
}

// An empty table gives the English texts. The own table sets the title, Default, Ok and Cancel
// through Public keys, and the two select buttons through keys under
// Menu\Settings\Select_Shortcut_Keys. ApplyStrings runs after creation, so the live windows must
// update.
TEST_F(ShortcutKeyDialogTest, TextsComeFromTheStringTable) {
    struct Case {
        const char* Name;
        std::u16string Table;
        std::vector<std::wstring> Texts;
    };
    const Case cases[] = {
        {"English defaults",
         u"",
         {L"Select Shortcut Keys", L"Select All", L"Unselect All", L"Default", L"Ok", L"Cancel"}},
        {"own table",
         u"Public\\Select_Shortcut_Keys=Tasten\nMenu\\Settings\\Select_Shortcut_Keys\\Select_All=Alle\n"
         u"Menu\\Settings\\Select_Shortcut_Keys\\Unselect_All=Keine\nPublic\\Default=Standard\nPublic\\Ok=Gut\n"
         u"Public\\Cancel=Nein",
         {L"Tasten", L"Alle", L"Keine", L"Standard", L"Gut", L"Nein"}},
    };
    for (const Case& c : cases) {
        const auto dialog = MakeDialog(kDefaultActive);
        dialog->ApplyStrings(ComputeLanguageStrings(StringTable::Parse(c.Table)));
        const std::vector<std::wstring> texts{TextOf(dialog->Handle()),       dialog->BtnSelectAll->Text(),
                                              dialog->BtnUnselectAll->Text(), dialog->BtnDefault->Text(),
                                              dialog->BtnOk->Text(),          dialog->BtnCancel->Text()};
        EXPECT_EQ(texts, c.Texts) << c.Name;
    }
}

TEST_F(ShortcutKeyDialogTest, Screenshot) {
    // The set mixes plain and modified keys, so the capture shows ticked lines in more than one
    // group.
    const auto dialog = MakeDialog({u"F1", u"F2", u"F3", u"Ctrl+F1", u"Shift+F4"});
    bool saved = false;
    const ModalResult result = testing::ShowWithSteps(
        *dialog, {[] {},
                  [&] {
                      // The dialog is ended directly after the capture, so no button state changes
                      // between the screenshot and the result.
                      saved = e2e::SaveScreenshot((testing::ScreenshotFolder() / "shortcut_keys.png").wstring());
                      dialog->EndModal(ModalResult::Cancel);
                  }});
    EXPECT_EQ(result, ModalResult::Cancel);
    EXPECT_TRUE(saved);
}

}  // namespace
}  // namespace norvane
