// A row of tabs; the pages are ordinary controls the owner shows and hides.
#pragma once

#include <functional>
#include <string>

#include "kit/NativeControl.h"

namespace norvane::kit {

class TabControl : public NativeControl {
  public:
    TabControl(HWND parent, const RECT& units);
    int AddTab(const std::wstring& caption);
    int TabCount() const;
    int SelectedIndex() const;
    void Select(int index);
    // The area below the tabs, in the parent's client pixels, where a page goes.
    RECT PageRect() const;

    // Runs when the user picks another tab.
    std::function<void()> OnSelectionChange;

    LRESULT OnNotify(const NMHDR& header) override;
};

}  // namespace norvane::kit
