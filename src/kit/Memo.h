// A multi-line edit control whose word wrap can be switched. It takes texts of any length, not only the 32767
// characters an edit control takes by default.
#pragma once

#include <functional>

#include "kit/NativeControl.h"

namespace norvane::kit {

class Memo : public NativeControl {
  public:
    Memo(HWND parent, const RECT& units, bool wordWrap = true);
    bool WordWrap() const { return wordWrap_; }
    // An edit control fixes wrapping at creation, so this recreates it with the same text, state and place.
    void SetWordWrap(bool wordWrap);

    std::function<void()> OnChange;

    void OnCommand(WORD code) override;

  private:
    void Build(const std::wstring& text);

    bool wordWrap_;
};

}  // namespace norvane::kit
