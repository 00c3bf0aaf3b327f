// The arithmetic of the folder column and the text area.
#include "core/FlowLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/Dpi.h"

namespace norvane {
namespace {

// Keeps a 64-bit intermediate within the flow's extent in both directions.
int Saturate(std::int64_t value) {
    // The bounds are ±2^30, which fit an int, so any sum or product of two extents formed in 64
    // bits can be narrowed here without wrapping; for example 3 × 2^30 comes back as 2^30.
    return static_cast<int>(std::clamp<std::int64_t>(value, -kMaxFlowExtent, kMaxFlowExtent));
}

// Ceil(a / b × c) with the product formed first: integers below 2^53 multiply exactly, so a whole quotient stays
// whole (dividing first turns 448 / 102 × 102 into 448.00000000000006, and the thumb one pixel past its track).
// The result saturates like every other extent; a zero divisor gives 0.
int CeilOfScaled(std::int64_t a, std::int64_t b, std::int64_t c) {
    // A zero free run or zero hidden extent would otherwise divide by zero; 0 keeps the thumb or
    // position at its start.
    if (b == 0) {
        return 0;
    }
    // Example: a = 100 (track 120 minus thumb 20), b = 600 hidden pixels, c = 300 scrolled gives
    // ceil(30000 / 600) = 50 exactly, with no fractional excess to push the ceiling up to 51.
    const double rounded = std::ceil(static_cast<double>(a) * static_cast<double>(c) / static_cast<double>(b));
    return static_cast<int>(
        std::clamp(rounded, -static_cast<double>(kMaxFlowExtent), static_cast<double>(kMaxFlowExtent)));
}

// A negative height counts as 0, so the pitch is at least 1; IndexAt and RangesIn divide by it.
int RowPitch(int itemHeight) {
    return std::max(itemHeight, 0) + 1;
}

// Whole columns needed for `count` labels in columns of `rows`.
std::int64_t ColumnsFor(std::size_t count, int rows) {
    // Rows below 1 count as 1. Example: 7 labels in columns of 3 need (7 + 2) / 3 = 3 columns; 0
    // labels need 0.
    const auto perColumn = static_cast<std::int64_t>(std::max(rows, 1));
    return (static_cast<std::int64_t>(count) + perColumn - 1) / perColumn;
}

// The thumb's offset for a content offset: the thumb's free run scaled by how far the content is scrolled. A content
// that fits leaves nothing to scroll, and the thumb at the start.
int ThumbFor(int pos, ScrollExtent extent) {
    // Formed in 64 bits so that Content minus a negative View cannot overflow an int.
    const std::int64_t hidden = static_cast<std::int64_t>(extent.Content) - extent.View;
    if (hidden <= 0) {
        return 0;
    }
    // Positions are 0 or negative, so their magnitude measures how far the content is scrolled.
    // Example: Track 120, Content 1000, View 400, pos −300 gives ceil(100 × 300 / 600) = 50.
    return CeilOfScaled(extent.Track - kThumbSize, hidden, std::abs(static_cast<std::int64_t>(pos)));
}

}  // namespace

Rect FlowGrid::RectOf(std::size_t index) const {
    // Labels run down a column before the next one starts. Example: Rows 3, ColumnWidth 100,
    // ItemHeight 16, index 4 is column 1, row 1, so Rect{101, 18, 201, 34}.
    const auto rows = static_cast<std::size_t>(std::max(Rows, 1));
    const auto column = static_cast<std::int64_t>(index / rows);
    const auto row = static_cast<std::int64_t>(index % rows);
    const std::int64_t left = 1 + column * ColumnWidth;
    const std::int64_t top = 1 + row * RowPitch(ItemHeight);
    // The bottom stops at ItemHeight, leaving the pitch's extra pixel as a gap that belongs to no
    // label.
    return Rect{Saturate(left), Saturate(top), Saturate(left + ColumnWidth), Saturate(top + std::max(ItemHeight, 0))};
}

int FlowGrid::IndexAt(int x, int y, std::size_t count) const {
    // Coordinates below 1 are the border; a zero width or height means no label can be hit.
    if (x < 1 || y < 1 || ColumnWidth <= 0 || ItemHeight <= 0) {
        return -1;
    }
    const int pitch = RowPitch(ItemHeight);
    // Example with ItemHeight 16 (pitch 17): y = 17 gives 16 % 17 = 16, which is not below 16, so
    // it is the gap; y = 18 gives 0, the first pixel of row 1.
    if ((y - 1) % pitch >= ItemHeight) {
        return -1;  // the pixel between two rows
    }
    const std::int64_t row = (y - 1) / pitch;
    // Rows below 1 count as 1, matching RectOf, so a point is mapped back to the same cell RectOf
    // drew.
    if (row >= std::max(Rows, 1)) {
        return -1;
    }
    const std::int64_t column = (x - 1) / ColumnWidth;
    const std::int64_t index = column * std::max(Rows, 1) + row;
    // An index at or past `count` is an empty slot in the last column; the kMaxFlowExtent bound
    // keeps the narrowing to int exact.
    if (index >= static_cast<std::int64_t>(count) || index > kMaxFlowExtent) {
        return -1;
    }
    return static_cast<int>(index);
}

std::vector<FlowGrid::Range> FlowGrid::RangesIn(int left, int top, int right, int bottom, std::size_t count) const {
    std::vector<Range> ranges;
    if (count == 0 || ColumnWidth <= 0 || right <= left || bottom <= top) {
        return ranges;
    }
    const std::int64_t rows = std::max(Rows, 1);
    const int pitch = RowPitch(ItemHeight);
    // Pixels are shifted by the 1-pixel border and negative values are clamped to 0. lastRow and
    // lastColumn are exclusive ends capped at the rows and columns that exist. Example: Rows 3,
    // pitch 17, top 0, bottom 20 gives rows 0 up to min(3, 19 / 17 + 1) = 2.
    const std::int64_t firstRow = std::max(0, top - 1) / pitch;
    const std::int64_t lastRow = std::min<std::int64_t>(rows, std::max(0, bottom - 1) / pitch + 1);
    const std::int64_t firstColumn = std::max(0, left - 1) / ColumnWidth;
    const std::int64_t lastColumn =
        std::min<std::int64_t>(ColumnsFor(count, Rows), std::max(0, right - 1) / ColumnWidth + 1);
    const auto total = static_cast<std::int64_t>(count);
    // Within one column the visible rows are consecutive indices, so each column gives one range;
    // clamping to `count` trims the partly filled last column.
    for (std::int64_t column = firstColumn; column < lastColumn; ++column) {
        const std::int64_t first = column * rows + firstRow;
        const std::int64_t last = std::min(total, column * rows + lastRow);
        if (first < last) {
            ranges.push_back(Range{static_cast<std::size_t>(first), static_cast<std::size_t>(last)});
        }
    }
    return ranges;
}

FlowGrid FolderGrid(int flowWidth, int itemHeight) {
    // With 2^30 rows every folder stays in column 0; the 2 pixels are the left and right border.
    return FlowGrid{.Rows = kMaxFlowExtent, .ColumnWidth = std::max(flowWidth - 2, 0), .ItemHeight = itemHeight};
}

int EffectiveListWidth(std::int32_t tag) {
    return tag < 1 ? kDefaultListWidth : tag;
}

int ColumnWidthFor(std::int32_t tag, int dpi) {
    // Very wide tags are capped so later products stay within the flow's extent.
    return std::min(PixelsFromUnits(EffectiveListWidth(tag), dpi), kMaxFlowExtent);
}

int FolderContentHeight(std::size_t folderCount, int itemHeight) {
    // The count is capped before multiplying. Example: 3 folders of height 16 give 3 × 17 + 1 =
    // 52.
    const auto count = static_cast<std::int64_t>(std::min<std::size_t>(folderCount, kMaxFlowExtent));
    return Saturate(count * RowPitch(itemHeight) + 1);
}

int ClampFolderWidth(int width, int dpi) {
    const int minimum = PixelsFromUnits(kMinFolderWidthUnits, dpi);
    const int maximum = PixelsFromUnits(kMaxFolderWidthUnits, dpi);
    if (width < minimum) {
        width = minimum;
    }
    if (width > maximum) {
        width = maximum;
    }
    return width;
}

FolderFit FitFolderColumn(int top,
                          int thumb,
                          int contentHeight,
                          int clientWidth,
                          int clientHeight,
                          int scrollBarWidth,
                          int track,
                          int thumbLength) {
    FolderFit fit{.Top = top, .FlowWidth = clientWidth, .ScrollBarVisible = false, .Thumb = thumb};
    // After the client grows, a content bottom above the client bottom pulls the content down, but
    // never below 0. Example: top −100, content 300, client 250 gives −100 + 300 = 200 < 250, so
    // top becomes −50.
    if (static_cast<std::int64_t>(top) + contentHeight < clientHeight) {
        fit.Top = std::min(0, clientHeight - contentHeight);
    }
    // A content that fits needs no bar, and the thumb keeps its earlier offset.
    if (contentHeight <= clientHeight) {
        return fit;
    }
    fit.ScrollBarVisible = true;
    // The vertical bar takes its width from the flow panel.
    fit.FlowWidth = clientWidth - scrollBarWidth;
    // The actual thumb length is used here rather than kThumbSize; a track shorter than the thumb
    // leaves the thumb at 0.
    fit.Thumb = std::max(0, CeilOfScaled(static_cast<std::int64_t>(track) - thumbLength,
                                         static_cast<std::int64_t>(contentHeight) - clientHeight,
                                         std::abs(static_cast<std::int64_t>(fit.Top))));
    return fit;
}

TextFlowSize SizeTextFlow(std::size_t textCount,
                          std::int32_t listWidthTag,
                          int dpi,
                          int itemHeight,
                          int clientWidth,
                          int clientHeight,
                          int scrollBarHeight) {
    const int pitch = RowPitch(itemHeight);
    // A client too short for any row still gets one. Example: height 200, pitch 17 gives 197 / 17
    // = 11 rows.
    const auto rowsFor = [pitch](int height) { return std::max((height - 3) / pitch, 1); };
    TextFlowSize size;
    size.ColumnWidth = ColumnWidthFor(listWidthTag, dpi);
    const auto widthFor = [&](int rows) {
        // The 2 pixels are the border on both sides.
        return Saturate(static_cast<std::int64_t>(size.ColumnWidth) * ColumnsFor(textCount, rows) + 2);
    };
    size.Rows = rowsFor(clientHeight);
    size.Width = widthFor(size.Rows);
    // The horizontal bar takes height, so the rows are counted again; fewer rows can only add
    // columns, so the wider flow still needs the bar.
    if (size.Width > clientWidth) {
        size.ScrollBarVisible = true;
        size.Rows = rowsFor(clientHeight - scrollBarHeight);
        size.Width = widthFor(size.Rows);
    }
    // Rows × pitch plus the 2 border pixels. With one row as the minimum, a flow is never shorter
    // than one label.
    size.Height = Saturate(static_cast<std::int64_t>(size.Rows) * pitch + 2);
    return size;
}

TextFit FitTextFlow(int left, int thumb, int contentWidth, int clientWidth, bool scrollBarVisible, int track) {
    TextFit fit{.Left = left, .ScrollBarVisible = scrollBarVisible, .Thumb = thumb};
    // This is the same pull-back as in FitFolderColumn, applied along the horizontal axis.
    if (static_cast<std::int64_t>(left) + contentWidth < clientWidth) {
        fit.Left = std::min(0, clientWidth - contentWidth);
    }
    if (!fit.ScrollBarVisible) {
        return fit;
    }
    // A content exactly as wide as the client has nothing left to scroll.
    if (clientWidth == contentWidth) {
        fit.ScrollBarVisible = false;
        return fit;
    }
    fit.Thumb = std::max(0, ThumbFor(fit.Left, ScrollExtent{contentWidth, clientWidth, track}));
    return fit;
}

ScrollOffsets ScrollBack(ScrollOffsets offsets, ScrollExtent extent, int unit, int count) {
    // At the start already, nothing moves.
    if (offsets.Pos >= 0) {
        return offsets;
    }
    // A negative unit or count steps by 0.
    const std::int64_t step = std::max<std::int64_t>(0, static_cast<std::int64_t>(unit) * count);
    offsets.Pos = Saturate(offsets.Pos + step);
    // An overshoot past the start stops at 0.
    if (offsets.Pos > 0) {
        offsets.Pos = 0;
        offsets.Thumb = 0;
    }
    offsets.Thumb = std::max(0, ThumbFor(offsets.Pos, extent));
    return offsets;
}

ScrollOffsets ScrollForward(ScrollOffsets offsets, ScrollExtent extent, int unit, int count) {
    // The content's end is already visible. Example: Content 1000, View 400, pos −600 gives 400 <=
    // 400.
    if (static_cast<std::int64_t>(extent.Content) + offsets.Pos <= extent.View) {
        return offsets;
    }
    const std::int64_t step = std::max<std::int64_t>(0, static_cast<std::int64_t>(unit) * count);
    offsets.Pos = Saturate(offsets.Pos - step);
    // An overshoot stops with the end aligned to the view, for example at −600.
    if (static_cast<std::int64_t>(extent.Content) + offsets.Pos < extent.View) {
        offsets.Pos = extent.View - extent.Content;
        offsets.Thumb = extent.Track - kThumbSize;
    }
    offsets.Thumb = ThumbFor(offsets.Pos, extent);
    // Rounding up can place the thumb past its track's end, so it is pulled back.
    if (offsets.Thumb + kThumbSize > extent.Track) {
        offsets.Thumb = extent.Track - kThumbSize;
    }
    // A track shorter than the thumb keeps the thumb at its start rather than above it.
    offsets.Thumb = std::max(0, offsets.Thumb);
    return offsets;
}

int TrackPageCount(int view, int unit) {
    if (unit <= 0) {
        return 1;
    }
    // The 2 pixels of border are not part of a page. Example: view 400, unit 17 gives 398 / 17 =
    // 23 units.
    return std::max(1, (view - 2) / unit);
}

ScrollOffsets DragThumb(ScrollOffsets offsets, ScrollExtent extent, int delta) {
    // Without a free run there is nothing to drag, and the division below would be by zero or a
    // negative length.
    if (extent.Track <= kThumbSize) {
        return offsets;
    }
    int thumb = Saturate(static_cast<std::int64_t>(offsets.Thumb) + delta);
    if (thumb < 0) {
        thumb = 0;
    }
    if (thumb + kThumbSize > extent.Track) {
        thumb = extent.Track - kThumbSize;
    }
    const std::int64_t hidden = static_cast<std::int64_t>(extent.Content) - extent.View;
    // The content moves in proportion to the thumb. Example: Track 120, thumb 50, hidden 600 gives
    // pos −ceil(50 × 600 / 100) = −300.
    const int pos = hidden <= 0 ? 0 : -CeilOfScaled(thumb, extent.Track - kThumbSize, hidden);
    return ScrollOffsets{pos, thumb};
}

std::vector<TLabelFolder> MakeFolderLabels(const DataItem& parent) {
    std::vector<TLabelFolder> labels;
    // Each label points at its child itself but copies the caption, so renaming a node does not
    // reach labels already built.
    labels.reserve(parent.Count());
    for (std::size_t i = 0; i < parent.Count(); ++i) {
        DataItem& node = parent.ChildAt(i);
        labels.push_back(TLabelFolder{.FMenuItem = &node, .Caption = node.Caption});
    }
    return labels;
}

std::vector<TLabelText> MakeTextLabels(const DataItem& folder) {
    std::vector<TLabelText> labels;
    // ImageIndex is left at 0 for every label.
    labels.reserve(folder.Count());
    for (std::size_t i = 0; i < folder.Count(); ++i) {
        DataItem& node = folder.ChildAt(i);
        labels.push_back(TLabelText{.FMenuItem = &node, .Caption = node.Caption});
    }
    return labels;
}

}  // namespace norvane
