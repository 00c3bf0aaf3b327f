// The two dialogs that ask for a name: TFmNewFolder for a new folder and TFmRename for a folder or a text. Both
// check the name against the other children of the same parent before they close with Ok.
#pragma once

#include <windows.h>

#include <string>

#include "core/DataTree.h"
#include "core/LanguageApplier.h"
#include "core/LanguageStrings.h"
#include "kit/Button.h"
#include "kit/Dialog.h"
#include "kit/Edit.h"
#include "kit/Label.h"

namespace norvane {

// The name box, Ok and Cancel, and the name check of Ok. The subclasses give the caption and the length limit.
class NameDialog : public kit::Dialog, public StringsReceiver {
  public:
    static constexpr SIZE kClientUnits{294, 114};

    void ApplyStrings(const LanguageStrings& strings) override;
    // After ShowModal returned Ok: the checked name.
    const std::u16string& Name() const { return name_; }

    kit::Label* LabelName = nullptr;
    kit::Edit* EditName = nullptr;
    kit::Button* BtnOk = nullptr;
    kit::Button* BtnCancel = nullptr;

  protected:
    // parent: whose children the name must differ from; self: the node being renamed (null for a new one).
    NameDialog(HWND owner, int maxLength, const DataItem& parent, const DataItem* self, std::u16string name);
    void Build() override;
    bool CanClose(kit::ModalResult result) override;
    // The caption, label and button texts of the subclass's section of the string table.
    virtual void ReadStrings(const LanguageStrings& strings) = 0;

    std::u16string Caption;
    std::u16string LabelNameText;
    std::u16string BtnOkText;
    std::u16string BtnCancelText;

  private:
    void WriteStrings();
    void BtnOkClick();
    void RefuseName(const std::u16string& message, bool selectAll);

    int maxLength_;
    const DataItem& parent_;
    const DataItem* self_;
    std::u16string name_;
    SharedStrings shared_;
    bool accepted_ = false;
};

class TFmNewFolder : public NameDialog {
  public:
    static constexpr int kMaxNameLength = 30;
    // FDateMenu: the root of the library, whose children are the folders.
    TFmNewFolder(HWND owner, const DataItem& FDateMenu);

  protected:
    void ReadStrings(const LanguageStrings& strings) override;
};

class TFmRename : public NameDialog {
  public:
    static constexpr int kMaxNameLength = 200;
    // FMenuItem: the folder or text renamed; the name box starts with its Caption.
    TFmRename(HWND owner, const DataItem& FMenuItem);

  protected:
    void ReadStrings(const LanguageStrings& strings) override;
};

}  // namespace norvane
