// The step dialog for a piece of text.
#include "app/editor/TFmAddText.h"

#include <algorithm>

#include "core/StringTable.h"
#include "kit/Fonts.h"
#include "kit/MessageBoxes.h"
#include "kit/PaintScope.h"
#include "kit/WindowDpi.h"
#include "platform/win32/UniqueHandle.h"
#include "platform/win32/WideText.h"

namespace norvane {
namespace {

// Layout in 96-DPI units inside the 772 x 586 client area.
constexpr RECT kMemoUnits{8, 8, 764, 502};
constexpr RECT kLabelWaitingTimeUnits{8, 514, 140, 538};
constexpr RECT kSpinEditUnits{144, 514, 234, 538};
constexpr RECT kBtnDefaultUnits{242, 512, 320, 540};
constexpr int kWordWrapRight = 764;
constexpr int kWordWrapMinWidth = 100;
// Starts 100 units wide with its right edge at 764, so its left is 664; FitWordWrapBox then moves
// that left edge.
constexpr RECT kWordWrapUnits{kWordWrapRight - kWordWrapMinWidth, 514, kWordWrapRight, 538};
constexpr RECT kBtnOkUnits{598, 550, 676, 578};
constexpr RECT kBtnCancelUnits{686, 550, 764, 578};
// Room for the box beside the caption.
constexpr int kWordWrapSpacing = 20;

}  // namespace

// Strings come from the default table before any window exists; Handle() is still null, so nothing
// is written yet.
TFmAddText::TFmAddText(HWND owner, Settings& settings) : Dialog(owner, L"", kClientUnits), settings_(settings) {
    ApplyStrings(ComputeLanguageStrings(StringTable{}));
}

TFmAddText::~TFmAddText() = default;

void TFmAddText::Build() {
    // Every control is created before WriteStrings at the end of Build, which dereferences each of
    // them.
    MemoText = &Add<kit::Memo>(kMemoUnits, settings_.TextShowVertical);
    kit::Label& label = AddLabel(kLabelWaitingTimeUnits);
    WaitingTimeBox = std::make_unique<WaitingTimeControl>(*this, label, kSpinEditUnits, kBtnDefaultUnits,
                                                          kMinWaitingTime, kMaxWaitingTime, settings_.TextWaitingTime);
    // Checked from the same setting that sets the memo's wrapping, so box and memo start in
    // agreement.
    CheckBoxWordWrap = &Add<kit::CheckBox>(kWordWrapUnits, L"", settings_.TextShowVertical);
    CheckBoxWordWrap->OnClick = [this] { CheckBoxWordWrapClick(); };
    BtnOk = &Add<kit::Button>(kBtnOkUnits, L"");
    BtnOk->OnClick = [this] { BtnOkClick(); };
    BtnCancel = &Add<kit::Button>(kBtnCancelUnits, L"");
    // Cancel ends the dialog through its modal result alone, while OK first goes through
    // BtnOkClick's check.
    BtnCancel->SetModalResult(kit::ModalResult::Cancel);
    SetDefaultButton(BtnOk);
    On(WM_SHOWWINDOW, [this](WPARAM wParam, LPARAM lParam) {
        if (wParam != FALSE) {
            // Refitted whenever the dialog is shown, as the window's DPI may differ from the one
            // of the last fit.
            FitWordWrapBox();
        }
        return DefaultProc(WM_SHOWWINDOW, wParam, lParam);
    });
    WriteStrings();
}

void TFmAddText::ApplyStrings(const LanguageStrings& strings) {
    strings_ = strings.AddText;
    information_ = Wide(strings.Shared.Information_Str);
    textCannotBeEmpty_ = Wide(strings.Shared.The_text_cannot_be_empty_Str);
    // Before creation Build writes the strings itself; afterwards they are written here at once.
    if (Handle() != nullptr) {
        WriteStrings();
    }
}

void TFmAddText::WriteStrings() {
    SetWindowTextW(Handle(), Wide(strings_.Caption).c_str());
    CheckBoxWordWrap->SetText(Wide(strings_.CheckBoxWordWrap));
    WaitingTimeBox->SetTexts(Wide(strings_.LabelWaitingTime), Wide(strings_.BtnDefault));
    BtnOk->SetText(Wide(strings_.BtnOk));
    BtnCancel->SetText(Wide(strings_.BtnCancel));
    FitWordWrapBox();
}

// A translated caption may be longer than the box was made for: the box grows to the left, keeping its right edge.
void TFmAddText::FitWordWrapBox() {
    const UINT dpi = kit::DpiOf(Handle());
    const kit::WindowDc dc(CheckBoxWordWrap->Handle());
    const SelectGuard font(dc.Get(), kit::Fonts::Ui(kit::Fonts::kDefaultPoints, dpi));
    const std::wstring caption = Wide(strings_.CheckBoxWordWrap);
    SIZE extent{};
    GetTextExtentPoint32W(dc.Get(), caption.c_str(), static_cast<int>(caption.size()), &extent);
    // The caption's pixel width converted back to 96-DPI units plus room for the box: 150 pixels
    // at 144 DPI give 100 + 20 = 120 units, so the left edge becomes 644.
    const int widthUnits = MulDiv(extent.cx, USER_DEFAULT_SCREEN_DPI, static_cast<int>(dpi)) + kWordWrapSpacing;
    RECT bounds = kWordWrapUnits;
    bounds.left = kWordWrapRight - std::max(widthUnits, 0);
    // Never further left than 8 units past the Default button's right edge, i.e. 328.
    bounds.left = std::max<LONG>(bounds.left, kBtnDefaultUnits.right + 8);
    CheckBoxWordWrap->SetBounds(bounds);
}

std::u16string TFmAddText::Text() const {
    return Utf16(MemoText->Text());
}

void TFmAddText::SetText(std::u16string_view text) {
    // Creates the window first, so MemoText exists; likewise in SetWaitingTime.
    EnsureCreated();
    MemoText->SetText(Wide(text));
}

int TFmAddText::WaitingTime() const {
    return WaitingTimeBox->Value();
}

void TFmAddText::SetWaitingTime(int waitingTime) {
    EnsureCreated();
    WaitingTimeBox->SetValue(waitingTime);
}

void TFmAddText::CheckBoxWordWrapClick() {
    // Written at once, so the choice stays even when the dialog is then cancelled.
    settings_.TextShowVertical = CheckBoxWordWrap->Checked();
    MemoText->SetWordWrap(settings_.TextShowVertical);
}

void TFmAddText::BtnOkClick() {
    // Only an empty memo is refused; text of blanks alone passes.
    if (GetWindowTextLengthW(MemoText->Handle()) == 0) {
        kit::MessageBoxes::Warning(Handle(), textCannotBeEmpty_, information_);
        MemoText->Focus();
        return;
    }
    // The waiting time reaches the settings only through OK.
    settings_.TextWaitingTime = WaitingTime();
    settings_.TextShowVertical = CheckBoxWordWrap->Checked();
    EndModal(kit::ModalResult::Ok);
}

}  // namespace norvane
