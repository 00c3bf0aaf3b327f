// The mouse step dialog: follows the pointer and takes its position when Enter is pressed in any program.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "app/editor/MouseCapture.h"
#include "app/editor/WaitingTimeControl.h"
#include "core/EnterCaptureGate.h"
#include "core/LanguageApplier.h"
#include "core/LanguageStrings.h"
#include "core/Settings.h"
#include "kit/Dialog.h"
#include "kit/Label.h"
#include "kit/Timer.h"
#include "platform/win32/UniqueHandle.h"

namespace norvane {

// SetWindowsHookExW with WH_KEYBOARD_LL for the whole desktop; null when the system refuses.
HHOOK InstallLowLevelKeyboardHook(HOOKPROC procedure);

class TFmMouse : public kit::Dialog, public StringsReceiver {
  public:
    static constexpr SIZE kClientUnits{408, 205};
    static constexpr UINT kGetMousePositionMessage = WM_USER + 1;
    static constexpr int kMinWaitingTime = 1;
    static constexpr int kMaxWaitingTime = 2147483647;

    // settings supplies MouseWaitingTime and takes it back when the position is captured; it must outlive the
    // dialog.
    explicit TFmMouse(Settings& settings);
    ~TFmMouse() override;

    void ApplyStrings(const LanguageStrings& strings) override;

    // The hook lives with the dialog: removed by RemoveKeyboardHook, when the window is destroyed and when the
    // object is. False when the system refused it. At most one dialog holds the hook at a time.
    bool InstallKeyboardHook(const KeyboardHookInstaller& installer);
    void RemoveKeyboardHook();
    bool HasKeyboardHook() const { return static_cast<bool>(hook_); }
    // After the capture: keeps the hook, pumping messages, until the captured Enter has been released or
    // timeoutMs have passed, so the release reaches no program either.
    void WaitForEnterRelease(std::uint32_t timeoutMs);

    // The captured position, valid after ShowModal returned Ok.
    POINT FMousePos{};

    // The controls, created with the window (null before EnsureCreated).
    kit::Label* LabelPositionX = nullptr;
    kit::Label* LabelX = nullptr;
    kit::Label* LabelXValue = nullptr;
    kit::Label* LabelPositionY = nullptr;
    kit::Label* LabelY = nullptr;
    kit::Label* LabelYValue = nullptr;
    kit::Label* LabelStep1 = nullptr;
    kit::Label* LabelStep2 = nullptr;
    std::unique_ptr<WaitingTimeControl> WaitingTime;

  protected:
    void Build() override;
    void OnDestroyed() override;

  private:
    static LRESULT CALLBACK KeyboardHookProc(int code, WPARAM wParam, LPARAM lParam);
    void WriteStrings();
    void Timer1Timer();
    void ShowPosition(POINT position);
    LRESULT WMGetMousePostionMsg();

    Settings& settings_;
    MouseStrings strings_;
    std::optional<POINT> shown_;
    EnterCaptureGate gate_;
    UniqueHook hook_;
    kit::Timer Timer1{[this] { Timer1Timer(); }};
};

}  // namespace norvane
