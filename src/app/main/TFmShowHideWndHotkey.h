// The dialog that chooses the show/hide hotkey: one flat button per choice, those held by other programs disabled.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/Hotkeys.h"
#include "core/LanguageApplier.h"
#include "core/LanguageStrings.h"
#include "kit/Control.h"
#include "kit/Dialog.h"
#include "kit/Panel.h"

namespace norvane {

// A flat speed button: a raised frame while the pointer is over it or while it is marked, a bold caption when
// marked, an embossed grey caption when disabled.
class HotkeySpeedButton : public kit::Control {
  public:
    explicit HotkeySpeedButton(std::u16string caption) : caption_(std::move(caption)) {}

    const std::u16string& Caption() const { return caption_; }
    void SetCaption(std::u16string caption);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // The current choice: bold caption and raised, not flat.
    bool Marked() const { return marked_; }
    void SetMarked(bool marked);

    std::function<void()> OnClick;

    void Paint(HDC dc, const RECT& pixels, UINT dpi) override;
    bool Interactive() const override { return enabled_; }
    void Click() override;

  private:
    std::u16string caption_;
    bool enabled_ = true;
    bool marked_ = false;
};

class TFmShowHideWndHotkey : public kit::Dialog, public StringsReceiver {
  public:
    // FlowPanel1's area; the dialog's border of kBorderUnits lies around it, so the window's client area is
    // kClientUnits. Four columns of twelve buttons need 480 x 264.
    static constexpr SIZE kContentUnits{484, 266};
    static constexpr int kBorderUnits = 8;
    static constexpr SIZE kClientUnits{kContentUnits.cx + 2 * kBorderUnits, kContentUnits.cy + 2 * kBorderUnits};
    static constexpr SIZE kButtonUnits{120, 22};

    // probe: the main window's hotkeys; each choice is registered and at once unregistered to see whether it is
    // free. showHideHotkey: the current choice. owner may be null.
    TFmShowHideWndHotkey(HWND owner, HotkeyRegistrar& probe, std::u16string showHideHotkey);
    ~TFmShowHideWndHotkey() override;

    void ApplyStrings(const LanguageStrings& strings) override;

    // The caption of the clicked button after ShowModal returned Ok (the "None" text for SBtnNone); otherwise the
    // choice given.
    const std::u16string& ShowHideHotkey() const { return showHideHotkey_; }

    // The controls, created with the window (null or empty before EnsureCreated). SpeedButtons holds the 37 buttons
    // in flow order, SBtnNone last.
    kit::Panel* FlowPanel1 = nullptr;
    std::vector<HotkeySpeedButton*> SpeedButtons;
    HotkeySpeedButton* SBtnNone = nullptr;

  protected:
    void Build() override;

  private:
    void WriteStrings();
    void SBtnF1Click(const HotkeySpeedButton& button);

    HotkeyRegistrar& probe_;
    std::u16string showHideHotkey_;
    ShowHideHotkeyStrings strings_;
};

}  // namespace norvane
