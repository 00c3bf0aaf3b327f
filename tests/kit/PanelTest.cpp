// Panels: windowless labels and image buttons painted, hit-tested and driven by the mouse.
#include <gtest/gtest.h>

#include <windowsx.h>

#include "KitTestSupport.h"
#include "kit/ImageButton.h"
#include "kit/Label.h"
#include "kit/PaintScope.h"
#include "kit/Panel.h"

namespace norvane::kit::testing {
namespace {

// Packs client coordinates into the LPARAM that mouse messages carry, x in the low word and y in
// the high word, so the tests can send messages straight to the panel.
LPARAM At(int x, int y) {
    return MAKELPARAM(x, y);
}

class PanelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The panel spans 300 by 100 in the host's client area; its marker value is what the first
        // test reads back from the window handle.
        panel_ = &host_.Add<Panel>(RECT{0, 0, 300, 100},
                                   PanelStyle{.Background = RGB(250, 250, 240), .BorderUnits = 1, .Marker = 0x4B1D});
        // Added through the panel's own list, not Window::Add: panels own windowless controls.
        label_ = &panel_->AddControl<Label>(L"Caption");
        label_->SetBounds(RECT{10, 10, 110, 40});
        label_->SetBackground(RGB(255, 0, 0));
        // The drawing callback records the rectangle and state of every paint, so the tests can
        // check where the glyph lands and which state the button was painted in.
        button_ = &panel_->AddControl<ImageButton>(
            [this](HDC, const RECT& rect, ButtonState state, UINT) {
                glyphRects_.push_back(rect);
                states_.push_back(state);
            },
            SIZE{16, 16});
        button_->SetBounds(RECT{200, 10, 232, 42});
        button_->SetHint(L"Play");
        // Counts clicks; the mouse tests expect exactly one per press and release that both stay
        // on the button.
        button_->OnClick = [this] { ++clicks_; };
    }

    HostWindow host_;
    // Non-owning pointers to objects the host and panel return by reference in SetUp; the tests
    // never delete them.
    Panel* panel_ = nullptr;
    Label* label_ = nullptr;
    ImageButton* button_ = nullptr;
    std::vector<RECT> glyphRects_;
    std::vector<ButtonState> states_;
    int clicks_ = 0;
};

// Only its own windows are panels found through the handle, and the marker rides in GWLP_USERDATA.
TEST_F(PanelTest, CarriesTheMarkerAndIsFoundFromItsHandle) {
    EXPECT_EQ(Window::GetMarker(panel_->Handle()), 0x4B1D);
    EXPECT_EQ(Window::FromHandle(panel_->Handle()), panel_);
    EXPECT_EQ(WindowSize(panel_->Handle()).cx, 300);
}

TEST_F(PanelTest, PaintsTheGlyphAtItsScaledSizeCentredInTheButton) {
    // RDW_UPDATENOW sends WM_PAINT before RedrawWindow returns, so the glyph callback has already
    // run when the assertion below checks it.
    RedrawWindow(panel_->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_FALSE(glyphRects_.empty());
    const RECT glyph = glyphRects_.back();
    // The button is 32 by 32 and the glyph 16 by 16, so the glyph sits (32 - 16) / 2 = 8 in from
    // each edge: left 200 + 8 = 208, top 10 + 8 = 18.
    EXPECT_EQ(glyph.left, 208);
    EXPECT_EQ(glyph.top, 18);
    EXPECT_EQ(glyph.right - glyph.left, 16);
    EXPECT_EQ(states_.back(), ButtonState::Normal);

    // The label's filled background reached the screen through the back buffer.
    const WindowDc dc(panel_->Handle());
    // (12, 12) lies inside the label's bounds 10..110 by 10..40, while (150, 60) lies outside both
    // controls and shows the panel's own background.
    EXPECT_EQ(GetPixel(dc.Get(), 12, 12), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc.Get(), 150, 60), RGB(250, 250, 240));
}

TEST_F(PanelTest, HitTestFindsOnlyInteractiveVisibleControls) {
    // (20, 20) is on the label, which the test expects hit testing to pass over, and (240, 20)
    // lies right of the button's edge at 232.
    EXPECT_EQ(panel_->HitTest(POINT{20, 20}), nullptr);
    EXPECT_EQ(panel_->HitTest(POINT{210, 20}), button_);
    EXPECT_EQ(panel_->HitTest(POINT{240, 20}), nullptr);
    button_->SetVisible(false);
    EXPECT_EQ(panel_->HitTest(POINT{210, 20}), nullptr);
    button_->SetVisible(true);
    button_->SetEnabled(false);
    EXPECT_EQ(panel_->HitTest(POINT{210, 20}), nullptr);
}

TEST_F(PanelTest, MouseHoverPressAndReleaseClickTheButton) {
    std::vector<Control*> hotChanges;
    panel_->OnHotChange = [&](Control* control) { hotChanges.push_back(control); };
    const HWND panel = panel_->Handle();

    SendMessageW(panel, WM_MOUSEMOVE, 0, At(210, 20));
    EXPECT_TRUE(button_->Hot());
    EXPECT_EQ(button_->State(), ButtonState::Hot);
    EXPECT_EQ(panel_->HotControl(), button_);

    SendMessageW(panel, WM_LBUTTONDOWN, MK_LBUTTON, At(210, 20));
    EXPECT_EQ(button_->State(), ButtonState::Pressed);
    EXPECT_EQ(GetCapture(), panel);
    // The release at (212, 22) is still within 200..232 by 10..42, so it counts as a click even
    // though the pointer moved.
    SendMessageW(panel, WM_LBUTTONUP, 0, At(212, 22));
    EXPECT_EQ(clicks_, 1);
    EXPECT_NE(GetCapture(), panel);
    EXPECT_FALSE(button_->Pressed());

    // Pressed on the button, released elsewhere: no click.
    SendMessageW(panel, WM_LBUTTONDOWN, MK_LBUTTON, At(210, 20));
    // Moving off the button while the press is held drops its state to Normal, so the release
    // below produces no click.
    SendMessageW(panel, WM_MOUSEMOVE, MK_LBUTTON, At(100, 80));
    EXPECT_EQ(button_->State(), ButtonState::Normal);
    SendMessageW(panel, WM_LBUTTONUP, 0, At(100, 80));
    EXPECT_EQ(clicks_, 1);
    EXPECT_FALSE(button_->Hot());

    SendMessageW(panel, WM_MOUSEMOVE, 0, At(210, 20));
    SendMessageW(panel, WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(button_->Hot());
    EXPECT_EQ(panel_->HotControl(), nullptr);
    ASSERT_GE(hotChanges.size(), 2u);
    EXPECT_EQ(hotChanges.front(), button_);
    EXPECT_EQ(hotChanges.back(), nullptr);
}

TEST_F(PanelTest, LosingTheCaptureCancelsThePress) {
    SendMessageW(panel_->Handle(), WM_MOUSEMOVE, 0, At(210, 20));
    SendMessageW(panel_->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(210, 20));
    // ReleaseCapture sends WM_CAPTURECHANGED to the panel, which is expected to cancel the press;
    // the later button-up therefore produces no click.
    ReleaseCapture();
    EXPECT_FALSE(button_->Pressed());
    SendMessageW(panel_->Handle(), WM_LBUTTONUP, 0, At(210, 20));
    EXPECT_EQ(clicks_, 0);
}

}  // namespace
}  // namespace norvane::kit::testing
