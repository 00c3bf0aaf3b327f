// The dialog that chooses the text hotkeys: one check box per candidate combination.
#pragma once

#include <windows.h>

#include <string>

#include "core/Hotkeys.h"
#include "core/LanguageApplier.h"
#include "core/LanguageStrings.h"
#include "kit/Button.h"
#include "kit/CheckListBox.h"
#include "kit/Dialog.h"

namespace norvane {

class TFmShortcutKey : public kit::Dialog, public StringsReceiver {
  public:
    // The controls' area; the dialog's border of kBorderUnits lies around it, so the window's client area is
    // kClientUnits.
    static constexpr SIZE kContentUnits{488, 405};
    static constexpr int kBorderUnits = 8;
    static constexpr SIZE kClientUnits{kContentUnits.cx + 2 * kBorderUnits, kContentUnits.cy + 2 * kBorderUnits};
    static constexpr int kItemHeightUnits = 17;

    // active: the hotkeys in force; their lines start checked. owner may be null.
    TFmShortcutKey(HWND owner, const ActiveHotkeys& active);
    ~TFmShortcutKey() override;

    void ApplyStrings(const LanguageStrings& strings) override;

    // After ShowModal returned Ok: the new HotkeyList setting and the hotkeys parsed from it.
    const std::u16string& HotkeyList() const { return hotkeyList_; }
    const ActiveHotkeys& Active() const { return active_; }

    // The controls, created with the window (null before EnsureCreated). Lines follow HotkeyCandidates.
    kit::CheckListBox* CheckListBox1 = nullptr;
    kit::Button* BtnSelectAll = nullptr;
    kit::Button* BtnUnselectAll = nullptr;
    kit::Button* BtnDefault = nullptr;
    kit::Button* BtnOk = nullptr;
    kit::Button* BtnCancel = nullptr;

  protected:
    void Build() override;
    void OnDpiChanged(UINT dpi) override;

  private:
    void WriteStrings();
    // Rows of kItemHeightUnits, one column as wide as the list beside its scroll bar.
    void FitList();
    // Writes the model's checks into the list and updates the Default button.
    void ShowChecks();
    void CheckListBox1ClickCheck(int row);
    void BtnSelectAllClick();
    void BtnUnselectAllClick();
    void BtnDefaultClick();
    void BtnOkClick();

    HotkeyChecks checks_;
    ShortcutKeyStrings strings_;
    std::u16string hotkeyList_;
    ActiveHotkeys active_;
};

}  // namespace norvane
