// The mouse step dialog and the keyboard hook that lets Enter pressed in any program take the pointer's position.
#include "app/editor/TFmMouse.h"

#include <string>

#include "kit/MessageLoop.h"
#include "platform/win32/InputMarker.h"
#include "platform/win32/WideText.h"

namespace norvane {
namespace {

constexpr std::uint32_t kTimer1IntervalMs = 1;

// Layout in 96-DPI units inside the 408 x 205 client area: the position line, the waiting time, the help lines.
constexpr RECT kLabelPositionXUnits{24, 20, 84, 40};
constexpr RECT kLabelXUnits{84, 20, 108, 40};
constexpr RECT kLabelXValueUnits{108, 20, 196, 40};
constexpr RECT kLabelPositionYUnits{204, 20, 264, 40};
constexpr RECT kLabelYUnits{264, 20, 288, 40};
constexpr RECT kLabelYValueUnits{288, 20, 384, 40};
constexpr RECT kLabelWaitingTimeUnits{24, 66, 160, 86};
constexpr RECT kSpinEditWaitingTimeUnits{160, 62, 272, 86};
constexpr RECT kBtnDefaultUnits{284, 60, 384, 88};
constexpr RECT kLabelStep1Units{24, 128, 384, 148};
constexpr RECT kLabelStep2Units{24, 158, 384, 178};

// The one dialog whose hook is installed: the hook procedure has no other way to find it.
TFmMouse* gHookOwner = nullptr;

}  // namespace

HHOOK InstallLowLevelKeyboardHook(HOOKPROC procedure) {
    return SetWindowsHookExW(WH_KEYBOARD_LL, procedure, GetModuleHandleW(nullptr), 0);
}

TFmMouse::TFmMouse(Settings& settings)
    : Dialog(nullptr, L"", kClientUnits), settings_(settings), strings_(ComputeLanguageStrings(StringTable{}).Mouse) {}

TFmMouse::~TFmMouse() {
    RemoveKeyboardHook();
}

void TFmMouse::Build() {
    SetCentredOnScreen();
    SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    LabelPositionX = &AddLabel(kLabelPositionXUnits);
    LabelX = &AddLabel(kLabelXUnits);
    LabelX->SetText(L" X: ");
    LabelXValue = &AddLabel(kLabelXValueUnits);
    LabelPositionY = &AddLabel(kLabelPositionYUnits);
    LabelY = &AddLabel(kLabelYUnits);
    LabelY->SetText(L" Y: ");
    LabelYValue = &AddLabel(kLabelYValueUnits);
    WaitingTime = std::make_unique<WaitingTimeControl>(*this, AddLabel(kLabelWaitingTimeUnits),
                                                       kSpinEditWaitingTimeUnits, kBtnDefaultUnits, kMinWaitingTime,
                                                       kMaxWaitingTime, settings_.MouseWaitingTime);
    LabelStep1 = &AddLabel(kLabelStep1Units);
    LabelStep2 = &AddLabel(kLabelStep2Units);

    // A click on the dialog would take the foreground from the program under the pointer: it only raises it.
    On(WM_MOUSEACTIVATE, [this](WPARAM, LPARAM) -> LRESULT {
        SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return MA_NOACTIVATE;
    });
    On(kGetMousePositionMessage, [this](WPARAM, LPARAM) { return WMGetMousePostionMsg(); });
    WriteStrings();
    Timer1Timer();
    Timer1.StartPeriodic(kTimer1IntervalMs);
}

void TFmMouse::OnDestroyed() {
    Timer1.Stop();
    RemoveKeyboardHook();
}

void TFmMouse::ApplyStrings(const LanguageStrings& strings) {
    strings_ = strings.Mouse;
    if (Handle() != nullptr) {
        WriteStrings();
    }
}

void TFmMouse::WriteStrings() {
    LabelPositionX->SetText(Wide(strings_.LabelPosition));
    LabelPositionY->SetText(Wide(strings_.LabelPosition));
    WaitingTime->SetTexts(Wide(strings_.LabelWaitingTime), Wide(strings_.BtnDefault));
    LabelStep1->SetText(Wide(strings_.LabelStep1));
    LabelStep2->SetText(Wide(strings_.LabelStep2));
}

void TFmMouse::Timer1Timer() {
    POINT position{};
    if (GetCursorPos(&position)) {
        ShowPosition(position);
    }
}

void TFmMouse::ShowPosition(POINT position) {
    // Written only when it moved: a label repaints on every SetText, a thousand times a second otherwise.
    if (shown_ && shown_->x == position.x && shown_->y == position.y) {
        return;
    }
    shown_ = position;
    LabelXValue->SetText(std::to_wstring(position.x));
    LabelYValue->SetText(std::to_wstring(position.y));
}

LRESULT TFmMouse::WMGetMousePostionMsg() {
    // The hook also posts for the release, which may arrive after the dialog has ended.
    if (!IsShowingModal()) {
        return 0;
    }
    GetCursorPos(&FMousePos);
    ShowPosition(FMousePos);
    settings_.MouseWaitingTime = WaitingTime->Value();
    EndModal(kit::ModalResult::Ok);
    return 0;
}

bool TFmMouse::InstallKeyboardHook(const KeyboardHookInstaller& installer) {
    EnsureCreated();
    RemoveKeyboardHook();
    if (gHookOwner != nullptr) {
        gHookOwner->RemoveKeyboardHook();
    }
    gate_ = EnterCaptureGate{};
    gHookOwner = this;
    hook_.Reset(installer(&TFmMouse::KeyboardHookProc));
    if (!hook_) {
        gHookOwner = nullptr;
        return false;
    }
    return true;
}

void TFmMouse::RemoveKeyboardHook() {
    hook_.Reset();
    if (gHookOwner == this) {
        gHookOwner = nullptr;
    }
}

void TFmMouse::WaitForEnterRelease(std::uint32_t timeoutMs) {
    if (!hook_ || !gate_.Captured()) {
        return;
    }
    bool timedOut = false;
    kit::Timer limit([&timedOut] { timedOut = true; });
    limit.Start(timeoutMs);
    while (hook_ && !gate_.Finished() && !timedOut) {
        MSG message{};
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            // The quit request belongs to the outer loop: pass it on.
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (got == -1) {
            break;
        }
        kit::MessageLoop::Process(message);
    }
}

LRESULT CALLBACK TFmMouse::KeyboardHookProc(int code, WPARAM wParam, LPARAM lParam) {
    TFmMouse* owner = gHookOwner;
    if (code < 0 || owner == nullptr) {
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    const auto& key = *reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
    const bool release = wParam == WM_KEYUP || wParam == WM_SYSKEYUP;
    const GateVerdict verdict = owner->gate_.Decide(key.vkCode, release, key.dwExtraInfo == kNorvaneInputMarker);
    if (verdict == GateVerdict::Pass) {
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    // Only a post: the dialog does its work in its own handler, after the hook has returned. The release's post
    // also wakes WaitForEnterRelease.
    if (verdict == GateVerdict::SwallowAndCapture || owner->gate_.Finished()) {
        PostMessageW(owner->Handle(), kGetMousePositionMessage, 0, 0);
    }
    return 1;
}

}  // namespace norvane
