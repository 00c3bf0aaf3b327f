// A list view in report mode: columns, rows of cells, a user pointer per row.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kit/NativeControl.h"

namespace norvane::kit {

enum class ColumnAlign { Left, Right };

struct ListViewOptions {
    bool SingleSelect = true;
    bool ShowHeader = true;
    bool CheckBoxes = false;
};

class ListView : public NativeControl {
  public:
    ListView(HWND parent, const RECT& units, const ListViewOptions& options = {});

    // widthUnits in 96-DPI units; the column keeps it across density changes. The system keeps the first column
    // left-aligned whatever align says.
    void AddColumn(const std::wstring& caption, int widthUnits, ColumnAlign align = ColumnAlign::Left);
    void SetColumnCaption(int column, const std::wstring& caption);
    // Cells beyond the column count are ignored; missing cells stay empty. Returns the row index.
    int AddRow(const std::vector<std::wstring>& cells, void* user = nullptr);
    // Inserts the row before `row` (RowCount() appends). Returns the row index.
    int InsertRow(int row, const std::vector<std::wstring>& cells, void* user = nullptr);
    void SetCell(int row, int column, const std::wstring& text);
    // Throws std::out_of_range for a row that does not exist.
    void ReplaceRow(int row, const std::vector<std::wstring>& cells, void* user = nullptr);
    void RemoveRow(int row);
    void Clear();
    int RowCount() const;
    std::wstring Cell(int row, int column) const;
    void* UserData(int row) const;
    // -1 when no row is selected.
    int SelectedIndex() const;
    // Selects and focuses the row and scrolls it into view (partly visible is enough); -1 selects nothing.
    void Select(int row);
    // The row's rectangle in the list's client pixels, and whether any part of it lies inside the client area.
    RECT RowBounds(int row) const;
    bool IsRowVisible(int row) const;

    // Runs when a row becomes selected or unselected; it may run twice for one move, so read SelectedIndex().
    std::function<void()> OnSelectionChange;
    std::function<void()> OnDoubleClick;
    // A key pressed while the list has the focus, with its virtual-key code.
    std::function<void(WORD key)> OnKeyDown;

    void ApplyDpi(UINT dpi) override;
    LRESULT OnNotify(const NMHDR& header) override;

  protected:
    void CheckRow(int row) const;
    void SetCells(int row, const std::vector<std::wstring>& cells);

  private:
    std::vector<int> columnUnits_;
};

}  // namespace norvane::kit
