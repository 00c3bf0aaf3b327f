// The arithmetic of the folder column and the text area: content sizes, where each label lies, which label is under
// a point, when the scroll bars show, and every scroll step, track press and thumb drag. The windows only apply the
// results.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/DataTree.h"
#include "core/Geometry.h"

namespace norvane {

// The thumb's length along its track, in pixels at every density.
inline constexpr int kThumbSize = 20;
// The scroll bars' thickness and the side of their arrow buttons, in 96-DPI units.
inline constexpr int kScrollBarUnits = 16;
// The folder column's width stays within these bounds, in 96-DPI units.
inline constexpr int kMinFolderWidthUnits = 60;
inline constexpr int kMaxFolderWidthUnits = 180;
// A pointer that moves more than this many pixels from the press point with the left button starts a label drag.
inline constexpr int kLabelDragDistance = 5;
// Content sizes and positions stop here, far beyond any screen, so that absurd counts or widths cannot overflow.
inline constexpr int kMaxFlowExtent = 1 << 30;

// The flow of labels inside a 1-pixel border: columns of `Rows` labels, filled top to bottom, then left to right.
// Every row takes ItemHeight + 1 pixels; every column ColumnWidth. The folder column is one column.
struct FlowGrid {
    int Rows = 1;
    int ColumnWidth = 0;
    int ItemHeight = 0;

    // A label's rectangle inside its flow panel, in pixels.
    Rect RectOf(std::size_t index) const;
    // The label of a flow of `count` labels under a point of the flow panel; -1 for a gap, the border or nothing.
    int IndexAt(int x, int y, std::size_t count) const;
    // The labels that may intersect the flow panel's rectangle [left, right) x [top, bottom), as a range of indices
    // [First, Last) within `count`; painting walks only these.
    struct Range {
        std::size_t First = 0;
        std::size_t Last = 0;
    };
    std::vector<Range> RangesIn(int left, int top, int right, int bottom, std::size_t count) const;
};

// The flow of the folder column: one column as wide as the flow panel minus its border.
FlowGrid FolderGrid(int flowWidth, int itemHeight);

// A stored or imported list width below 1 would give labels without width and a scroll step of 0: such a folder is
// shown with the default width.
int EffectiveListWidth(std::int32_t tag);

// The width of a text label: the list width scaled to the density, half to even.
int ColumnWidthFor(std::int32_t tag, int dpi);

// Height of the folder flow panel: count × (ItemHeight + 1) + 1.
int FolderContentHeight(std::size_t folderCount, int itemHeight);

// The folder column's width after a splitter drag or a density change: first at least 60, then at most 180 units.
int ClampFolderWidth(int width, int dpi);

// The folder column after its client area changed size (or its content was rebuilt).
struct FolderFit {
    int Top = 0;        // the flow panel's top: 0 or negative
    int FlowWidth = 0;  // the flow panel's width
    bool ScrollBarVisible = false;
    int Thumb = 0;  // the thumb's offset in its track; unchanged while the bar is hidden
    bool operator==(const FolderFit&) const = default;
};
// top, thumb: the present offsets; contentHeight: the flow panel's height; view: the client's width and height;
// track: the track length; thumbLength: the thumb's actual length.
FolderFit FitFolderColumn(int top,
                          int thumb,
                          int contentHeight,
                          int clientWidth,
                          int clientHeight,
                          int scrollBarWidth,
                          int track,
                          int thumbLength);

// The text flow panel's size for the texts of one folder, from the text client's full size.
struct TextFlowSize {
    int ColumnWidth = 0;
    int Rows = 1;
    int Width = 0;
    int Height = 0;
    bool ScrollBarVisible = false;
    bool operator==(const TextFlowSize&) const = default;
};
TextFlowSize SizeTextFlow(std::size_t textCount,
                          std::int32_t listWidthTag,
                          int dpi,
                          int itemHeight,
                          int clientWidth,
                          int clientHeight,
                          int scrollBarHeight);

// The text area after its client changed size, once SizeTextFlow has run: where the content lies, whether the bar
// stays, where the thumb goes.
struct TextFit {
    int Left = 0;
    bool ScrollBarVisible = false;
    int Thumb = 0;
    bool operator==(const TextFit&) const = default;
};
TextFit FitTextFlow(int left, int thumb, int contentWidth, int clientWidth, bool scrollBarVisible, int track);

// The offsets one scroll step changes: the content's (0 or negative) and the thumb's in its track.
struct ScrollOffsets {
    int Pos = 0;
    int Thumb = 0;
    bool operator==(const ScrollOffsets&) const = default;
};
// content, view: sizes along the scroll direction; track: the track's length.
struct ScrollExtent {
    int Content = 0;
    int View = 0;
    int Track = 0;
};

// One step of unit × count pixels toward the start or the end; the thumb follows the content.
ScrollOffsets ScrollBack(ScrollOffsets offsets, ScrollExtent extent, int unit, int count);
ScrollOffsets ScrollForward(ScrollOffsets offsets, ScrollExtent extent, int unit, int count);

// How many units a press on the track scrolls: (view − 2) div unit, at least 1.
int TrackPageCount(int view, int unit);

// The thumb dragged by `delta` pixels: the thumb stays in its track and the content follows it. A track no longer
// than the thumb leaves everything unchanged.
ScrollOffsets DragThumb(ScrollOffsets offsets, ScrollExtent extent, int delta);

// The plain records behind the labels: the node shown and the state the painter reads. The node belongs to the
// data tree; a label never owns it.
struct TLabelFolder {
    DataItem* FMenuItem = nullptr;
    std::u16string Caption;
    bool MouseEnter = false;
    bool Selected = false;
};

struct TLabelText {
    DataItem* FMenuItem = nullptr;
    std::u16string Caption;
    int ImageIndex = 0;
    bool MouseEnter = false;
};

// One label per child of `parent`, in order, with the child's caption.
std::vector<TLabelFolder> MakeFolderLabels(const DataItem& parent);
std::vector<TLabelText> MakeTextLabels(const DataItem& folder);

// The moves that dropping a label makes in a list of labels: the one at `from` goes to `to`, those between shift.
template <typename Label>
void MoveLabel(std::vector<Label>& labels, std::size_t from, std::size_t to) {
    if (from >= labels.size() || to >= labels.size() || from == to) {
        return;
    }
    Label moving = std::move(labels[from]);
    labels.erase(labels.begin() + static_cast<std::ptrdiff_t>(from));
    labels.insert(labels.begin() + static_cast<std::ptrdiff_t>(to), std::move(moving));
}

}  // namespace norvane
