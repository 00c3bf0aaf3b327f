// The list width dialog under Wine: when "Default" is enabled, what it does, the limits of the number box, its
// texts, its place on the screen and how it closes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "KitTestSupport.h"
#include "LabelTestSupport.h"
#include "Screenshot.h"
#include "app/main/TFmListWidth.h"
#include "core/LanguageStrings.h"
#include "core/StringTable.h"
#include "kit/WindowDpi.h"

namespace norvane {
namespace {

using kit::ModalResult;
using kit::testing::HostWindow;
using kit::testing::OneShot;

// The buffer has room for the terminator and is then cut to the count GetWindowTextW copied.
std::wstring TextOf(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), length + 1)));
    return text;
}

std::wstring Wide(const std::u16string& text) {
    return std::wstring(text.begin(), text.end());
}

// Replaces the number box's text the way typing does: the edit reports each change.
void Retype(const kit::SpinEdit& edit, const std::wstring& text) {
    // Clearing first and sending one WM_CHAR per character makes the box pass through every
    // prefix. "20", for example, is seen as 2, then 20.
    SetWindowTextW(edit.Handle(), L"");
    for (const wchar_t ch : text) {
        SendMessageW(edit.Handle(), WM_CHAR, ch, 1);
    }
}

void Click(const kit::NativeControl& control) {
    // BM_CLICK presses the button as a click would, through its own handler.
    SendMessageW(control.Handle(), BM_CLICK, 0, 0);
}

// Shows the dialog modally and runs each step 150 ms after the one before, from inside its modal loop.
ModalResult ShowWithSteps(TFmListWidth& dialog, std::vector<std::function<void()>> steps) {
    // Steps fire at 150, 300 … ms. The timers live until ShowModal returns, because they are
    // locals of this call.
    std::vector<std::unique_ptr<OneShot>> timers;
    UINT delay = 0;
    for (auto& step : steps) {
        delay += 150;
        timers.push_back(std::make_unique<OneShot>(delay, std::move(step)));
    }
    // If no step closes the dialog, it ends with Abort 5 seconds after the last step, so the test
    // cannot hang.
    const OneShot watchdog(delay + 5000, [&] { dialog.EndModal(ModalResult::Abort); });
    return dialog.ShowModal();
}

class ListWidthTest : public ::testing::Test {
  protected:
    // Creates the controls at once, so the tests can read them before any ShowModal.
    ListWidthTest() : dialog_(std::make_unique<TFmListWidth>(owner_.Handle())) { dialog_->EnsureCreated(); }

    HostWindow owner_;
    std::unique_ptr<TFmListWidth> dialog_;
};

TEST_F(ListWidthTest, DefaultIsEnabledExactlyWhileTheNumberDiffersFrom200) {
    // Without SetWidth the width is 200, and Default is disabled.
    EXPECT_EQ(dialog_->Width(), 200);
    EXPECT_FALSE(dialog_->BtnDefault->IsEnabled());
    struct Case {
        std::wstring Typed;
        int Value;
        bool DefaultEnabled;
    };
    // Values below 50 show as 50 and values above 500 as 500. "1234" keeps 123, and an empty box
    // gives 200.
    const Case cases[] = {
        {L"201", 201, true}, {L"200", 200, false}, {L"50", 50, true},    {L"500", 500, true},
        {L"20", 50, true},   {L"7", 50, true},     {L"1234", 123, true}, {L"200", 200, false},
        {L"999", 500, true}, {L"501", 500, true},  // above the range: the maximum, not the minimum
        {L"", 200, false},                         // an empty box keeps the folder's width
    };
    for (const Case& c : cases) {
        Retype(*dialog_->SpinEditWidth, c.Typed);
        EXPECT_EQ(dialog_->Width(), c.Value) << "typed " << std::string(c.Typed.begin(), c.Typed.end());
        EXPECT_EQ(dialog_->BtnDefault->IsEnabled(), c.DefaultEnabled)
            << "typed " << std::string(c.Typed.begin(), c.Typed.end());
    }

    // Default puts back 200 in both the value and the box text, and disables itself.
    Retype(*dialog_->SpinEditWidth, L"150");
    Click(*dialog_->BtnDefault);
    EXPECT_EQ(dialog_->Width(), 200);
    EXPECT_EQ(TextOf(dialog_->SpinEditWidth->Handle()), L"200");
    EXPECT_FALSE(dialog_->BtnDefault->IsEnabled());
}

TEST_F(ListWidthTest, TheFoldersWidthIsShownAndDefaultFollowsIt) {
    const auto fresh = std::make_unique<TFmListWidth>(owner_.Handle());
    // A width set before creation is shown once the dialog is created.
    fresh->SetWidth(320);
    fresh->EnsureCreated();
    EXPECT_EQ(fresh->Width(), 320);
    EXPECT_TRUE(fresh->BtnDefault->IsEnabled());
    // A width set after creation updates the value and Default at once.
    dialog_->SetWidth(180);
    EXPECT_EQ(dialog_->Width(), 180);
    EXPECT_TRUE(dialog_->BtnDefault->IsEnabled());
    dialog_->SetWidth(200);
    EXPECT_FALSE(dialog_->BtnDefault->IsEnabled());
}

TEST_F(ListWidthTest, TextsComeFromTheStringTable) {
    // The default table gives the caption. ApplyStrings then replaces the caption and every button
    // and label text.
    LanguageStrings strings = ComputeLanguageStrings(StringTable{});
    EXPECT_EQ(TextOf(dialog_->Handle()), Wide(strings.ListWidth.Caption));
    EXPECT_EQ(dialog_->LabelPixels->Text(), L"Pixels");
    EXPECT_EQ(TextOf(dialog_->BtnDefault->Handle()), L"Default");
    strings.ListWidth.Caption = u"Largeur";
    strings.ListWidth.LabelPixels = u"pixels";
    strings.ListWidth.BtnDefault = u"D\u00e9faut";
    strings.ListWidth.BtnOk = u"OK";
    strings.ListWidth.BtnCancel = u"Annuler";
    dialog_->ApplyStrings(strings);
    EXPECT_EQ(TextOf(dialog_->Handle()), L"Largeur");
    EXPECT_EQ(dialog_->LabelPixels->Text(), L"pixels");
    EXPECT_EQ(TextOf(dialog_->BtnDefault->Handle()), L"D\u00e9faut");
    EXPECT_EQ(TextOf(dialog_->BtnOk->Handle()), L"OK");
    EXPECT_EQ(TextOf(dialog_->BtnCancel->Handle()), L"Annuler");
}

TEST_F(ListWidthTest, ItIsCentredOnTheScreenWithItsClientArea) {
    const UINT dpi = kit::DpiOf(dialog_->Handle());
    RECT client{};
    GetClientRect(dialog_->Handle(), &client);
    EXPECT_EQ(client.right, kit::Scale(298, dpi));
    EXPECT_EQ(client.bottom, kit::Scale(105, dpi));
    RECT window{};
    GetWindowRect(dialog_->Handle(), &window);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(dialog_->Handle(), MONITOR_DEFAULTTOPRIMARY), &monitor);
    // Doubled centres are compared, so an odd pixel of rounding still passes. Only the horizontal
    // centre is checked.
    EXPECT_LE(std::abs((window.left + window.right) - (monitor.rcMonitor.left + monitor.rcMonitor.right)), 1);
}

TEST_F(ListWidthTest, OkReturnsTheNumberAndCancelClosesToo) {
    // Types 321, saves a screenshot while the dialog shows, then presses OK.
    const ModalResult ok =
        ShowWithSteps(*dialog_, {[&] { Retype(*dialog_->SpinEditWidth, L"321"); },
                                 [&] {
                                     const std::wstring name =
                                         L"list_width_" + std::to_wstring(kit::DpiOf(dialog_->Handle())) + L".png";
                                     EXPECT_TRUE(e2e::SaveScreenshot((testing::ScreenshotFolder() / name).wstring()));
                                 },
                                 [&] { Click(*dialog_->BtnOk); }});
    EXPECT_EQ(ok, ModalResult::Ok);
    EXPECT_EQ(dialog_->Width(), 321);

    // The same dialog object is shown a second time, and Cancel ends it.
    const ModalResult cancel = ShowWithSteps(*dialog_, {[&] { Click(*dialog_->BtnCancel); }});
    EXPECT_EQ(cancel, ModalResult::Cancel);
}

}  // namespace
}  // namespace norvane
