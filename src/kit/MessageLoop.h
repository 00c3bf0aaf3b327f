// The thread's message loop: application-wide filters first, then the active dialog, then dispatch.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>

namespace norvane::kit {

class MessageLoop {
  public:
    // Sees every retrieved message before anything else; returns true to swallow it.
    using Filter = std::function<bool(MSG& message)>;

    // Removes its filter when destroyed.
    class FilterHandle {
      public:
        FilterHandle() = default;
        explicit FilterHandle(std::uint64_t id) : id_(id) {}
        ~FilterHandle();
        FilterHandle(FilterHandle&& other) noexcept;
        FilterHandle& operator=(FilterHandle&& other) noexcept;
        FilterHandle(const FilterHandle&) = delete;
        FilterHandle& operator=(const FilterHandle&) = delete;

      private:
        std::uint64_t id_ = 0;
    };

    // Makes window the target of IsDialogMessage until destroyed, then restores the one before (nested dialogs).
    class DialogScope {
      public:
        explicit DialogScope(HWND dialog);
        ~DialogScope();
        DialogScope(const DialogScope&) = delete;
        DialogScope& operator=(const DialogScope&) = delete;

      private:
        HWND previous_;
    };

    [[nodiscard]] static FilterHandle AddFilter(Filter filter);
    // Runs until WM_QUIT; returns its exit code.
    static int Run();
    // One message through filters, the active dialog and dispatch; modal loops use it too.
    static void Process(MSG& message);
    static HWND ActiveDialog();
};

}  // namespace norvane::kit
