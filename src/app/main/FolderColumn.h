// The folder column (PanelFolderClient with its flow panel FlowPanelFolder and its vertical scroll bar): one folder
// label per folder of the tree, the selected folder's look, and the drops of folders and texts on folder labels.
#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "app/main/LabelArea.h"
#include "core/FlowLayout.h"

namespace norvane {

class FolderColumn : public LabelArea {
  public:
    explicit FolderColumn(HWND parent);

    // InitMenuDataToFlowPanelFolder: one label per child of `root`, the content and the thumb back at the top.
    // Null removes every label. The nodes must outlive their labels: rebuild or remove labels before freeing nodes.
    void SetFolders(const DataItem* root);

    std::size_t Count() const override { return labels_.size(); }
    DataItem* NodeOf(std::size_t index) const override { return labels_.at(index).FMenuItem; }
    const TLabelFolder& Label(std::size_t index) const { return labels_.at(index); }
    FlowGrid Grid() const override;

    // GetSeledtedFoledr: the label whose Selected flag is set, or null; and its position (−1 for none).
    const TLabelFolder* GetSeledtedFoledr() const;
    int SelectedIndex() const;
    // Sets the Selected flag of that label and clears it on every other, repainting the labels that changed.
    void Select(std::size_t index);
    // Clears one label's Selected flag, so that its next click rebuilds the text area.
    void ClearSelected(std::size_t index);
    // Runs a label's click, as a left click on it does.
    void Click(std::size_t index);
    // RepaintFoledrs.
    void RepaintFoledrs() { RepaintLabels(); }
    void SetCaption(std::size_t index, std::u16string caption);

    void MoveLabel(std::size_t from, std::size_t to) override;
    void RemoveLabel(std::size_t index) override;

    // The folder label's click. The label is not yet Selected when the click should rebuild the text area; the
    // handler rebuilds it if so, then calls Select(index).
    std::function<void(std::size_t index)> OnFolderClick;
    // A folder label was dropped on another: its label is already at `to`; move the node there and save.
    std::function<void(DataItem& folder, std::size_t from, std::size_t to)> OnFolderDrop;
    // A text label was dropped on the label of another folder: the text's label has left the text area; move the
    // node to the end of `folder` and save.
    std::function<void(DataItem& text, DataItem& folder)> OnTextToFolderDrop;

  protected:
    void Relayout() override;
    COLORREF Background() const override;
    void PaintLabel(HDC dc, std::size_t index, const RECT& rect) const override;
    void SetMouseEnter(std::size_t index, bool mouseEnter) override { labels_.at(index).MouseEnter = mouseEnter; }
    void LabelClick(std::size_t index) override;
    bool AcceptsDrop(const DragSource& source, std::size_t index) const override;
    void DropOn(const DragSource& source, std::size_t index) override;
    int ScrollUnit() const override { return metrics_.ItemHeight + 1; }

  private:
    std::vector<TLabelFolder> labels_;
};

}  // namespace norvane
