// A windowless picture and the decoding of image resources through WIC.
#include "kit/Picture.h"

#include <objbase.h>
#include <wincodec.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>

#include "kit/WindowDpi.h"

namespace norvane::kit {
namespace {

// A COM pointer released at the end of its scope.
template <typename T>
class ComPtr {
  public:
    ComPtr() = default;
    ~ComPtr() {
        if (pointer_ != nullptr) {
            pointer_->Release();
        }
    }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    // Hands out the address of the held pointer for a COM creation call to fill. A pointer already
    // held is not released first, so each ComPtr here is filled once.
    T** Out() { return &pointer_; }
    T* operator->() const { return pointer_; }
    T* Get() const { return pointer_; }

  private:
    T* pointer_ = nullptr;
};

// COM for the calling thread while the decoder works; a thread already in another apartment mode keeps it.
class ComScope {
  public:
    // S_OK and S_FALSE both count as success, and each must be balanced by CoUninitialize.
    // RPC_E_CHANGED_MODE fails, so a thread already in another apartment mode is left untouched.
    ComScope() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComScope() {
        if (SUCCEEDED(result_)) {
            CoUninitialize();
        }
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

  private:
    HRESULT result_;
};

// Turns a failed HRESULT into std::runtime_error naming the step `what` and the code in eight hex
// digits. A successful result passes silently.
void Check(HRESULT result, const char* what) {
    if (FAILED(result)) {
        char code[16];
        // "0x" plus eight hex digits plus the terminator needs 11 of the 16 chars.
        std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(result));
        throw std::runtime_error(std::string("Cannot decode an image: ") + what + " failed (error " + code + ").");
    }
}

}  // namespace

UniqueBitmap DecodeImageResource(HMODULE module, int id) {
    // Each step of the lookup runs only if the one before gave a result, so any missing link ends
    // at the single throw below.
    const HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(id), RT_RCDATA);
    const HGLOBAL loaded = resource != nullptr ? LoadResource(module, resource) : nullptr;
    const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
    // An empty resource counts as missing as well.
    const DWORD size = resource != nullptr ? SizeofResource(module, resource) : 0;
    if (bytes == nullptr || size == 0) {
        throw std::runtime_error("Cannot find image resource " + std::to_string(id) + ".");
    }
    // Declared before every ComPtr so that it is destroyed after them: their Release calls run
    // while COM is still initialized on this thread.
    const ComScope com;
    ComPtr<IWICImagingFactory> factory;
    Check(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                           reinterpret_cast<void**>(factory.Out())),
          "creating the imaging factory");
    ComPtr<IWICStream> stream;
    Check(factory->CreateStream(stream.Out()), "creating a stream");
    // The stream reads the locked resource bytes in place. The cast only satisfies the non-const
    // BYTE* parameter.
    Check(stream->InitializeFromMemory(static_cast<BYTE*>(const_cast<void*>(bytes)), size), "reading the resource");
    ComPtr<IWICBitmapDecoder> decoder;
    // No preferred vendor: WIC picks the decoder from the bytes themselves.
    Check(factory->CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand, decoder.Out()),
          "finding a decoder");
    ComPtr<IWICBitmapFrameDecode> frame;
    // Only frame 0 is used, so a multi-frame image yields its first frame.
    Check(decoder->GetFrame(0, frame.Out()), "reading the first frame");
    ComPtr<IWICFormatConverter> converter;
    Check(factory->CreateFormatConverter(converter.Out()), "creating a converter");
    // 32bppBGR has the byte order of a 32-bit BI_RGB DIB (blue, green, red, unused), so the
    // converted pixels can be copied straight into the section.
    Check(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone, nullptr, 0.0,
                                WICBitmapPaletteTypeCustom),
          "converting the pixels");
    UINT width = 0;
    UINT height = 0;
    Check(converter->GetSize(&width, &height), "reading the size");

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = static_cast<LONG>(width);
    // A negative height makes the DIB top-down, so its first row is the top one, the same order in
    // which CopyPixels writes rows.
    info.bmiHeader.biHeight = -static_cast<LONG>(height);
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    UniqueBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || bits == nullptr) {
        throw std::runtime_error("Cannot create a bitmap of " + std::to_string(width) + " x " + std::to_string(height) +
                                 " pixels.");
    }
    // Rows of 32-bit pixels are already DWORD-aligned, so the stride needs no padding; a width of
    // 100 gives 400 bytes a row and a buffer of 400 × height.
    const UINT stride = width * 4;
    Check(converter->CopyPixels(nullptr, stride, stride * height, static_cast<BYTE*>(bits)), "copying the pixels");
    return bitmap;
}

Picture::Picture(std::shared_ptr<const UniqueBitmap> bitmap, COLORREF background)
    : bitmap_(std::move(bitmap)), background_(background) {}

SIZE Picture::ImageSize() const {
    BITMAP info{};
    // A missing pointer, an empty handle or a failed GetObjectW all report 0 × 0, which callers
    // treat as no image.
    if (bitmap_ == nullptr || !*bitmap_ || GetObjectW(bitmap_->Get(), sizeof info, &info) == 0) {
        return SIZE{0, 0};
    }
    // abs keeps the height positive whichever sign the bitmap reports.
    return SIZE{info.bmWidth, std::abs(info.bmHeight)};
}

RECT Picture::ImageRect(const RECT& pixels, UINT dpi) const {
    const SIZE image = ImageSize();
    const int boxWidth = pixels.right - pixels.left;
    const int boxHeight = pixels.bottom - pixels.top;
    // With no image or an empty box the result is an empty rectangle at the box's top-left corner.
    if (image.cx <= 0 || image.cy <= 0 || boxWidth <= 0 || boxHeight <= 0) {
        return RECT{pixels.left, pixels.top, pixels.left, pixels.top};
    }
    // The image's own size at this density, shrunk further only when the box is smaller.
    double scale = static_cast<double>(dpi) / USER_DEFAULT_SCREEN_DPI;
    // Example: at 144 DPI the density scale is 1.5. A 200 × 100 image in a 240 × 300 box gives
    // min(1.5, 1.2, 3.0) = 1.2, so it is drawn 240 × 120 at top offset (300 − 120) / 2 = 90.
    scale = std::min({scale, static_cast<double>(boxWidth) / image.cx, static_cast<double>(boxHeight) / image.cy});
    // Adding 0.5 rounds to the nearest pixel, and the floor of 1 keeps an extreme shrink from
    // vanishing.
    const int width = std::max(1, static_cast<int>(image.cx * scale + 0.5));
    const int height = std::max(1, static_cast<int>(image.cy * scale + 0.5));
    // Integer division puts an odd leftover pixel on the right or bottom side.
    const int left = pixels.left + (boxWidth - width) / 2;
    const int top = pixels.top + (boxHeight - height) / 2;
    return RECT{left, top, left + width, top + height};
}

void Picture::Paint(HDC dc, const RECT& pixels, UINT dpi) {
    // The background fills the whole box, including the margins left around a centred image.
    const UniqueBrush brush(CreateSolidBrush(background_));
    FillRect(dc, &pixels, brush.Get());
    const SIZE image = ImageSize();
    // Without an image only the background is painted.
    if (image.cx <= 0) {
        return;
    }
    const RECT target = ImageRect(pixels, dpi);
    const UniqueMemoryDc source(CreateCompatibleDC(dc));
    const SelectGuard select(source.Get(), bitmap_->Get());
    const int width = target.right - target.left;
    const int height = target.bottom - target.top;
    // At 96 DPI, in a box at least as large as the image, the sizes match and the pixels are
    // copied unscaled.
    if (width == image.cx && height == image.cy) {
        BitBlt(dc, target.left, target.top, width, height, source.Get(), 0, 0, SRCCOPY);
        return;
    }
    // HALFTONE averages source pixels for a smoother shrink. Windows requires the brush origin to
    // be reset after choosing it, and both the mode and the origin are restored so the caller's DC
    // is left as it was.
    const int oldMode = SetStretchBltMode(dc, HALFTONE);
    POINT oldOrigin{};
    SetBrushOrgEx(dc, 0, 0, &oldOrigin);
    StretchBlt(dc, target.left, target.top, width, height, source.Get(), 0, 0, image.cx, image.cy, SRCCOPY);
    SetBrushOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
    SetStretchBltMode(dc, oldMode);
}

}  // namespace norvane::kit
