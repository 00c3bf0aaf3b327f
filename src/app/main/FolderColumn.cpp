// The folder column: its layout on resize, the folder labels' look, selection and drops.
#include "app/main/FolderColumn.h"

#include <string>
#include <utility>

#include "app/main/SkinIcons.h"
#include "core/ImageSize.h"

namespace norvane {

FolderColumn::FolderColumn(HWND parent) : LabelArea(parent, LabelKind::Folder, ScrollOrientation::Vertical) {
    Start();
}

FlowGrid FolderColumn::Grid() const {
    // The grid follows flow_.Width, which Relayout narrows or widens as the scroll bar shows or
    // hides.
    return FolderGrid(flow_.Width, metrics_.ItemHeight);
}

void FolderColumn::SetFolders(const DataItem* root) {
    // Pointer state is dropped before the label list changes, as in MoveLabel and RemoveLabel. A
    // null root leaves the column empty.
    ForgetPointerState();
    labels_ = root != nullptr ? MakeFolderLabels(*root) : std::vector<TLabelFolder>{};
    // A new folder set starts at the top with the thumb at 0 and room left for the bar; Relayout
    // then adjusts the width and thumb to fit.
    flow_ = FlowPanelRect{.Left = 0, .Top = 0, .Width = ClientWidth() - ScrollBarThickness(), .Height = 0};
    ScrollBar().SetThumb(0);
    Relayout();
    RepaintLabels();
}

void FolderColumn::Relayout() {
    const int width = ClientWidth();
    const int height = ClientHeight();
    const int thickness = ScrollBarThickness();
    // The bar spans the full height along the right edge, and its arrow buttons are as long as the
    // bar is thick, making them square.
    ScrollBar().Place(RECT{width - thickness, 0, width, height}, thickness);
    flow_.Height = FolderContentHeight(labels_.size(), metrics_.ItemHeight);
    // The current top and thumb go in and the fitted values come back. Both are written back
    // before the bar's visibility is set.
    const FolderFit fit = FitFolderColumn(flow_.Top, ScrollBar().Thumb(), flow_.Height, width, height, thickness,
                                          ScrollBar().Track(), kThumbSize);
    flow_.Left = 0;
    flow_.Top = fit.Top;
    flow_.Width = fit.FlowWidth;
    ScrollBar().SetThumb(fit.Thumb);
    ScrollBar().SetShown(fit.ScrollBarVisible);
}

COLORREF FolderColumn::Background() const {
    return CurrentSkin().FolderColumn;
}

void FolderColumn::PaintLabel(HDC dc, std::size_t index, const RECT& rect) const {
    const TLabelFolder& label = labels_[index];
    const Skin& skin = CurrentSkin();
    COLORREF fill = skin.FolderColumn;
    COLORREF outline = skin.FolderColumn;
    // A selected label fills and outlines in the selection colour. A hovered one fills with the
    // hover colour and outlines with the key colour. Any other label blends into the column
    // background.
    if (label.Selected) {
        fill = skin.SelectedFolder;
        outline = skin.SelectedFolder;
    } else if (label.MouseEnter) {
        fill = skin.Hover;
        outline = skin.Key;
    }
    SetDCBrushColor(dc, fill);
    SetDCPenColor(dc, outline);
    Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);

    const int itemHeight = metrics_.ItemHeight;
    // The icon is centred in a square as wide as the row is high. For example, a row height of 20
    // with an image of 16 draws it at 2, 2 from the label's corner.
    const int size = ImageSizeForRowHeight(itemHeight);
    DrawFolderIcon(dc, rect.left + (itemHeight - size) / 2, rect.top + (itemHeight - size) / 2, size,
                   skin.FolderIconPosition);

    // Text starts after that square and keeps a 2-pixel right margin. It is skipped when the label
    // is too narrow for it.
    RECT text{rect.left + itemHeight, rect.top, rect.right - 2, rect.bottom};
    if (text.right > text.left) {
        // wchar_t is 16 bits on Windows, so the UTF-16 units carry over one for one.
        const std::wstring caption(label.Caption.begin(), label.Caption.end());
        SetTextColor(dc, RGB(0, 0, 0));
        DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
                  DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
}

const TLabelFolder* FolderColumn::GetSeledtedFoledr() const {
    const int index = SelectedIndex();
    // Returns the first selected label, or null when none is selected.
    return index >= 0 ? &labels_[static_cast<std::size_t>(index)] : nullptr;
}

int FolderColumn::SelectedIndex() const {
    // A linear scan that returns the first selected index, or -1 when none is selected.
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        if (labels_[i].Selected) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void FolderColumn::Select(std::size_t index) {
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        const bool selected = i == index;
        // Clearing the other labels only repaints those that change. The chosen label is always
        // repainted, and an index past the end clears every selection.
        if (labels_[i].Selected != selected || selected) {
            labels_[i].Selected = selected;
            InvalidateLabel(i);
        }
    }
}

void FolderColumn::ClearSelected(std::size_t index) {
    // An out-of-range or unselected index is ignored.
    if (index < labels_.size() && labels_[index].Selected) {
        labels_[index].Selected = false;
        InvalidateLabel(index);
    }
}

void FolderColumn::Click(std::size_t index) {
    if (index < labels_.size()) {
        LabelClick(index);
    }
}

void FolderColumn::SetCaption(std::size_t index, std::u16string caption) {
    // Unlike ClearSelected and Click, at() throws std::out_of_range for a bad index.
    labels_.at(index).Caption = std::move(caption);
    InvalidateLabel(index);
}

void FolderColumn::LabelClick(std::size_t index) {
    if (OnFolderClick) {
        OnFolderClick(index);
    }
}

void FolderColumn::MoveLabel(std::size_t from, std::size_t to) {
    ForgetPointerState();
    // Qualified to reach the free function, since the unqualified name would find this member.
    norvane::MoveLabel(labels_, from, to);
    RepaintLabels();
}

void FolderColumn::RemoveLabel(std::size_t index) {
    if (index >= labels_.size()) {
        return;
    }
    ForgetPointerState();
    labels_.erase(labels_.begin() + static_cast<std::ptrdiff_t>(index));
    RepaintLabels();
}

bool FolderColumn::AcceptsDrop(const DragSource& source, std::size_t index) const {
    // A null node or an index past the end is refused. A folder is accepted anywhere except on its
    // own label in this column.
    if (index >= labels_.size() || source.Node == nullptr) {
        return false;
    }
    if (source.Kind == LabelKind::Folder) {
        return !(source.Area == this && static_cast<std::size_t>(source.Index) == index);
    }
    // A text goes to another folder only: its own folder already holds it.
    return source.Node->Parent() != labels_[index].FMenuItem;
}

void FolderColumn::DropOn(const DragSource& source, std::size_t index) {
    // The node reference is taken first; a folder drop reorders the labels before OnFolderDrop
    // reports from and to.
    DataItem& node = *source.Node;
    if (source.Kind == LabelKind::Folder) {
        const auto from = static_cast<std::size_t>(source.Index);
        MoveLabel(from, index);
        if (OnFolderDrop) {
            OnFolderDrop(node, from, index);
        }
        return;
    }
    // The target folder is read before the source area removes the text's label; then the callback
    // reports the move.
    DataItem& folder = *labels_[index].FMenuItem;
    source.Area->RemoveLabel(static_cast<std::size_t>(source.Index));
    if (OnTextToFolderDrop) {
        OnTextToFolderDrop(node, folder);
    }
}

}  // namespace norvane
