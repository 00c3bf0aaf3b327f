// The scrolling flow of labels shared by the folder column and the text area: painting, hover, presses, clicks,
// drags across areas and scrolling.
#include "app/main/LabelArea.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "core/Dpi.h"
#include "kit/Fonts.h"
#include "kit/Geometry.h"
#include "kit/PaintScope.h"
#include "kit/WindowClass.h"
#include "kit/WindowDpi.h"
#include "platform/win32/UniqueHandle.h"

namespace norvane {
namespace {

const kit::WindowClass& AreaClass() {
    static const kit::WindowClass windowClass(
        kit::WindowClassOptions{.Name = L"NorvaneLabelArea", .Style = CS_DBLCLKS});
    return windowClass;
}

// Every label area of the thread, so that a drag can tell a live area from a stale pointer.
std::vector<LabelArea*>& LiveAreas() {
    static std::vector<LabelArea*> areas;
    return areas;
}

bool IsLive(const LabelArea* area) {
    const auto& areas = LiveAreas();
    return std::find(areas.begin(), areas.end(), area) != areas.end();
}

// The left button alone: no other button and no Shift, Ctrl or Alt.
bool ExactlyLeftButton(WPARAM keys) {
    return (keys & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_XBUTTON1 | MK_XBUTTON2 | MK_SHIFT | MK_CONTROL)) ==
               MK_LBUTTON &&
           GetKeyState(VK_MENU) >= 0;
}

POINT ToScreen(HWND window, POINT client) {
    ClientToScreen(window, &client);
    return client;
}

}  // namespace

LabelArea::LabelArea(HWND parent, LabelKind kind, ScrollOrientation orientation)
    : kind_(kind), orientation_(orientation) {
    Create(AreaClass(), kit::WindowCreateParams{.Title = L"",
                                                .Style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                                                .ParentOrOwner = parent,
                                                .X = 0,
                                                .Y = 0,
                                                .Width = 0,
                                                .Height = 0});
    scrollBar_ = &Add<FlowScrollBar>(orientation);
    scrollBar_->OnArrowClick = [this](bool forward) { ScrollStep(forward); };
    scrollBar_->OnTrackPress = [this](bool beforeThumb) { ScrollPage(!beforeThumb); };
    scrollBar_->OnThumbDrag = [this](int delta) {
        ApplyScroll(DragThumb(ScrollOffsets{ScrollPos(), scrollBar_->Thumb()}, Extent(), delta));
    };
    LiveAreas().push_back(this);
}

LabelArea::~LabelArea() {
    // The derived part is gone: nothing may reach its overrides any more.
    started_ = false;
    auto& areas = LiveAreas();
    areas.erase(std::remove(areas.begin(), areas.end(), this), areas.end());
    for (LabelArea* area : areas) {
        if (area->dropHoverArea_ == this) {
            area->dropHoverArea_ = nullptr;
        }
    }
    if (capturing_ && GetCapture() == Handle()) {
        capturing_ = false;
        ReleaseCapture();
    }
}

void LabelArea::Start() {
    started_ = true;
    Relayout();
}

void LabelArea::Place(int x, int y, int width, int height) {
    SetWindowPos(Handle(), nullptr, x, y, std::max(0, width), std::max(0, height), SWP_NOZORDER | SWP_NOACTIVATE);
}

void LabelArea::SetMetrics(const LabelMetrics& metrics) {
    ForgetPointerState();
    metrics_ = metrics;
    Relayout();
    RepaintLabels();
}

void LabelArea::SetSkin(const Skin* skin) {
    skin_ = skin;
    RepaintLabels();
}

void LabelArea::SetMarker(LONG_PTR marker) {
    kit::Window::SetMarker(Handle(), marker);
    kit::Window::SetMarker(scrollBar_->Handle(), marker);
}

const Skin& LabelArea::CurrentSkin() const {
    return skin_ != nullptr ? *skin_ : SkinTable()[0];
}

HFONT LabelArea::LabelFont() const {
    return kit::Fonts::Ui(metrics_.LabelFontSize, static_cast<UINT>(std::max(metrics_.FontDpi, 1)));
}

int LabelArea::ScrollBarThickness() const {
    return PixelsFromUnits(kScrollBarUnits, metrics_.Dpi);
}

int LabelArea::ClientWidth() const {
    RECT client{};
    GetClientRect(Handle(), &client);
    return client.right;
}

int LabelArea::ClientHeight() const {
    RECT client{};
    GetClientRect(Handle(), &client);
    return client.bottom;
}

int LabelArea::LabelAt(POINT client) const {
    return Grid().IndexAt(client.x - flow_.Left, client.y - flow_.Top, Count());
}

RECT LabelArea::LabelRect(std::size_t index) const {
    const Rect rect = Grid().RectOf(index);
    return kit::ToRECT(
        Rect{flow_.Left + rect.Left, flow_.Top + rect.Top, flow_.Left + rect.Right, flow_.Top + rect.Bottom});
}

void LabelArea::InvalidateLabel(std::size_t index) {
    if (index < Count()) {
        const RECT rect = LabelRect(index);
        InvalidateRect(Handle(), &rect, FALSE);
    }
}

void LabelArea::RepaintLabels() {
    InvalidateRect(Handle(), nullptr, FALSE);
}

ScrollExtent LabelArea::Extent() const {
    if (orientation_ == ScrollOrientation::Vertical) {
        return ScrollExtent{flow_.Height, ClientHeight(), scrollBar_->Track()};
    }
    return ScrollExtent{flow_.Width, ClientWidth(), scrollBar_->Track()};
}

int LabelArea::ScrollPos() const {
    return orientation_ == ScrollOrientation::Vertical ? flow_.Top : flow_.Left;
}

void LabelArea::ApplyScroll(ScrollOffsets offsets) {
    int& pos = orientation_ == ScrollOrientation::Vertical ? flow_.Top : flow_.Left;
    if (pos != offsets.Pos) {
        pos = offsets.Pos;
        RepaintLabels();
        RefreshHover();
    }
    scrollBar_->SetThumb(offsets.Thumb);
}

void LabelArea::ScrollStep(bool forward) {
    const ScrollOffsets now{ScrollPos(), scrollBar_->Thumb()};
    ApplyScroll(forward ? ScrollForward(now, Extent(), ScrollUnit(), 1) : ScrollBack(now, Extent(), ScrollUnit(), 1));
}

void LabelArea::ScrollPage(bool forward) {
    const ScrollExtent extent = Extent();
    const int count = TrackPageCount(extent.View, ScrollUnit());
    const ScrollOffsets now{ScrollPos(), scrollBar_->Thumb()};
    ApplyScroll(forward ? ScrollForward(now, extent, ScrollUnit(), count)
                        : ScrollBack(now, extent, ScrollUnit(), count));
}

void LabelArea::Paint() {
    // Only the labels in the update rectangle are drawn: the cost follows what is visible, not how many labels
    // there are.
    const kit::BufferedPaint paint(Handle());
    const HDC dc = paint.Dc();
    if (dc == nullptr) {
        return;
    }
    const RECT& area = paint.Area();
    SetDCBrushColor(dc, Background());
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    const SelectGuard font(dc, LabelFont());
    const SelectGuard brush(dc, GetStockObject(DC_BRUSH));
    const SelectGuard pen(dc, GetStockObject(DC_PEN));
    SetBkMode(dc, TRANSPARENT);
    for (const FlowGrid::Range& range : Grid().RangesIn(area.left - flow_.Left, area.top - flow_.Top,
                                                        area.right - flow_.Left, area.bottom - flow_.Top, Count())) {
        for (std::size_t i = range.First; i < range.Last; ++i) {
            PaintLabel(dc, i, LabelRect(i));
        }
    }
}

void LabelArea::SetHover(int index) {
    if (index == hover_) {
        return;
    }
    const int left = std::exchange(hover_, index);
    if (left >= 0 && static_cast<std::size_t>(left) < Count()) {
        SetMouseEnter(static_cast<std::size_t>(left), false);
        // While a label of this area is dragged, the labels it passes keep their look until they are repainted.
        if (!dragFlag_) {
            InvalidateLabel(static_cast<std::size_t>(left));
        }
        LabelLeft();
    }
    if (index < 0 || static_cast<std::size_t>(index) >= Count() || (MenuVisible && MenuVisible())) {
        return;
    }
    SetMouseEnter(static_cast<std::size_t>(index), true);
    InvalidateLabel(static_cast<std::size_t>(index));
    LabelEntered(static_cast<std::size_t>(index));
}

void LabelArea::RefreshHover() {
    if (hover_ < 0 || dragFlag_) {
        return;
    }
    POINT cursor{};
    GetCursorPos(&cursor);
    ScreenToClient(Handle(), &cursor);
    SetHover(LabelAt(cursor));
}

void LabelArea::ForgetPointerState() {
    if (hover_ >= 0 && static_cast<std::size_t>(hover_) < Count()) {
        SetMouseEnter(static_cast<std::size_t>(hover_), false);
    }
    hover_ = -1;
    pressed_ = -1;
    pressFlag_ = false;
    clickPending_ = false;
    CancelDrag();
    if (std::exchange(capturing_, false) && GetCapture() == Handle()) {
        ReleaseCapture();
    }
}

void LabelArea::OnMouseMove(POINT client, WPARAM keys) {
    if (!trackingLeave_) {
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, Handle(), 0};
        trackingLeave_ = TrackMouseEvent(&track) != FALSE;
    }
    const POINT screen = ToScreen(Handle(), client);
    if (pressFlag_ && !dragFlag_ && pressed_ >= 0 && ExactlyLeftButton(keys) &&
        (std::abs(screen.x - pressPoint_.x) > kLabelDragDistance ||
         std::abs(screen.y - pressPoint_.y) > kLabelDragDistance)) {
        // The drag is begun here but shows only past the system's drag threshold from this point.
        dragFlag_ = true;
        dragStarted_ = false;
        dragFrom_ = screen;
    }
    SetHover(LabelAt(client));
    if (dragFlag_) {
        UpdateDrag(screen);
    }
}

LabelArea* LabelArea::AreaAt(POINT screen, int& index) {
    index = -1;
    auto* area = dynamic_cast<LabelArea*>(kit::Window::FromHandle(WindowFromPoint(screen)));
    if (area == nullptr || !IsLive(area) || !area->started_) {
        return nullptr;
    }
    POINT client = screen;
    ScreenToClient(area->Handle(), &client);
    index = area->LabelAt(client);
    return area;
}

void LabelArea::SetDropHover(LabelArea* area, int index) {
    if (dropHoverArea_ != area) {
        if (dropHoverArea_ != nullptr && IsLive(dropHoverArea_)) {
            dropHoverArea_->SetHover(-1);
        }
        dropHoverArea_ = area;
    }
    if (area != nullptr) {
        area->SetHover(index);
    }
}

void LabelArea::UpdateDrag(POINT screen) {
    if (!dragStarted_) {
        if (std::abs(screen.x - dragFrom_.x) <= GetSystemMetrics(SM_CXDRAG) &&
            std::abs(screen.y - dragFrom_.y) <= GetSystemMetrics(SM_CYDRAG)) {
            return;
        }
        dragStarted_ = true;
    }
    int index = -1;
    LabelArea* area = AreaAt(screen, index);
    const DragSource source{this, kind_, pressed_, NodeOf(static_cast<std::size_t>(pressed_))};
    const bool accepted = area != nullptr && index >= 0 && area->AcceptsDrop(source, static_cast<std::size_t>(index));
    SetCursor(LoadCursorW(nullptr, accepted ? IDC_ARROW : IDC_NO));
    // Labels of another area show hover while the drag passes over them, as they would under the bare pointer.
    SetDropHover(area != this ? area : nullptr, index);
}

void LabelArea::CancelDrag() {
    if (!std::exchange(dragFlag_, false)) {
        return;
    }
    dragStarted_ = false;
    SetDropHover(nullptr, -1);
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
}

void LabelArea::EndDrag(const DragSource& source, POINT screen) {
    const bool started = dragStarted_;
    dragFlag_ = false;
    dragStarted_ = false;
    dropHoverArea_ = nullptr;
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    if (!started) {
        return;
    }
    int index = -1;
    LabelArea* target = AreaAt(screen, index);
    if (target != nullptr && index >= 0 && target->AcceptsDrop(source, static_cast<std::size_t>(index))) {
        target->DropOn(source, static_cast<std::size_t>(index));
    }
}

void LabelArea::OnButtonDown(POINT client, UINT button, bool doubleClick) {
    if (dragFlag_) {
        // Another button during a drag ends it without a drop.
        CancelDrag();
    }
    const int index = LabelAt(client);
    SetHover(index);
    if (!capturing_) {
        // Presses anywhere in the area are followed to their release, as the release belongs to what was pressed.
        capturing_ = true;
        SetCapture(Handle());
    }
    pressed_ = index;
    if (index < 0) {
        pressFlag_ = false;
        clickPending_ = false;
        return;
    }
    LabelPressedOrReleased();
    pressPoint_ = ToScreen(Handle(), client);
    pressFlag_ = true;
    // A double click's second press is no click of its own.
    clickPending_ = button == WM_LBUTTONDOWN && !doubleClick;
}

void LabelArea::OnButtonUp(POINT client, UINT button) {
    const int pressed = capturing_ ? pressed_ : LabelAt(client);
    const bool wasPressed = std::exchange(pressFlag_, false);
    const bool clickPending = std::exchange(clickPending_, false) && button == WM_LBUTTONUP;
    const bool dragging = dragFlag_;
    const POINT screen = ToScreen(Handle(), client);
    pressed_ = -1;
    // Cleared before ReleaseCapture, so the WM_CAPTURECHANGED it sends cancels nothing.
    if (std::exchange(capturing_, false) && GetCapture() == Handle()) {
        ReleaseCapture();
    }
    if (pressed >= 0) {
        LabelPressedOrReleased();
    }
    if (dragging && wasPressed && pressed >= 0) {
        const DragSource source{this, kind_, pressed, NodeOf(static_cast<std::size_t>(pressed))};
        EndDrag(source, screen);
        return;
    }
    CancelDrag();
    if (clickPending && pressed >= 0) {
        const RECT rect = LabelRect(static_cast<std::size_t>(pressed));
        if (PtInRect(&rect, client)) {
            LabelClick(static_cast<std::size_t>(pressed));
        }
        return;
    }
    if (button == WM_RBUTTONUP && OnRightButtonUp) {
        DataItem* node = pressed >= 0 && static_cast<std::size_t>(pressed) < Count()
                             ? NodeOf(static_cast<std::size_t>(pressed))
                             : nullptr;
        OnRightButtonUp(node, screen);
    }
}

void LabelArea::OnCaptureLost() {
    if (!capturing_) {
        return;
    }
    capturing_ = false;
    pressFlag_ = false;
    clickPending_ = false;
    pressed_ = -1;
    CancelDrag();
}

LRESULT LabelArea::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!started_) {
        return Window::HandleMessage(message, wParam, lParam);
    }
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
            Paint();
            return 0;
        case WM_SIZE:
            Relayout();
            RepaintLabels();
            return 0;
        case WM_MOUSEMOVE:
            OnMouseMove(point, wParam);
            return 0;
        case WM_MOUSELEAVE:
            trackingLeave_ = false;
            if (!capturing_) {
                SetHover(-1);
            }
            return 0;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            OnButtonDown(point, message, false);
            return 0;
        case WM_LBUTTONDBLCLK:
            OnButtonDown(point, WM_LBUTTONDOWN, true);
            return 0;
        case WM_RBUTTONDBLCLK:
            OnButtonDown(point, WM_RBUTTONDOWN, true);
            return 0;
        case WM_MBUTTONDBLCLK:
            OnButtonDown(point, WM_MBUTTONDOWN, true);
            return 0;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP:
            OnButtonUp(point, message);
            return 0;
        case WM_CAPTURECHANGED:
            OnCaptureLost();
            return 0;
        default:
            break;
    }
    return Window::HandleMessage(message, wParam, lParam);
}

}  // namespace norvane
