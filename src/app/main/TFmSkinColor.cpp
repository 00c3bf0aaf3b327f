// The skin dialog: three rows of seven swatches in a group box, Ok and Cancel.
#include "app/main/TFmSkinColor.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/main/GlyphImage.h"
#include "core/StringTable.h"
#include "kit/WindowDpi.h"
#include "platform/win32/UniqueHandle.h"
#include "platform/win32/WideText.h"

namespace norvane {
namespace {

// Layout in 96-DPI units inside the 318 x 225 client area, 8 units of border around it.
constexpr RECT kGroupBoxUnits{8, 8, 310, 172};
// Rows inside the group box: they start 16 units from its left edge.
constexpr int kRowLeftUnits = 16;
// Rows start at 22, 70 and 118 and are each 24 high. The last ends at 142, inside the group box's
// 164 units of height.
constexpr int kRowTopUnits = 22;
constexpr int kRowPitchUnits = 48;
// A swatch: a frame of 40 x 24 with a border of 4 around its colour field; swatches in a row touch.
constexpr int kFrameWidthUnits = 40;
constexpr int kFrameHeightUnits = 24;
constexpr int kFrameBorderUnits = 4;
// Both buttons end at 310, the group box's right edge, and sit 14 units below it.
constexpr RECT kBtnOkUnits{142, 186, 222, 214};
constexpr RECT kBtnCancelUnits{230, 186, 310, 214};

// Rows and group box share the button-face background, so only the swatches and the etched edge
// stand out.
kit::PanelStyle Plain() {
    return kit::PanelStyle{.Background = GetSysColor(COLOR_BTNFACE), .BorderUnits = 0};
}

}  // namespace

void SwatchBlock::SetColor(COLORREF color) {
    color_ = color;
    Invalidate();
}

void SwatchBlock::Paint(HDC dc, const RECT& pixels, UINT /*dpi*/) {
    // A brush is made from color_ on each paint, so SetColor shows on the next repaint.
    const UniqueBrush brush(CreateSolidBrush(color_));
    FillRect(dc, &pixels, brush.Get());
}

// Only fields get an OnClick; frames are built non-interactive, so they never reach here.
void SwatchBlock::Click() {
    if (OnClick) {
        OnClick();
    }
}

TFmSkinColor::TFmSkinColor(HWND owner, SkinColorValue skinColor, std::function<void(SkinColorValue)> applySkin)
    : Dialog(owner, L"", kClientUnits),
      applySkin_(std::move(applySkin)),
      strings_(ComputeLanguageStrings(StringTable{}).SkinColor),
      oldSkinColor_(skinColor),
      skinColor_(skinColor) {}

void TFmSkinColor::Build() {
    SetCentredOnScreen();

    GroupBox1 = &Add<kit::Panel>(kGroupBoxUnits, Plain());
    const RECT groupSize{0, 0, kGroupBoxUnits.right - kGroupBoxUnits.left, kGroupBoxUnits.bottom - kGroupBoxUnits.top};
    // The group box's frame is an etched edge drawn over the box's whole area, 302 x 164 measured
    // from its own corner.
    GroupBox1
        ->AddControl<GlyphImage>([](HDC dc, const RECT& pixels, UINT) {
            RECT edge = pixels;
            DrawEdge(dc, &edge, EDGE_ETCHED, BF_RECT);
        })
        .SetBounds(groupSize);

    // These are pointers to the members, so the loop stores each row panel into PanelCllor1 to
    // PanelCllor3.
    kit::Panel** rows[] = {&PanelCllor1, &PanelCllor2, &PanelCllor3};
    for (int row = 0; row < 3; ++row) {
        const int top = kRowTopUnits + row * kRowPitchUnits;
        kit::Panel& panel = GroupBox1->Add<kit::Panel>(
            RECT{kRowLeftUnits, top, kRowLeftUnits + kSwatchesPerRow * kFrameWidthUnits, top + kFrameHeightUnits},
            Plain());
        *rows[row] = &panel;
        for (int place = 0; place < kSwatchesPerRow; ++place) {
            // Example: row 2, place 3 gives index 17 and left 120. Swatches and SkinTable share
            // this order.
            const int index = row * kSwatchesPerRow + place;
            const int left = place * kFrameWidthUnits;
            Swatch& swatch = Swatches[static_cast<std::size_t>(index)];
            swatch.Row = &panel;
            // The frame spans the full 40 x 24. Its field below is inset 4 on each side, so 32 x
            // 16, which leaves a 4-unit ring of kMarkColor around it.
            swatch.Frame = &panel.AddControl<SwatchBlock>(kMarkColor, false);
            swatch.Frame->SetBounds(RECT{left, 0, left + kFrameWidthUnits, kFrameHeightUnits});
            swatch.Field = &panel.AddControl<SwatchBlock>(SkinTable()[static_cast<std::size_t>(index)].Key, true);
            swatch.Field->SetBounds(RECT{left + kFrameBorderUnits, kFrameBorderUnits,
                                         left + kFrameWidthUnits - kFrameBorderUnits,
                                         kFrameHeightUnits - kFrameBorderUnits});
            // index is captured by value, so each field reports its own place.
            swatch.Field->OnClick = [this, index] { LabelSkin1Click(index); };
        }
    }
    // The skin in force is marked from the start, so the dialog shows what is chosen before any click.
    const auto current = std::find_if(SkinTable().begin(), SkinTable().end(),
                                      [this](const Skin& skin) { return skin.Key == oldSkinColor_; });
    // If oldSkinColor_ is not in the table, -1 leaves every frame hidden.
    MarkSwatch(current != SkinTable().end() ? static_cast<int>(current - SkinTable().begin()) : -1);

    BtnOk = &Add<kit::Button>(kBtnOkUnits, L"");
    BtnOk->SetModalResult(kit::ModalResult::Ok);
    BtnCancel = &Add<kit::Button>(kBtnCancelUnits, L"");
    BtnCancel->SetModalResult(kit::ModalResult::Cancel);
    SetDefaultButton(BtnOk);
    WriteStrings();
}

void TFmSkinColor::ApplyStrings(const LanguageStrings& strings) {
    strings_ = strings.SkinColor;
    if (Handle() != nullptr) {
        WriteStrings();
    }
}

void TFmSkinColor::WriteStrings() {
    SetWindowTextW(Handle(), Wide(strings_.Caption).c_str());
    BtnOk->SetText(Wide(strings_.BtnOk));
    BtnCancel->SetText(Wide(strings_.BtnCancel));
}

void TFmSkinColor::MarkSwatch(int index) {
    for (Swatch& swatch : Swatches) {
        // Every frame is reset and hidden first, so at most one is visible. An index out of range
        // leaves none shown.
        swatch.Frame->SetColor(kMarkColor);
        swatch.Frame->SetVisible(false);
    }
    if (index >= 0 && index < kSkinCount) {
        Swatches[static_cast<std::size_t>(index)].Frame->SetVisible(true);
    }
}

void TFmSkinColor::LabelSkin1Click(int index) {
    MarkSwatch(index);
    // The field's colour is the table key it was built with, so it serves as the chosen skin
    // value.
    skinColor_ = Swatches[static_cast<std::size_t>(index)].Field->Color();
    // With an empty applySkin_, a click only moves the mark.
    if (applySkin_) {
        applySkin_(skinColor_);
    }
}

bool RunSkinColorDialog(HWND owner,
                        SkinColorValue skinColor,
                        const std::function<void(SkinColorValue)>& applySkin,
                        const LanguageStrings& strings) {
    TFmSkinColor dialog(owner, skinColor, applySkin);
    // The window does not exist yet, so this only stores the strings, and Build writes them.
    dialog.ApplyStrings(strings);
    // Ok needs no further call: the last click already applied its skin.
    if (dialog.ShowModal() == kit::ModalResult::Ok) {
        return true;
    }
    // Cancel, or closing without Ok, restores the former skin through the same callback.
    if (applySkin) {
        applySkin(dialog.OldSkinColor());
    }
    return false;
}

}  // namespace norvane
