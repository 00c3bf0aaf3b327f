// Takes a topmost window out of the topmost band while a dialog or message box it opened is showing.
#pragma once

#include <windows.h>

namespace norvane::kit {

// Without this a topmost window would cover the dialogs it opens. The destructor puts the window back into the
// topmost band, so it is restored on every path out of the scope, exceptions included.
class StayOnTopBracket {
  public:
    // window may be a child or null; the bracket acts on its top-level ancestor, and only if that is topmost.
    explicit StayOnTopBracket(HWND window);
    ~StayOnTopBracket();
    StayOnTopBracket(const StayOnTopBracket&) = delete;
    StayOnTopBracket& operator=(const StayOnTopBracket&) = delete;

  private:
    HWND window_ = nullptr;
};

}  // namespace norvane::kit
