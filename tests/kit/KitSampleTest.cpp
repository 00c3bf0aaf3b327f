// A sample dialog with every standard control and a panel of labels and image buttons, saved as a screenshot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "KitTestSupport.h"
#include "Screenshot.h"
#include "kit/CheckBox.h"
#include "kit/CheckListBox.h"
#include "kit/Dialog.h"
#include "kit/Edit.h"
#include "kit/Fonts.h"
#include "kit/ImageButton.h"
#include "kit/Label.h"
#include "kit/ListView.h"
#include "kit/Memo.h"
#include "kit/Panel.h"
#include "kit/SpinEdit.h"
#include "kit/TabControl.h"
#include "platform/win32/UniqueHandle.h"

namespace norvane::kit::testing {
namespace {

// Pressed buttons are filled in a darker blue. The triangle runs from the left corners to the
// middle of the right edge.
void PaintTriangle(HDC dc, const RECT& rect, ButtonState state, UINT) {
    const COLORREF color = state == ButtonState::Pressed ? RGB(0, 80, 160) : RGB(0, 120, 215);
    const UniqueBrush brush(CreateSolidBrush(color));
    const UniquePen pen(CreatePen(PS_SOLID, 1, color));
    // The guards are declared after the brush and pen, so they are destroyed first; the old
    // objects are selected back before the new ones are deleted.
    const SelectGuard selectBrush(dc, brush.Get());
    const SelectGuard selectPen(dc, pen.Get());
    const POINT points[] = {
        {rect.left, rect.top}, {rect.right, (rect.top + rect.bottom) / 2}, {rect.left, rect.bottom}};
    Polygon(dc, points, 3);
}

void PaintCross(HDC dc, const RECT& rect, ButtonState, UINT dpi) {
    // The line width grows with the DPI through integer division: 96 dpi gives 2 pixels, 144 dpi
    // gives 3.
    const UniquePen pen(CreatePen(PS_SOLID, static_cast<int>(dpi / 48), RGB(90, 90, 90)));
    const SelectGuard selectPen(dc, pen.Get());
    MoveToEx(dc, rect.left, rect.top, nullptr);
    LineTo(dc, rect.right, rect.bottom);
    MoveToEx(dc, rect.right, rect.top, nullptr);
    LineTo(dc, rect.left, rect.bottom);
}

// The dialog has no owner, so it is shown as a top-level window of its own.
class SampleDialog : public Dialog {
  public:
    SampleDialog() : Dialog(nullptr, L"Kit sample", SIZE{520, 420}) {}

  protected:
    void Build() override {
        // A 40-unit strip across the dialog's full 520-unit width holds the labels and image
        // buttons.
        Panel& panel = Add<Panel>(RECT{0, 0, 520, 40}, PanelStyle{.Background = RGB(243, 246, 250), .BorderUnits = 1});
        Label& title = panel.AddControl<Label>(L"Panel with labels and image buttons");
        title.SetBounds(RECT{10, 4, 300, 36});
        title.SetFont(Fonts::Ui(10, Dpi(), true));
        Label& filled = panel.AddControl<Label>(L"Filled, centred, with an ellipsis at the end");
        filled.SetBounds(RECT{300, 8, 440, 32});
        filled.SetBackground(RGB(255, 236, 179));
        filled.SetAlign(TextAlign::Center);
        ImageButton& play = panel.AddControl<ImageButton>(PaintTriangle, SIZE{16, 16});
        play.SetBounds(RECT{448, 4, 480, 36});
        play.MouseEnter();
        panel.AddControl<ImageButton>(PaintCross, SIZE{12, 12}).SetBounds(RECT{484, 4, 516, 36});

        Add<Edit>(RECT{12, 52, 200, 75}).SetText(L"Single line edit");
        Add<Edit>(RECT{12, 82, 200, 105}, EditOptions{.PasswordChar = L'\x25CF'}).SetText(L"secret");
        // The sample text of 5 letters stays inside the 10-character limit.
        Add<Edit>(RECT{12, 112, 200, 135}, EditOptions{.UpperCase = true, .MaxLength = 10}).SetText(L"UPPER");
        Add<SpinEdit>(RECT{12, 142, 100, 165}, 0, 100, 42);
        Add<CheckBox>(RECT{110, 142, 260, 165}, L"Check box", true);
        Add<Memo>(RECT{12, 172, 260, 262})
            .SetText(
                L"A memo with word wrap on, holding a long line that wraps "
                L"at the right edge.\r\nSecond paragraph.");

        TabControl& tabs = Add<TabControl>(RECT{270, 52, 508, 262});
        tabs.AddTab(L"List");
        tabs.AddTab(L"Options");
        // The list view is a child of the dialog, not of the tab control, and its rectangle lies
        // inside the tabs' rectangle. BringWindowToTop raises it above its siblings so the tab
        // control does not paint over it.
        ListView& list = Add<ListView>(RECT{278, 82, 500, 254});
        list.AddColumn(L"Name", 110);
        list.AddColumn(L"Value", 90);
        list.AddRow({L"First", L"1"});
        list.AddRow({L"Second", L"2"});
        list.AddRow({L"\x4E2D\x6587 text", L"3"});
        list.Select(1);
        BringWindowToTop(list.Handle());

        CheckListBox& checks = Add<CheckListBox>(RECT{12, 272, 260, 370});
        checks.AddItem(L"Checked item", true);
        checks.AddItem(L"Unchecked item", false);
        checks.AddItem(L"Another checked item", true);

        // The OK button's address is kept so it can be made the default button after Cancel is
        // added.
        Button& ok = Add<Button>(RECT{340, 382, 420, 408}, L"OK");
        ok.SetModalResult(ModalResult::Ok);
        Add<Button>(RECT{428, 382, 508, 408}, L"Cancel").SetModalResult(ModalResult::Cancel);
        SetDefaultButton(&ok);
    }
};

// Screenshots go to the folder named by NORVANE_SCREENSHOTS, or to the current directory; the
// folder is created if it is missing.
TEST(KitSample, ScreenshotOfEveryControl) {
    SampleDialog dialog;
    bool saved = false;
    const char* folder = std::getenv("NORVANE_SCREENSHOTS");
    const std::filesystem::path directory = folder != nullptr ? folder : ".";
    std::filesystem::create_directories(directory);
    // The timer fires inside the modal loop, so the dialog is on screen when the shot is saved.
    // Ending the dialog afterwards lets ShowModal return Cancel.
    const OneShot shoot(800, [&] {
        saved = e2e::SaveScreenshot((directory / "kit_sample.png").wstring());
        dialog.EndModal(ModalResult::Cancel);
    });
    EXPECT_EQ(dialog.ShowModal(), ModalResult::Cancel);
    EXPECT_TRUE(saved);
}

}  // namespace
}  // namespace norvane::kit::testing
