// The login dialog shown at start when the data file does not open with the empty password.
#include "app/security/TFmLogin.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "core/Dpi.h"
#include "core/StringTable.h"
#include "kit/Foreground.h"
#include "kit/Panel.h"
#include "kit/WindowDpi.h"
#include "platform/win32/WideText.h"

namespace norvane {
namespace {

constexpr UINT kShownMessage = WM_APP + 71;
constexpr std::uint32_t kTimer1IntervalMs = 1;
constexpr int kClickInsetUnits = 40;
constexpr wchar_t kMaskChar = L'*';
constexpr COLORREF kMessageColor = RGB(255, 0, 0);

// Layout in 96-DPI units inside the 332 x 221 client area. Timer1's click lands at the right end of the message
// line, right of the check box and above the buttons, so it never toggles or presses anything.
constexpr RECT kLabelPasswordUnits{24, 34, 308, 54};
constexpr RECT kEditPasswordUnits{24, 56, 308, 80};
constexpr RECT kLabelMsgUnits{24, 86, 308, 106};
constexpr RECT kShowPasswordUnits{24, 116, 220, 136};
constexpr RECT kBtnLoginUnits{140, 177, 220, 205};
constexpr RECT kBtnCancelUnits{228, 177, 308, 205};

}  // namespace

TFmLogin::TFmLogin(HWND owner, std::function<bool(const std::u16string&)> isPasswordCorrect)
    : Dialog(owner, L"", kClientUnits),
      Beep([] { MessageBeep(MB_OK); }),
      SynthesizeClick(kit::ClickAtScreenPoint),
      isPasswordCorrect_(std::move(isPasswordCorrect)),
      strings_(ComputeLanguageStrings(StringTable{}).Login) {}

TFmLogin::~TFmLogin() = default;

POINT TFmLogin::ClickPoint(const RECT& window, UINT dpi) {
    const int inset = PixelsFromUnits(kClickInsetUnits, static_cast<int>(dpi));
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    return POINT{window.left + width - inset, window.top + height / 2};
}

void TFmLogin::Build() {
    // A fixed single border rather than the kit's dialog frame; the window is resized for the new frame below.
    const LONG_PTR exStyle = GetWindowLongPtrW(Handle(), GWL_EXSTYLE);
    SetWindowLongPtrW(Handle(), GWL_EXSTYLE, exStyle & ~static_cast<LONG_PTR>(WS_EX_DLGMODALFRAME));
    SetCentredOnScreen();

    LabelPassword = &AddLabel(kLabelPasswordUnits);
    EditPassword = &Add<kit::Edit>(
        kEditPasswordUnits,
        kit::EditOptions{.PasswordChar = kMaskChar, .UpperCase = true, .MaxLength = kMaxPasswordLength});
    EditPassword->OnChange = [this] { EditPasswordChange(); };
    LabelMsg = &AddLabel(kLabelMsgUnits);
    LabelMsg->SetColor(kMessageColor);
    CBoxShowPswd = &Add<kit::CheckBox>(kShowPasswordUnits, L"");
    CBoxShowPswd->Enable(false);
    CBoxShowPswd->OnClick = [this] { CBoxShowPswdClick(); };
    BtnLogin = &Add<kit::Button>(kBtnLoginUnits, L"");
    BtnLogin->OnClick = [this] { BtnLoginClick(); };
    BtnCancel = &Add<kit::Button>(kBtnCancelUnits, L"");
    BtnCancel->SetModalResult(kit::ModalResult::Cancel);
    SetDefaultButton(BtnLogin);
    On(WM_SHOWWINDOW, [this](WPARAM wParam, LPARAM lParam) {
        if (wParam != FALSE) {
            // Runs once the modal loop is under way and the window is on screen.
            PostMessageW(Handle(), kShownMessage, 0, 0);
        }
        return Dialog::HandleMessage(WM_SHOWWINDOW, wParam, lParam);
    });
    On(kShownMessage, [this](WPARAM, LPARAM) -> LRESULT {
        OnShown();
        return 0;
    });
    WriteStrings();
}

void TFmLogin::ApplyStrings(const LanguageStrings& strings) {
    strings_ = strings.Login;
    if (Handle() != nullptr) {
        WriteStrings();
    }
}

void TFmLogin::WriteStrings() {
    SetWindowTextW(Handle(), Wide(strings_.Caption).c_str());
    LabelPassword->SetText(Wide(strings_.LabelPassword));
    CBoxShowPswd->SetText(Wide(strings_.CBoxShowPswd));
    BtnLogin->SetText(Wide(strings_.BtnLogin));
    BtnCancel->SetText(Wide(strings_.BtnCancel));
    if (!LabelMsg->Text().empty()) {
        LabelMsg->SetText(Wide(strings_.The_password_is_incorrect_str));
    }
}

bool TFmLogin::CanClose(kit::ModalResult result) {
    // Ok only ever comes from an accepted password, never from a bare Enter.
    return result != kit::ModalResult::Ok || accepted_;
}

void TFmLogin::OnShown() {
    kit::BringToForeground(Handle());
    // WM_TIMER is retrieved only once no posted, input or paint message waits, so the first tick comes after
    // everything pending has been handled and the window has painted.
    Timer1.Start(kTimer1IntervalMs);
}

void TFmLogin::Timer1Timer() {
    RECT window{};
    GetWindowRect(Handle(), &window);
    // A click of the user's own makes the system give this window the foreground and the focus, even when another
    // program held them.
    SynthesizeClick(ClickPoint(window, kit::DpiOf(Handle())));
}

void TFmLogin::EditPasswordChange() {
    LabelMsg->SetText(L"");
    CBoxShowPswd->Enable(GetWindowTextLengthW(EditPassword->Handle()) > 0);
}

void TFmLogin::CBoxShowPswdClick() {
    SendMessageW(EditPassword->Handle(), EM_SETPASSWORDCHAR, CBoxShowPswd->Checked() ? 0 : kMaskChar, 0);
    InvalidateRect(EditPassword->Handle(), nullptr, TRUE);
}

void TFmLogin::BtnLoginClick() {
    const std::u16string typed = Utf16(EditPassword->Text());
    if (isPasswordCorrect_(typed)) {
        password_ = typed;
        accepted_ = true;
        EndModal(kit::ModalResult::Ok);
        return;
    }
    LabelMsg->SetText(Wide(strings_.The_password_is_incorrect_str));
    EditPassword->Focus();
    EditPassword->SelectAll();
    Beep();
}

}  // namespace norvane
