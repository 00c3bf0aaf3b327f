// Panel1 of a menu window: the child window that holds the rows, paints them and tells them when the pointer
// enters, leaves or clicks them.
#pragma once

#include <windows.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "kit/PointerTracker.h"
#include "kit/Window.h"
#include "app/menu/TLabelMenu.h"

namespace norvane {

class MenuPanel : public kit::Window {
  public:
    static constexpr COLORREF kColor = RGB(240, 240, 240);

    // A child of `menuWindow` at (0, 0), carrying the menu marker as its user data.
    MenuPanel(HWND menuWindow, LONG_PTR marker);

    // Frees every row; the pointer's state starts afresh.
    void ClearRows();
    TLabelMenu& AddRow(std::unique_ptr<TLabelMenu> row);
    std::size_t RowCount() const { return rows_.size(); }
    TLabelMenu& Row(std::size_t index) const { return *rows_.at(index); }
    // The row under a point of the client area, separators included; null over the border.
    TLabelMenu* RowAt(POINT client) const;

  private:
    void Paint();
    TLabelMenu* RowOf(kit::PointerTracker::Target target) const;
    kit::PointerTracker::Target TargetAt(POINT client) const;

    std::vector<std::unique_ptr<TLabelMenu>> rows_;
    // Targets are indexes into rows_.
    kit::PointerTracker pointer_{*this, kit::PointerTracker::Options{}};
};

}  // namespace norvane
