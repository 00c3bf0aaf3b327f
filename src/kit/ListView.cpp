// A list view in report mode.
#include "kit/ListView.h"

#include <commctrl.h>

#include <stdexcept>

#include "kit/WindowDpi.h"

namespace norvane::kit {

ListView::ListView(HWND parent, const RECT& units, const ListViewOptions& options) : NativeControl(parent, units) {
    DWORD style = WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS;
    if (options.SingleSelect) {
        style |= LVS_SINGLESEL;
    }
    if (!options.ShowHeader) {
        style |= LVS_NOCOLUMNHEADER;
    }
    // The extended list-view styles are not window extended styles, so they are sent after
    // creation rather than passed to CreateHandle.
    CreateHandle(WC_LISTVIEWW, L"", style, WS_EX_CLIENTEDGE);
    DWORD extended = LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER;
    if (options.CheckBoxes) {
        extended |= LVS_EX_CHECKBOXES;
    }
    // wParam is the mask, so only the bits named in extended change.
    SendMessageW(Handle(), LVM_SETEXTENDEDLISTVIEWSTYLE, extended, extended);
}

void ListView::AddColumn(const std::wstring& caption, int widthUnits, ColumnAlign align) {
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    column.fmt = align == ColumnAlign::Right ? LVCFMT_RIGHT : LVCFMT_LEFT;
    column.pszText = const_cast<wchar_t*>(caption.c_str());
    // Converted to pixels at the current density. The unit width is kept in columnUnits_ so that
    // ApplyDpi can rescale it, and its size is the index at which the next column is inserted.
    column.cx = Scale(widthUnits, Dpi());
    SendMessageW(Handle(), LVM_INSERTCOLUMNW, columnUnits_.size(), reinterpret_cast<LPARAM>(&column));
    columnUnits_.push_back(widthUnits);
}

void ListView::SetColumnCaption(int column, const std::wstring& caption) {
    LVCOLUMNW item{};
    item.mask = LVCF_TEXT;
    item.pszText = const_cast<wchar_t*>(caption.c_str());
    // Neither the column index here nor in SetCell is checked.
    SendMessageW(Handle(), LVM_SETCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
}

void ListView::SetCell(int row, int column, const std::wstring& text) {
    CheckRow(row);
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = const_cast<wchar_t*>(text.c_str());
    SendMessageW(Handle(), LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

void ListView::SetCells(int row, const std::vector<std::wstring>& cells) {
    // Runs at least once even with no columns, so the item text (column 0) is always set. With 3
    // columns and cells {"a"}, column 0 gets "a" and columns 1 and 2 are cleared; extra cells are
    // ignored.
    for (std::size_t column = 0; column < columnUnits_.size() || column == 0; ++column) {
        LVITEMW item{};
        item.iItem = row;
        item.iSubItem = static_cast<int>(column);
        // Declared inside the loop so that its buffer lives until the send that reads it has
        // returned.
        const std::wstring empty;
        item.pszText = const_cast<wchar_t*>(column < cells.size() ? cells[column].c_str() : empty.c_str());
        SendMessageW(Handle(), LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    }
}

int ListView::AddRow(const std::vector<std::wstring>& cells, void* user) {
    return InsertRow(RowCount(), cells, user);
}

int ListView::InsertRow(int at, const std::vector<std::wstring>& cells, void* user) {
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = at;
    item.pszText = const_cast<wchar_t*>(L"");
    item.lParam = reinterpret_cast<LPARAM>(user);
    // The control returns the index it actually used: an index past the end appends. It returns -1
    // on failure, which throws here.
    const auto row = static_cast<int>(SendMessageW(Handle(), LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    if (row < 0) {
        throw std::runtime_error("Cannot add a row to the list.");
    }
    SetCells(row, cells);
    return row;
}

void ListView::CheckRow(int row) const {
    if (row < 0 || row >= RowCount()) {
        throw std::out_of_range("The list has no row " + std::to_string(row) + ".");
    }
}

void ListView::ReplaceRow(int row, const std::vector<std::wstring>& cells, void* user) {
    CheckRow(row);
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    item.lParam = reinterpret_cast<LPARAM>(user);
    // Replaces only the user pointer; SetCells then rewrites every cell, clearing columns the new
    // cells do not reach.
    SendMessageW(Handle(), LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    SetCells(row, cells);
}

void ListView::RemoveRow(int row) {
    CheckRow(row);
    // Rows after the removed one shift down by one index.
    SendMessageW(Handle(), LVM_DELETEITEM, static_cast<WPARAM>(row), 0);
}

void ListView::Clear() {
    SendMessageW(Handle(), LVM_DELETEALLITEMS, 0, 0);
}

int ListView::RowCount() const {
    return static_cast<int>(SendMessageW(Handle(), LVM_GETITEMCOUNT, 0, 0));
}

std::wstring ListView::Cell(int row, int column) const {
    CheckRow(row);
    // The control cannot say how long a cell is; grow the buffer until the text fits.
    std::wstring text(256, L'\0');
    for (;;) {
        LVITEMW item{};
        item.iSubItem = column;
        item.pszText = text.data();
        item.cchTextMax = static_cast<int>(text.size());
        const auto length = static_cast<std::size_t>(
            SendMessageW(Handle(), LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)));
        // The message returns the characters copied, without the terminator. A result that filled
        // the buffer may be cut, so the buffer doubles. For example, a 300-character cell in a
        // 256-character buffer returns 255, and 256 is not less than 256, so the buffer grows to
        // 512. The next call returns 300, and 301 < 512, so the text is returned. A cell of
        // exactly 255 characters also costs one doubling.
        if (length + 1 < text.size()) {
            text.resize(length);
            return text;
        }
        text.resize(text.size() * 2);
    }
}

void* ListView::UserData(int row) const {
    CheckRow(row);
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    SendMessageW(Handle(), LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    // Null for a row added without a user pointer.
    return reinterpret_cast<void*>(item.lParam);
}

int ListView::SelectedIndex() const {
    // A start of -1 searches from the first row; with multiple selection only the first selected
    // row is returned.
    return static_cast<int>(SendMessageW(Handle(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void ListView::Select(int row) {
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    // Index -1 applies the state to every row. Only the selected bit is cleared, so the focus
    // rectangle stays where it was.
    if (row < 0) {
        item.stateMask = LVIS_SELECTED;
        item.state = 0;
        SendMessageW(Handle(), LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
        return;
    }
    CheckRow(row);
    SendMessageW(Handle(), LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    SendMessageW(Handle(), LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
}

RECT ListView::RowBounds(int row) const {
    CheckRow(row);
    RECT bounds{};
    // LVM_GETITEMRECT reads the portion to measure from left on input; LVIR_BOUNDS is the whole
    // row.
    bounds.left = LVIR_BOUNDS;
    SendMessageW(Handle(), LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&bounds));
    return bounds;
}

bool ListView::IsRowVisible(int row) const {
    const RECT bounds = RowBounds(row);
    RECT client{};
    GetClientRect(Handle(), &client);
    RECT overlap{};
    // An overlap must have area: a row that only touches the client edge counts as hidden.
    return IntersectRect(&overlap, &bounds, &client) != FALSE;
}

void ListView::ApplyDpi(UINT dpi) {
    // The base class goes first. Each column is then re-derived from its stored units rather than
    // from its current pixels, so repeated changes do not accumulate rounding.
    NativeControl::ApplyDpi(dpi);
    for (std::size_t column = 0; column < columnUnits_.size(); ++column) {
        SendMessageW(Handle(), LVM_SETCOLUMNWIDTH, column, Scale(columnUnits_[column], dpi));
    }
}

LRESULT ListView::OnNotify(const NMHDR& header) {
    // LVN_ITEMCHANGED also reports text and parameter changes. Only a flip of the selected bit
    // between the old and new state counts, so moving the selection from one row to another
    // reports twice: once for the row losing it and once for the row gaining it.
    if (header.code == LVN_ITEMCHANGED) {
        const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
        if ((change.uChanged & LVIF_STATE) != 0 && ((change.uNewState ^ change.uOldState) & LVIS_SELECTED) != 0 &&
            OnSelectionChange) {
            OnSelectionChange();
        }
    } else if (header.code == NM_DBLCLK && OnDoubleClick) {
        OnDoubleClick();
    } else if (header.code == LVN_KEYDOWN && OnKeyDown) {
        OnKeyDown(reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey);
    }
    // Every notification returns 0, including the ones the list ignores.
    return 0;
}

}  // namespace norvane::kit
