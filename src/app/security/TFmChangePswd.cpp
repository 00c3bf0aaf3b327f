// The change password dialog behind "Change Password..." of the main menu.
#include "app/security/TFmChangePswd.h"

#include <algorithm>
#include <utility>

#include "core/PasswordChange.h"
#include "core/StringTable.h"
#include "kit/MessageBoxes.h"
#include "kit/Panel.h"
#include "kit/WindowDpi.h"
#include "platform/win32/WideText.h"

namespace norvane {
namespace {

// The echo character for all three password boxes; CBoxShowPswdClick swaps it for 0 to show the
// text and back again.
constexpr wchar_t kMaskChar = L'*';

// Layout in 96-DPI units inside the 296 x 265 client area: three captioned boxes, the check box, the buttons.
constexpr RECT kLabelOldUnits{24, 16, 272, 34};
constexpr RECT kEditOldUnits{24, 36, 272, 60};
constexpr RECT kLabelNewUnits{24, 72, 272, 90};
constexpr RECT kEditNewUnits{24, 92, 272, 116};
constexpr RECT kLabelConfirmUnits{24, 128, 272, 146};
constexpr RECT kEditConfirmUnits{24, 148, 272, 172};
constexpr RECT kShowPasswordUnits{24, 186, 272, 206};
constexpr RECT kBtnOkUnits{104, 221, 184, 249};
constexpr RECT kBtnCancelUnits{192, 221, 272, 249};

// Each password box masks its input, forces upper case and limits the length to
// kMaxPasswordLength.
kit::Edit& AddPasswordBox(kit::Dialog& dialog, const RECT& units) {
    return dialog.Add<kit::Edit>(
        units, kit::EditOptions{.PasswordChar = kMaskChar, .UpperCase = true, .MaxLength = kMaxPasswordLength});
}

}  // namespace

TFmChangePswd::TFmChangePswd(HWND owner, std::u16string currentPassword)
    : Dialog(owner, L"", kClientUnits), currentPassword_(std::move(currentPassword)) {
    // Strings from an empty StringTable give the dialog usable texts before any ApplyStrings call.
    // They reach the controls when Build calls WriteStrings.
    const LanguageStrings defaults = ComputeLanguageStrings(StringTable{});
    strings_ = defaults.ChangePassword;
    Information_Str = defaults.Shared.Information_Str;
}

TFmChangePswd::~TFmChangePswd() = default;

void TFmChangePswd::Build() {
    SetCentredOnScreen();

    LabelOldPswd = &AddLabel(kLabelOldUnits);
    LEditOldPswd = &AddPasswordBox(*this, kEditOldUnits);
    LabelNewPswd = &AddLabel(kLabelNewUnits);
    LEditNewPswd = &AddPasswordBox(*this, kEditNewUnits);
    LabelConfirmNewPswd = &AddLabel(kLabelConfirmUnits);
    LEditConfirmNewPswd = &AddPasswordBox(*this, kEditConfirmUnits);
    // All three boxes share one change handler, because the show-password box depends on all of
    // them together.
    for (kit::Edit* edit : {LEditOldPswd, LEditNewPswd, LEditConfirmNewPswd}) {
        edit->OnChange = [this] { PasswordBoxChange(); };
    }
    // Without a password in force there is nothing to type; the empty box matches the empty password.
    const bool hasPassword = !currentPassword_.empty();
    LEditOldPswd->Enable(hasPassword);
    if (!hasPassword) {
        LabelOldPswd->SetColor(GetSysColor(COLOR_GRAYTEXT));
    }

    CBoxShowPswd = &Add<kit::CheckBox>(kShowPasswordUnits, L"");
    // It stays disabled until some box holds text, as PasswordBoxChange decides.
    CBoxShowPswd->Enable(false);
    CBoxShowPswd->OnClick = [this] { CBoxShowPswdClick(); };
    BtnOk = &Add<kit::Button>(kBtnOkUnits, L"");
    BtnOk->OnClick = [this] { BtnOkClick(); };
    BtnCancel = &Add<kit::Button>(kBtnCancelUnits, L"");
    // Cancel ends the dialog through its modal result. Ok has no modal result and ends the dialog
    // only through BtnOkClick.
    BtnCancel->SetModalResult(kit::ModalResult::Cancel);
    SetDefaultButton(BtnOk);
    // This comes last because WriteStrings uses every control made above.
    WriteStrings();
}

void TFmChangePswd::ApplyStrings(const LanguageStrings& strings) {
    strings_ = strings.ChangePassword;
    Information_Str = strings.Shared.Information_Str;
    // Before the window exists the strings are only stored, and Build writes them later.
    if (Handle() != nullptr) {
        WriteStrings();
    }
}

void TFmChangePswd::WriteStrings() {
    SetWindowTextW(Handle(), Wide(strings_.Caption).c_str());
    LabelOldPswd->SetText(Wide(strings_.LEditOldPswd));
    LabelNewPswd->SetText(Wide(strings_.LEditNewPswd));
    LabelConfirmNewPswd->SetText(Wide(strings_.LEditConfirmNewPswd));
    CBoxShowPswd->SetText(Wide(strings_.CBoxShowPswd));
    BtnOk->SetText(Wide(strings_.BtnOk));
    BtnCancel->SetText(Wide(strings_.BtnCancel));
}

bool TFmChangePswd::CanClose(kit::ModalResult result) {
    // Ok only ever comes from the checks and a Yes, never from a bare Enter.
    return result != kit::ModalResult::Ok || accepted_;
}

void TFmChangePswd::PasswordBoxChange() {
    // True when any of the three boxes holds at least one character. For example, a filled confirm
    // box alone still enables the check box.
    const bool anyText = GetWindowTextLengthW(LEditOldPswd->Handle()) > 0 ||
                         GetWindowTextLengthW(LEditNewPswd->Handle()) > 0 ||
                         GetWindowTextLengthW(LEditConfirmNewPswd->Handle()) > 0;
    CBoxShowPswd->Enable(anyText);
}

void TFmChangePswd::CBoxShowPswdClick() {
    // A password character of 0 makes an edit show plain text. Invalidating each box repaints it
    // so the change shows at once.
    const wchar_t mask = CBoxShowPswd->Checked() ? 0 : kMaskChar;
    for (const kit::Edit* edit : {LEditOldPswd, LEditNewPswd, LEditConfirmNewPswd}) {
        SendMessageW(edit->Handle(), EM_SETPASSWORDCHAR, mask, 0);
        InvalidateRect(edit->Handle(), nullptr, TRUE);
    }
}

void TFmChangePswd::BtnOkClick() {
    // The new password is read once, so the value stored after the question is exactly the one
    // that was checked.
    const std::u16string typedNew = Utf16(LEditNewPswd->Text());
    switch (CheckPasswordChange(currentPassword_, Utf16(LEditOldPswd->Text()), typedNew,
                                Utf16(LEditConfirmNewPswd->Text()))) {
        case PasswordChangeCheck::CurrentPasswordIncorrect:
            // When the current password is wrong, the old box gets the focus with its text
            // selected, so the next keystrokes replace it.
            kit::MessageBoxes::Warning(Handle(), Wide(strings_.The_current_password_is_incorrect_Str),
                                       Wide(Information_Str));
            LEditOldPswd->Focus();
            LEditOldPswd->SelectAll();
            return;
        case PasswordChangeCheck::NewPasswordsDiffer:
            kit::MessageBoxes::Warning(Handle(),
                                       Wide(strings_.The_new_password_and_confirm_new_password_do_not_match_Str),
                                       Wide(Information_Str));
            // On a mismatch the focus returns to the new box and both texts stay in place for
            // correction.
            LEditNewPswd->Focus();
            return;
        case PasswordChangeCheck::ReadyToConfirm:
            break;
    }
    // Answering No leaves the dialog open with every entry untouched.
    if (!kit::MessageBoxes::Confirm(Handle(), Wide(strings_.Are_you_sure_you_want_to_change_your_password_Str),
                                    Wide(strings_.ConfirmCaption))) {
        return;
    }
    newPassword_ = typedNew;
    // accepted_ must be set before EndModal, or CanClose would refuse the Ok result.
    accepted_ = true;
    EndModal(kit::ModalResult::Ok);
}

}  // namespace norvane
