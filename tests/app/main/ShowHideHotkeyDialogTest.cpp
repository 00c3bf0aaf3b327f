// The show/hide hotkey dialog under Wine: buttons of combinations another window holds are disabled and the probe
// leaves nothing registered, the current choice is marked, a click returns its caption, the four columns, texts and
// a screenshot.
#include "app/main/TFmShowHideWndHotkey.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "HotkeyTestSupport.h"
#include "Screenshot.h"
#include "core/LanguageStrings.h"
#include "core/StringTable.h"
#include "kit/WindowDpi.h"
#include "platform/win32/Win32HotkeyRegistrar.h"

namespace norvane {
namespace {

using kit::ModalResult;
using testing::HotkeyWindow;

// Reads the title through a buffer of length + 1 so the terminator fits, then shrinks it to the
// count GetWindowTextW actually copied, which drops the terminator. An empty title gives a
// one-element buffer and an empty result.
std::wstring TextOf(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), length + 1)));
    return text;
}

// Linear search by caption that returns the first match in SpeedButtons order; a caption with no
// button throws instead of handing back a dangling reference.
HotkeySpeedButton& ButtonOf(TFmShowHideWndHotkey& dialog, std::u16string_view caption) {
    for (HotkeySpeedButton* button : dialog.SpeedButtons) {
        if (button->Caption() == caption) {
            return *button;
        }
    }
    throw std::runtime_error("no such button");
}

// Button bounds are kept in units of the flow panel, so they are turned into panel pixels at the
// panel's DPI before being mapped, with the panel's handle, to a point on the screen.
POINT ScreenCentreOf(const TFmShowHideWndHotkey& dialog, const HotkeySpeedButton& button) {
    return testing::CentreOnScreen(dialog.FlowPanel1->Handle(), dialog.FlowPanel1->ToPixels(button.Bounds()));
}

// Main owns the dialog and its Probe registrar; Other and OtherRegistrar hold combinations the way
// another application would. Members are built in declaration order, so each window exists before
// the registrar that takes its handle, and the registrars are destroyed before their windows.
class ShowHideHotkeyDialogTest : public ::testing::Test {
  protected:
    // EnsureCreated builds the window and its buttons without showing it, so tests can inspect
    // state and layout with no modal loop.
    std::unique_ptr<TFmShowHideWndHotkey> MakeDialog(std::u16string showHide) {
        auto dialog = std::make_unique<TFmShowHideWndHotkey>(Main.Handle(), Probe, std::move(showHide));
        dialog->EnsureCreated();
        return dialog;
    }

    HotkeyWindow Main;
    Win32HotkeyRegistrar Probe{Main.Handle()};
    HotkeyWindow Other;
    Win32HotkeyRegistrar OtherRegistrar{Other.Handle()};
};

// Both combinations are taken before the dialog exists, so its probe finds them held while it
// builds its buttons.
TEST_F(ShowHideHotkeyDialogTest, CombinationsHeldElsewhereAreDisabledAndTheProbeKeepsNothing) {
    ASSERT_TRUE(RegisterHotkeyText(OtherRegistrar, u"F5"));
    ASSERT_TRUE(RegisterHotkeyText(OtherRegistrar, u"Shift+F9"));
    const auto dialog = MakeDialog(u"None");

    ASSERT_EQ(dialog->SpeedButtons.size(), 37u);
    const std::vector<std::u16string> choices = ShowHideHotkeyChoices();
    // Buttons are compared with ShowHideHotkeyChoices by index, so the dialog must create its
    // buttons in exactly that order.
    for (std::size_t i = 0; i < choices.size(); ++i) {
        const HotkeySpeedButton& button = *dialog->SpeedButtons[i];
        EXPECT_EQ(button.Caption(), choices[i]) << i;
        const bool held = choices[i] == u"F5" || choices[i] == u"Shift+F9";
        EXPECT_EQ(button.Enabled(), !held) << i;
        // Every free combination went back to the system at once.
        if (!held) {
            // This succeeds only if the probe unregistered each combination right after testing
            // it; a probe that kept any free one would make the other window's registration fail
            // here.
            EXPECT_TRUE(RegisterHotkeyText(OtherRegistrar, choices[i])) << i;
        }
    }
    // None is the last button and stays enabled, since it stands for no combination and nothing
    // can hold it.
    EXPECT_EQ(dialog->SBtnNone, dialog->SpeedButtons.back());
    EXPECT_TRUE(dialog->SBtnNone->Enabled());
}

TEST_F(ShowHideHotkeyDialogTest, TheCurrentChoiceIsMarked) {
    struct Case {
        std::u16string ShowHide;
        std::u16string Table;
        std::u16string_view Marked;
    };
    // Table is parsed and applied after construction. An empty table keeps the default None
    // caption, and the Ctrl+A case expects no button marked, since no caption is empty.
    const Case cases[] = {
        {u"Ctrl+F3", u"", u"Ctrl+F3"},
        {u"F1", u"", u"F1"},
        {u"Shift+F12", u"", u"Shift+F12"},
        {u"None", u"", u"None"},
        {u"Keine", u"Public\\None=Keine", u"Keine"},
        // The stored default under a table with another "None" text still means no hotkey.
        {u"None", u"Public\\None=Keine", u"Keine"},
        // Not offered here: nothing is marked.
        {u"Ctrl+A", u"", u""},
    };
    for (const Case& c : cases) {
        // Narrows each UTF-16 unit to a char for the failure message only, which is readable for
        // these ASCII captions.
        const std::string name(c.ShowHide.begin(), c.ShowHide.end());
        const auto dialog = MakeDialog(c.ShowHide);
        dialog->ApplyStrings(ComputeLanguageStrings(StringTable::Parse(c.Table)));
        for (const HotkeySpeedButton* button : dialog->SpeedButtons) {
            EXPECT_EQ(button->Marked(), button->Caption() == c.Marked) << name;
        }
    }
}

TEST_F(ShowHideHotkeyDialogTest, AClickReturnsTheCaptionAndADisabledButtonTakesNoClick) {
    struct Case {
        const char* Name;
        std::u16string_view Clicked;
        ModalResult Result;
        std::u16string_view Chosen;
    };
    // Every case starts from Ctrl+F2. Clicking a disabled button leaves the dialog open, so the
    // second step cancels it, and the stored choice stays Ctrl+F2.
    const Case cases[] = {
        {"a hotkey", u"Shift+F3", ModalResult::Ok, u"Shift+F3"},
        {"None", u"None", ModalResult::Ok, u"None"},
        {"the current one", u"Ctrl+F2", ModalResult::Ok, u"Ctrl+F2"},
        {"held by another window", u"F5", ModalResult::Cancel, u"Ctrl+F2"},
    };
    // Taken once before the loop, so every dialog's probe sees F5 as held.
    ASSERT_TRUE(RegisterHotkeyText(OtherRegistrar, u"F5"));
    for (const Case& c : cases) {
        const auto dialog = MakeDialog(u"Ctrl+F2");
        HotkeySpeedButton& button = ButtonOf(*dialog, c.Clicked);
        // The foreground window is recorded at click time, which checks that the dialog had focus
        // when the synthetic click reached it.
        HWND foreground = nullptr;
        const ModalResult result =
            testing::ShowWithSteps(*dialog, {[&] {
                                                 foreground = GetForegroundWindow();
                                                 testing::ClickAt(ScreenCentreOf(*dialog, button));
                                             },
                                             [&] {
                                                 // After an enabled button has been clicked the
                                                 // dialog has already ended with Ok, so Cancel is
                                                 // only sent when it is still modal.
                                                 if (dialog->IsShowingModal()) {
                                                     dialog->EndModal(ModalResult::Cancel);
                                                 }
                                             }});
        EXPECT_EQ(foreground, dialog->Handle()) << c.Name;
        EXPECT_EQ(result, c.Result) << c.Name;
        EXPECT_EQ(dialog->ShowHideHotkey(), c.Chosen) << c.Name;
    }
}

TEST_F(ShowHideHotkeyDialogTest, FourColumnsFilledTopToBottom) {
    const auto dialog = MakeDialog(u"None");
    const UINT dpi = dialog->Dpi();
    RECT client{};
    GetClientRect(dialog->Handle(), &client);
    // The client size is kClientUnits scaled at the dialog's own DPI, while button bounds below
    // are compared in raw units.
    const SIZE expected = kit::ScaleSize(TFmShowHideWndHotkey::kClientUnits, dpi);
    EXPECT_EQ(client.right, expected.cx);
    EXPECT_EQ(client.bottom, expected.cy);

    struct Place {
        std::u16string_view Caption;
        RECT Units;
    };
    // Each button is 120 by 22 units. F12 begins at 242 = 11 × 22, so the twelve keys of a column
    // stack without gaps, and each column begins 120 units after the one before; None heads the
    // fourth column at 360.
    const Place places[] = {
        {u"F1", {0, 0, 120, 22}},         {u"F12", {0, 242, 120, 264}},
        {u"Ctrl+F1", {120, 0, 240, 22}},  {u"Ctrl+F12", {120, 242, 240, 264}},
        {u"Shift+F1", {240, 0, 360, 22}}, {u"Shift+F12", {240, 242, 360, 264}},
        {u"None", {360, 0, 480, 22}},
    };
    for (const Place& place : places) {
        const RECT bounds = ButtonOf(*dialog, place.Caption).Bounds();
        EXPECT_EQ(bounds.left, place.Units.left) << std::string(place.Caption.begin(), place.Caption.end());
        EXPECT_EQ(bounds.top, place.Units.top) << std::string(place.Caption.begin(), place.Caption.end());
        EXPECT_EQ(bounds.right, place.Units.right) << std::string(place.Caption.begin(), place.Caption.end());
        EXPECT_EQ(bounds.bottom, place.Units.bottom) << std::string(place.Caption.begin(), place.Caption.end());
    }
    // The flow panel lies inside the border and holds every button.
    RECT panel{};
    GetWindowRect(dialog->FlowPanel1->Handle(), &panel);
    // With a null source, the panel's screen rectangle is turned into dialog client coordinates,
    // treating the RECT as two POINTs. The tolerance of 1 allows for rounding of the scaled
    // border.
    MapWindowPoints(nullptr, dialog->Handle(), reinterpret_cast<POINT*>(&panel), 2);
    const int border = kit::Scale(TFmShowHideWndHotkey::kBorderUnits, dpi);
    EXPECT_NEAR(panel.left, border, 1);
    EXPECT_NEAR(panel.top, border, 1);
    EXPECT_NEAR(panel.right, client.right - border, 1);
    EXPECT_NEAR(panel.bottom, client.bottom - border, 1);
}

TEST_F(ShowHideHotkeyDialogTest, TextsComeFromTheStringTable) {
    const auto dialog = MakeDialog(u"None");
    EXPECT_EQ(TextOf(dialog->Handle()), L"Show/Hide Hotkey");
    EXPECT_EQ(dialog->SBtnNone->Caption(), u"None");
    // Entries are separated by newlines; one key sets the dialog title and Public\None sets the
    // None caption.
    dialog->ApplyStrings(ComputeLanguageStrings(
        StringTable::Parse(u"Menu\\Settings\\Show_Hide_Hotkey=Fenstertaste\nPublic\\None=Keine")));
    EXPECT_EQ(TextOf(dialog->Handle()), L"Fenstertaste");
    EXPECT_EQ(dialog->SBtnNone->Caption(), u"Keine");
}

TEST_F(ShowHideHotkeyDialogTest, Screenshot) {
    // With F5 held and Ctrl+F3 current, the picture shows both a disabled and a marked button. The
    // first step moves the pointer to the screen's top-left corner before the second step
    // captures, saves, and cancels.
    ASSERT_TRUE(RegisterHotkeyText(OtherRegistrar, u"F5"));
    const auto dialog = MakeDialog(u"Ctrl+F3");
    bool saved = false;
    const ModalResult result = testing::ShowWithSteps(
        *dialog, {[&] { SetCursorPos(0, 0); },
                  [&] {
                      saved = e2e::SaveScreenshot((testing::ScreenshotFolder() / "showhide_hotkey.png").wstring());
                      dialog->EndModal(ModalResult::Cancel);
                  }});
    EXPECT_EQ(result, ModalResult::Cancel);
    EXPECT_TRUE(saved);
}

}  // namespace
}  // namespace norvane
