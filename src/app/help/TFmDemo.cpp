// The demo window: button-style tabs over two slideshows of pictures embedded in the program, the seconds per
// picture, and Close. Which picture shows when is DemoSlideshow's; this file shows and hides the pictures.
#include "app/help/TFmDemo.h"

#include "app/help/DemoPictures.h"
#include "core/StringTable.h"
#include "platform/win32/WideText.h"

namespace norvane {
namespace {

// Layout in 96-DPI units inside the 1042 x 852 client area; the pages fill kPageUnits.
constexpr RECT kPageControlUnits{4, 4, 1038, 34};
constexpr int kTabHeightUnits = 28;
constexpr RECT kLabelTimeUnits{8, 822, 118, 848};
constexpr RECT kSpinEdit1Units{120, 823, 180, 847};
constexpr RECT kBtnCloseUnits{950, 821, 1034, 849};
// Timer1 fires once, shortly after the window is built, and stops itself on that first tick; its
// handler selects the Single tab, which starts the first slideshow.
constexpr std::uint32_t kTimer1Ms = 10;
// The seconds range 1 to 10 never needs more than two typed digits.
constexpr int kMaxDigits = 2;

}  // namespace

// The strings start from the default string table until ApplyStrings replaces them. The counters
// live with the opener, so each slideshow's position survives between openings.
TFmDemo::TFmDemo(HWND owner, DemoCounters& counters)
    : Dialog(owner, L"", kClientUnits),
      strings_(ComputeLanguageStrings(StringTable{}).Demo),
      slideshow_(counters),
      Timer1([this] { Timer1Timer(); }),
      TimerSingleCn([this] { TimerSingleCnTimer(); }),
      TimerMultipleCn([this] { TimerMultipleCnTimer(); }) {}

// The controls must exist before WriteStrings fills in their texts. Timer1 starts last, so the
// first slideshow is picked only after the whole window is built.
void TFmDemo::Build() {
    SetCentredOnScreen();
    PageControl1 = &Add<kit::TabControl>(
        kPageControlUnits,
        kit::TabStyle{.Buttons = true, .ItemWidthUnits = kTabWidthUnits, .ItemHeightUnits = kTabHeightUnits});
    PageControl1->AddTab(L"");
    PageControl1->AddTab(L"");
    PageControl1->OnSelectionChange = [this] { PageControl1Change(); };
    // AddSlideshow leaves both pages hidden; PageControl1Change shows the selected one and hides
    // the other.
    TabSheetSingle = &AddSlideshow(singlePictures_, kSingleDemoResource, kSingleDemoPictures);
    TabSheetMultiple = &AddSlideshow(multiplePictures_, kMultipleDemoResource, kMultipleDemoPictures);
    LabelTime = &AddLabel(kLabelTimeUnits);
    SpinEdit1 = &Add<kit::SpinEdit>(kSpinEdit1Units, kMinSeconds, kMaxSeconds, kInitialSeconds);
    SendMessageW(SpinEdit1->Handle(), EM_LIMITTEXT, kMaxDigits, 0);
    SpinEdit1->OnChange = [this] { SpinEdit1Change(); };
    BtnClose = &Add<kit::Button>(kBtnCloseUnits, L"", true);
    BtnClose->SetModalResult(kit::ModalResult::Ok);
    SetDefaultButton(BtnClose);
    WriteStrings();
    Timer1.StartPeriodic(kTimer1Ms);
}

// Picture n comes from resource firstResource + n. For example, single picture 3 is resource 2003.
// All pictures share the page's full bounds, stacked on top of each other, and only the first
// starts visible.
kit::Panel& TFmDemo::AddSlideshow(std::vector<kit::Picture*>& pictures, int firstResource, int count) {
    kit::Panel& page =
        Add<kit::Panel>(kPageUnits, kit::PanelStyle{.Background = GetSysColor(COLOR_BTNFACE), .BorderUnits = 0});
    const RECT bounds{0, 0, kPageUnits.right - kPageUnits.left, kPageUnits.bottom - kPageUnits.top};
    for (int number = 1; number <= count; ++number) {
        auto bitmap = std::make_shared<const UniqueBitmap>(
            kit::DecodeImageResource(GetModuleHandleW(nullptr), firstResource + number));
        kit::Picture& picture = page.AddControl<kit::Picture>(std::move(bitmap), GetSysColor(COLOR_BTNFACE));
        picture.SetBounds(bounds);
        picture.SetVisible(number == 1);
        pictures.push_back(&picture);
    }
    ShowWindow(page.Handle(), SW_HIDE);
    return page;
}

void TFmDemo::ApplyStrings(const LanguageStrings& strings) {
    strings_ = strings.Demo;
    if (Handle() != nullptr) {
        WriteStrings();
    }
}

void TFmDemo::WriteStrings() {
    SetWindowTextW(Handle(), Wide(strings_.Caption).c_str());
    PageControl1->SetCaption(0, Wide(strings_.TabSheetSingle));
    PageControl1->SetCaption(1, Wide(strings_.TabSheetMultiple));
    LabelTime->SetText(Wide(strings_.LabelTime));
    BtnClose->SetText(Wide(strings_.BtnClose));
}

// The first visible picture wins. When none is visible, for example before any picture is shown,
// the result is 0.
int TFmDemo::ShownPicture(DemoTab tab) const {
    const std::vector<kit::Picture*>& pictures = tab == DemoTab::Single ? singlePictures_ : multiplePictures_;
    for (std::size_t index = 0; index < pictures.size(); ++index) {
        if (pictures[index]->Visible()) {
            return static_cast<int>(index) + 1;
        }
    }
    return 0;
}

bool TFmDemo::SlideshowVisible(DemoTab tab) const {
    const kit::Panel* page = tab == DemoTab::Single ? TabSheetSingle : TabSheetMultiple;
    return page != nullptr && IsWindowVisible(page->Handle()) != FALSE;
}

bool TFmDemo::SlideshowRunning(DemoTab tab) const {
    return (tab == DemoTab::Single ? TimerSingleCn : TimerMultipleCn).IsActive();
}

void TFmDemo::SelectTab(DemoTab tab) {
    PageControl1->Select(tab == DemoTab::Single ? 0 : 1);
    PageControl1Change();
}

// Only the picture whose 1-based number equals `picture` stays visible. A value of 0, or one past
// the count, hides them all.
void TFmDemo::ShowPicture(DemoTab tab, int picture) {
    std::vector<kit::Picture*>& pictures = tab == DemoTab::Single ? singlePictures_ : multiplePictures_;
    for (std::size_t index = 0; index < pictures.size(); ++index) {
        pictures[index]->SetVisible(static_cast<int>(index) + 1 == picture);
    }
}

void TFmDemo::Timer1Timer() {
    Timer1.Stop();
    SelectTab(DemoTab::Single);
}

// Selection index 1 means Multiple and any other index means Single. The selected page shows
// without taking activation and starts on the slideshow's current picture. Its timer restarts at
// the current interval, while the other tab's page is hidden and its timer stopped, so only one
// slideshow advances at a time.
void TFmDemo::PageControl1Change() {
    const DemoTab tab = PageControl1->SelectedIndex() == 1 ? DemoTab::Multiple : DemoTab::Single;
    const DemoTab other = tab == DemoTab::Single ? DemoTab::Multiple : DemoTab::Single;
    slideshow_.SelectTab(tab);
    ShowPicture(tab, slideshow_.Shown(tab));
    ShowWindow((tab == DemoTab::Single ? TabSheetSingle : TabSheetMultiple)->Handle(), SW_SHOWNA);
    ShowWindow((other == DemoTab::Single ? TabSheetSingle : TabSheetMultiple)->Handle(), SW_HIDE);
    (tab == DemoTab::Single ? TimerSingleCn : TimerMultipleCn).StartPeriodic(intervalMs_);
    (other == DemoTab::Single ? TimerSingleCn : TimerMultipleCn).Stop();
}

// Tick advances the Single slideshow's counter, and the number it returns becomes the only visible
// picture.
void TFmDemo::TimerSingleCnTimer() {
    ShowPicture(DemoTab::Single, slideshow_.Tick(DemoTab::Single));
}

void TFmDemo::TimerMultipleCnTimer() {
    ShowPicture(DemoTab::Multiple, slideshow_.Tick(DemoTab::Multiple));
}

void TFmDemo::SpinEdit1Change() {
    // The spin edit holds seconds. For example, 3 becomes 3000 ms, and the range 1 to 10 gives
    // 1000 to 10000 ms.
    intervalMs_ = static_cast<std::uint32_t>(SpinEdit1->Value()) * 1000;
    // A running slideshow takes the new interval at once, as a timer whose interval is set while it runs does.
    if (TimerSingleCn.IsActive()) {
        TimerSingleCn.StartPeriodic(intervalMs_);
    }
    if (TimerMultipleCn.IsActive()) {
        TimerMultipleCn.StartPeriodic(intervalMs_);
    }
}

// The window lives on the stack, so it is freed once ShowModal returns; the counters it advanced
// stay with the caller.
void RunDemo(HWND owner, const LanguageStrings& strings, DemoCounters& counters) {
    TFmDemo demo(owner, counters);
    demo.ApplyStrings(strings);
    demo.ShowModal();
}

}  // namespace norvane
