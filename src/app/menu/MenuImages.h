// The menu rows' two images, the check mark (image 0) and the submenu arrow (image 1), drawn with GDI at the five
// square sizes the rows use.
#pragma once

#include <windows.h>

namespace norvane {

class MenuImageList {
  public:
    static constexpr int kCheckMark = 0;
    static constexpr int kSubMenuArrow = 1;

    // 20, 25, 30, 35 or 40 pixels: the list for a row height (core/ImageSize.h).
    static const MenuImageList& ForRowHeight(int rowHeight);

    int Size() const { return size_; }
    // Draws image `index` with its top-left corner at (x, y); the square around the figure is left as it was.
    void Draw(HDC dc, int index, int x, int y) const;

  private:
    explicit MenuImageList(int size) : size_(size) {}

    int size_;
};

}  // namespace norvane
