// Splitter1: the bar between the folder column and the text area that sets the folder column's width by dragging.
#pragma once

#include <windows.h>

#include <functional>

#include "kit/PointerTracker.h"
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
    bool Dragging() const { return pointer_.Dragging(); }

    // The folder column's width in pixels when a drag begins.
    std::function<int()> FolderWidth;
    // During a drag: the new width, kept within 60 and 180 units at the splitter's density.
    std::function<void(int width)> OnFolderWidthChanged;

  private:
    void Paint();
    void DragTo(const kit::PointerTracker::Drag& drag);

    COLORREF color_ = RGB(123, 174, 227);
    int startWidth_ = 0;
    int lastWidth_ = 0;
    // The whole splitter is one target, and a press on it drags at once.
    kit::PointerTracker pointer_{*this, kit::PointerTracker::Options{.DragThreshold = 0}};
};

}  // namespace norvane
