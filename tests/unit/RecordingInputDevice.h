// A recording InputDevice for unit tests: keeps every key, mouse and clipboard call in order, with the virtual
// time at which it happened.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/InputDevice.h"

namespace norvane::test {

struct KeyCall {
    std::uint8_t VirtualKey = 0;
    std::uint8_t ScanCode = 0;
    std::uint32_t Flags = 0;
    bool operator==(const KeyCall&) const = default;
};

struct MouseCall {
    std::uint32_t Flags = 0;
    std::int32_t Dx = 0;
    std::int32_t Dy = 0;
    bool operator==(const MouseCall&) const = default;
};

struct ClipboardCall {
    WindowRef Owner = 0;
    std::u16string Text;
    bool operator==(const ClipboardCall&) const = default;
};

using DeviceCall = std::variant<KeyCall, MouseCall, ClipboardCall>;

struct TimedCall {
    DeviceCall Call;
    std::int64_t At = 0;
};

// Readable failure messages in gtest.
void PrintTo(const KeyCall& call, std::ostream* os);
void PrintTo(const MouseCall& call, std::ostream* os);
void PrintTo(const ClipboardCall& call, std::ostream* os);

class RecordingInputDevice : public InputDevice {
  public:
    // Unmapped keys get vk + 100, truncated to a byte: never equal to the vk, so a test notices a swapped argument.
    static std::uint8_t DefaultScanCode(std::uint8_t virtualKey) { return static_cast<std::uint8_t>(virtualKey + 100); }

    std::uint8_t VirtualKeyToScanCode(std::uint8_t virtualKey) override;
    void KeyEvent(std::uint8_t virtualKey, std::uint8_t scanCode, std::uint32_t flags) override;
    void MouseEvent(std::uint32_t flags, std::int32_t dx, std::int32_t dy) override;
    ScreenSize PrimaryScreenSize() override { return screen_; }
    // The primary screen alone unless SetVirtualScreen gave more monitors.
    ScreenRect VirtualScreen() override {
        return virtualScreen_.value_or(ScreenRect{0, 0, screen_.Width, screen_.Height});
    }
    bool PutTextOnClipboard(WindowRef owner, std::u16string_view text) override;

    void SetScreenSize(ScreenSize screen) { screen_ = screen; }
    void SetVirtualScreen(ScreenRect virtualScreen) { virtualScreen_ = virtualScreen; }
    void MapScanCode(std::uint8_t virtualKey, std::uint8_t scanCode) { scanCodes_[virtualKey] = scanCode; }
    // The next `calls` clipboard puts fail and leave no ClipboardCall behind.
    void RefuseClipboard(int calls) { refuseClipboard_ = calls; }
    // Runs inside every clipboard put, as messages dispatched during a real clipboard call would.
    void OnClipboardPut(std::function<void()> hook) { onClipboardPut_ = std::move(hook); }
    // Where each call's time stamp comes from; without one every call happens at 0.
    void SetClock(std::function<std::int64_t()> clock) { clock_ = std::move(clock); }

    const std::vector<TimedCall>& Log() const { return log_; }
    std::vector<DeviceCall> Calls() const;
    std::vector<KeyCall> KeyCalls() const;
    std::vector<MouseCall> MouseCalls() const;
    std::vector<ClipboardCall> ClipboardPuts() const;
    // Clipboard puts that were refused, with the text that was offered.
    const std::vector<TimedCall>& RefusedClipboardPuts() const { return refused_; }
    void ClearLog() {
        log_.clear();
        refused_.clear();
    }

  private:
    std::int64_t Now() const { return clock_ ? clock_() : 0; }

    ScreenSize screen_{1920, 1080};
    std::optional<ScreenRect> virtualScreen_;
    std::map<std::uint8_t, std::uint8_t> scanCodes_;
    int refuseClipboard_ = 0;
    std::function<std::int64_t()> clock_;
    std::function<void()> onClipboardPut_;
    std::vector<TimedCall> log_;
    std::vector<TimedCall> refused_;
};

}  // namespace norvane::test
