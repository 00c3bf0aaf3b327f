// The skin dialog: 21 colour swatches; a click shows that skin on the main window at once, Ok keeps it.
#pragma once

#include <windows.h>

#include <array>
#include <functional>

#include "core/LanguageApplier.h"
#include "core/LanguageStrings.h"
#include "core/Skin.h"
#include "kit/Button.h"
#include "kit/Control.h"
#include "kit/Dialog.h"
#include "kit/Panel.h"

namespace norvane {

// A plain block of colour on a panel; the colour fields take clicks, the frames behind them do not.
class SwatchBlock : public kit::Control {
  public:
    SwatchBlock(COLORREF color, bool interactive) : color_(color), interactive_(interactive) {}

    COLORREF Color() const { return color_; }
    void SetColor(COLORREF color);
    void Paint(HDC dc, const RECT& pixels, UINT dpi) override;
    bool Interactive() const override { return interactive_; }
    void Click() override;

    std::function<void()> OnClick;

  private:
    COLORREF color_;
    bool interactive_;
};

class TFmSkinColor : public kit::Dialog, public StringsReceiver {
  public:
    static constexpr SIZE kClientUnits{318, 225};
    static constexpr int kSwatchesPerRow = 7;
    static constexpr COLORREF kMarkColor = RGB(255, 0, 0);

    // skinColor: the SkinColor in force, kept as OldSkinColor. applySkin runs for every swatch click with the
    // clicked skin's key, so the owner shows that skin at once. owner may be null.
    TFmSkinColor(HWND owner, SkinColorValue skinColor, std::function<void(SkinColorValue)> applySkin);

    void ApplyStrings(const LanguageStrings& strings) override;
    SkinColorValue OldSkinColor() const { return oldSkinColor_; }
    // The key of the last clicked swatch; OldSkinColor while none was clicked.
    SkinColorValue SkinColor() const { return skinColor_; }

    struct Swatch {
        kit::Panel* Row = nullptr;
        SwatchBlock* Frame = nullptr;
        SwatchBlock* Field = nullptr;
    };

    // The controls, created with the window (null before EnsureCreated). Swatches are in skin table order.
    kit::Panel* GroupBox1 = nullptr;
    kit::Panel* PanelCllor1 = nullptr;
    kit::Panel* PanelCllor2 = nullptr;
    kit::Panel* PanelCllor3 = nullptr;
    std::array<Swatch, kSkinCount> Swatches{};
    kit::Button* BtnOk = nullptr;
    kit::Button* BtnCancel = nullptr;

  protected:
    void Build() override;

  private:
    void WriteStrings();
    void MarkSwatch(int index);
    void LabelSkin1Click(int index);

    std::function<void(SkinColorValue)> applySkin_;
    SkinColorStrings strings_;
    SkinColorValue oldSkinColor_;
    SkinColorValue skinColor_;
};

// The whole command: shows the dialog; on Ok returns true (the caller writes the settings), otherwise calls
// applySkin with the former key so the former look comes back, and returns false.
bool RunSkinColorDialog(HWND owner,
                        SkinColorValue skinColor,
                        const std::function<void(SkinColorValue)>& applySkin,
                        const LanguageStrings& strings);

}  // namespace norvane
