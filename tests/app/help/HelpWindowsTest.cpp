// The demo and about windows under Wine: the demo's slideshows at opening, with one second per picture, across tab
// changes, and Close; the about window's texts in both languages and the ways it closes; screenshots of both.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DialogTestSupport.h"
#include "KitTestSupport.h"
#include "Screenshot.h"
#include "app/help/TFmAbout.h"
#include "app/help/TFmDemo.h"
#include "core/BuiltInStrings.h"
#include "core/LanguageStrings.h"
#include "core/StringTable.h"
#include "kit/Timer.h"
#include "kit/WindowDpi.h"

namespace norvane {
namespace {

using kit::ModalResult;
using kit::testing::HostWindow;
using testing::TextOf;

// One step of a dialog's life: it runs from inside the modal loop once Ready holds.
struct Stage {
    std::string Name;
    std::function<bool()> Ready;
    std::function<void()> Act;
};

// Shows the dialog modally and runs the stages in order, each once its condition holds (polled every 20 ms); a
// stage that waits longer than 15 s ends the dialog with Abort and is named in *stuck.
ModalResult ShowWithStages(kit::Dialog& dialog, std::vector<Stage> stages, std::string& stuck) {
    // next indexes the stage now waiting, and since records when that stage began to wait. since
    // is reset each time a stage acts, so the 15 s limit applies to each stage separately and not
    // to the whole dialog.
    std::size_t next = 0;
    ULONGLONG since = GetTickCount64();
    kit::Timer poll;
    // The lambda captures next, since, stages and stuck by reference. That is sound because poll
    // is a local that is destroyed when this function returns, after ShowModal has come back.
    poll.OnExpiry([&] {
        // Ticks that arrive before the modal loop runs, or after every stage has acted, do
        // nothing. As a result, a Ready condition is only ever tested while the dialog is showing
        // modally.
        if (next >= stages.size() || !dialog.IsShowingModal()) {
            return;
        }
        // A null Ready counts as already met. A stage such as "painted" therefore acts on the tick
        // after the previous stage, which gives the window one 20 ms round of messages before the
        // screenshot is taken.
        if (!stages[next].Ready || stages[next].Ready()) {
            // next moves on before Act runs. A stage that ends the modal loop, such as a Close
            // click or Esc, is therefore never run a second time, and each stage acts at most
            // once.
            Stage& stage = stages[next++];
            since = GetTickCount64();
            if (stage.Act) {
                stage.Act();
            }
        } else if (GetTickCount64() - since > 15000) {
            stuck = stages[next].Name;
            // Setting next to the end makes every later tick return at once, so nothing else acts
            // on the closing dialog.
            next = stages.size();
            dialog.EndModal(ModalResult::Abort);
        }
    });
    // Polling starts before ShowModal blocks, so its ticks arrive while the modal loop runs, which
    // is what the IsShowingModal check relies on.
    poll.StartPeriodic(20);
    return dialog.ShowModal();
}

void SaveScreenshot(const std::wstring& name, HWND window) {
    // The DPI goes into the file name, so runs at different scales keep separate pictures; for
    // example, demo_single at 144 dpi becomes demo_single_144.png.
    const std::wstring file = name + L"_" + std::to_wstring(kit::DpiOf(window)) + L".png";
    EXPECT_TRUE(e2e::SaveScreenshot((testing::ScreenshotFolder() / file).wstring()));
}

// A real click on a tab of the button row, through the system's input queue.
void ClickTab(const kit::TabControl& tabs, int index) {
    // ItemRect is in the tab control's client coordinates. The centre is converted to screen
    // coordinates because the click goes through real mouse input, and the tab control then
    // changes its own selection as it would for a user.
    const RECT item = tabs.ItemRect(index);
    POINT centre{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    ClientToScreen(tabs.Handle(), &centre);
    kit::testing::ClickWithMouse(centre);
}

void Retype(const kit::SpinEdit& edit, const std::wstring& text) {
    // Clearing the text first makes the typed characters replace the old value instead of
    // appending to it. Each WM_CHAR carries a repeat count of 1 in lParam, as a single key press
    // would.
    SetWindowTextW(edit.Handle(), L"");
    for (const wchar_t ch : text) {
        SendMessageW(edit.Handle(), WM_CHAR, ch, 1);
    }
}

class DemoTest : public ::testing::Test {
  protected:
    // owner_ and counters_ are declared before demo_, so both already exist when demo_ is built
    // from them. The empty StringTable gives the English texts the first test checks.
    DemoTest() : demo_(std::make_unique<TFmDemo>(owner_.Handle(), counters_)) {
        demo_->ApplyStrings(ComputeLanguageStrings(StringTable{}));
        demo_->EnsureCreated();
    }

    // The first tab's slideshow only starts on Timer1's first tick, so the first stage of each
    // test waits for it instead of acting at once.
    bool Started() const { return demo_->SlideshowRunning(DemoTab::Single); }

    HostWindow owner_;
    // The tests expect each counter to read 1 once its tab's slideshow has started. Starting from
    // 5 and 2 shows that the demo writes these values rather than leaving them as they were.
    DemoCounters counters_{5, 2};
    std::unique_ptr<TFmDemo> demo_;
    std::string stuck_;
};

TEST_F(DemoTest, OpensOnPictureOneOfTheFirstTabAndTheSecondTabStartsAtOneToo) {
    const UINT dpi = kit::DpiOf(demo_->Handle());
    RECT client{};
    GetClientRect(demo_->Handle(), &client);
    // The expected sizes are the 96-dpi client sizes scaled to the window's DPI. At 96 dpi this
    // means exactly 1042 by 852.
    EXPECT_EQ(client.right, kit::Scale(1042, dpi));
    EXPECT_EQ(client.bottom, kit::Scale(852, dpi));
    RECT page{};
    GetClientRect(demo_->TabSheetSingle->Handle(), &page);
    EXPECT_EQ(page.right, kit::Scale(1034, dpi));
    EXPECT_EQ(page.bottom, kit::Scale(778, dpi));
    EXPECT_EQ(TextOf(demo_->Handle()), L"Demo");
    EXPECT_EQ(demo_->LabelTime->Text(), L"Time(Seconds):");
    EXPECT_EQ(TextOf(demo_->BtnClose->Handle()), L"Close");
    EXPECT_EQ(demo_->SpinEdit1->Value(), 3);
    // The spin edit's 3 seconds gives a 3000 ms interval between pictures.
    EXPECT_EQ(demo_->SlideIntervalMs(), 3000u);
    EXPECT_FALSE(demo_->SlideshowRunning(DemoTab::Single)) << "nothing runs before the first tick of Timer1";

    const ModalResult result =
        ShowWithStages(*demo_,
                       {{"the first tab selected", [&] { return Started(); },
                         [&] {
                             EXPECT_EQ(demo_->PageControl1->SelectedIndex(), 0);
                             EXPECT_EQ(demo_->ShownPicture(DemoTab::Single), 1);
                             EXPECT_TRUE(demo_->SlideshowVisible(DemoTab::Single));
                             EXPECT_FALSE(demo_->SlideshowVisible(DemoTab::Multiple));
                             EXPECT_FALSE(demo_->SlideshowRunning(DemoTab::Multiple));
                             EXPECT_EQ(counters_.Single, 1);
                             // The dialog shown modally has taken the foreground from the hidden
                             // host window.
                             EXPECT_EQ(GetForegroundWindow(), demo_->Handle());
                         }},
                        {"painted", nullptr, [&] { SaveScreenshot(L"demo_single", demo_->Handle()); }},
                        {"a click on the second tab", nullptr, [&] { ClickTab(*demo_->PageControl1, 1); }},
                        {"the second tab selected", [&] { return demo_->SlideshowRunning(DemoTab::Multiple); },
                         [&] {
                             EXPECT_EQ(demo_->ShownPicture(DemoTab::Multiple), 1);
                             EXPECT_TRUE(demo_->SlideshowVisible(DemoTab::Multiple));
                             EXPECT_FALSE(demo_->SlideshowVisible(DemoTab::Single));
                             EXPECT_FALSE(demo_->SlideshowRunning(DemoTab::Single));
                             EXPECT_EQ(counters_.Multiple, 1);
                         }},
                        {"painted", nullptr, [&] { SaveScreenshot(L"demo_multiple", demo_->Handle()); }},
                        {"Close", nullptr, [&] { testing::Click(*demo_->BtnClose); }}},
                       stuck_);
    EXPECT_EQ(result, ModalResult::Ok) << "stuck at: " << stuck_;
}

TEST_F(DemoTest, OneSecondPerPictureOnBothTabsAndSwitchingBackRestartsTheFirst) {
    const ModalResult result = ShowWithStages(
        *demo_,
        {{"the first tab selected", [&] { return Started(); },
          [&] {
              // A 1-second interval lets pictures 2 and 3 arrive well within each stage's 15 s
              // limit.
              Retype(*demo_->SpinEdit1, L"1");
              EXPECT_EQ(demo_->SlideIntervalMs(), 1000u);
          }},
         {"picture 2 of the first tab", [&] { return demo_->ShownPicture(DemoTab::Single) == 2; }, nullptr},
         {"picture 3 of the first tab", [&] { return demo_->ShownPicture(DemoTab::Single) == 3; },
          [&] {
              EXPECT_TRUE(demo_->SlideshowVisible(DemoTab::Single));
              // Selecting the tab in code takes effect at once, so the second tab's picture 1 can
              // be checked right away, without waiting for a tick.
              demo_->SelectTab(DemoTab::Multiple);
              EXPECT_EQ(demo_->ShownPicture(DemoTab::Multiple), 1);
          }},
         {"picture 2 of the second tab", [&] { return demo_->ShownPicture(DemoTab::Multiple) == 2; },
          [&] {
              // A real click is used here, in contrast to SelectTab above, so that the tab-change
              // path a user triggers is exercised as well.
              EXPECT_EQ(demo_->ShownPicture(DemoTab::Single), 3) << "the hidden slideshow stood still";
              ClickTab(*demo_->PageControl1, 0);
          }},
         {"back on the first tab", [&] { return demo_->SlideshowRunning(DemoTab::Single); },
          [&] {
              // Coming back restarts the first slideshow at picture 1, and its counter is set to 1
              // again rather than increased.
              EXPECT_EQ(demo_->ShownPicture(DemoTab::Single), 1);
              EXPECT_EQ(counters_.Single, 1);
              EXPECT_FALSE(demo_->SlideshowRunning(DemoTab::Multiple));
          }},
         {"picture 2 again", [&] { return demo_->ShownPicture(DemoTab::Single) == 2; },
          [&] { testing::Click(*demo_->BtnClose); }}},
        stuck_);
    EXPECT_EQ(result, ModalResult::Ok) << "stuck at: " << stuck_;
}

TEST_F(DemoTest, TheSecondsSetBothIntervalsWithinOneToTen) {
    struct Case {
        std::wstring Typed;
        std::uint32_t IntervalMs;
    };
    // The value 0 gives 1000 and 99 gives 10000, so the interval stays between one and ten
    // seconds. The final 5 after the clamped 99 shows that a value inside the range is taken as
    // typed.
    const Case cases[] = {{L"1", 1000}, {L"10", 10000}, {L"7", 7000}, {L"0", 1000}, {L"99", 10000}, {L"5", 5000}};
    for (const Case& c : cases) {
        Retype(*demo_->SpinEdit1, c.Typed);
        // The narrowing copy is enough for the failure message because every typed text here is
        // made of ASCII digits.
        EXPECT_EQ(demo_->SlideIntervalMs(), c.IntervalMs) << std::string(c.Typed.begin(), c.Typed.end());
    }
}

TEST_F(DemoTest, EscClosesAndTheCountersStayWithTheOpener) {
    const ModalResult result = ShowWithStages(
        *demo_,
        {{"the first tab selected", [&] { return Started(); }, [&] { demo_->SelectTab(DemoTab::Multiple); }},
         {"Esc", nullptr, [] { kit::testing::PressKey(VK_ESCAPE); }}},
        stuck_);
    EXPECT_EQ(result, ModalResult::Cancel) << "stuck at: " << stuck_;
    // The counters belong to the fixture, so they can still be read after the dialog has closed.
    EXPECT_EQ(counters_.Single, 1);
    EXPECT_EQ(counters_.Multiple, 1);
}

TEST_F(DemoTest, TheBuiltInTableGivesTheChineseTexts) {
    demo_->ApplyStrings(ComputeLanguageStrings(BuiltInTable()));
    // BuiltInTable supplies its own texts in place of the English ones; the expected values are
    // written as escapes.
    EXPECT_EQ(TextOf(demo_->Handle()), L"\u6f14\u793a");
    EXPECT_EQ(demo_->LabelTime->Text(), L"\u65f6\u95f4(\u79d2):");
    EXPECT_EQ(demo_->PageControl1->Caption(1), L"\u7c98\u8d34\u591a\u4e2a\u6587\u672c\u6f14\u793a");
}

class AboutTest : public ::testing::Test {
  protected:
    // As in DemoTest, owner_ is declared before about_, so the host window exists when the dialog
    // is built on it.
    AboutTest() : about_(std::make_unique<TFmAbout>(owner_.Handle())) {
        about_->ApplyStrings(ComputeLanguageStrings(StringTable{}));
        about_->EnsureCreated();
    }

    HostWindow owner_;
    std::unique_ptr<TFmAbout> about_;
    std::string stuck_;
};

TEST_F(AboutTest, ShowsTheVersionInBothLanguages) {
    const UINT dpi = kit::DpiOf(about_->Handle());
    RECT client{};
    GetClientRect(about_->Handle(), &client);
    EXPECT_EQ(client.right, kit::Scale(312, dpi));
    EXPECT_EQ(client.bottom, kit::Scale(186, dpi));
    EXPECT_EQ(TextOf(about_->Handle()), L"About \"Norvane\"");
    EXPECT_EQ(about_->LabelVersion->Text(), L"Version: 1.1");
    EXPECT_EQ(about_->LabelName->Text(), L"Norvane");
    EXPECT_EQ(TextOf(about_->BtnOk->Handle()), L"Ok");
    // Because Ok is the default button, pressing Enter closes the dialog with Ok in the next test.
    EXPECT_TRUE(about_->BtnOk->IsDefault());

    about_->ApplyStrings(ComputeLanguageStrings(BuiltInTable()));
    EXPECT_EQ(TextOf(about_->Handle()), L"\u5173\u4e8e \"Norvane\"");
    EXPECT_EQ(about_->LabelVersion->Text(), L"\u7248\u672c: 1.1");
}

TEST_F(AboutTest, OkEnterAndEscCloseIt) {
    struct Case {
        const char* Name;
        std::function<void()> Close;
        ModalResult Result;
    };
    const Case cases[] = {
        {"Ok", [&] { testing::Click(*about_->BtnOk); }, ModalResult::Ok},
        {"Enter", [] { kit::testing::PressKey(VK_RETURN); }, ModalResult::Ok},
        {"Esc", [] { kit::testing::PressKey(VK_ESCAPE); }, ModalResult::Cancel},
    };
    // The same about_ is shown three times in a row, so each way of closing must leave the dialog
    // ready to be shown modally again.
    for (const Case& c : cases) {
        const ModalResult result = ShowWithStages(
            *about_, {{"shown", [&] { return GetForegroundWindow() == about_->Handle(); }, c.Close}}, stuck_);
        EXPECT_EQ(result, c.Result) << c.Name << ", stuck at: " << stuck_;
    }
}

TEST_F(AboutTest, Screenshot) {
    for (const StringTable& table : {StringTable{}, BuiltInTable()}) {
        about_->ApplyStrings(ComputeLanguageStrings(table));
        // Only the empty table has size 0, and it gives the English texts; the built-in table
        // gives the others.
        const std::wstring name = table.Size() == 0 ? L"about_english" : L"about_chinese";
        const ModalResult result =
            ShowWithStages(*about_,
                           {{"shown", [&] { return GetForegroundWindow() == about_->Handle(); }, nullptr},
                            {"painted", nullptr, [&] { SaveScreenshot(name, about_->Handle()); }},
                            {"Ok", nullptr, [&] { testing::Click(*about_->BtnOk); }}},
                           stuck_);
        EXPECT_EQ(result, ModalResult::Ok) << "stuck at: " << stuck_;
    }
}

}  // namespace
}  // namespace norvane
