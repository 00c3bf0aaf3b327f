// The scrolling flow of labels shared by the folder column and the text area: painting, hover, presses, clicks,
// drags across areas and scrolling.
#include "app/main/LabelArea.h"

#include <algorithm>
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

// CS_DBLCLKS makes the system send double-click messages to the area's window.
const kit::WindowClass& AreaClass() {
    static const kit::WindowClass windowClass(
        kit::WindowClassOptions{.Name = L"NorvaneLabelArea", .Style = CS_DBLCLKS});
    return windowClass;
}

// Every label area of the thread, so that a drag can tell a live area from a stale pointer.
std::vector<LabelArea*>& LiveAreas() {
    // Areas add themselves in their constructor and remove themselves in their destructor; the
    // list is compared by pointer value only.
    static std::vector<LabelArea*> areas;
    return areas;
}

// This is a linear search, used before a call goes through an area pointer found from a window
// handle or kept across messages.
bool IsLive(const LabelArea* area) {
    const auto& areas = LiveAreas();
    return std::find(areas.begin(), areas.end(), area) != areas.end();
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
    // A track press before the thumb pages back; one after it pages forward.
    scrollBar_->OnTrackPress = [this](bool beforeThumb) { ScrollPage(!beforeThumb); };
    scrollBar_->OnThumbDrag = [this](int delta) {
        // DragThumb turns the thumb's movement in pixels into new content and thumb offsets, from
        // the current offsets and the extent.
        ApplyScroll(DragThumb(ScrollOffsets{ScrollPos(), scrollBar_->Thumb()}, Extent(), delta));
    };
    // The area is listed before Start, but AreaAt rejects it until started_ is set.
    LiveAreas().push_back(this);
}

LabelArea::~LabelArea() {
    // The derived part is gone: nothing may reach its overrides any more.
    started_ = false;
    // After the area leaves the list and no other area's dropHoverArea_ points to it, no drag of
    // another area reaches this one again.
    auto& areas = LiveAreas();
    areas.erase(std::remove(areas.begin(), areas.end(), this), areas.end());
    for (LabelArea* area : areas) {
        if (area->dropHoverArea_ == this) {
            area->dropHoverArea_ = nullptr;
        }
    }
    // Hands the pointer messages back and releases a capture the area holds, reaching no label.
    pointer_.reset();
}

// Paint, size and pointer handling are set up here and not in the constructor. This keeps
// Relayout, Count, NodeOf and the other overrides from being called before the derived constructor
// has run.
void LabelArea::Start() {
    started_ = true;
    kit::HandlePaint(*this, [this] { Paint(); });
    On(WM_SIZE, [this](WPARAM, LPARAM) {
        Relayout();
        RepaintLabels();
        return LRESULT{0};
    });
    // The tracker follows the primary, secondary and middle buttons. Hover stays on a pressed
    // label when the pointer leaves it, and a press becomes a drag only past kLabelDragDistance.
    pointer_.emplace(*this, kit::PointerTracker::Options{.Secondary = true,
                                                         .Middle = true,
                                                         .LeaveEndsHoverWhilePressed = false,
                                                         .DragThreshold = kLabelDragDistance});
    pointer_->HitTest = [this](POINT client) { return LabelAt(client); };
    pointer_->OnHoverChange = [this](int left, int entered) { HoverChanged(left, entered); };
    pointer_->OnPress = [this](int index, const kit::PointerEvent& event) { return OnPress(index, event); };
    pointer_->OnRelease = [this](const kit::PointerTracker::Release& release) { OnRelease(release); };
    pointer_->OnCancel = [this](int, bool wasDragging) { OnCancel(wasDragging); };
    pointer_->OnDrag = [this](const kit::PointerTracker::Drag& drag) { UpdateDrag(drag); };
    // This is the first layout, for the current client size; later sizes arrive through WM_SIZE.
    Relayout();
}

void LabelArea::Place(int x, int y, int width, int height) {
    // Negative sizes are clamped to 0.
    SetWindowPos(Handle(), nullptr, x, y, std::max(0, width), std::max(0, height), SWP_NOZORDER | SWP_NOACTIVATE);
}

void LabelArea::SetMetrics(const LabelMetrics& metrics) {
    // Hover and press indexes belong to the old layout, so they are cleared before the metrics
    // change.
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
    // With no skin set, the first entry of the skin table is used.
    return skin_ != nullptr ? *skin_ : SkinTable()[0];
}

HFONT LabelArea::LabelFont() const {
    // FontDpi is kept at 1 or more, so the font lookup never gets a zero or negative density.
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
    // The point is moved into flow coordinates by subtracting the flow offset, which is 0 or
    // negative. Example: with flow_.Top at -48, a point at client y 10 is at y 58 in the flow.
    return Grid().IndexAt(client.x - flow_.Left, client.y - flow_.Top, Count());
}

RECT LabelArea::LabelRect(std::size_t index) const {
    // This is the reverse of LabelAt: the grid rectangle is shifted by the flow offset into client
    // coordinates.
    const Rect rect = Grid().RectOf(index);
    return kit::ToRECT(
        Rect{flow_.Left + rect.Left, flow_.Top + rect.Top, flow_.Left + rect.Right, flow_.Top + rect.Bottom});
}

void LabelArea::InvalidateLabel(std::size_t index) {
    // An index at or past Count is ignored.
    if (index < Count()) {
        const RECT rect = LabelRect(index);
        InvalidateRect(Handle(), &rect, FALSE);
    }
}

void LabelArea::LayOutAgain() {
    Relayout();
    RepaintLabels();
}

std::optional<std::size_t> LabelArea::IndexOf(const DataItem* node) const {
    // The labels are scanned in order, and the first label whose node matches wins.
    for (std::size_t index = 0; index < Count(); ++index) {
        if (NodeOf(index) == node) {
            return index;
        }
    }
    return std::nullopt;
}

void LabelArea::RepaintLabels() {
    // FALSE skips erasing the background, because Paint fills the update area itself.
    InvalidateRect(Handle(), nullptr, FALSE);
}

ScrollExtent LabelArea::Extent() const {
    if (orientation_ == ScrollOrientation::Vertical) {
        // The extent holds the content length, the view length and the scroll bar's track, all
        // along the scroll direction.
        return ScrollExtent{flow_.Height, ClientHeight(), scrollBar_->Track()};
    }
    return ScrollExtent{flow_.Width, ClientWidth(), scrollBar_->Track()};
}

int LabelArea::ScrollPos() const {
    return orientation_ == ScrollOrientation::Vertical ? flow_.Top : flow_.Left;
}

void LabelArea::ApplyScroll(ScrollOffsets offsets) {
    // This is a reference to the one coordinate that scrolls, so writing pos moves the flow panel.
    int& pos = orientation_ == ScrollOrientation::Vertical ? flow_.Top : flow_.Left;
    // The content is repainted only when the offset changes. Hover is then refreshed, because a
    // different label may now lie under a pointer that has not moved. The thumb is set in every
    // case.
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
    // A page is as many scroll units as TrackPageCount finds in the view's length.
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
    // With no DC from the buffered paint, nothing is drawn.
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
    // The update rectangle is turned into flow coordinates. Only the label index ranges that
    // RangesIn finds in it are painted, each range running from First up to, but not including,
    // Last.
    for (const FlowGrid::Range& range : Grid().RangesIn(area.left - flow_.Left, area.top - flow_.Top,
                                                        area.right - flow_.Left, area.bottom - flow_.Top, Count())) {
        for (std::size_t i = range.First; i < range.Last; ++i) {
            PaintLabel(dc, i, LabelRect(i));
        }
    }
}

void LabelArea::SetHover(int index) {
    // Before Start there is no tracker, so hover requests are dropped.
    if (pointer_) {
        pointer_->SetHot(index);
    }
}

void LabelArea::HoverChanged(int left, int index) {
    // The label that was left is checked against Count, because labels may have been removed since
    // it was hovered.
    if (left >= 0 && static_cast<std::size_t>(left) < Count()) {
        SetMouseEnter(static_cast<std::size_t>(left), false);
        // While a label of this area is dragged, the labels it passes keep their look until they are repainted.
        if (!DragFlag()) {
            InvalidateLabel(static_cast<std::size_t>(left));
        }
        LabelLeft();
    }
    // While the menu shows, the label that was entered gets no hover look; the label that was left
    // has still been cleared above.
    if (index < 0 || static_cast<std::size_t>(index) >= Count() || (MenuVisible && MenuVisible())) {
        return;
    }
    SetMouseEnter(static_cast<std::size_t>(index), true);
    InvalidateLabel(static_cast<std::size_t>(index));
    LabelEntered(static_cast<std::size_t>(index));
}

void LabelArea::RefreshHover() {
    // Nothing is refreshed with no hovered label, or during a drag, where UpdateDrag runs the
    // hover.
    if (HoverIndex() < 0 || DragFlag()) {
        return;
    }
    POINT cursor{};
    GetCursorPos(&cursor);
    ScreenToClient(Handle(), &cursor);
    // The cursor's screen position is hit-tested again in client coordinates after the scroll.
    SetHover(LabelAt(cursor));
}

void LabelArea::ForgetPointerState() {
    // The MouseEnter flag is cleared while the tracker still knows the hovered index, before Reset
    // forgets it.
    const int hover = HoverIndex();
    if (hover >= 0 && static_cast<std::size_t>(hover) < Count()) {
        SetMouseEnter(static_cast<std::size_t>(hover), false);
    }
    clickPending_ = false;
    // A running drag is cancelled, so the cursor and any other area's drop hover are restored.
    if (DragFlag()) {
        CancelDrag();
    }
    if (pointer_) {
        pointer_->Reset();
    }
}

LabelArea* LabelArea::AreaAt(POINT screen, int& index) {
    index = -1;
    // A point over any window that is not a label area, including an area's scroll bar if it is a
    // separate window, gives null.
    auto* area = dynamic_cast<LabelArea*>(kit::Window::FromHandle(WindowFromPoint(screen)));
    // An area being destroyed or not yet started is never returned, so no drop or hover reaches an
    // unfinished derived area.
    if (area == nullptr || !IsLive(area) || !area->started_) {
        return nullptr;
    }
    POINT client = screen;
    ScreenToClient(area->Handle(), &client);
    index = area->LabelAt(client);
    return area;
}

void LabelArea::SetDropHover(LabelArea* area, int index) {
    // When the drag moves to another target, the old area loses its hover if it is still alive.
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

void LabelArea::UpdateDrag(const kit::PointerTracker::Drag& drag) {
    // The drag flag is raised past kLabelDragDistance, but the drag shows only past the system's threshold from there.
    if (!dragStarted_) {
        // The tracker has already passed kLabelDragDistance. Nothing shows until the pointer is
        // also beyond the system drag threshold, measured from the press origin.
        if (!kit::BeyondSystemDragThreshold(drag.Origin, drag.Screen)) {
            return;
        }
        dragStarted_ = true;
    }
    int index = -1;
    LabelArea* area = AreaAt(drag.Screen, index);
    const int pressed = pointer_->Pressed();
    const DragSource source{this, kind_, pressed, NodeOf(static_cast<std::size_t>(pressed))};
    // A drop is accepted only with a label under the point whose area accepts this source there.
    const bool accepted = area != nullptr && index >= 0 && area->AcceptsDrop(source, static_cast<std::size_t>(index));
    SetCursor(LoadCursorW(nullptr, accepted ? IDC_ARROW : IDC_NO));
    // Labels of another area show hover while the drag passes over them, as they would under the bare pointer.
    SetDropHover(area != this ? area : nullptr, index);
}

void LabelArea::CancelDrag() {
    dragStarted_ = false;
    SetDropHover(nullptr, -1);
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
}

void LabelArea::EndDrag(const DragSource& source, POINT screen) {
    // The flag is read and cleared in one step. A drag that never passed the system threshold
    // drops nothing.
    const bool started = std::exchange(dragStarted_, false);
    dropHoverArea_ = nullptr;
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    if (!started) {
        return;
    }
    int index = -1;
    LabelArea* target = AreaAt(screen, index);
    // Acceptance is checked again at the release point instead of reusing the last move's answer.
    if (target != nullptr && index >= 0 && target->AcceptsDrop(source, static_cast<std::size_t>(index))) {
        target->DropOn(source, static_cast<std::size_t>(index));
    }
}

bool LabelArea::OnPress(int index, const kit::PointerEvent& event) {
    // Presses anywhere in the area are followed to their release, as the release belongs to what was pressed.
    if (index < 0) {
        clickPending_ = false;
        return true;
    }
    LabelPressedOrReleased();
    // A double click's second press is no click of its own.
    clickPending_ = event.Button == kit::MouseButton::Primary && !event.DoubleClick;
    return true;
}

void LabelArea::OnRelease(const kit::PointerTracker::Release& release) {
    const int pressed = release.Pressed;
    // Each release clears the pending flag, and a click also needs the release itself to be of the
    // primary button.
    const bool clickPending = std::exchange(clickPending_, false) && release.Event.Button == kit::MouseButton::Primary;
    if (pressed >= 0) {
        LabelPressedOrReleased();
    }
    // A dragged release never clicks or opens the menu.
    if (release.Dragged) {
        const DragSource source{this, kind_, pressed, NodeOf(static_cast<std::size_t>(pressed))};
        EndDrag(source, release.Event.Screen);
        return;
    }
    if (clickPending && pressed >= 0) {
        const RECT rect = LabelRect(static_cast<std::size_t>(pressed));
        // The click happens only when the button comes up over the label that was pressed, so
        // sliding off a label cancels it.
        if (PtInRect(&rect, release.Event.Client)) {
            LabelClick(static_cast<std::size_t>(pressed));
        }
        return;
    }
    if (release.Event.Button == kit::MouseButton::Secondary && OnRightButtonUp) {
        // The pressed index is checked against Count, since the label may have gone during the
        // press. A secondary release on the empty part passes a null node.
        DataItem* node = pressed >= 0 && static_cast<std::size_t>(pressed) < Count()
                             ? NodeOf(static_cast<std::size_t>(pressed))
                             : nullptr;
        OnRightButtonUp(node, release.Event.Screen);
    }
}

void LabelArea::OnCancel(bool wasDragging) {
    // A cancelled press can no longer click, whether or not it dragged.
    clickPending_ = false;
    if (wasDragging) {
        CancelDrag();
    }
}

}  // namespace norvane
