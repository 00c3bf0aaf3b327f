// A number edit with up and down arrows, kept between a minimum and a maximum.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "kit/NativeControl.h"

namespace norvane::kit {

class SpinEdit : public NativeControl {
  public:
    SpinEdit(HWND parent, const RECT& units, int minimum, int maximum, int value);
    ~SpinEdit() override;
    // The number typed, clamped to the range; an empty box or text that is no number keeps the value set last.
    int Value() const;
    void SetValue(int value);
    void SetRange(int minimum, int maximum);
    HWND UpDown() const { return upDown_; }

    std::function<void()> OnChange;

    void ApplyDpi(UINT dpi) override;
    void OnCommand(WORD code) override;

    // A decimal integer with an optional minus sign and surrounding spaces; nothing for anything else.
    static std::optional<long long> ParseInteger(const std::wstring& text);

  private:
    HWND upDown_ = nullptr;
    int lastValue_ = 0;
    int minimum_;
    int maximum_;
};

}  // namespace norvane::kit
