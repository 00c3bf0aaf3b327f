// The demo window: button-style tabs over two slideshows of pictures embedded in the program, the seconds per
// picture, and Close. Which picture shows when is DemoSlideshow's; this file shows and hides the pictures.
#include "app/help/TFmDemo.h"

#include "app/help/DemoPictures.h"
#include "core/Dpi.h"
#include "core/StringTable.h"
#include "kit/WindowDpi.h"
#include "platform/win32/WideText.h"

namespace norvane {
namespace {

// Layout in 96-DPI units: the tabs along the top edge, the time and Close along the bottom edge (offsets from the
// client area's bottom and right edges), the pages between them.
constexpr int kMarginUnits = 4;
constexpr int kTabTopUnits = 4;
constexpr int kTabHeightUnits = 28;
constexpr int kTabBarBottomUnits = 34;
constexpr int kPageTopUnits = 38;
constexpr int kPageBottomGapUnits = 36;
constexpr RECT kLabelTimeUnits{8, 30, 118, 4};
constexpr RECT kSpinEdit1Units{120, 29, 180, 5};
constexpr int kBtnCloseWidthUnits = 84;
constexpr int kBtnCloseRightGapUnits = 8;
constexpr int kBtnCloseTopUnits = 31;
constexpr int kBtnCloseBottomUnits = 3;
// Room kept free around the dialog inside the work area.
constexpr int kScreenGapPixels = 8;
constexpr std::uint32_t kTimer1Ms = 10;
constexpr int kMaxDigits = 2;

}  // namespace

TFmDemo::TFmDemo(HWND owner, DemoCounters& counters) : TFmDemo(owner, counters, FittedClientUnits(owner)) {}

TFmDemo::TFmDemo(HWND owner, DemoCounters& counters, SIZE clientUnits)
    : Dialog(owner, L"", clientUnits),
      clientUnits_(clientUnits),
      strings_(ComputeLanguageStrings(StringTable{}).Demo),
      slideshow_(counters),
      Timer1([this] { Timer1Timer(); }),
      TimerSingleCn([this] { TimerSingleCnTimer(); }),
      TimerMultipleCn([this] { TimerMultipleCnTimer(); }) {}

SIZE TFmDemo::FittedClientUnits(HWND owner) {
    const HMONITOR monitor = owner != nullptr ? MonitorFromWindow(owner, MONITOR_DEFAULTTOPRIMARY)
                                              : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (GetMonitorInfoW(monitor, &info) == FALSE) {
        return kClientUnits;
    }
    const UINT dpi = owner != nullptr ? kit::DpiOf(owner) : GetDpiForSystem();
    // The frame and caption around the client area, at that density.
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectExForDpi(&frame, WS_POPUP | WS_CAPTION | WS_SYSMENU, FALSE, WS_EX_DLGMODALFRAME, dpi);
    const int width = info.rcWork.right - info.rcWork.left - (frame.right - frame.left) - 2 * kScreenGapPixels;
    const int height = info.rcWork.bottom - info.rcWork.top - (frame.bottom - frame.top) - 2 * kScreenGapPixels;
    const int d = static_cast<int>(dpi);
    return SIZE{UnitsFittingPixels(kClientUnits.cx, width, d), UnitsFittingPixels(kClientUnits.cy, height, d)};
}

RECT TFmDemo::PageUnits() const {
    return RECT{kMarginUnits, kPageTopUnits, clientUnits_.cx - kMarginUnits, clientUnits_.cy - kPageBottomGapUnits};
}

void TFmDemo::Build() {
    SetCentredOnScreen();
    const LONG w = clientUnits_.cx;
    const LONG h = clientUnits_.cy;
    const auto fromBottom = [h](const RECT& r) { return RECT{r.left, h - r.top, r.right, h - r.bottom}; };
    PageControl1 = &Add<kit::TabControl>(
        RECT{kMarginUnits, kTabTopUnits, w - kMarginUnits, kTabBarBottomUnits},
        kit::TabStyle{.Buttons = true, .ItemWidthUnits = kTabWidthUnits, .ItemHeightUnits = kTabHeightUnits});
    PageControl1->AddTab(L"");
    PageControl1->AddTab(L"");
    PageControl1->OnSelectionChange = [this] { PageControl1Change(); };
    TabSheetSingle = &AddSlideshow(singlePictures_, kSingleDemoResource, kSingleDemoPictures);
    TabSheetMultiple = &AddSlideshow(multiplePictures_, kMultipleDemoResource, kMultipleDemoPictures);
    LabelTime = &AddLabel(fromBottom(kLabelTimeUnits));
    SpinEdit1 = &Add<kit::SpinEdit>(fromBottom(kSpinEdit1Units), kMinSeconds, kMaxSeconds, kInitialSeconds);
    SendMessageW(SpinEdit1->Handle(), EM_LIMITTEXT, kMaxDigits, 0);
    SpinEdit1->OnChange = [this] { SpinEdit1Change(); };
    BtnClose = &Add<kit::Button>(RECT{w - kBtnCloseRightGapUnits - kBtnCloseWidthUnits, h - kBtnCloseTopUnits,
                                      w - kBtnCloseRightGapUnits, h - kBtnCloseBottomUnits},
                                 L"", true);
    BtnClose->SetModalResult(kit::ModalResult::Ok);
    SetDefaultButton(BtnClose);
    WriteStrings();
    Timer1.StartPeriodic(kTimer1Ms);
}

kit::Panel& TFmDemo::AddSlideshow(std::vector<kit::Picture*>& pictures, int firstResource, int count) {
    const RECT pageUnits = PageUnits();
    kit::Panel& page =
        Add<kit::Panel>(pageUnits, kit::PanelStyle{.Background = GetSysColor(COLOR_BTNFACE), .BorderUnits = 0});
    const RECT bounds{0, 0, pageUnits.right - pageUnits.left, pageUnits.bottom - pageUnits.top};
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

void TFmDemo::TimerSingleCnTimer() {
    ShowPicture(DemoTab::Single, slideshow_.Tick(DemoTab::Single));
}

void TFmDemo::TimerMultipleCnTimer() {
    ShowPicture(DemoTab::Multiple, slideshow_.Tick(DemoTab::Multiple));
}

void TFmDemo::SpinEdit1Change() {
    intervalMs_ = static_cast<std::uint32_t>(SpinEdit1->Value()) * 1000;
    // A running slideshow takes the new interval at once, as a timer whose interval is set while it runs does.
    if (TimerSingleCn.IsActive()) {
        TimerSingleCn.StartPeriodic(intervalMs_);
    }
    if (TimerMultipleCn.IsActive()) {
        TimerMultipleCn.StartPeriodic(intervalMs_);
    }
}

void RunDemo(HWND owner, const LanguageStrings& strings, DemoCounters& counters) {
    TFmDemo demo(owner, counters);
    demo.ApplyStrings(strings);
    demo.ShowModal();
}

}  // namespace norvane
