// A single-line edit control.
#pragma once

#include <functional>

#include "kit/NativeControl.h"

namespace norvane::kit {

struct EditOptions {
    wchar_t PasswordChar = 0;  // 0: plain text
    bool UpperCase = false;
    bool ReadOnly = false;
    int MaxLength = 0;  // 0: the system's limit
};

class Edit : public NativeControl {
  public:
    Edit(HWND parent, const RECT& units, const EditOptions& options = {});
    void SelectAll();

    // Runs after the user or the program changed the text.
    std::function<void()> OnChange;

    void OnCommand(WORD code) override;
};

}  // namespace norvane::kit
