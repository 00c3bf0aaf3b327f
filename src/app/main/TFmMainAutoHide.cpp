// The main window's auto hide at the top edge of its monitor: the command, the reveal by the pointer, the retract on a
// press outside, and the decision after a title drag. The states and positions are the core's AutoHide; this file
// measures the window and moves it.
//
// Waiting costs nothing while the window is retracted: its visible strip receives the pointer's messages itself. Only a
// revealed window polls the buttons (for a press outside it), and a window left in view by a title drag the pointer,
// each until the state ends.
#include "app/main/TFmMain.h"
#include "kit/Geometry.h"
#include "kit/ModalScope.h"
#include "kit/PointerTracker.h"

namespace norvane {
namespace {

constexpr UINT kAutoHidePollMs = 10;

}  // namespace

void TFmMain::CreateAutoHideTimers() {
    TimerAutoHide1 = std::make_unique<kit::Timer>([this] { TimerAutoHide1Timer(); });
    TimerAutoHide2 = std::make_unique<kit::Timer>([this] { TimerAutoHide2Timer(); });
    TimerMoveWnd = std::make_unique<kit::Timer>([this] { TimerMoveWndTimer(); });
}

AutoHideFrame TFmMain::AutoHideFrameNow() const {
    RECT window{};
    GetWindowRect(Handle(), &window);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(Handle(), MONITOR_DEFAULTTONEAREST), &monitor);
    return AutoHideFrame{kit::FromRECT(window), monitor.rcMonitor.top};
}

void TFmMain::ApplyAutoHide(const AutoHideStep& step) {
    if (step.Top) {
        RECT window{};
        GetWindowRect(Handle(), &window);
        SetWindowPos(Handle(), nullptr, window.left, *step.Top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (step.HideFloating) {
        HintMainWindowGone();
        TimerMenu->Stop();
        FmMenu->Hide();
    }
    session_.SetAutoHide(autoHide_.On());
    RECT window{};
    GetWindowRect(Handle(), &window);
    const bool pollForPointer = step.State == AutoHideState::Waiting && !autoHide_.Retracted(kit::FromRECT(window));
    if (pollForPointer) {
        if (!TimerAutoHide1->IsActive()) {
            TimerAutoHide1->StartPeriodic(kAutoHidePollMs);
        }
    } else {
        TimerAutoHide1->Stop();
    }
    if (step.State == AutoHideState::Revealed) {
        if (!TimerAutoHide2->IsActive()) {
            TimerAutoHide2->StartPeriodic(kAutoHidePollMs);
        }
    } else {
        TimerAutoHide2->Stop();
    }
}

bool TFmMain::AutoHideIdle() const {
    return !IsWindowVisible(Handle()) || IsIconic(Handle());
}

bool TFmMain::AutoHideWatchRests() const {
    return kit::ModalScope::AnyActive() || (dragPanel_ != nullptr && dragPanel_->Dragging()) ||
           PanelFolderClient->DragFlag() || PanelTextClient->DragFlag() || Splitter1->Dragging();
}

void TFmMain::MnAutoHideToTopClick() {
    const bool on = session_.ToggleAutoHide();
    Entry(*PMenuMain, "MnAutoHideToTop").Checked = on;
    ApplyAutoHide(autoHide_.Apply(on, AutoHideFrameNow()));
    WriteSettingsFile();
}

void TFmMain::TimerAutoHide1Timer() {
    if (AutoHideIdle()) {
        return;
    }
    POINT cursor{};
    GetCursorPos(&cursor);
    ApplyAutoHide(autoHide_.PointerAt(Point{cursor.x, cursor.y}, AutoHideFrameNow()));
}

void TFmMain::AutoHidePointerMoved(const MSG& message) {
    if (message.message != WM_MOUSEMOVE || autoHide_.State() != AutoHideState::Waiting || AutoHideIdle() ||
        GetAncestor(message.hwnd, GA_ROOT) != Handle()) {
        return;
    }
    ApplyAutoHide(autoHide_.PointerAt(Point{message.pt.x, message.pt.y}, AutoHideFrameNow()));
}

void TFmMain::RevealForUser() {
    if (!AutoHideIdle()) {
        ApplyAutoHide(autoHide_.Reveal(AutoHideFrameNow()));
    }
}

void TFmMain::TimerAutoHide2Timer() {
    if (AutoHideIdle() || AutoHideWatchRests()) {
        return;
    }
    // The buttons' state right now, wherever they were pressed: a press in another program must count too.
    if (!kit::IsLogicalButtonDown(kit::MouseButton::Primary) &&
        !kit::IsLogicalButtonDown(kit::MouseButton::Secondary)) {
        return;
    }
    POINT cursor{};
    GetCursorPos(&cursor);
    const HWND under = WindowFromPoint(cursor);
    const auto marker = static_cast<std::uintptr_t>(under != nullptr ? GetWindowLongPtrW(under, GWLP_USERDATA) : 0);
    if (PressIsInside(marker, static_cast<std::uintptr_t>(marker_), static_cast<std::uintptr_t>(FmMenu->Marker()))) {
        return;
    }
    ApplyAutoHide(autoHide_.PressOutside(AutoHideFrameNow()));
}

void TFmMain::TimerMoveWndTimer() {
    if (AutoHideIdle() || (dragPanel_ != nullptr && dragPanel_->Dragging()) ||
        kit::IsLogicalButtonDown(kit::MouseButton::Primary) || kit::IsLogicalButtonDown(kit::MouseButton::Secondary)) {
        return;
    }
    TimerMoveWnd->Stop();
    const AutoHideFrame frame = AutoHideFrameNow();
    const bool moved = frame.Window.Left != moveStartRect_.Left || frame.Window.Top != moveStartRect_.Top;
    ApplyAutoHide(autoHide_.DragEnded(moved, frame));
}

}  // namespace norvane
