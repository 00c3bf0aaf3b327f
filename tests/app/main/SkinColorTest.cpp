// The skin dialog under Wine: its 21 swatches in table order, the red frame a click puts around a swatch, the
// live preview through applySkin, and how Ok and Cancel end it.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "DialogTestSupport.h"
#include "Screenshot.h"
#include "core/LanguageStrings.h"
#include "core/StringTable.h"
#include "kit/MessageLoop.h"
#include "kit/WindowDpi.h"
#include "app/main/TFmSkinColor.h"

namespace norvane {
namespace {

using kit::ModalResult;
using testing::ClickAt;
using testing::ShowWithSteps;
using testing::TextOf;

// These are the keys the tests expect to be applied when the swatches at indices 1 and 6 are
// clicked.
constexpr SkinColorValue kSkin2 = 12487596;
constexpr SkinColorValue kSkin7 = 953087;

// A swatch's frame or field in pixels of its row panel.
RECT InRow(const TFmSkinColor::Swatch& swatch, const SwatchBlock& block) {
    // The result is relative to the row panel's client area, in pixels at that panel's DPI.
    return swatch.Row->ToPixels(block.Bounds());
}

POINT CentreOf(const RECT& rect) {
    // Integer division rounds down: {0, 0, 41, 25} gives {20, 12}.
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// Clicks the middle of the colour field, given in row coordinates, because a click on the frame's
// border does not select. The index is not range-checked; callers pass 0 to kSkinCount - 1.
void ClickSwatch(const TFmSkinColor& dialog, int index) {
    const auto& swatch = dialog.Swatches[static_cast<std::size_t>(index)];
    ClickAt(swatch.Row->Handle(), CentreOf(InRow(swatch, *swatch.Field)));
}

// The indices of the swatches whose red frame shows.
std::vector<int> MarkedSwatches(const TFmSkinColor& dialog) {
    // Also checks that each visible frame is pure red, so a frame shown in another colour fails
    // even if the indices match. Indices come out in ascending order.
    std::vector<int> marked;
    for (int i = 0; i < kSkinCount; ++i) {
        const auto& frame = *dialog.Swatches[static_cast<std::size_t>(i)].Frame;
        if (frame.Visible()) {
            EXPECT_EQ(frame.Color(), RGB(255, 0, 0)) << i;
            marked.push_back(i);
        }
    }
    return marked;
}

// The main window opens the dialog without an owner.
class SkinColorTest : public ::testing::Test {
  protected:
    // The callback logs every key the dialog applies, in order, so tests can see each live preview
    // call. The owner is null, as when the main window opens the dialog.
    std::unique_ptr<TFmSkinColor> MakeDialog(SkinColorValue skinColor = kDefaultSkinKey) {
        auto dialog =
            std::make_unique<TFmSkinColor>(nullptr, skinColor, [this](SkinColorValue key) { Applied.push_back(key); });
        dialog->EnsureCreated();
        return dialog;
    }

    std::vector<SkinColorValue> Applied;
};

TEST_F(SkinColorTest, TwentyOneSwatchesInThreeRowsOfSevenShowTheKeysInTableOrder) {
    const auto dialog = MakeDialog();
    const kit::Panel* rows[] = {dialog->PanelCllor1, dialog->PanelCllor2, dialog->PanelCllor3};
    const UINT dpi = dialog->Dpi();
    RECT box{};
    GetWindowRect(dialog->GroupBox1->Handle(), &box);
    for (int i = 0; i < kSkinCount; ++i) {
        const auto& swatch = dialog->Swatches[static_cast<std::size_t>(i)];
        // Swatch i sits in row i / 7 at place i % 7; for example, i = 9 goes to the second row,
        // third place.
        const int row = i / 7;
        const int place = i % 7;
        EXPECT_EQ(swatch.Row, rows[row]) << i;
        // The field is painted in the table's key colour, in table order.
        EXPECT_EQ(swatch.Field->Color(), SkinTable()[static_cast<std::size_t>(i)].Key) << i;
        EXPECT_EQ(GetParent(swatch.Row->Handle()), dialog->GroupBox1->Handle()) << i;

        // The frame is 40 x 24, its field 32 x 16 inside a border of 4; the rows start 16 from the box's edge.
        const RECT frame = InRow(swatch, *swatch.Frame);
        const RECT field = InRow(swatch, *swatch.Field);
        // Each unit count is scaled separately, so the dialog must round every dimension the same
        // way kit::Scale does.
        EXPECT_EQ(frame.right - frame.left, kit::Scale(40, dpi)) << i;
        EXPECT_EQ(frame.bottom - frame.top, kit::Scale(24, dpi)) << i;
        EXPECT_EQ(field.right - field.left, kit::Scale(32, dpi)) << i;
        EXPECT_EQ(field.bottom - field.top, kit::Scale(16, dpi)) << i;
        EXPECT_EQ(field.left - frame.left, kit::Scale(4, dpi)) << i;
        EXPECT_EQ(field.top - frame.top, kit::Scale(4, dpi)) << i;
        // Frames start at place × 40 scaled units, so neighbouring frames touch with no gap
        // between them.
        EXPECT_EQ(frame.left, place * kit::Scale(40, dpi)) << i;
        RECT rowRect{};
        GetWindowRect(swatch.Row->Handle(), &rowRect);
        EXPECT_EQ(rowRect.left - box.left, kit::Scale(16, dpi)) << i;
    }
}

TEST_F(SkinColorTest, TheSkinInForceIsMarkedAtFirstAndAnUnknownKeyMarksNone) {
    struct Case {
        SkinColorValue Key;
        std::vector<int> Marked;
    };
    // The default key marks swatch 0 and 4603358 marks swatch 20, the last one. A key that is not
    // in the table, 255 here, marks nothing, yet both accessors still report it.
    const Case cases[] = {{kDefaultSkinKey, {0}}, {kSkin7, {6}}, {4603358, {20}}, {255, {}}};
    for (const Case& c : cases) {
        const auto dialog = MakeDialog(c.Key);
        EXPECT_EQ(MarkedSwatches(*dialog), c.Marked) << c.Key;
        EXPECT_EQ(dialog->OldSkinColor(), c.Key);
        EXPECT_EQ(dialog->SkinColor(), c.Key);
    }
    // Building the dialog never calls the apply callback.
    EXPECT_TRUE(Applied.empty());
}

TEST_F(SkinColorTest, AFieldClickMovesTheRedFrameAndAppliesTheSkinAtOnce) {
    const auto dialog = MakeDialog(kDefaultSkinKey);
    ClickSwatch(*dialog, 6);
    EXPECT_EQ(Applied, std::vector<SkinColorValue>{kSkin7});
    EXPECT_EQ(MarkedSwatches(*dialog), std::vector<int>{6});
    EXPECT_EQ(dialog->SkinColor(), kSkin7);

    // OldSkinColor keeps the key given at construction however many swatches are clicked, so a
    // later restore can use it.
    ClickSwatch(*dialog, 1);
    ClickSwatch(*dialog, 20);
    EXPECT_EQ(Applied, (std::vector<SkinColorValue>{kSkin7, kSkin2, 4603358}));
    EXPECT_EQ(MarkedSwatches(*dialog), std::vector<int>{20});
    EXPECT_EQ(dialog->OldSkinColor(), kDefaultSkinKey);

    // Only the colour field selects: a click on the frame's border or between the rows does nothing.
    const auto& swatch = dialog->Swatches[3];
    const RECT frame = InRow(swatch, *swatch.Frame);
    // One pixel inside the frame's top-left corner lies in its 4-unit border, outside the field.
    ClickAt(swatch.Row->Handle(), POINT{frame.left + 1, frame.top + 1});
    // 8 units lies left of where the rows begin at 16 units, so this point is over no swatch.
    ClickAt(dialog->GroupBox1->Handle(), POINT{kit::Scale(8, dialog->Dpi()), kit::Scale(8, dialog->Dpi())});
    EXPECT_EQ(Applied.size(), 3u);
    EXPECT_EQ(MarkedSwatches(*dialog), std::vector<int>{20});
}

TEST_F(SkinColorTest, TextsComeFromTheStringTableAndOkIsTheDefaultButton) {
    struct Case {
        std::u16string Table;
        std::wstring Caption;
        std::wstring Ok;
        std::wstring Cancel;
    };
    const Case cases[] = {
        {u"", L"Skin Color", L"Ok", L"Cancel"},
        {u"Menu\\Settings\\Skin_Color=Farbe\nPublic\\Ok=Gut\nPublic\\Cancel=Nein", L"Farbe", L"Gut", L"Nein"},
    };
    for (const Case& c : cases) {
        const auto dialog = MakeDialog();
        dialog->ApplyStrings(ComputeLanguageStrings(StringTable::Parse(c.Table)));
        EXPECT_EQ(TextOf(dialog->Handle()), c.Caption);
        EXPECT_EQ(dialog->BtnOk->Text(), c.Ok);
        EXPECT_EQ(dialog->BtnCancel->Text(), c.Cancel);
    }
    const auto dialog = MakeDialog();
    // LOWORD of DM_GETDEFID is the default button's ID, which makes Enter act as Ok.
    EXPECT_EQ(LOWORD(SendMessageW(dialog->Handle(), DM_GETDEFID, 0, 0)), dialog->BtnOk->Id());

    RECT client{};
    GetClientRect(dialog->Handle(), &client);
    const SIZE expected = kit::ScaleSize(TFmSkinColor::kClientUnits, dialog->Dpi());
    EXPECT_EQ(client.right, expected.cx);
    EXPECT_EQ(client.bottom, expected.cy);
    RECT window{};
    GetWindowRect(dialog->Handle(), &window);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(dialog->Handle(), MONITOR_DEFAULTTOPRIMARY), &monitor);
    // Comparing sums of the edges tests centring without knowing the window's size: a monitor
    // spanning 0 to 1920 requires left + right = 1920, for example 760 + 1160.
    EXPECT_NEAR(window.left + window.right, monitor.rcMonitor.left + monitor.rcMonitor.right, 1);
    EXPECT_NEAR(window.top + window.bottom, monitor.rcMonitor.top + monitor.rcMonitor.bottom, 1);
}

TEST_F(SkinColorTest, OkEscAndCancelEndTheDialogWithTheirResults) {
    struct Case {
        const char* Name;
        std::function<void(TFmSkinColor&)> End;
        ModalResult Expected;
    };
    const Case cases[] = {
        {"Ok", [](TFmSkinColor& d) { testing::Click(*d.BtnOk); }, ModalResult::Ok},
        {"Enter", [](TFmSkinColor& d) { PostMessageW(d.Handle(), WM_KEYDOWN, VK_RETURN, 0); }, ModalResult::Ok},
        {"Cancel", [](TFmSkinColor& d) { testing::Click(*d.BtnCancel); }, ModalResult::Cancel},
        {"Esc", [](TFmSkinColor& d) { PostMessageW(d.Handle(), WM_KEYDOWN, VK_ESCAPE, 0); }, ModalResult::Cancel},
    };
    for (const Case& c : cases) {
        const auto dialog = MakeDialog();
        const ModalResult result = ShowWithSteps(*dialog, {[&] { ClickSwatch(*dialog, 1); }, [&] { c.End(*dialog); }});
        EXPECT_EQ(result, c.Expected) << c.Name;
        // The dialog itself never reverts on Cancel; SkinColor keeps the last click either way,
        // and bringing back the former skin is left to RunSkinColorDialog.
        EXPECT_EQ(dialog->SkinColor(), kSkin2) << c.Name;
    }
}

// The command as the main window runs it: Ok keeps the last clicked skin, anything else applies the former one.
TEST_F(SkinColorTest, RunSkinColorDialogRestoresTheFormerSkinUnlessOk) {
    // RunSkinColorDialog builds its dialog internally, so the steps find it through the loop's
    // active dialog and a dynamic_cast.
    const auto current = [] {
        return dynamic_cast<TFmSkinColor*>(kit::Window::FromHandle(kit::MessageLoop::ActiveDialog()));
    };
    const auto run = [&](bool ok) {
        // The timers must stay alive until the modal call returns, so they are kept in this
        // vector, which lives until run ends. They fire after delays of 150, 300 and 450, in that
        // order.
        std::vector<std::unique_ptr<kit::testing::OneShot>> steps;
        steps.push_back(std::make_unique<kit::testing::OneShot>(150, [&] { ClickSwatch(*current(), 1); }));
        steps.push_back(std::make_unique<kit::testing::OneShot>(300, [&] { ClickSwatch(*current(), 6); }));
        steps.push_back(std::make_unique<kit::testing::OneShot>(
            450, [&, ok] { testing::Click(ok ? *current()->BtnOk : *current()->BtnCancel); }));
        // Runs with 4603358 in force. On Ok only the two clicked keys are applied; otherwise
        // 4603358 is applied once more after them to restore it.
        return RunSkinColorDialog(
            nullptr, 4603358, [this](SkinColorValue key) { Applied.push_back(key); },
            ComputeLanguageStrings(StringTable{}));
    };
    EXPECT_TRUE(run(true));
    EXPECT_EQ(Applied, (std::vector<SkinColorValue>{kSkin2, kSkin7}));
    Applied.clear();
    EXPECT_FALSE(run(false));
    EXPECT_EQ(Applied, (std::vector<SkinColorValue>{kSkin2, kSkin7, 4603358}));
}

// A real click on the seventh swatch: on screen, a red frame 4 units wide surrounds its field and the first
// swatch's frame is gone.
TEST_F(SkinColorTest, TheScreenShowsTheRedFrameAroundTheClickedSwatch) {
    const auto dialog = MakeDialog(kDefaultSkinKey);
    // Maps a frame or field rectangle from row-panel coordinates to screen coordinates.
    const auto screenRect = [&](int index, bool field) {
        const auto& swatch = dialog->Swatches[static_cast<std::size_t>(index)];
        RECT rect = InRow(swatch, field ? *swatch.Field : *swatch.Frame);
        MapWindowPoints(swatch.Row->Handle(), nullptr, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    };
    std::vector<std::uint8_t> seventh;
    std::vector<std::uint8_t> first;
    bool saved = false;
    // Rectangles are taken before showing, on the assumption that the layout does not move once
    // the dialog is displayed.
    const RECT frame7 = screenRect(6, false);
    const RECT field7 = screenRect(6, true);
    const ModalResult result = ShowWithSteps(
        *dialog, {[&] { testing::ClickWithMouse(CentreOf(screenRect(6, true))); }, [] {},
                  [&] {
                      seventh = e2e::CaptureScreenRgb(screenRect(6, false));
                      first = e2e::CaptureScreenRgb(screenRect(0, false));
                      saved = e2e::SaveScreenshot((testing::ScreenshotFolder() / "skin_dialog.png").wstring());
                      dialog->EndModal(ModalResult::Cancel);
                  }});
    EXPECT_EQ(result, ModalResult::Cancel);
    EXPECT_TRUE(saved);
    EXPECT_EQ(Applied, std::vector<SkinColorValue>{kSkin7});

    const int width = frame7.right - frame7.left;
    const int height = frame7.bottom - frame7.top;
    // The capture holds 3 bytes per pixel, row by row across exactly the frame's width, which
    // keeps the indexing below in range.
    ASSERT_EQ(seventh.size(), static_cast<std::size_t>(width * height * 3));
    ASSERT_EQ(first.size(), seventh.size());
    const auto pixel = [width](const std::vector<std::uint8_t>& rgb, int x, int y) {
        // For a width of 40, x = 2 and y = 1 give an offset of (1 × 40 + 2) × 3 = 126.
        const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 3;
        return RGB(rgb[at], rgb[at + 1], rgb[at + 2]);
    };
    const int fieldLeft = field7.left - frame7.left;
    const int fieldTop = field7.top - frame7.top;
    const int fieldRight = field7.right - frame7.left;
    const int fieldBottom = field7.bottom - frame7.top;
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool inField = x >= fieldLeft && x < fieldRight && y >= fieldTop && y < fieldBottom;
            // The key is compared as a COLORREF directly. Every border pixel of the seventh frame
            // must be red, and the same area of the first swatch must show the button face, which
            // proves its frame is hidden.
            ASSERT_EQ(pixel(seventh, x, y), inField ? COLORREF{kSkin7} : RGB(255, 0, 0)) << x << "," << y;
            if (!inField) {
                ASSERT_EQ(pixel(first, x, y), face) << x << "," << y;
            }
        }
    }
}

}  // namespace
}  // namespace norvane
