// The about window: the program icon, the product's name in a larger type, its one-line description, the version and
// Ok.
#include "app/help/TFmAbout.h"

#include "core/ProductInfo.h"
#include "core/StringTable.h"
#include "kit/Control.h"
#include "kit/Fonts.h"
#include "kit/Panel.h"
#include "kit/WindowDpi.h"
#include "platform/win32/WideText.h"

namespace norvane {
namespace {

// Layout in 96-DPI units inside the 312 x 186 client area.
constexpr RECT kIconUnits{20, 20, 60, 60};
constexpr RECT kLabelNameUnits{76, 18, 296, 50};
constexpr RECT kLabelDescriptionUnits{76, 54, 296, 94};
constexpr RECT kLabelVersionUnits{76, 100, 296, 122};
constexpr RECT kBtnOkUnits{118, 142, 194, 170};
constexpr int kNamePoints = 16;
constexpr int kIconUnitsSize = 32;
// The program icon's resource in Norvane.exe; a program without it shows no icon.
constexpr int kAppIconResource = 1;

// The program's icon, centred in the control's bounds.
class IconImage : public kit::Control {
  public:
    explicit IconImage(const UniqueIcon& icon) : icon_(icon) {}
    void Paint(HDC dc, const RECT& pixels, UINT dpi) override {
        if (!icon_) {
            return;
        }
        const int size = kit::Scale(kIconUnitsSize, dpi);
        DrawIconEx(dc, (pixels.left + pixels.right - size) / 2, (pixels.top + pixels.bottom - size) / 2, icon_.Get(),
                   size, size, 0, nullptr, DI_NORMAL);
    }

  private:
    const UniqueIcon& icon_;
};

}  // namespace

TFmAbout::TFmAbout(HWND owner)
    : Dialog(owner, L"", kClientUnits), strings_(ComputeLanguageStrings(StringTable{}).About) {}

void TFmAbout::Build() {
    SetCentredOnScreen();
    LoadProgramIcon();
    kit::Panel& iconPanel =
        Add<kit::Panel>(kIconUnits, kit::PanelStyle{.Background = GetSysColor(COLOR_BTNFACE), .BorderUnits = 0});
    iconPanel.AddControl<IconImage>(icon_).SetBounds(
        RECT{0, 0, kIconUnits.right - kIconUnits.left, kIconUnits.bottom - kIconUnits.top});
    LabelName = &AddLabel(kLabelNameUnits);
    LabelName->SetText(Wide(kProductName));
    LabelName->SetFont(kit::Fonts::Ui(kNamePoints, Dpi(), true));
    LabelDescription = &AddLabel(kLabelDescriptionUnits);
    LabelDescription->SetWordWrap(true);
    LabelDescription->SetText(Wide(kProductDescription));
    LabelVersion = &AddLabel(kLabelVersionUnits);
    BtnOk = &Add<kit::Button>(kBtnOkUnits, L"", true);
    BtnOk->SetModalResult(kit::ModalResult::Ok);
    SetDefaultButton(BtnOk);
    WriteStrings();
}

void TFmAbout::OnDpiChanged(UINT dpi) {
    Dialog::OnDpiChanged(dpi);
    LoadProgramIcon();
    if (LabelName != nullptr) {
        LabelName->SetFont(kit::Fonts::Ui(kNamePoints, dpi, true));
    }
}

void TFmAbout::LoadProgramIcon() {
    const int size = kit::Scale(kIconUnitsSize, Dpi());
    // The icon control refers to the wrapper, which lives as long as the window.
    icon_.Reset(static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kAppIconResource), IMAGE_ICON, size, size, 0)));
}

void TFmAbout::ApplyStrings(const LanguageStrings& strings) {
    strings_ = strings.About;
    if (Handle() != nullptr) {
        WriteStrings();
    }
}

void TFmAbout::WriteStrings() {
    SetWindowTextW(Handle(), Wide(strings_.Caption).c_str());
    LabelVersion->SetText(Wide(strings_.LabelVersion));
    BtnOk->SetText(Wide(strings_.BtnOk));
}

void RunAbout(HWND owner, const LanguageStrings& strings) {
    TFmAbout about(owner);
    about.ApplyStrings(strings);
    about.ShowModal();
}

}  // namespace norvane
