// Message boxes for problems the program detects itself, modal to the whole program like the kit's dialogs.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace norvane::kit {

class MessageBoxes {
  public:
    // The call that shows a box, with MessageBoxW's arguments and result. Tests replace it.
    using Shower = std::function<int(HWND owner, const std::wstring& text, const std::wstring& caption, UINT flags)>;

    static void Warning(HWND owner, const std::wstring& text, const std::wstring& caption);
    // Yes/No with No as the default button; true for Yes.
    static bool Confirm(HWND owner, const std::wstring& text, const std::wstring& caption);
    // Yes/No with Yes as the default button, for an offer rather than a risk; true for Yes.
    static bool Question(HWND owner, const std::wstring& text, const std::wstring& caption);
    static void Error(HWND owner, const std::wstring& text, const std::wstring& caption);
    static void Information(HWND owner, const std::wstring& text, const std::wstring& caption);

    // An empty shower restores MessageBoxW. Returns the previous one.
    static Shower SetShower(Shower shower);

  private:
    static int Show(HWND owner, const std::wstring& text, const std::wstring& caption, UINT flags);
};

}  // namespace norvane::kit
