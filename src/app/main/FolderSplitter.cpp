// The splitter of the folder column: a drag with the primary button reports the column's new width, clamped, as the
// pointer moves.
#include "app/main/FolderSplitter.h"

#include <algorithm>

#include "core/FlowLayout.h"
#include "kit/PaintScope.h"
#include "kit/WindowClass.h"

namespace norvane {
namespace {

// The window class is registered on first use and shared by every splitter. Its class cursor is
// the horizontal sizing arrow, so that cursor shows over the whole bar without any cursor
// handling.
const kit::WindowClass& SplitterClass() {
    static const kit::WindowClass windowClass(
        kit::WindowClassOptions{.Name = L"NorvaneFolderSplitter", .Cursor = LoadCursorW(nullptr, IDC_SIZEWE)});
    return windowClass;
}

}  // namespace

FolderSplitter::FolderSplitter(HWND parent) {
    Create(SplitterClass(), kit::WindowCreateParams{.Title = L"",
                                                    .Style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
                                                    .ParentOrOwner = parent,
                                                    .X = 0,
                                                    .Y = 0,
                                                    .Width = 0,
                                                    .Height = 0});
    kit::HandlePaint(*this, [this] { Paint(); });
    // A press records the column's width when the drag begins; with no FolderWidth callback the
    // drag starts from 0. Returning true makes the tracker follow the press.
    pointer_.OnPress = [this](kit::PointerTracker::Target, const kit::PointerEvent&) {
        startWidth_ = FolderWidth ? FolderWidth() : 0;
        // lastWidth_ starts equal to the start width, so a drag that has not moved yet reports
        // nothing.
        lastWidth_ = startWidth_;
        return true;
    };
    pointer_.OnDrag = [this](const kit::PointerTracker::Drag& drag) { DragTo(drag); };
}

void FolderSplitter::Place(int x, int y, int width, int height) {
    SetWindowPos(Handle(), nullptr, x, y, std::max(0, width), std::max(0, height), SWP_NOZORDER | SWP_NOACTIVATE);
}

void FolderSplitter::SetColor(COLORREF color) {
    color_ = color;
    InvalidateRect(Handle(), nullptr, FALSE);
}

void FolderSplitter::SetMarker(LONG_PTR marker) {
    kit::Window::SetMarker(Handle(), marker);
}

void FolderSplitter::Paint() {
    const kit::PaintScope paint(Handle());
    const HDC dc = paint.Dc();
    SetDCBrushColor(dc, color_);
    FillRect(dc, &paint.Area(), static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void FolderSplitter::DragTo(const kit::PointerTracker::Drag& drag) {
    // The width follows the horizontal screen distance from the press, not the pointer's place in
    // the splitter, and is clamped at the splitter's DPI. Example: a drag that starts at 120
    // pixels and moves 30 pixels left asks ClampFolderWidth for 90.
    const int width = ClampFolderWidth(startWidth_ + drag.Screen.x - drag.Origin.x, static_cast<int>(Dpi()));
    // Only changes are reported, so moves that the clamp holds at a bound raise no callback.
    if (width != lastWidth_) {
        lastWidth_ = width;
        if (OnFolderWidthChanged) {
            OnFolderWidthChanged(width);
        }
    }
}

}  // namespace norvane
