// The step dialog for a keystroke: an on-screen keyboard whose keys confirm when clicked, the Ctrl, Alt and Shift
// boxes and the waiting time.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/editor/WaitingTimeControl.h"
#include "core/KeyboardLayout.h"
#include "core/LanguageApplier.h"
#include "core/LanguageStrings.h"
#include "core/Settings.h"
#include "kit/CheckBox.h"
#include "kit/Control.h"
#include "kit/Dialog.h"
#include "kit/Panel.h"

namespace norvane {

// A flat key: a thin frame, raised under the pointer, sunk while pressed; its caption red when it is the key of
// the step being edited. Long captions wrap.
class KeyButton : public kit::Control {
  public:
    explicit KeyButton(const KeyboardKey& key) : key_(key) {}

    std::u16string_view Caption() const { return key_.Caption; }
    // The Tag: the key's virtual-key code.
    std::uint8_t Tag() const { return key_.VirtualKey; }
    bool Highlighted() const { return highlighted_; }
    void SetHighlighted(bool highlighted);

    std::function<void()> OnClick;

    void Paint(HDC dc, const RECT& pixels, UINT dpi) override;
    bool Interactive() const override { return true; }
    void Click() override;

  private:
    KeyboardKey key_;
    bool highlighted_ = false;
};

class TFmKey : public kit::Dialog, public StringsReceiver {
  public:
    static constexpr int kBorderUnits = 8;
    static constexpr SIZE kClientUnits{kKeyboardWidth + 2 * kBorderUnits, kKeyboardHeight + 2 * kBorderUnits + 40};
    static constexpr int kMinWaitingTime = 0;
    static constexpr int kMaxWaitingTime = 2147483647;

    // settings: KeyWaitingTime is read at creation and written when a key is clicked.
    TFmKey(HWND owner, Settings& settings);
    ~TFmKey() override;

    void ApplyStrings(const LanguageStrings& strings) override;

    // Paints red the caption of every key whose code is key (both Shift keys for 16), and only those.
    void SetCurrentkey(int key);
    int WaitingTime() const;
    void SetWaitingTime(int waitingTime);

    // Set by a key's click before the dialog closes with OK.
    std::u16string FKeyName;
    std::uint8_t FKeyValue = 0;

    // The controls, created with the window (null or empty before EnsureCreated). KeyButtons in layout order.
    kit::Panel* PanelKeyboard = nullptr;
    std::vector<KeyButton*> KeyButtons;
    kit::CheckBox* CheckBoxCtrl = nullptr;
    kit::CheckBox* CheckBoxAlt = nullptr;
    kit::CheckBox* CheckBoxShift = nullptr;
    std::unique_ptr<WaitingTimeControl> WaitingTimeBox;

  protected:
    void Build() override;
    // Only a key confirms: Enter, which the dialog would take for OK, is refused.
    bool CanClose(kit::ModalResult result) override { return result != kit::ModalResult::Ok; }

  private:
    void WriteStrings();
    void KeyButtonClick(const KeyButton& button);

    Settings& settings_;
    KeyStrings strings_;
    int currentKey_ = -1;
};

}  // namespace norvane
