// The text area: its layout on resize, the text labels' look with their hotkeys, clicks, hints and drops.
#include "app/main/TextArea.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/main/SkinIcons.h"
#include "core/ImageSize.h"
#include "core/ShortCut.h"
#include "platform/win32/WideText.h"

namespace norvane {
namespace {

// However narrow the label, its hotkey text starts at least this far right of the icon square.
constexpr int kHotkeyMinOffset = 24;

}  // namespace

// The base is set up as a text area that scrolls horizontally before Start() is called on it.
TextArea::TextArea(HWND parent) : LabelArea(parent, LabelKind::Text, ScrollOrientation::Horizontal) {
    Start();
}

void TextArea::SetFolder(DataItem* folder) {
    // Called before labels_ is replaced, as in MoveLabel and RemoveLabel, so pointer state from
    // the old labels is not applied to the new ones.
    ForgetPointerState();
    folder_ = folder;
    // tag_ is also the scroll unit handed out by ScrollUnit; with no folder it falls back to
    // kDefaultListWidth.
    tag_ = folder != nullptr ? EffectiveListWidth(folder->Tag) : kDefaultListWidth;
    labels_ = folder != nullptr ? MakeTextLabels(*folder) : std::vector<TLabelText>{};
    // FitTextFlow reads flow_.Left and the thumb, so clearing both here puts the content back at
    // the start.
    flow_ = FlowPanelRect{};
    ScrollBar().SetThumb(0);
    Relayout();
    RepaintLabels();
}

void TextArea::Relayout() {
    const int width = ClientWidth();
    const int height = ClientHeight();
    const int thickness = ScrollBarThickness();
    // The bar takes the bottom strip of the client area: with width 400, height 300 and thickness
    // 17 its rect is {0, 283, 400, 300}.
    ScrollBar().Place(RECT{0, height - thickness, width, height}, thickness);
    bool barVisible = ScrollBar().Shown();
    // With no folder, flow_ and grid_ keep their current values, and the bar's current visibility
    // goes into the fit.
    if (folder_ != nullptr) {
        const TextFlowSize size =
            SizeTextFlow(folder_->Count(), folder_->Tag, metrics_.Dpi, metrics_.ItemHeight, width, height, thickness);
        flow_.Width = size.Width;
        flow_.Height = size.Height;
        grid_ = FlowGrid{.Rows = size.Rows, .ColumnWidth = size.ColumnWidth, .ItemHeight = metrics_.ItemHeight};
        barVisible = size.ScrollBarVisible;
    }
    // The new left edge and thumb are derived from the current ones, the content width, the client
    // width and the track.
    const TextFit fit =
        FitTextFlow(flow_.Left, ScrollBar().Thumb(), flow_.Width, width, barVisible, ScrollBar().Track());
    flow_.Top = 0;
    flow_.Left = fit.Left;
    ScrollBar().SetThumb(fit.Thumb);
    ScrollBar().SetShown(fit.ScrollBarVisible);
}

void TextArea::PaintLabel(HDC dc, std::size_t index, const RECT& rect) const {
    const TLabelText& label = labels_[index];
    // Rectangle fills and outlines with whatever pen and brush are selected in dc, so these colors
    // show only while the stock DC pen and brush are selected there.
    if (label.MouseEnter) {
        SetDCBrushColor(dc, CurrentSkin().Hover);
        SetDCPenColor(dc, CurrentSkin().FolderColumn);
        Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
    } else {
        SetDCBrushColor(dc, kBackground);
        FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    }
    const int itemHeight = metrics_.ItemHeight;
    const int size = ImageSizeForRowHeight(itemHeight);
    // The icon is centred in an itemHeight square at the label's left: with itemHeight 30 and size
    // 20 it sits 5 pixels in from the left and from the top.
    DrawTextIcon(dc, rect.left + (itemHeight - size) / 2, rect.top + (itemHeight - size) / 2, size);

    RECT text{rect.left + itemHeight, rect.top, rect.right - 2, rect.bottom};
    // A label without a node, or with a shortcut of 0, shows no hotkey.
    const std::uint16_t shortCut = label.FMenuItem != nullptr ? label.FMenuItem->ShortCut : 0;
    if (enableHotkey_ && shortCut != 0) {
        const std::wstring hotkey = Wide(ShortCutToText(shortCut));
        SIZE extent{};
        GetTextExtentPoint32W(dc, hotkey.c_str(), static_cast<int>(hotkey.size()), &extent);
        // Right-aligned with a 2-pixel gap, but never left of text.left + 24: with text running
        // from 100 to 300 and a 60-pixel hotkey, left is max(238, 124) = 238; with text.right 120,
        // left is 124 and nothing is drawn.
        RECT hotkeyRect{std::max(text.right - extent.cx - 2, text.left + kHotkeyMinOffset), text.top, text.right,
                        text.bottom};
        if (hotkeyRect.right > hotkeyRect.left) {
            SetTextColor(dc, kHotkeyColor);
            DrawTextW(dc, hotkey.c_str(), static_cast<int>(hotkey.size()), &hotkeyRect,
                      DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        }
        // The caption ends 2 pixels before the hotkey's left edge, so in the first case above it
        // keeps 100 to 236.
        text.right = hotkeyRect.left - 2;
    }
    if (text.right > text.left) {
        const std::wstring caption = Wide(label.Caption);
        SetTextColor(dc, RGB(0, 0, 0));
        DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
                  DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
}

void TextArea::SetEnableHotkey(bool enable) {
    if (enable != enableHotkey_) {
        enableHotkey_ = enable;
        RepaintLabels();
    }
}

void TextArea::SetCaption(std::size_t index, std::u16string caption) {
    // at() throws std::out_of_range for a bad index, and only that one label is invalidated.
    labels_.at(index).Caption = std::move(caption);
    InvalidateLabel(index);
}

void TextArea::MoveLabel(std::size_t from, std::size_t to) {
    ForgetPointerState();
    // Qualified so that the free function is called rather than this member, which would call
    // itself.
    norvane::MoveLabel(labels_, from, to);
    RepaintLabels();
}

void TextArea::RemoveLabel(std::size_t index) {
    // An index past the end is ignored here, whereas SetCaption throws.
    if (index >= labels_.size()) {
        return;
    }
    ForgetPointerState();
    labels_.erase(labels_.begin() + static_cast<std::ptrdiff_t>(index));
    RepaintLabels();
}

void TextArea::LabelEntered(std::size_t index) {
    if (OnTextEnter) {
        // The label's node is dereferenced without a check, so a label that reaches here must have
        // one.
        OnTextEnter(*labels_[index].FMenuItem);
    }
}

void TextArea::LabelLeft() {
    if (OnTextLeave) {
        OnTextLeave();
    }
}

void TextArea::LabelPressedOrReleased() {
    if (OnHintHide) {
        OnHintHide();
    }
}

void TextArea::LabelClick(std::size_t index) {
    if (OnTextClick) {
        OnTextClick(*labels_[index].FMenuItem);
    }
}

bool TextArea::AcceptsDrop(const DragSource& source, std::size_t index) const {
    // Texts are reordered within the one text area; a label never lands on itself.
    return index < labels_.size() && source.Kind == LabelKind::Text && source.Area == this &&
           static_cast<std::size_t>(source.Index) != index;
}

void TextArea::DropOn(const DragSource& source, std::size_t index) {
    // The node and the old index come from the drag source, not from labels_, whose order
    // MoveLabel changes before the handler runs.
    DataItem& node = *source.Node;
    const auto from = static_cast<std::size_t>(source.Index);
    MoveLabel(from, index);
    if (OnTextDrop) {
        OnTextDrop(node, from, index);
    }
}

}  // namespace norvane
