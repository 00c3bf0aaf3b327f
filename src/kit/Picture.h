// A windowless picture: a bitmap drawn into its bounds, scaled to fit with its proportions kept and centred, and the
// decoding of a compressed image (PNG, JPEG, ...) held in the program's resources into such a bitmap.
#pragma once

#include <windows.h>

#include <memory>

#include "kit/Control.h"
#include "platform/win32/UniqueHandle.h"

namespace norvane::kit {

// A 32-bit top-down bitmap of the resource `id` of type RCDATA in `module`, decoded by the system's imaging
// component. Throws std::runtime_error when the resource is missing or cannot be decoded.
UniqueBitmap DecodeImageResource(HMODULE module, int id);

class Picture : public Control {
  public:
    // The bitmap is shared so that one decoded image can stand in several places.
    explicit Picture(std::shared_ptr<const UniqueBitmap> bitmap, COLORREF background = RGB(255, 255, 255));
    SIZE ImageSize() const;
    // Where the image lands inside pixels: as large as fits without enlarging past what the density asks for, so
    // that at 96 DPI an image the size of its bounds is drawn pixel for pixel.
    RECT ImageRect(const RECT& pixels, UINT dpi) const;
    void Paint(HDC dc, const RECT& pixels, UINT dpi) override;

  private:
    std::shared_ptr<const UniqueBitmap> bitmap_;
    COLORREF background_;
};

}  // namespace norvane::kit
