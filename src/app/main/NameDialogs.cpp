// The new folder and rename dialogs: a name box with its label, Ok that checks the name, and Cancel.
#include "app/main/NameDialogs.h"

#include <utility>

#include "core/MainSession.h"
#include "core/StringTable.h"
#include "kit/MessageBoxes.h"
#include "platform/win32/WideText.h"

namespace norvane {
namespace {

// Layout in 96-DPI units inside the 294 x 114 client area and its 8-unit border.
constexpr RECT kLabelNameUnits{16, 14, 278, 32};
// The name box sits under its label, and Ok and Cancel share a row below it, with Cancel on the
// right.
constexpr RECT kEditNameUnits{16, 34, 278, 58};
constexpr RECT kBtnOkUnits{112, 72, 190, 100};
constexpr RECT kBtnCancelUnits{200, 72, 278, 100};

}  // namespace

// Names are checked against `parent`. `self` is the node being renamed, or null for a new folder,
// and goes to CheckName with the typed name.
NameDialog::NameDialog(HWND owner, int maxLength, const DataItem& parent, const DataItem* self, std::u16string name)
    : Dialog(owner, L"", kClientUnits),
      maxLength_(maxLength),
      parent_(parent),
      self_(self),
      name_(std::move(name)),
      shared_(ComputeLanguageStrings(StringTable{}).Shared) {}

void NameDialog::Build() {
    SetCentredOnScreen();
    LabelName = &AddLabel(kLabelNameUnits);
    EditName = &Add<kit::Edit>(kEditNameUnits, kit::EditOptions{.MaxLength = maxLength_});
    EditName->SetText(Wide(name_));
    // The initial name is selected, so typing replaces it at once.
    EditName->SelectAll();
    BtnOk = &Add<kit::Button>(kBtnOkUnits, L"");
    BtnOk->OnClick = [this] { BtnOkClick(); };
    BtnCancel = &Add<kit::Button>(kBtnCancelUnits, L"");
    // Cancel closes with its modal result directly, while Ok runs BtnOkClick.
    BtnCancel->SetModalResult(kit::ModalResult::Cancel);
    // Enter presses Ok and so also runs the name check; CanClose refuses any Ok result that did
    // not pass it.
    SetDefaultButton(BtnOk);
    WriteStrings();
}

void NameDialog::ApplyStrings(const LanguageStrings& strings) {
    shared_ = strings.Shared;
    ReadStrings(strings);
    // Before Build there is no window and there are no controls; the strings are kept, and Build
    // writes them.
    if (Handle() != nullptr) {
        WriteStrings();
    }
}

void NameDialog::WriteStrings() {
    SetWindowTextW(Handle(), Wide(Caption).c_str());
    LabelName->SetText(Wide(LabelNameText));
    BtnOk->SetText(Wide(BtnOkText));
    BtnCancel->SetText(Wide(BtnCancelText));
}

bool NameDialog::CanClose(kit::ModalResult result) {
    // Ok only ever comes from a name that passed the check, never from a bare Enter.
    return result != kit::ModalResult::Ok || accepted_;
}

void NameDialog::BtnOkClick() {
    const std::u16string typed = Utf16(EditName->Text());
    switch (CheckName(parent_, typed, self_)) {
        case NameCheck::Empty:
            // An empty name brings a warning and the focus back to the box. An existing name also
            // selects the text, so that retyping replaces it.
            RefuseName(shared_.The_name_cannot_be_empty_Str, false);
            return;
        case NameCheck::Exists:
            RefuseName(shared_.The_name_already_exists_Str, true);
            return;
        case NameCheck::Accepted:
            break;
    }
    // name_ and accepted_ are set before EndModal, so CanClose lets the Ok result through.
    name_ = typed;
    accepted_ = true;
    EndModal(kit::ModalResult::Ok);
}

void NameDialog::RefuseName(const std::u16string& message, bool selectAll) {
    kit::MessageBoxes::Warning(Handle(), Wide(message), Wide(shared_.Information_Str));
    EditName->Focus();
    if (selectAll) {
        EditName->SelectAll();
    }
}

TFmNewFolder::TFmNewFolder(HWND owner, const DataItem& FDateMenu)
    : NameDialog(owner, kMaxNameLength, FDateMenu, nullptr, u"") {
    ReadStrings(ComputeLanguageStrings(StringTable{}));
}

void TFmNewFolder::ReadStrings(const LanguageStrings& strings) {
    Caption = strings.NewFolder.Caption;
    LabelNameText = strings.NewFolder.LabelName;
    BtnOkText = strings.NewFolder.BtnOk;
    BtnCancelText = strings.NewFolder.BtnCancel;
}

TFmRename::TFmRename(HWND owner, const DataItem& FMenuItem)
    : NameDialog(owner, kMaxNameLength, *FMenuItem.Parent(), &FMenuItem, FMenuItem.Caption) {
    ReadStrings(ComputeLanguageStrings(StringTable{}));
}

void TFmRename::ReadStrings(const LanguageStrings& strings) {
    Caption = strings.Rename.Caption;
    LabelNameText = strings.Rename.LabelName;
    BtnOkText = strings.Rename.BtnOk;
    BtnCancelText = strings.Rename.BtnCancel;
}

}  // namespace norvane
