// A list of items with a check box each: a list view with check boxes and one column as wide as the list.
#pragma once

#include <functional>
#include <string>

#include "kit/ListView.h"

namespace norvane::kit {

class CheckListBox : public ListView {
  public:
    CheckListBox(HWND parent, const RECT& units);

    int AddItem(const std::wstring& text, bool checked = false, void* user = nullptr);
    bool IsChecked(int row) const;
    // Does not run OnCheckChange: that is for the user's clicks and keys.
    void SetChecked(int row, bool checked);

    std::function<void(int row)> OnCheckChange;

    void ApplyDpi(UINT dpi) override;
    LRESULT OnNotify(const NMHDR& header) override;

  private:
    void FitColumn();

    bool settingCheck_ = false;
};

}  // namespace norvane::kit
