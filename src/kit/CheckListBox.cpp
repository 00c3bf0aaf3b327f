// A list of items with a check box each.
#include "kit/CheckListBox.h"

#include <commctrl.h>

namespace norvane::kit {

CheckListBox::CheckListBox(HWND parent, const RECT& units)
    : ListView(parent, units, ListViewOptions{.SingleSelect = true, .ShowHeader = false, .CheckBoxes = true}) {
    // A single column with an empty header, widened to fill the list.
    AddColumn(L"", 0);
    FitColumn();
}

void CheckListBox::FitColumn() {
    // Auto-sizing with the header option stretches the last column to the list's remaining width.
    SendMessageW(Handle(), LVM_SETCOLUMNWIDTH, 0, LVSCW_AUTOSIZE_USEHEADER);
}

int CheckListBox::AddItem(const std::wstring& text, bool checked, void* user) {
    // The row is added first, and SetChecked then gives it its check state without raising
    // OnCheckChange.
    const int row = AddRow({text}, user);
    SetChecked(row, checked);
    return row;
}

bool CheckListBox::IsChecked(int row) const {
    CheckRow(row);
    const auto state =
        static_cast<UINT>(SendMessageW(Handle(), LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_STATEIMAGEMASK));
    // The state image index sits in bits 12–15; SetChecked writes 2 for checked and 1 for
    // unchecked.
    return (state >> 12) == 2;
}

void CheckListBox::SetChecked(int row, bool checked) {
    CheckRow(row);
    LVITEMW item{};
    item.stateMask = LVIS_STATEIMAGEMASK;
    item.state = INDEXTOSTATEIMAGEMASK(checked ? 2 : 1);
    // The item-changed notification arrives while this send runs; the flag makes OnNotify skip it.
    settingCheck_ = true;
    SendMessageW(Handle(), LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    settingCheck_ = false;
}

void CheckListBox::ApplyDpi(UINT dpi) {
    ListView::ApplyDpi(dpi);
    // A change of density changes the list's pixel width, so the column is fitted again.
    FitColumn();
}

LRESULT CheckListBox::OnNotify(const NMHDR& header) {
    if (header.code == LVN_ITEMCHANGED && !settingCheck_) {
        const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
        // A new row goes from no state image to "unchecked"; only a change between two check states counts.
        const UINT oldImage = (change.uOldState & LVIS_STATEIMAGEMASK) >> 12;
        const UINT newImage = (change.uNewState & LVIS_STATEIMAGEMASK) >> 12;
        // A new row going from image 0 to 1 is skipped, while a click going from 1 to 2 runs
        // OnCheckChange for that row.
        if ((change.uChanged & LVIF_STATE) != 0 && oldImage != 0 && newImage != oldImage && OnCheckChange) {
            OnCheckChange(change.iItem);
        }
    }
    // Every notification still reaches the base list view.
    return ListView::OnNotify(header);
}

}  // namespace norvane::kit
