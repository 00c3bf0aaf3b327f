// One running Norvane per executable path: a named mutex makes the check atomic, and a second start hands over to
// the first by posting it the run message.
#include "platform/win32/SingleInstance.h"

#include "core/Instance.h"

namespace norvane {

std::optional<SingleInstance> SingleInstance::Claim(const std::wstring& instanceName) {
    const std::u16string name16(instanceName.begin(), instanceName.end());
    const std::u16string mutexName16 = InstanceMutexName(name16);
    const std::wstring mutexName(mutexName16.begin(), mutexName16.end());
    UniqueKernelHandle mutex(CreateMutexW(nullptr, FALSE, mutexName.c_str()));
    const DWORD error = GetLastError();
    if (mutex && error != ERROR_ALREADY_EXISTS) {
        return SingleInstance(std::move(mutex));
    }
    // Another process holds the name. If its main window is up, it comes to the front; if it is still starting,
    // it shows itself anyway.
    if (const HWND running = FindWindowW(instanceName.c_str(), nullptr)) {
        // A program the user has just started may take the foreground, and may pass that on: the running copy
        // brings its window or open dialog forward.
        DWORD runningProcess = 0;
        GetWindowThreadProcessId(running, &runningProcess);
        AllowSetForegroundWindow(runningProcess);
        PostMessageW(running, kRunMessage, 0, 0);
        return std::nullopt;
    }
    if (!mutex) {
        // Without the kernel object the window lookup alone decides.
        return SingleInstance(UniqueKernelHandle());
    }
    return std::nullopt;
}

}  // namespace norvane
