// A row of tabs; the pages are ordinary controls the owner shows and hides.
#pragma once

#include <functional>
#include <string>

#include "kit/NativeControl.h"

namespace norvane::kit {

// Buttons: the tabs drawn as a row of push buttons (no page frame below them). ItemWidthUnits and ItemHeightUnits:
// a fixed size for every tab in 96-DPI units, 0 to let the caption decide.
struct TabStyle {
    bool Buttons = false;
    int ItemWidthUnits = 0;
    int ItemHeightUnits = 0;
};

class TabControl : public NativeControl {
  public:
    TabControl(HWND parent, const RECT& units, const TabStyle& style = {});
    int AddTab(const std::wstring& caption);
    void SetCaption(int index, const std::wstring& caption);
    std::wstring Caption(int index) const;
    // A tab's button or tab, in the control's client pixels.
    RECT ItemRect(int index) const;
    int TabCount() const;
    int SelectedIndex() const;
    void Select(int index);
    // The area below the tabs, in the parent's client pixels, where a page goes.
    RECT PageRect() const;

    // Runs when the user picks another tab.
    std::function<void()> OnSelectionChange;

    LRESULT OnNotify(const NMHDR& header) override;
    void ApplyDpi(UINT dpi) override;

  private:
    void ApplyItemSize();

    TabStyle style_;
};

}  // namespace norvane::kit
