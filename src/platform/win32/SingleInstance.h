// One running Norvane per executable path: a named mutex makes the check atomic, and a second start hands over to
// the first by posting it the run message.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "platform/win32/UniqueHandle.h"

namespace norvane {

// WM_USER + 10: the running instance shows its main window in normal state.
inline constexpr UINT kRunMessage = WM_USER + 10;
static_assert(kRunMessage == 1034);

class SingleInstance {
  public:
    // Claims the instance for this process. When another process holds it, posts the run message to that
    // process's main window (the top-level window whose class name is the instance name) and returns nothing.
    static std::optional<SingleInstance> Claim(const std::wstring& instanceName);

    SingleInstance(SingleInstance&&) = default;
    SingleInstance& operator=(SingleInstance&&) = default;

  private:
    explicit SingleInstance(UniqueKernelHandle mutex) : mutex_(std::move(mutex)) {}

    UniqueKernelHandle mutex_;  // held for the life of the process
};

}  // namespace norvane
