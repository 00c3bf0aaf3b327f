// The list width dialog: a number box with its unit, "Default" that restores 200, Ok and Cancel.
#include "app/main/TFmListWidth.h"

#include <algorithm>

#include "core/DataTree.h"
#include "core/StringTable.h"
#include "kit/Panel.h"
#include "kit/WindowDpi.h"
#include "platform/win32/WideText.h"

namespace norvane {
namespace {

// Layout in 96-DPI units inside the 298 x 105 client area and its 8-unit border.
constexpr RECT kSpinEditWidthUnits{16, 18, 96, 42};
// The label's panel sits right of the number box, 104 to 196 units across, and the Default button
// follows at 204, all on the same 18 to 42 band.
constexpr RECT kLabelPixelsUnits{104, 18, 196, 42};
constexpr RECT kBtnDefaultUnits{204, 16, 282, 44};
constexpr RECT kBtnOkUnits{118, 61, 196, 89};
constexpr RECT kBtnCancelUnits{204, 61, 282, 89};

}  // namespace

// Until ApplyStrings arrives, strings_ holds the list width strings computed from a
// default-constructed StringTable. Nothing is written to the window here, because the controls
// exist only after Build.
TFmListWidth::TFmListWidth(HWND owner)
    : Dialog(owner, L"", kClientUnits), strings_(ComputeLanguageStrings(StringTable{}).ListWidth) {}

void TFmListWidth::Build() {
    SetCentredOnScreen();
    SpinEditWidth = &Add<kit::SpinEdit>(kSpinEditWidthUnits, kMinWidth, kMaxWidth, kDefaultListWidth);
    // Three characters are enough for any width up to 500. The spin edit's own range of 50 to 500
    // bounds the value itself.
    SendMessageW(SpinEditWidth->Handle(), EM_LIMITTEXT, kMaxDigits, 0);
    kit::Panel& labelPanel =
        Add<kit::Panel>(kLabelPixelsUnits, kit::PanelStyle{.Background = GetSysColor(COLOR_BTNFACE), .BorderUnits = 0});
    LabelPixels = &labelPanel.AddControl<kit::Label>();
    // The bounds are relative to the panel, so the label fills it exactly: 196 − 104 = 92 units
    // wide and 42 − 18 = 24 high.
    LabelPixels->SetBounds(
        RECT{0, 0, kLabelPixelsUnits.right - kLabelPixelsUnits.left, kLabelPixelsUnits.bottom - kLabelPixelsUnits.top});
    BtnDefault = &Add<kit::Button>(kBtnDefaultUnits, L"");
    BtnDefault->Enable(false);
    BtnDefault->OnClick = [this] { BtnDefaultClick(); };
    BtnOk = &Add<kit::Button>(kBtnOkUnits, L"");
    BtnOk->SetModalResult(kit::ModalResult::Ok);
    BtnCancel = &Add<kit::Button>(kBtnCancelUnits, L"");
    BtnCancel->SetModalResult(kit::ModalResult::Cancel);
    SetDefaultButton(BtnOk);
    SpinEditWidth->OnChange = [this] { SpinEditWidthChange(); };
    // SetWidth may have run before the window existed, so width_ is handed to the box now. The
    // change handler is then called directly, so BtnDefault matches the value whatever SetValue
    // fires.
    SpinEditWidth->SetValue(width_);
    SpinEditWidthChange();
    WriteStrings();
}

void TFmListWidth::ApplyStrings(const LanguageStrings& strings) {
    strings_ = strings.ListWidth;
    // Strings can arrive before Build. In that case only strings_ is kept, and the WriteStrings at
    // the end of Build shows them.
    if (Handle() != nullptr) {
        WriteStrings();
    }
}

void TFmListWidth::WriteStrings() {
    SetWindowTextW(Handle(), Wide(strings_.Caption).c_str());
    LabelPixels->SetText(Wide(strings_.LabelPixels));
    BtnDefault->SetText(Wide(strings_.BtnDefault));
    BtnOk->SetText(Wide(strings_.BtnOk));
    BtnCancel->SetText(Wide(strings_.BtnCancel));
}

int TFmListWidth::Width() const {
    // Before Build there is no box yet, so the stored width is clamped instead. For example,
    // SetWidth(700) reads back as 500 and SetWidth(20) as 50.
    return SpinEditWidth != nullptr ? SpinEditWidth->Value() : std::clamp(width_, kMinWidth, kMaxWidth);
}

void TFmListWidth::SetWidth(int width) {
    width_ = width;
    if (SpinEditWidth != nullptr) {
        SpinEditWidth->SetValue(width);
        SpinEditWidthChange();
    }
}

void TFmListWidth::SpinEditWidthChange() {
    // A value of 200, the default, disables Default; any other value enables it.
    BtnDefault->Enable(SpinEditWidth->Value() != kDefaultListWidth);
}

void TFmListWidth::BtnDefaultClick() {
    SpinEditWidth->SetValue(kDefaultListWidth);
    BtnDefault->Enable(false);
    // The button just disabled had the focus; the number box takes it so the keyboard keeps working.
    SpinEditWidth->Focus();
}

}  // namespace norvane
