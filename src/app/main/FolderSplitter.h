// Splitter1: the bar between the folder column and the text area that sets the folder column's width by dragging.
#pragma once

#include <windows.h>

#include <functional>

#include "kit/Window.h"

namespace norvane {

class FolderSplitter : public kit::Window {
  public:
    // Its width at 96 DPI.
    static constexpr int kWidthUnits = 4;

    explicit FolderSplitter(HWND parent);

    // Moves and sizes the splitter in its parent, in pixels.
    void Place(int x, int y, int width, int height);
    // The skin's splitter colour.
    void SetColor(COLORREF color);
    void SetMarker(LONG_PTR marker);
    bool Dragging() const { return dragging_; }

    // The folder column's width in pixels when a drag begins.
    std::function<int()> FolderWidth;
    // During a drag: the new width, kept within 60 and 180 units at the splitter's density.
    std::function<void(int width)> OnFolderWidthChanged;

  protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    void Paint();
    void DragTo(POINT screen);

    COLORREF color_ = RGB(123, 174, 227);
    bool dragging_ = false;
    POINT dragStart_{};
    int startWidth_ = 0;
    int lastWidth_ = 0;
};

}  // namespace norvane
