// The text area (PanelTextClient with its flow panel FlowPanelText and its horizontal scroll bar): one text label per
// text of the selected folder in columns of the folder's list width, their hotkeys, and the drops of texts on texts.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/main/LabelArea.h"
#include "core/FlowLayout.h"

namespace norvane {

class TextArea : public LabelArea {
  public:
    // The normal background of the area and of a text label, in every skin.
    static constexpr COLORREF kBackground = RGB(248, 248, 248);
    static constexpr COLORREF kHotkeyColor = RGB(255, 0, 0);

    explicit TextArea(HWND parent);

    // The folder click's rebuild: one label per text of `folder`, the content and the thumb back at the start,
    // FlowPanelText.Tag := the folder's list width. Null removes every label. The nodes must outlive their labels.
    void SetFolder(DataItem* folder);
    DataItem* Folder() const { return folder_; }
    // FlowPanelText.Tag: the list width the labels were built with (96-DPI units, at least 1); the scroll step.
    int ListWidthTag() const { return tag_; }

    std::size_t Count() const override { return labels_.size(); }
    DataItem* NodeOf(std::size_t index) const override { return labels_.at(index).FMenuItem; }
    const TLabelText& Label(std::size_t index) const { return labels_.at(index); }
    FlowGrid Grid() const override { return grid_; }

    // EnableHotkey: whether the labels show their texts' hotkeys; takes effect at once.
    void SetEnableHotkey(bool enable);
    void SetCaption(std::size_t index, std::u16string caption);

    void MoveLabel(std::size_t from, std::size_t to) override;
    void RemoveLabel(std::size_t index) override;

    // A left click on a text label (never the release of a drag). The handler hides the hint, closes the menu
    // window, applies auto hide and plays the text.
    std::function<void(DataItem& text)> OnTextClick;
    // The pointer entered a text label (not while the menu window shows): start the preview timer for the text.
    std::function<void(DataItem& text)> OnTextEnter;
    // The pointer left a text label: stop the preview timer and hide the preview.
    std::function<void()> OnTextLeave;
    // A mouse button went down or up on a text label: stop the preview timer and hide the preview.
    std::function<void()> OnHintHide;
    // A text label was dropped on another: its label is already at `to`; move the node there and save.
    std::function<void(DataItem& text, std::size_t from, std::size_t to)> OnTextDrop;

  protected:
    void Relayout() override;
    COLORREF Background() const override { return kBackground; }
    void PaintLabel(HDC dc, std::size_t index, const RECT& rect) const override;
    void SetMouseEnter(std::size_t index, bool mouseEnter) override { labels_.at(index).MouseEnter = mouseEnter; }
    void LabelEntered(std::size_t index) override;
    void LabelLeft() override;
    void LabelPressedOrReleased() override;
    void LabelClick(std::size_t index) override;
    bool AcceptsDrop(const DragSource& source, std::size_t index) const override;
    void DropOn(const DragSource& source, std::size_t index) override;
    int ScrollUnit() const override { return tag_; }

  private:
    DataItem* folder_ = nullptr;
    int tag_ = kDefaultListWidth;
    FlowGrid grid_;
    bool enableHotkey_ = true;
    std::vector<TLabelText> labels_;
};

}  // namespace norvane
