// Capturing a screen position for a mouse step: the windows step aside, the dialog and its hook do the capture, and
// everything comes back on every way out.
#include "app/editor/MouseCapture.h"

#include <cstdint>
#include <utility>

#include "app/editor/TFmMouse.h"
#include "kit/Foreground.h"
#include "kit/MessageBoxes.h"
#include "platform/win32/WideText.h"

namespace norvane {
namespace {

// Long enough for any key press a person makes; the hook never outlives the capture by more.
constexpr std::uint32_t kEnterReleaseTimeoutMs = 1000;

KeyboardHookInstaller& Installer() {
    static KeyboardHookInstaller installer = InstallLowLevelKeyboardHook;
    return installer;
}

// Hides the editor and then the main window, and on the way out shows the main window again, only if it was
// visible and without taking the foreground (it is a no-activate window), then gives the editor the foreground.
class WindowsStepAside {
  public:
    WindowsStepAside(HWND editor, HWND mainWindow)
        : editor_(editor),
          mainWindow_(mainWindow),
          mainWasVisible_(mainWindow != nullptr && IsWindowVisible(mainWindow)) {
        if (editor_ != nullptr) {
            ShowWindow(editor_, SW_HIDE);
        }
        if (mainWasVisible_) {
            ShowWindow(mainWindow_, SW_HIDE);
        }
    }
    ~WindowsStepAside() {
        if (mainWasVisible_ && IsWindow(mainWindow_)) {
            ShowWindow(mainWindow_, SW_SHOWNOACTIVATE);
        }
        if (editor_ != nullptr && IsWindow(editor_)) {
            ShowWindow(editor_, SW_SHOW);
            kit::BringToForeground(editor_);
        }
    }
    WindowsStepAside(const WindowsStepAside&) = delete;
    WindowsStepAside& operator=(const WindowsStepAside&) = delete;

  private:
    HWND editor_;
    HWND mainWindow_;
    bool mainWasVisible_;
};

}  // namespace

KeyboardHookInstaller SetKeyboardHookInstaller(KeyboardHookInstaller installer) {
    KeyboardHookInstaller previous = std::move(Installer());
    Installer() = installer ? std::move(installer) : KeyboardHookInstaller(InstallLowLevelKeyboardHook);
    return previous;
}

std::optional<MouseCaptureResult> CaptureMouseStep(const MouseCaptureRequest& request,
                                                   Settings& settings,
                                                   const LanguageStrings& strings) {
    // Declared before the dialog, so the windows come back only after the hook is removed and the dialog freed.
    std::optional<WindowsStepAside> aside;
    TFmMouse dialog(settings);
    dialog.EnsureCreated();
    dialog.ApplyStrings(strings);
    SetWindowTextW(dialog.Handle(), request.Caption.c_str());
    if (request.WaitingTime) {
        dialog.WaitingTime->SetValue(*request.WaitingTime);
    }
    // Installed before anything is hidden: a capture that could never finish is not begun.
    if (!dialog.InstallKeyboardHook(Installer())) {
        kit::MessageBoxes::Warning(request.Editor, Wide(strings.Mouse.The_Enter_key_cannot_be_watched_Str),
                                   Wide(strings.Shared.Information_Str));
        return std::nullopt;
    }
    aside.emplace(request.Editor, request.MainWindow);
    const kit::ModalResult result = dialog.ShowModal();
    dialog.WaitForEnterRelease(kEnterReleaseTimeoutMs);
    dialog.RemoveKeyboardHook();
    if (result != kit::ModalResult::Ok) {
        return std::nullopt;
    }
    return MouseCaptureResult{.Position = dialog.FMousePos, .WaitingTime = settings.MouseWaitingTime};
}

}  // namespace norvane
