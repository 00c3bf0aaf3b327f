// A list view in report mode: columns, rows of cells, a user pointer per row.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kit/NativeControl.h"

namespace norvane::kit {

struct ListViewOptions {
    bool SingleSelect = true;
    bool ShowHeader = true;
    bool CheckBoxes = false;
};

class ListView : public NativeControl {
  public:
    ListView(HWND parent, const RECT& units, const ListViewOptions& options = {});

    // widthUnits in 96-DPI units; the column keeps it across density changes.
    void AddColumn(const std::wstring& caption, int widthUnits);
    // Cells beyond the column count are ignored; missing cells stay empty. Returns the row index.
    int AddRow(const std::vector<std::wstring>& cells, void* user = nullptr);
    // Throws std::out_of_range for a row that does not exist.
    void ReplaceRow(int row, const std::vector<std::wstring>& cells, void* user = nullptr);
    void RemoveRow(int row);
    void Clear();
    int RowCount() const;
    std::wstring Cell(int row, int column) const;
    void* UserData(int row) const;
    // -1 when no row is selected.
    int SelectedIndex() const;
    void Select(int row);

    // Runs when a row becomes selected or unselected; it may run twice for one move, so read SelectedIndex().
    std::function<void()> OnSelectionChange;
    std::function<void()> OnDoubleClick;

    void ApplyDpi(UINT dpi) override;
    LRESULT OnNotify(const NMHDR& header) override;

  protected:
    void CheckRow(int row) const;
    void SetCells(int row, const std::vector<std::wstring>& cells);

  private:
    std::vector<int> columnUnits_;
};

}  // namespace norvane::kit
