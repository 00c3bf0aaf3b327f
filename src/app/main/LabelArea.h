// The common part of the folder column and the text area: one child window that shows a scrolling flow of labels.
// The flow panel is a rectangle in this window's client area, not a window of its own (windows wider than 32767
// pixels break GDI), and the labels are plain records placed by the flow arithmetic: the window paints the labels
// an update touches, finds the label under the pointer by arithmetic, tracks hover, presses, clicks and drags, and
// owns the scroll bar.
#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>
#include <optional>

#include "app/main/FlowScrollBar.h"
#include "core/DataTree.h"
#include "core/FlowLayout.h"
#include "core/Skin.h"
#include "kit/PointerTracker.h"
#include "kit/Window.h"

namespace norvane {

enum class LabelKind { Folder, Text };

// What the labels are sized and drawn with.
struct LabelMetrics {
    int ItemHeight = 24;    // a label's height, from the main window's metrics
    int Dpi = 96;           // the window's density: list widths and scroll bars scale with it
    int LabelFontSize = 9;  // points
    // The density the font's points are counted at: the main window counts them at the start-up density.
    int FontDpi = 96;
};

// The flow panel of an area: its offset in the area's client (left or top: the scroll offset, 0 or negative) and
// its size.
struct FlowPanelRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

class LabelArea;

// The label being dragged.
struct DragSource {
    LabelArea* Area = nullptr;
    LabelKind Kind = LabelKind::Text;
    int Index = -1;
    DataItem* Node = nullptr;
};

class LabelArea : public kit::Window {
  public:
    ~LabelArea() override;

    LabelKind Kind() const { return kind_; }

    // Moves and sizes the area in its parent (pixels); a new size runs the area's resize handler.
    void Place(int x, int y, int width, int height);
    // New label height, density or font: the labels are laid out again and repainted.
    void SetMetrics(const LabelMetrics& metrics);
    const LabelMetrics& Metrics() const { return metrics_; }
    // The current skin; owned by the caller, who calls SetSkin again after changing it.
    void SetSkin(const Skin* skin);
    // The window marker, on the area and its scroll bar.
    void SetMarker(LONG_PTR marker);

    const FlowPanelRect& FlowPanel() const { return flow_; }
    FlowScrollBar& ScrollBar() const { return *scrollBar_; }
    // The rows and column width the labels are placed by.
    virtual FlowGrid Grid() const = 0;
    virtual std::size_t Count() const = 0;
    virtual DataItem* NodeOf(std::size_t index) const = 0;
    // The label under a point of the client area, or -1.
    int LabelAt(POINT client) const;
    // A label's rectangle in the client area (it may lie outside the visible part).
    RECT LabelRect(std::size_t index) const;
    void InvalidateLabel(std::size_t index);
    // Makes every label look as its record says.
    void RepaintLabels();
    // The view follows a change of the tree: the label at `from` moves to `to` (those between shift by one), or a
    // label goes and the ones after it close up. The flow panel keeps its size until LayOutAgain or the next resize.
    virtual void MoveLabel(std::size_t from, std::size_t to) = 0;
    virtual void RemoveLabel(std::size_t index) = 0;
    // After labels went with their nodes: the flow panel, the scroll bar and its thumb follow the tree again, the
    // offset kept as far as the content still reaches, so neither a gap nor a stale thumb remains.
    void LayOutAgain();
    // The position of the node's label; none when it has no label here.
    std::optional<std::size_t> IndexOf(const DataItem* node) const;

    // The label under the pointer (-1 for none), and the drag state of this area's labels.
    int HoverIndex() const { return pointer_ ? pointer_->Hot() : -1; }
    bool PressFlag() const { return pointer_ && pointer_->Pressed() >= 0; }
    bool DragFlag() const { return pointer_ && pointer_->Dragging(); }

    // The scroll actions of the bar: an arrow (one unit) or a track press (a page), toward the end or the start.
    void ScrollStep(bool forward);
    void ScrollPage(bool forward);

    // Whether the menu window shows: then the pointer entering a label changes nothing.
    std::function<bool()> MenuVisible;
    // The right button came up: on a label (its node; the label that was pressed, if any) or on the empty part of
    // the area (null). Opens the label menu.
    std::function<void(DataItem* node, POINT screen)> OnRightButtonUp;

  protected:
    LabelArea(HWND parent, LabelKind kind, ScrollOrientation orientation);
    // The derived constructor's last step: from here on the area paints, lays itself out and follows the pointer.
    void Start();

    // The resize handler: places the flow panel and the scroll bar for the client size.
    virtual void Relayout() = 0;
    virtual COLORREF Background() const = 0;
    virtual void PaintLabel(HDC dc, std::size_t index, const RECT& rect) const = 0;
    virtual void SetMouseEnter(std::size_t index, bool mouseEnter) = 0;
    // The pointer entered or left a label (after its MouseEnter changed), a button went down or up on one.
    virtual void LabelEntered(std::size_t /*index*/) {}
    virtual void LabelLeft() {}
    virtual void LabelPressedOrReleased() {}
    virtual void LabelClick(std::size_t index) = 0;
    // Whether a dragged label may be dropped on the label at `index` of this area, and the drop.
    virtual bool AcceptsDrop(const DragSource& source, std::size_t index) const = 0;
    virtual void DropOn(const DragSource& source, std::size_t index) = 0;
    // The scroll step of an arrow, in pixels.
    virtual int ScrollUnit() const = 0;

    // Before the labels are replaced, moved or removed: no label is hovered, pressed or dragged any more.
    void ForgetPointerState();
    int ScrollBarThickness() const;
    int ClientWidth() const;
    int ClientHeight() const;
    // The flow's offset and size along the scroll direction, and moving both the content and the thumb.
    void ApplyScroll(ScrollOffsets offsets);
    const Skin& CurrentSkin() const;
    HFONT LabelFont() const;

    FlowPanelRect flow_;
    LabelMetrics metrics_;

  private:
    ScrollExtent Extent() const;
    int ScrollPos() const;
    void Paint();
    void SetHover(int index);
    void HoverChanged(int left, int index);
    void RefreshHover();
    bool OnPress(int index, const kit::PointerEvent& event);
    void OnRelease(const kit::PointerTracker::Release& release);
    void OnCancel(bool wasDragging);
    void UpdateDrag(const kit::PointerTracker::Drag& drag);
    void SetDropHover(LabelArea* area, int index);
    void EndDrag(const DragSource& source, POINT screen);
    // A drag ended without a drop: the labels it passed and the cursor look as before.
    void CancelDrag();
    // The area and label under a screen point, across all label areas of this thread.
    static LabelArea* AreaAt(POINT screen, int& index);

    LabelKind kind_;
    ScrollOrientation orientation_;
    bool started_ = false;
    FlowScrollBar* scrollBar_ = nullptr;
    const Skin* skin_ = nullptr;
    // Hover, the press and the drag flag, as the labels of this kind share them: the targets are label indexes, every
    // press in the area is followed to its release, and a press on a label becomes a drag past kLabelDragDistance.
    // Made by Start, so no pointer message reaches the labels before the derived area exists.
    std::optional<kit::PointerTracker> pointer_;
    // Whether a release may still click, and whether the drag has passed the system's threshold.
    bool clickPending_ = false;
    bool dragStarted_ = false;
    // A label of another area that shows hover because a drag passes over it.
    LabelArea* dropHoverArea_ = nullptr;
};

}  // namespace norvane
