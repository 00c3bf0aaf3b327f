// The main window's side of the preview hint: the hint window and the two hint timers, fed by the text labels, the
// title buttons, every press the message loop retrieves, the menu window showing and the main window going away.
#include <string>

#include "app/main/TFmMain.h"
#include "core/PreviewHint.h"
#include "kit/Fonts.h"
#include "platform/win32/WideText.h"

namespace norvane {
namespace {

bool IsPress(UINT message) {
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
        case WM_XBUTTONDOWN:
        case WM_XBUTTONDBLCLK:
        case WM_NCLBUTTONDOWN:
        case WM_NCRBUTTONDOWN:
        case WM_NCMBUTTONDOWN:
        case WM_NCXBUTTONDOWN:
            return true;
        default:
            return false;
    }
}

}  // namespace

void TFmMain::CreateHintWindow() {
    FmHint = std::make_unique<TFmHint>();
    TimerHint = std::make_unique<kit::Timer>();
    TimerBtnHint = std::make_unique<kit::Timer>();
    hints_ = std::make_unique<HintTimers>(static_cast<HintHost&>(*this), *TimerHint, *TimerBtnHint);
    TimerHint->OnExpiry([this] { hints_->TimerHintTimer(); });
    TimerBtnHint->OnExpiry([this] { hints_->TimerBtnHintTimer(); });

    FmHint->OnPointerOver = [this] { hints_->PointerOnHint(); };
    PanelTextClient->OnTextEnter = [this](DataItem& text) { hints_->TextLabelEntered(text); };
    PanelTextClient->OnTextLeave = [this] { hints_->TextLabelLeft(); };
    PanelTextClient->OnHintHide = [this] { hints_->TextLabelPressed(); };
    FmMenu->SetOnBeforeShow([this] { hints_->MenuOpening(); });
    // Any press anywhere in the program, the title buttons' included, ends the hint and both waits.
    hintFilter_ = kit::MessageLoop::AddFilter([this](MSG& message) {
        if (IsPress(message.message)) {
            hints_->ButtonPressed();
        }
        return false;
    });
    On(WM_SHOWWINDOW, [this](WPARAM wParam, LPARAM lParam) {
        if (wParam == FALSE) {
            HintMainWindowGone();
        }
        return DefaultProc(WM_SHOWWINDOW, wParam, lParam);
    });
}

void TFmMain::HintMainWindowGone() {
    if (hints_ != nullptr) {
        hints_->MainWindowGone();
    }
}

// The panel reports the button the pointer is on now (null: none); leaving one and entering the next are two steps.
void TFmMain::TitleButtonHotChange(kit::Control* control) {
    if (hints_ == nullptr || control == hotTitleButton_) {
        return;
    }
    if (hotTitleButton_ != nullptr) {
        hints_->TitleButtonLeft();
    }
    hotTitleButton_ = control;
    if (control != nullptr) {
        hints_->TitleButtonEntered(Utf16(control->Hint()), control == ImageMenu);
    }
}

bool TFmMain::MenuVisible() const {
    return FmMenu != nullptr && FmMenu->IsVisible();
}

bool TFmMain::MainWindowShown() const {
    return IsWindowVisible(Handle()) && !IsIconic(Handle());
}

void TFmMain::HideHint() {
    FmHint->Hide();
}

void TFmMain::ShowPreview(DataItem& text) {
    // The node may have left the library since the pointer entered its label.
    if (!session_.Holds(&text)) {
        return;
    }
    FmHint->SetHintText(Wide(PreviewHintText(TextInfoToPreview(text.Hint, applier_.Strings().Shared.MouseKindNames))));
    POINT pt{};
    GetCursorPos(&pt);
    pt.y += ItemHeight;
    ApplyHintLook();
    FmHint->SetHint(pt, ItemHeight);
    FmHint->Show();
}

void TFmMain::ShowButtonHint(const std::u16string& hint) {
    FmHint->SetHintText(Wide(hint));
    POINT pointer{};
    GetCursorPos(&pointer);
    ApplyHintLook();
    FmHint->SetButtonHint(pointer, metrics_.Title2Height);
    FmHint->Show();
}

// The label font and the skin as they are now.
void TFmMain::ApplyHintLook() {
    FmHint->SetLook(kit::Fonts::Ui(LabelFontSize, static_cast<UINT>(startupDpi_)), skin_.Key, skin_.HintBackground);
}

}  // namespace norvane
